#pragma once

// The headless world the collision benchmarks start from: the pools, the given objects' table read with the shell
// and program-table hooks over it (no event handlers), box sprites (sprite i a square of sides[i] with one frame),
// the object manager and a collision manager with a grid of 64 x 64 cells over a square room of side `room`.

#include <memory>
#include <vector>

#include "game/tables/ProgramTableHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLPool.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/ShellHooks.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/drawing/SpriteEntry.h"
#include "host/world/objects/WorldHooks.h"
#include "tools/data/TableWriter.h"

struct CollisionBenchWorld {
    GMKDataManager data;
    std::vector<uint8_t> objectBytes;
    std::unique_ptr<ObjectManager> objects;
    std::unique_ptr<CollisionManager> collisions;

    CollisionBenchWorld(const std::vector<ObjectRecord>& objectRecords, const std::vector<int32_t>& sides,
                        double room)
    {
        gml::CreatePools();
        objectBytes = WriteObjectsTable(objectRecords);
        FileReader reader;
        reader.OpenBytes(objectBytes.data(), int32_t(objectBytes.size()));
        data.ReadObjects(reader, "objects");
        InstallShellHooks(&data, nullptr);
        gml::InstallProgramTableHooks(&data);
        gml::HostHooks().getEventHandler = [](int32_t, int32_t, int32_t) -> gml::GMLEventHandler { return nullptr; };

        s_spriteRecords.resize(sides.size());
        for (size_t s = 0; s < sides.size(); ++s) {
            s_spriteRecords[s].boundsRight = sides[s] - 1;
            s_spriteRecords[s].boundsBottom = sides[s] - 1;
            s_spriteRecords[s].imageCount = 1;
            s_sprites.push_back(new SpriteEntry());
            s_sprites.back()->m_spriteIndex = int32_t(s);
            s_sprites.back()->m_record = &s_spriteRecords[s];
        }
        WorldHooks& hooks = GetWorldHooks();
        hooks.getSprite = [](int32_t index, bool) {
            return index >= 0 && size_t(index) < s_sprites.size() ? s_sprites[size_t(index)] : nullptr;
        };
        hooks.releaseSprite = [](int32_t) {};
        hooks.spriteIndexOf = [](const SpriteEntry* entry) { return entry->m_spriteIndex; };
        hooks.spriteFrameCount = [](const SpriteEntry*) { return 1; };

        objects = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(objects.get());
        collisions = std::make_unique<CollisionManager>(data);
        CollisionManager::InstallHooks(collisions.get());
        collisions->ResizeGrid(room, room, 64.0, 64.0);
    }

    // An object of the given sprite that takes part in collisions.
    static ObjectRecord CollidingObject(int32_t objectIndex, int32_t spriteIndex)
    {
        ObjectRecord object;
        object.objectIndex = objectIndex;
        object.spriteIndex = spriteIndex;
        object.collides = 1;
        return object;
    }

    // The hooks hand out the sprites for the whole run, as the game's sprite manager does.
    static inline std::vector<SpriteRecord> s_spriteRecords;
    static inline std::vector<SpriteEntry*> s_sprites;
};
