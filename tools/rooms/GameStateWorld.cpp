#include "tools/rooms/GameStateWorld.h"

#include <utility>

#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/world/rooms/GameStateFile.h"

namespace {

std::vector<std::pair<int32_t, int32_t>>& surfaces()
{
    static auto* s_surfaces = new std::vector<std::pair<int32_t, int32_t>>();
    return *s_surfaces;
}

} // namespace

GameStateWorld::GameStateWorld()
{
    gml::GMLHostHooks& hooks = gml::HostHooks();
    hooks.createSurface = [](int32_t width, int32_t height) {
        surfaces().emplace_back(width, height);
        return int32_t(surfaces().size()) - 1;
    };
    hooks.getSurfaceWidth = [](int32_t id) { return surfaces().at(size_t(id)).first; };
    hooks.getSurfaceHeight = [](int32_t id) { return surfaces().at(size_t(id)).second; };
    // A released surface value frees its surface; the table keeps every size, so a later save still reads it.
    hooks.queueRemoveSurface = [](int32_t) {};
}

GameStateWorld::~GameStateWorld()
{
    gml::HostHooks().createSurface = nullptr;
    gml::HostHooks().getSurfaceWidth = nullptr;
    gml::HostHooks().getSurfaceHeight = nullptr;
    gml::HostHooks().queueRemoveSurface = nullptr;
}

std::vector<uint8_t> GameStateWorld::Save()
{
    MemoryStream stream(GameStateFile::kStateCapacity);
    MemoryStreamWriter out(&stream);
    if (!GameStateFile(m_rooms.Rooms()).Write(out))
        return {};
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + out.GetPosition());
}

bool GameStateWorld::Load(const uint8_t* bytes, size_t size)
{
    return GameStateFile(m_rooms.Rooms()).Read(bytes, size);
}

void GameStateWorld::Restart()
{
    gml::g_globalTable.Reset();
    m_rooms.Restart();
}

size_t GameStateWorld::GetSurfaceCount() const { return surfaces().size(); }
