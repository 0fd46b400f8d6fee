#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "game/tables/ProgramTableHooks.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/app/ShellHooks.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/objects/WorldHooks.h"
#include "tools/data/TableWriter.h"

namespace worldtest {

// One handler call: the event, and the ids of self and other.
struct Call {
    int32_t object;
    int32_t kind;
    int32_t subevent;
    int32_t self;
    int32_t other;
    bool operator==(const Call&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Call& call)
{
    return out << "obj " << call.object << " (" << call.kind << ", " << call.subevent << ") self " << call.self
               << " other " << call.other;
}

// A sprite of the fake sprite manager: its index and frame count, and the references taken of it.
struct FakeSprite {
    int32_t index = 0;
    int32_t frames = 0;
    int32_t references = 0;
};

// A headless world: object records written with our table writer and read by the data manager, the program
// tables' hooks, an object manager, recording handlers in place of generated code, a fake sprite manager and
// recorded sprite draws and tile-layer draws. No window, no GL.
class WorldTest : public testing::Test, public Quelm::PTTYCallback {
public:
    static constexpr int32_t kHandlerSlots = 48;
    using Action = std::function<void(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)>;

    static inline WorldTest* s_test = nullptr;

protected:
    void SetUp() override
    {
        s_test = this;
        m_previousTTY = Quelm::setTTYCallback(this);
        gml::CreatePools();
    }

    void TearDown() override
    {
        m_manager.reset();
        for (gml::GMLObject*& object : gml::g_objects) {
            delete object;
            object = nullptr;
        }
        gml::g_allInstances.clear();
        gml::g_pendingDestroys.clear();
        gml::restart_requested = 0;
        gml::room_width = 0;
        gml::room_height = 0;
        gml::HostHooks() = gml::GMLHostHooks();
        GetWorldHooks() = WorldHooks();
        gml::SpriteDrawHooks() = gml::GMLSpriteDrawHooks();
        gml::CollisionHooks() = gml::GMLCollisionHooks();
        gml::SurfaceHooks() = gml::GMLSurfaceHooks();
        gml::RoomHooks() = gml::GMLRoomHooks();
        gml::DrawPrimitiveHooks() = gml::GMLDrawPrimitiveHooks();
        EXPECT_EQ(gml::g_instanceRecordPool->GetUsedCount(), 0) << "every record goes back to its pool";
        EXPECT_EQ(gml::g_instancePool->GetUsedCount(), 0) << "every instance body goes back to its pool";
        Quelm::setTTYCallback(m_previousTTY);
        s_test = nullptr;
    }

    void print(int32_t level, const char* text) override { messages.push_back(std::to_string(level) + " " + text); }

    // Reads the objects table and makes the world over it. Call once per test, before anything else.
    void MakeWorld(const std::vector<ObjectRecord>& objects)
    {
        m_objectBytes = WriteObjectsTable(objects);
        FileReader reader;
        reader.OpenBytes(m_objectBytes.data(), int32_t(m_objectBytes.size()));
        ASSERT_TRUE(m_data.ReadObjects(reader, "objects"));
        InstallShellHooks(&m_data, nullptr);
        gml::InstallProgramTableHooks(&m_data);
        gml::HostHooks().getEventHandler = &LookUp;
        m_manager = std::make_unique<ObjectManager>();
        InstallObjectManagerHooks(m_manager.get());
        gml::room_width = 640;
        gml::room_height = 360;
    }

    // Reads a rooms table (and the clusters table over it) written with our table writers into the world's data.
    void ReadRoomTables(const RoomsTableSource& rooms, const std::vector<RoomClusterSource>& clusters = {})
    {
        std::vector<uint8_t> bytes = WriteRoomsTable(rooms);
        FileReader roomReader;
        roomReader.OpenBytes(bytes.data(), int32_t(bytes.size()));
        ASSERT_TRUE(m_data.ReadRooms(roomReader, "rooms"));
        std::vector<uint8_t> clusterBytes = WriteClustersTable(clusters);
        FileReader clusterReader;
        clusterReader.OpenBytes(clusterBytes.data(), int32_t(clusterBytes.size()));
        ASSERT_TRUE(m_data.ReadRoomClusters(clusterReader, "clusters"));
    }

    static ObjectRecord Object(int32_t index, int32_t depth = 0, int32_t parent = -1)
    {
        ObjectRecord record;
        record.objectIndex = index;
        record.depth = depth;
        record.parentIndex = parent;
        return record;
    }

    // A recording handler for (object, kind, subevent), running `action` after it records the call.
    void Handle(int32_t object, int32_t kind, int32_t subevent, Action action = {})
    {
        ASSERT_LT(m_handlers.size(), size_t(kHandlerSlots));
        m_handlers.push_back({object, kind, subevent, std::move(action)});
    }

