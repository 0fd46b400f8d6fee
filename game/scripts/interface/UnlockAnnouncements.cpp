#include "game/scripts/interface/UnlockAnnouncements.h"

#include <string>

#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/game_flow/TableKeys.h"
#include "game/scripts/interface/LockOnSounds.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace unlock_announcements {

constexpr int32_t kMaskText = 1864;
constexpr int32_t kWeaponText = 1865;
// The new-friends flag of weapon w is element w - 7.
constexpr int32_t kFirstFriendWeapon = 7;

std::u16string TextOf(const GMLVarHandle& value)
{
    const std::u16string* text = value.ToString();
    return text ? *text : std::u16string();
}

// Announces the mask in global.menu_amount_146.
void AnnounceMask(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle name = scr_mask_name(self, other, Global(kGlobal_menu_amount_146));
    show_message(string_replace_all(GameText(kMaskText), u"%MASK_NAME%", TextOf(name)));
}

constexpr int32_t kLastWeapon = 22;

// Flags the weapon in line_index as met. An index below 7 reaches an element the runtime detaches, and one above
// 22 an element that no save keeps: both kept as the game has them.
void MarkWeapon(GMLObjectInstance* self)
{
    const GMLVarHandle element = ValueCopy(Var(self, kSlot_line_index)) - kFirstFriendWeapon;
    Global(kGlobal_ach_new_friends_progress).Index(element.ToInt()) = 1;
}

bool WeaponMet(const GMLVarHandle& weapon)
{
    const GMLVarHandle element = weapon - kFirstFriendWeapon;
    return element >= 0 && Global(kGlobal_ach_new_friends_progress).Index(element.ToInt()) == 1;
}

// Mended: the game moved on by one, so past a weapon already met an unlock set a set flag again and was lost;
// the next weapon not yet met is taken (the same one while the met weapons lie together), at most weapon 22.
void MoveToNextWeapon(GMLObjectInstance* self)
{
    GMLVarHandle& weapon = Var(self, kSlot_line_index);
    weapon = weapon + 1;
    while (weapon < kLastWeapon && WeaponMet(weapon))
        weapon = weapon + 1;
}

// Announces the weapon in line_index.
void AnnounceWeapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle name = scr_weapon_name(self, other, ValueCopy(Var(self, kSlot_line_index)));
    show_message(string_replace_all(GameText(kWeaponText), u"%WEAPON_NAME%", TextOf(name)));
}

} // namespace unlock_announcements
} // namespace

void scr_show_next_unlocked_mask(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_show_next_unlocked_mask", self, other))
        return;
    if (Var(self, kSlot_mode) == 0) {
        Var(self, kSlot_mode) = 1;
        return;
    }
    if (!(Var(self, kSlot_menu_value_211) == 0))
        return;
    GMLVarHandle& next = Var(self, kSlot_menu_counter_146);
    if (next < Global(kGlobal_hud_counter_587)) {
        Global(kGlobal_menu_amount_146) = *Global(kGlobal_hud_array_607).ReadIndex(next.ToInt());
        unlock_announcements::AnnounceMask(self, other);
        next = next + 1;
        Var(self, kSlot_scene_flag_258) = 1;
        return;
    }
    scr_check_achievement_zoo_keeper(self, other);
    Var(self, kSlot_menu_locked) = 1;
}

RewardConfirm ConfirmRewardScreen(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace unlock_announcements;
    GMLVarHandle& left = Global(kGlobal_screen_timer_227);
    if (left <= 0) {
        Var(self, kSlot_menu_locked) = 1;
        return RewardConfirm::Leave;
    }
    if (Var(self, kSlot_mode) == 0) {
        left = left - 1;
        MarkWeapon(self);
        Var(self, kSlot_mode) = 1;
        scr_check_achievement_new_friends(self, other);
        return RewardConfirm::Unlock;
    }
    if (Var(self, kSlot_speed_factor) >= 1 && Var(self, kSlot_scene_flag_258) <= 0) {
        left = left - 1;
        Var(self, kSlot_scene_flag_258) = 1;
        sound_play(snd_45.ToSound());
        MoveToNextWeapon(self);
        MarkWeapon(self);
        scr_check_achievement_new_friends(self, other);
        return RewardConfirm::Unlock;
    }
    return RewardConfirm::Lost;
}

void scr_show_next_unlocked_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_show_next_unlocked_weapon", self, other))
        return;
    if (ConfirmRewardScreen(self, other) == RewardConfirm::Unlock)
        unlock_announcements::AnnounceWeapon(self, other);
}

} // namespace gml
