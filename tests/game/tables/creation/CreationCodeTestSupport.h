/*
 * Provides the common ground for the creation code tests: a small world, bound constants, known
 * texts and a log of surface and drawing calls. A test places instances, runs a room's body
 * through RunRoom and reads the outcome from globals, instance slots or s_log. The order in SetUp
 * matters, since binding asks the world which objects exist. TearDown works backwards: it drops
 * the values that refer to resources first, then the constants, and the world last.
 */
#pragma once

#include <new>
#include <string>
#include <vector>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/RoomCreationCode.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/LocalizationTable.h"
#include "tests/host/world/WorldTestSupport.h"
#include "tools/data/LocalizationWriter.h"

namespace creationtest {

// Objects of the world: the level controllers (1, with 98 and 50 below it, and 69), the doors (21 with 31 and 22
// below it), the player's corpse 26 and the obstacles 64 and 65.
enum : int32_t {
    kController = 1,
    kController98 = 98,
    kOtherController = 50,
    kController69 = 69,
    kDoorParent = 21,
    kDoor31 = 31,
    kOtherDoor = 22,
    kPlayerDead = 26,
    kObstacle64 = 64,
    kObstacle65 = 65,
};

// The text of a localised id in the fixture table.
inline std::u16string TextOf(int32_t id)
{
    // For example, id 1270 gives "text 1270". Digits are plain ASCII, so widening them one by one
    // yields valid UTF-16.
    const std::string digits = std::to_string(id);
    return u"text " + std::u16string(digits.begin(), digits.end());
}

// A headless world whose resource constants are bound to it, a localisation table with a text for every level
// id, and fake surface and drawing managers that log what they are asked.
class CreationCodeTest : public worldtest::WorldTest {
public:
    // The log and the slot counter are static because the hooks that use them are lambdas without
    // captures; SetUp therefore resets both for each test.
    static inline std::vector<std::string> s_log;
    static inline int32_t s_nextSlot = 0;

protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The third argument of Object is the parent: 98 and 50 are placed under 1, and 31 and 22
        // under 21. That lets tests tell members of a family from outsiders such as 69.
        MakeWorld({Object(kController), Object(kController98, 0, kController),
                   Object(kOtherController, 0, kController), Object(kController69), Object(kDoorParent),
                   Object(kDoor31, 0, kDoorParent), Object(kOtherDoor, 0, kDoorParent), Object(kPlayerDead),
                   Object(kObstacle64), Object(kObstacle65)});
        gml::DataPresence().objectExists = [](int32_t index) { return gml::HostGetObjectRecord(index) != nullptr; };
        // Sprites with a constant are bound whatever this answers; false only keeps sprites
        // without one out of the table.
        gml::DataPresence().spriteExists = [](int32_t) { return false; };
        gml::BindSpriteConstants();
        gml::BindObjectConstants();
        gml::BindRoomConstants();
        gml::HostHooks().touchSprite = [](int32_t) {};
        gml::HostHooks().queueRemoveSurface = [](int32_t slot) { s_log.push_back("free " + std::to_string(slot)); };
        LoadTexts();
        gml::SetGameTexts(&m_texts);
        s_log.clear();
        s_nextSlot = 0;
        InstallSurfaces();
        // Starting from fresh handles means a global that a body did not touch reads as undefined,
        // not as a value from an earlier test.
        for (int32_t global = 0; global < gml::GMLGlobalTable::kSize; ++global)
            gml::Global(global) = gml::GMLVarHandle();
    }

