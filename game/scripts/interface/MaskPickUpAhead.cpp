/*
 * Looks for a floor mask a short way in front of the character and, when one is there, collects
 * all floor masks of the room. The probe in scr_pick_up_mask_ahead only decides whether to
 * collect; PickUpEveryFloorMask does the unlocking, listing, sound and popup and can be called
 * without the probe. Both the unlock flags and the list of found masks are global arrays.
 */
#include "game/scripts/interface/MaskPickUpAhead.h"

#include <cstdint>

#include "engine/core/base/PTTYCallback.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace mask_ahead {

constexpr double kReach = 10;
constexpr int32_t kSewerMask = 22;
constexpr int32_t kMaskCount = 27; // masks 0 to 26

} // namespace mask_ahead
} // namespace

// Every mask, not only the touched one, as the game has it: one touch collects the whole room's.
void PickUpEveryFloorMask(GMLObjectInstance* self, bool sewerAchievement)
{
    With(obj_effect_813, [&](GMLObjectInstance* mask) {
        const GMLVarHandle& number = Var(mask, kSlot_image_index);
        const int32_t index = number.ToInt();
        // Mended: the game indexes the unlock flags with any frame, growing the array without bound; a number
        // outside the masks changes nothing.
        if (index < 0 || index >= mask_ahead::kMaskCount) {
            Quelm::ttyPrintf(Quelm::PTTY_INFO, "A mask effect shows frame %d, which is no mask: it is left alone\n",
                             index);
            return;
        }
        Global(kGlobal_masks_unlocked).Index(index) = 1;
        GMLVarHandle& found = Global(kGlobal_hud_counter_587);
        // The counter is also the next free index: with 3 masks found the new one goes to index 3
        // and the counter becomes 4. Nothing looks for duplicates, so a mask already in the list
        // is added again.
        Global(kGlobal_hud_array_607).Index(found.ToInt()) = number;
        found += 1;
        // The probe below passes false, so picking up mask 22 that way does not give the
        // achievement.
        if (sewerAchievement && number == mask_ahead::kSewerMask)
            scr_unlock_achievement(mask, self, GMLVarHandle(u"ACH_SEWER_ALLIGATOR"));
        sound_play(snd_58.ToSound());
        // The new popup's handle is kept in a variable of the mask, so its title has to be set
        // before the mask is destroyed.
        GMLVarHandle& popup = Var(mask, kSlot_new_instance);
        instance_create(popup, Var(mask, kSlot_x).ToReal(), Var(mask, kSlot_y).ToReal(),
                        obj_text_popup_802.ToObject());
        popup.Member(kSlot_title_text) = u"\"" + scr_mask_name(mask, self, number) + u"\"";
        instance_destroy(mask);
    });
}

void scr_pick_up_mask_ahead(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pick_up_mask_ahead", self, other))
        return;
    const double facing = Var(self, kSlot_facing).ToReal();
    // Facing 0 probes 10 px to the right; facing 90 probes 10 px up, since y grows downwards.
    const double px = Var(self, kSlot_x).ToReal() + lengthdir_x(mask_ahead::kReach, facing);
    const double py = Var(self, kSlot_y).ToReal() + lengthdir_y(mask_ahead::kReach, facing);
    // Tests the character's own collision shape moved to the probed point, not the single point.
    if (!place_meeting(self, other, px, py, obj_effect_813))
        return;
    PickUpEveryFloorMask(self, false);
}

} // namespace gml
