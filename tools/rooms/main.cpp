// The rooms-state writer:
//   tarvock_rooms seeds <folder>    the rooms-state fuzz target's seed corpus
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "tools/rooms/RoomsStateSeeds.h"
#include "tools/rooms/RoomsStateWorld.h"

namespace {

class Quiet : public Quelm::PTTYCallback {
public:
    void print(int32_t, const char*) override {}
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::string(argv[1]) != "seeds") {
        std::fprintf(stderr, "usage: tarvock_rooms seeds <folder>\n");
        return 2;
    }
    Quiet quiet;
    Quelm::setTTYCallback(&quiet);
    RoomsStateWorld world;
    for (const RoomsStateSeed& seed : RoomsStateSeeds(world)) {
        const bool accepted = world.Load(seed.bytes);
        world.Restart();
        if (accepted != seed.accepted) {
            std::fprintf(stderr, "tarvock_rooms: seed %s is %s\n", seed.name.c_str(),
                         accepted ? "accepted" : "refused");
            return 1;
        }
        std::ofstream file(std::string(argv[2]) + "/" + seed.name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(seed.bytes.data()), std::streamsize(seed.bytes.size()));
        if (!file) {
            std::fprintf(stderr, "tarvock_rooms: cannot write %s\n", seed.name.c_str());
            return 1;
        }
    }
    return 0;
}
