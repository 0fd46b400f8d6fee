/*
 * Checks how key bindings and volumes travel through keyboard.dat and volume.dat. Tests set the
 * globals, save or place a file, run the load script on the controller made in SetUp and compare
 * the globals. A readable file replaces every value; a damaged one changes none, is copied to a
 * name ending in .damaged and logs one message.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/scripts/game_flow/SettingsFiles.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "tests/game/scripts/game_flow/FlowWorld.h"
#include "tests/support/KitFiles.h"

namespace {

using gml::Global;

// The order is that of the characters in the file: in WASDR, A is left and S is down. SetKeys and
// Keys both go by position, so a change here alters what every key test means.
constexpr int32_t kKeys[] = {gml::kGlobal_key_up, gml::kGlobal_key_left, gml::kGlobal_key_down,
                             gml::kGlobal_key_right, gml::kGlobal_key_restart};

class SettingsFiles : public flowtest::FlowWorld {
protected:
    // The controller can be made only once the world stands. WASDR is the known state that tests
    // of missing and damaged files expect to find unchanged.
    void SetUp() override
    {
        FlowWorld::SetUp();
        BuildWorld();
        self = Make(gml::res::obj_level_controller);
        SetKeys(u"WASDR");
    }
    // Expects at least five characters and gives each global a text of one.
    void SetKeys(const std::u16string& keys)
    {
        for (size_t i = 0; i < 5; ++i)
            Global(kKeys[i]) = keys.substr(i, 1);
    }
    // Joining the keys in file order lets one comparison cover both their values and their places.
    std::u16string Keys()
    {
        std::u16string keys;
        for (int32_t key : kKeys)
            keys += gml::string(Global(key));
        return keys;
    }
    size_t MessagesNaming(const std::string& name)
    {
        size_t count = 0;
        for (const std::string& m : Messages())
            count += m.find(name) != std::string::npos ? 1 : 0;
        return count;
    }
    gml::GMLObjectInstance* self = nullptr;
};

TEST_F(SettingsFiles, KeysRoundTripInTheFilesOrder)
{
    // The options menu also binds Shift, Ctrl, Space and the arrows (their codes as characters).
    for (const std::u16string keys : {u"&(%' ", u"\x10\x11WSR", u"WASDR", u"IJKLP"}) {
        SetKeys(keys);
        gml::scr_save_keyboard_settings(self, nullptr);
        // The codes used here all lie below 128, so each key narrows to one byte without loss.
        std::string bytes(keys.begin(), keys.end());
        EXPECT_EQ(Files().Get("keyboard.dat"), bytes);
        // Overwritten first, so only the load can bring the keys back.
        SetKeys(u"00000");
        gml::scr_load_keyboard_settings(self, nullptr);
        EXPECT_EQ(Keys(), keys);
        EXPECT_EQ(gml::Var(self, gml::kSlot_loop_index).ToInt(), 5);
    }
    // Left comes before down in the file.
    EXPECT_EQ(gml::string(Global(gml::kGlobal_key_left)), u"J");
    EXPECT_EQ(gml::string(Global(gml::kGlobal_key_down)), u"K");
    EXPECT_EQ(Files().GetWriteCount(), 0);
}

TEST_F(SettingsFiles, KeysAfterTheFifthAreIgnoredAndAMissingFileChangesNothing)
{
    gml::scr_load_keyboard_settings(self, nullptr);
    EXPECT_EQ(Keys(), u"WASDR");
    // Only the first five characters of the first line count: the 9 and the second line are passed
    // over without a message.
    Files().Put("keyboard.dat", "UHJKE9\r\nmore");
    gml::scr_load_keyboard_settings(self, nullptr);
    EXPECT_EQ(Keys(), u"UHJKE");
    EXPECT_EQ(MessagesNaming("keyboard.dat"), 0u);
}

TEST_F(SettingsFiles, DamagedKeyFilesKeepTheKeysAndTheOriginal)
{
    for (const std::string bytes : {"WA", "w!ASD", "", "WAS\nDR"}) {
        SCOPED_TRACE(bytes);
        Files().Put("keyboard.dat", bytes);
        // Messages pile up over the loop, so each round compares with the count taken just before
        // its load.
        const size_t before = MessagesNaming("keyboard.dat");
        gml::scr_load_keyboard_settings(self, nullptr);
        EXPECT_EQ(Keys(), u"WASDR");
        EXPECT_EQ(Files().Get("keyboard.dat.damaged"), bytes);
        EXPECT_EQ(Files().Get("keyboard.dat"), bytes);
        EXPECT_EQ(MessagesNaming("keyboard.dat"), before + 1);
    }
}

// Volumes from 0 to 1 are stored times 100, one per line and without a final line end: 0.5 becomes
// 50, and 37.5 reads back as 0.375. The music volume is set as a whole number but must return as a
// real.
TEST_F(SettingsFiles, VolumesRoundTripAsHundredths)
{
    Global(gml::kGlobal_music_volume) = 1;
    Global(gml::kGlobal_sound_volume) = 0.5;
    gml::scr_save_volume_settings(self, nullptr);
    EXPECT_EQ(Files().Get("volume.dat"), "100\n50");
    gml::scr_load_volume_settings(self, nullptr);
    EXPECT_EQ(Global(gml::kGlobal_music_volume).GetType(), gml::eGMLVarType_Real);
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_music_volume).ToReal(), 1.0);
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_sound_volume).ToReal(), 0.5);
    // Other forms the file may hold: CR LF, fractions, the bounds.
    Files().Put("volume.dat", "0\r\n37.5");
    gml::scr_load_volume_settings(self, nullptr);
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_music_volume).ToReal(), 0.0);
    EXPECT_DOUBLE_EQ(Global(gml::kGlobal_sound_volume).ToReal(), 0.375);
    EXPECT_EQ(MessagesNaming("volume.dat"), 0u);
    EXPECT_EQ(Files().GetWriteCount(), 0);
}

// The two values stand or fall together: with "250\n50" the sound line is good, yet sound stays
// 0.75 and does not become 0.5. A line feed after the second number already counts as damage.
TEST_F(SettingsFiles, DamagedVolumeFilesKeepTheVolumesAndTheOriginal)
{
    // Volumes other than the full ones a run starts with, so that kept is told from reset.
    Global(gml::kGlobal_music_volume) = 0.25;
    Global(gml::kGlobal_sound_volume) = 0.75;
    for (const std::string bytes : {"abc\n50", "250\n50", "100", "100\n-5", "100\n50\n", ""}) {
        SCOPED_TRACE(bytes);
        Files().Put("volume.dat", bytes);
        const size_t before = MessagesNaming("volume.dat");
        gml::scr_load_volume_settings(self, nullptr);
        EXPECT_EQ(Global(gml::kGlobal_music_volume).ToReal(), 0.25);
        EXPECT_EQ(Global(gml::kGlobal_sound_volume).ToReal(), 0.75);
        EXPECT_EQ(Files().Get("volume.dat.damaged"), bytes);
        EXPECT_EQ(MessagesNaming("volume.dat"), before + 1);
    }
}

} // namespace
