#pragma once

#include <map>
#include <memory>
#include <vector>

#include "gml/runtime/values/GMLVar.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/drawing/SpriteEntry.h"
#include "tests/host/world/WorldTestSupport.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"

namespace worldtest {

// A sprite of the collision world: its box (edges included), origin and frame count.
struct BoxSprite {
    int32_t index = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 15;
    int32_t bottom = 15;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t frames = 1;
};

// The headless world with a collision manager: sprite entries with real records (the bodies read box and origin
// from them), the body hooks filled, a room grid of 64-pixel cells, and tables written by our writers.
class CollisionWorldTest : public WorldTest {
protected:
    void TearDown() override
    {
        // The object manager gives the bodies back through the hooks: it goes first.
        DeleteManager();
        m_collisions.reset();
        s_entries.clear();
        WorldTest::TearDown();
    }

    // An object whose instances get a body of the sprite.
    static ObjectRecord BodyObject(int32_t index, int32_t sprite, int32_t solid = 0, int32_t parent = -1)
    {
        ObjectRecord record = Object(index, 0, parent);
        record.spriteIndex = sprite;
        record.solid = solid;
        record.collides = 1;
        return record;
    }

    void MakeCollisionWorld(const std::vector<ObjectRecord>& objects, const std::vector<BoxSprite>& sprites,
                            double roomWidth = 640.0, double roomHeight = 360.0)
    {
        InstallBoxSprites(sprites);
        MakeWorld(objects);
        m_collisions = std::make_unique<CollisionManager>(Data());
        CollisionManager::InstallHooks(m_collisions.get());
        m_collisions->ResizeGrid(roomWidth, roomHeight, 64.0, 64.0);
    }

    static void InstallBoxSprites(const std::vector<BoxSprite>& sprites)
    {
        s_entries.clear();
        for (const BoxSprite& sprite : sprites) {
            auto& slot = s_entries[sprite.index];
            slot.record.index = sprite.index;
            slot.record.boundsLeft = sprite.left;
            slot.record.boundsTop = sprite.top;
            slot.record.boundsRight = sprite.right;
            slot.record.boundsBottom = sprite.bottom;
            slot.record.originX = sprite.originX;
            slot.record.originY = sprite.originY;
            slot.record.imageCount = sprite.frames;
            slot.entry = std::make_unique<SpriteEntry>();
            slot.entry->m_spriteIndex = sprite.index;
            slot.entry->m_record = &slot.record;
            slot.entry->m_referenceCount = 0;
        }
        WorldHooks& hooks = GetWorldHooks();
        hooks.getSprite = [](int32_t index, bool addReference) -> SpriteEntry* {
            auto found = s_entries.find(index);
            if (found == s_entries.end())
                return nullptr;
            found->second.entry->m_referenceCount += addReference ? 1 : 0;
            return found->second.entry.get();
        };
        hooks.releaseSprite = [](int32_t index) {
            if (auto found = s_entries.find(index); found != s_entries.end())
                --found->second.entry->m_referenceCount;
        };
        hooks.spriteIndexOf = [](const SpriteEntry* entry) { return entry->m_spriteIndex; };
        hooks.spriteFrameCount = [](const SpriteEntry* entry) { return entry->m_record->imageCount; };
    }

    static int32_t References(int32_t sprite) { return s_entries.at(sprite).entry->m_referenceCount; }

    void LoadEvents(const std::vector<CollisionEventsEntry>& entries)
    {
        m_eventBytes = WriteCollisionEvents(entries);
        FileReader reader;
        reader.OpenBytes(m_eventBytes.data(), int32_t(m_eventBytes.size()));
        ASSERT_TRUE(m_collisions->ReadCollisionEvents(reader, "events"));
    }

    void LoadMasks(const std::vector<CollisionMaskSource>& masks)
    {
        m_maskBytes = WriteCollisionMasks(masks);
        FileReader reader;
        reader.OpenBytes(m_maskBytes.data(), int32_t(m_maskBytes.size()));
        ASSERT_TRUE(m_collisions->GetMaskTable().Read(reader, "masks"));
    }

    // An instance of the object at (x, y) moving with speed along direction (degrees).
    gml::InstanceRecord* Mover(int32_t object, double x, double y, double speed = 0.0, double direction = 0.0)
    {
        gml::InstanceRecord* record = Create(object, x, y);
        if (!record)
            return nullptr;
        record->SetDirection(direction);
        record->SetSpeed(speed);
        return record;
    }

    static void SetReal(gml::InstanceRecord* record, int32_t slot, double value)
    {
        record->instance->SetBuiltinReal(slot, value);
    }

    static void SetInt(gml::InstanceRecord* record, int32_t slot, int32_t value)
    {
        gml::GMLVar number(value);
        record->instance->SetBuiltin(slot, number);
    }

    // What instance_destroy does to a record inside a handler: the destroy event, the body given back, the
    // instance queued for the flush.
    static void DestroyInGame(gml::InstanceRecord* record)
    {
        record->RunDestroyEvent();
        if (auto release = GetWorldHooks().releaseBody)
            release(record);
        gml::g_pendingDestroys.push_back(record->instance);
    }

    CollisionManager& Collisions() { return *m_collisions; }

    struct SpriteSlot {
        SpriteRecord record;
        std::unique_ptr<SpriteEntry> entry;
    };
    static inline std::map<int32_t, SpriteSlot> s_entries;

private:
    std::unique_ptr<CollisionManager> m_collisions;
    std::vector<uint8_t> m_eventBytes;
    std::vector<uint8_t> m_maskBytes;
};

} // namespace worldtest
