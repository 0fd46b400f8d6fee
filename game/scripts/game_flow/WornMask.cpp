/*
 * Carries the chosen mask from a store file into the running level. One script reads and checks
 * the number, puts it in global.mask_number and dresses the players; the other looks that global
 * up in a table of start effects and changes one player character. The global is the only link
 * between them, so the reading has to come first for the file's mask to take effect. A bad file
 * ends in mask 0, which has no row in the table and so brings no start effect.
 */
#include "game/scripts/game_flow/WornMask.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace worn_mask {

// The columns are mask, hit timer, sprite, sprite in room 52, ammo, frame count and frames. Mask 6
// keeps the hit timer, takes spr_109 (spr_640 in room 52) and sets ammo to 0, which is a real
// value here because only -1 means keep. Sprites are held by address and read when the effect is
// applied. A frame count must match its list and cannot pass 4.
const MaskStartEffect kStartEffects[] = {
    {9, 1, nullptr, nullptr, kKeepValue, 0, {}},
    {21, 2, nullptr, nullptr, kKeepValue, 0, {}},
    {23, kKeepValue, &spr_1100, nullptr, kKeepValue, 0, {}},
    {3, kKeepValue, nullptr, nullptr, kKeepValue, 3, {0, 1, 6}},
    {6, kKeepValue, &spr_109, &spr_640, 0, 0, {}},
    {17, kKeepValue, nullptr, nullptr, kKeepValue, 4, {2, 3, 4, 5}},
    {25, kKeepValue, &spr_1422, nullptr, 30, 0, {}},
};

constexpr int32_t kLastMask = 26;
const std::u16string kMaskFile = u"mask.nfo";

// The line starts (after white space and a sign) with a digit, or a point and a digit: the reading of a real
// takes a number from it, where any other line reads as 0 without holding one.
bool StartsWithNumber(const std::u16string& line)
{
    // Past the end this gives a zero character, which none of the tests below accept, so an empty
    // or short line needs no length check.
    auto at = [&line](size_t i) { return i < line.size() ? line[i] : u'\0'; };
    auto digit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    size_t i = 0;
    while (at(i) == u' ' || (at(i) >= u'\t' && at(i) <= u'\r'))
        ++i;
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    // "  -.5" passes here and is refused later by the range test, while "+ 7" fails because a
    // blank follows the sign.
    return digit(at(i)) || (at(i) == u'.' && digit(at(i + 1)));
}

// The mask number of the file's first line, or nothing (with the reason) when it names no mask.
std::optional<double> MaskNumberOf(const std::u16string& line, const char*& why)
{
    // The reason is set ahead of each test so that a refusal leaves the right one behind. After a
    // success it still holds the second text, so it means something only when no number comes
    // back.
    why = "holds no number";
    if (!StartsWithNumber(line))
        return std::nullopt;
    const double number = real(line);
    why = "holds no mask number from 0 to 26";
    // The condition is negated as a whole so that a NaN, which fails every comparison, is refused
    // too. 26 passes; 26.5 and 27 do not.
    if (!(number >= 0 && number <= kLastMask && number == std::floor(number)))
        return std::nullopt;
    return number;
}

// Opens the file into the caller's handle and leaves it open; scr_read_mask_file closes it after
// the players are dressed.
double ReadMaskNumber(GMLVarHandle& file)
{
    file_text_open_read(file, &kMaskFile);
    if (!file.ToTextFile()) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "mask.nfo cannot be read: the level starts with mask 0\n");
        return 0;
    }
    const char* why = nullptr;
    const std::optional<double> number = MaskNumberOf(file_text_read_string(file.ToTextFile()), why);
    if (!number)
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "mask.nfo %s: the level starts with mask 0\n", why);
    return number.value_or(0);
}

void ChooseDebrisFrames(const MaskStartEffect& effect)
{
    // One draw per exact debris piece, in list order; child objects keep their frames.
    With(obj_debris_7, [&effect](GMLObjectInstance* piece) {
        if (!(Var(piece, kSlot_object_index) == obj_debris_7))
            return;
        GMLVarHandle frames[4];
        for (int32_t k = 0; k < effect.debrisFrameCount; ++k)
            frames[k] = effect.debrisFrames[size_t(k)];
        // Places beyond the frame count get the unused-argument marker in place of an undefined
        // value, so they do not join the draw. Mask 3 passes 0, 1, 6 and one marker, and each
        // frame comes up one time in three.
        const GMLVarHandle& unused = g_unusedArgument;
        Var(piece, kSlot_image_index) = choose(frames[0], effect.debrisFrameCount > 1 ? frames[1] : unused,
                                               effect.debrisFrameCount > 2 ? frames[2] : unused,
                                               effect.debrisFrameCount > 3 ? frames[3] : unused);
    });
}

void ApplyStartEffect(GMLObjectInstance* self, const MaskStartEffect& effect)
{
    if (effect.hitTimer != kKeepValue)
        Var(self, kSlot_hit_timer) = effect.hitTimer;
    if (effect.sprite) {
        // The pointer is tested before the room, so a row without a room 52 sprite, such as mask
        // 23, uses its ordinary sprite there and the null is never followed.
        const bool room52 = effect.spriteInRoom52 && room == rm_52;
        Var(self, kSlot_sprite_index) = room52 ? *effect.spriteInRoom52 : *effect.sprite;
    }
    if (effect.ammo != kKeepValue)
        Var(self, kSlot_ammo) = effect.ammo;
    if (effect.debrisFrameCount > 0)
        ChooseDebrisFrames(effect);
}

} // namespace worn_mask
} // namespace

std::span<const MaskStartEffect> MaskStartEffects() { return worn_mask::kStartEffects; }

void scr_read_mask_file(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_read_mask_file", self, other))
        return;
    // A reference to the controller's own slot: the handle opened through it is the one closed at
    // the end.
    GMLVarHandle& file = Var(self, kSlot_text_file);
    Global(kGlobal_mask_number) = worn_mask::ReadMaskNumber(file);
    Global(kGlobal_mask_chosen) = 1;
    With(obj_menu_controller_137, [](GMLObjectInstance* screen) { instance_destroy(screen); });
    // Inside the loop the player takes the part of self and the controller that of other, hence
    // the captured self. Clearing comes before setting, as the other order would wipe the new
    // offsets.
    With(obj_player_parent, [self](GMLObjectInstance* player) {
        scr_clear_mask_offsets(player, self);
        scr_set_mask_offsets(player, self, Var(player, kSlot_sprite_index));
        Var(player, kSlot_has_mask) = 1;
    });
    file_text_close(file.ToTextFile());
}

void scr_apply_mask_at_level_start(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_apply_mask_at_level_start", self, other))
        return;
    // Independent tests: every row whose mask it is (one at most) acts.
    for (const MaskStartEffect& effect : worn_mask::kStartEffects) {
        // The file's number is stored as a real, and 9.0 equals the row's 9.
        if (Global(kGlobal_mask_number) == effect.mask)
            worn_mask::ApplyStartEffect(self, effect);
    }
}

} // namespace gml
