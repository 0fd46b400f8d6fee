// The rooms-state writer:
//   tarvock_rooms seeds <folder>         the rooms-state fuzz target's seed corpus
//   tarvock_rooms game-seeds <folder>    the whole-game state fuzz target's seed corpus
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "tools/rooms/GameStateSeeds.h"
#include "tools/rooms/GameStateWorld.h"
#include "tools/rooms/RoomsStateSeeds.h"
#include "tools/rooms/RoomsStateWorld.h"

namespace {

class Quiet : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

} // namespace

// Writes each seed after checking that the world answers it as the seed says; 1 on the first that it does not.
template <class World>
int writeSeeds(World& world, const std::vector<RoomsStateSeed>& seeds, const std::string& folder)
{
    for (const RoomsStateSeed& seed : seeds) {
        const bool accepted = world.Load(seed.bytes);
        world.Restart();
        if (accepted != seed.accepted) {
            std::fprintf(stderr, "tarvock_rooms: seed %s is %s\n", seed.name.c_str(),
                         accepted ? "accepted" : "refused");
            return 1;
        }
        std::ofstream file(folder + "/" + seed.name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "tarvock_rooms: cannot write %s\n", seed.name.c_str());
            return 1;
        }
    }
    return 0;
}

int main(int argc, char** argv)
{
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "seeds" && command != "game-seeds") {
        std::fprintf(stderr, "usage: tarvock_rooms seeds|game-seeds <folder>\n");
        return 2;
    }
    Quiet quiet;
    Quelm::setTTYCallback(&quiet);
    if (command == "game-seeds") {
        GameStateWorld world;
        return writeSeeds(world, GameStateSeeds(world), argv[2]);
    }
    RoomsStateWorld world;
    return writeSeeds(world, RoomsStateSeeds(world), argv[2]);
}
