/*
 * Saves, loads and resets the whole game state by passing the rooms world's rooms to
 * GameStateFile, while the globals are shared process state that Restart clears along with the
 * rooms.
 */
#include "tools/rooms/GameStateWorld.h"

#include <utility>

#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/MemoryStream.h"
#include "host/shell/files/MemoryStreamWriter.h"
#include "host/world/rooms/GameStateFile.h"

GameStateWorld::GameStateWorld() = default;

GameStateWorld::~GameStateWorld() = default;

std::vector<uint8_t> GameStateWorld::Save()
{
    if (!m_saveBuffer)
        m_saveBuffer = std::make_unique<uint8_t[]>(size_t(GameStateFile::kStateCapacity));
    MemoryStream stream(m_saveBuffer.get(), GameStateFile::kStateCapacity, false);
    MemoryStreamWriter out(&stream);
    if (!GameStateFile(m_rooms.Rooms()).Write(out))
        return {};
    // The buffer is reused and may hold an earlier, longer save past the write position, so only
    // the bytes written this time are copied out.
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

size_t GameStateWorld::GetSurfaceCount() const { return RoomsStateWorld::GetSurfaceCount(); }