    void TearDown() override
    {
        for (int32_t global = 0; global < gml::GMLGlobalTable::kSize; ++global)
            gml::Global(global) = gml::GMLVarHandle();
        // The current room must let go of the record a test gave it before the room constants are
        // released with their table.
        gml::room = gml::GMLVarHandle(gml::eGMLVarType_Room);
        gml::SetGameTexts(nullptr);
        gml::ReleaseRoomConstants(true);
        gml::ReleaseSpriteConstants(true);
        gml::ReleaseObjectConstants(false); // the world deletes the object types
        // Released constants are empty; they become undefined again, as before the entry point, for the next test.
        for (gml::ResourceConstantList list : {gml::ObjectConstants(), gml::RoomConstants(), gml::OwnSpriteConstants(),
                                               gml::SharedSpriteConstants(), gml::UnboundObjectConstants()}) {
            for (const gml::ResourceConstant* c = list.begin; c != list.end; ++c) {
                if (!c->handle->GetBody())
                    new (c->handle) gml::GMLVarHandle(gml::eGMLVarType_Undefined);
            }
        }
        // The object query reads the world's records, so it is removed before the world goes.
        gml::DataPresence() = gml::ResourcePresence();
        WorldTest::TearDown();
    }

    static void RunRoom(int32_t room)
    {
        gml::GMLEventHandler body = gml::GetRoomCreationCode(room);
        // A failed ASSERT returns from this helper only, not from the calling test; it keeps a
        // null body from being called. Room bodies run without an instance, hence the two nulls.
        ASSERT_NE(body, nullptr) << "room " << room;
        body(nullptr, nullptr);
    }

    static int32_t Int(int32_t global) { return gml::Global(global).ToInt(); }
    // The room index a room value holds; -1 for a value without a room.
    static int32_t RoomOf(const gml::GMLVarHandle& value)
    {
        gml::GMLResourceRef* ref = value.ToRoom();
        return ref ? ref->GetIndex() : -1;
    }
    static int32_t SpriteOf(gml::InstanceRecord* record)
    {
        // A sprite value read as an integer gives its index: spr_124 reads as 124.
        return record->instance->GetVariable(gml::kSlot_sprite_index)->ToInt();
    }

private:
    void LoadTexts()
    {
        LocalizationSource source;
        source.stringCount = 1400;
        LanguageBlock english;
        english.name = u"English";
        // The 63 ids from 1270 to 1332 cover every text the level rooms ask for. The table is
        // written and then read back, so the texts pass through the real reader.
        for (int32_t id = 1270; id <= 1332; ++id)
            english.strings.push_back({id, Utf16Bytes(TextOf(id))});
        source.languages.push_back(english);
        m_textBytes = WriteLocalizationTable(source);
        FileReader reader;
        reader.OpenBytes(m_textBytes.data(), int32_t(m_textBytes.size()));
        ASSERT_TRUE(m_texts.Read(reader, "texts", "English"));
    }

    static void InstallSurfaces()
    {
        gml::GMLSurfaceHooks& hooks = gml::SurfaceHooks();
        hooks.createSurface = [](int32_t w, int32_t h) {
            s_log.push_back("create " + std::to_string(w) + "x" + std::to_string(h));
            return s_nextSlot++;
        };
        hooks.queueRemoveSurface = [](int32_t slot) { s_log.push_back("free " + std::to_string(slot)); };
        // Slots are numbered 0, 1, 2 and are not reused after a free, so the log shows which
        // surface a call meant. After two creations, slots 0 and 1 exist and 2 does not.
        hooks.surfaceExists = [](int32_t slot) { return slot >= 0 && slot < s_nextSlot; };
        hooks.setTarget = [](int32_t slot) { s_log.push_back("target " + std::to_string(slot)); };
        hooks.resetTarget = [] { s_log.push_back("reset"); };
        gml::GMLDrawPrimitiveHooks& draw = gml::DrawPrimitiveHooks();
        draw.setClearColour = [](float r, float g, float b, float a) {
            const float grey = float(2.0 / 255.0); // make_color_hsv(0, 0, 2)
            // The comparison is exact, so a colour that differs by one rounding step is logged as
            // "other colour".
            const bool transparentNearBlack = r == grey && g == grey && b == grey && a == 0.0f;
            s_log.push_back(transparentNearBlack ? "clear colour" : "other colour");
        };
        draw.clearRenderTarget = [] { s_log.push_back("clear"); };
    }

    LocalizationTable m_texts;
    std::vector<uint8_t> m_textBytes;
};

} // namespace creationtest