    // A new instance of the object at (x, y), the way instance_create makes it (without the create event).
    gml::InstanceRecord* Create(int32_t object, double x = 0.0, double y = 0.0)
    {
        gml::GMLObjectInstance* instance = gml::GetGMLObject(object)->CreateInstance(-1);
        if (!instance)
            return nullptr;
        gml::InstanceRecord* record = instance->GetRecord();
        record->SetPosition(x, y);
        return record;
    }

    // Every handler call so far for events of one kind (-1: all), in order.
    std::vector<Call> CallsOf(int32_t kind = -1) const
    {
        std::vector<Call> calls;
        for (const Call& call : m_calls) {
            if (kind < 0 || call.kind == kind)
                calls.push_back(call);
        }
        return calls;
    }

    // The fake sprite manager: entries of the sprites given, with their frame counts.
    void InstallSprites(std::vector<FakeSprite> sprites)
    {
        m_sprites = std::move(sprites);
        WorldHooks& hooks = GetWorldHooks();
        hooks.getSprite = [](int32_t index, bool addReference) -> SpriteEntry* {
            for (FakeSprite& sprite : s_test->m_sprites) {
                if (sprite.index != index)
                    continue;
                sprite.references += addReference ? 1 : 0;
                return reinterpret_cast<SpriteEntry*>(&sprite);
            }
            return nullptr;
        };
        hooks.releaseSprite = [](int32_t index) {
            for (FakeSprite& sprite : s_test->m_sprites) {
                if (sprite.index == index)
                    --sprite.references;
            }
        };
        hooks.spriteIndexOf = [](const SpriteEntry* entry) {
            return reinterpret_cast<const FakeSprite*>(entry)->index;
        };
        hooks.spriteFrameCount = [](const SpriteEntry* entry) {
            return reinterpret_cast<const FakeSprite*>(entry)->frames;
        };
    }

    // Records every sprite draw and every tile-layer range drawn.
    void RecordDrawing()
    {
        gml::SpriteDrawHooks().drawSprite = [](const gml::GMLSpriteDraw& item) { s_test->draws.push_back(item); };
        GetWorldHooks().drawTileLayersInRange = [](int32_t high, int32_t low) {
            s_test->tileRanges.emplace_back(high, low);
        };
    }

    FakeSprite& Sprite(int32_t index)
    {
        for (FakeSprite& sprite : m_sprites) {
            if (sprite.index == index)
                return sprite;
        }
        ADD_FAILURE() << "no fake sprite " << index;
        return m_sprites.front();
    }

    ObjectManager& Manager() { return *m_manager; }
    const GMKDataManager& Data() const { return m_data; }
    void DeleteManager() { m_manager.reset(); }

    std::vector<std::string> messages;
    std::vector<gml::GMLSpriteDraw> draws;
    std::vector<std::pair<int32_t, int32_t>> tileRanges;

private:
    struct Handler {
        int32_t object;
        int32_t kind;
        int32_t subevent;
        Action action;
    };

    template <int Slot>
    static void Recorded(gml::GMLObjectInstance* self, gml::GMLObjectInstance* other)
    {
        WorldTest* test = s_test;
        Handler& handler = test->m_handlers[Slot];
        test->m_calls.push_back({handler.object, handler.kind, handler.subevent, gml::InstanceIdOf(self),
                                 gml::InstanceIdOf(other)});
        if (handler.action)
            handler.action(self, other);
    }

    template <size_t... Slots>
    static constexpr std::array<gml::GMLEventHandler, sizeof...(Slots)> MakeSlots(std::index_sequence<Slots...>)
    {
        return {&Recorded<int(Slots)>...};
    }

    // The event lookup of this world: the exact (object, kind, subevent), else the object's parent's.
    static gml::GMLEventHandler LookUp(int32_t object, int32_t kind, int32_t subevent)
    {
        static constexpr auto kSlots = MakeSlots(std::make_index_sequence<kHandlerSlots>());
        for (int32_t o = object, steps = 0; o >= 0 && steps < 8; ++steps) {
            const std::vector<Handler>& handlers = s_test->m_handlers;
            for (size_t i = 0; i < handlers.size(); ++i) {
                if (handlers[i].object == o && handlers[i].kind == kind && handlers[i].subevent == subevent)
                    return kSlots[i];
            }
            const ObjectRecord* record = s_test->m_data.GetObject(o);
            o = record ? record->parentIndex : -1;
        }
        return nullptr;
    }

    GMKDataManager m_data;
    std::vector<uint8_t> m_objectBytes;
    std::unique_ptr<ObjectManager> m_manager;
    std::vector<Handler> m_handlers;
    std::vector<Call> m_calls;
    std::vector<FakeSprite> m_sprites;
    Quelm::PTTYCallback* m_previousTTY = nullptr;
};

} // namespace worldtest
