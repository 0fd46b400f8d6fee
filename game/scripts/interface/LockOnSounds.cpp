/*
 * Plays the two target lock sounds and turns a weapon number into its translated name. Each
 * function lets a registered fake take its place first; scr_weapon_name also returns the fake's
 * result.
 */
#include "game/scripts/interface/LockOnSounds.h"

#include <string>

#include "game/scripts/game_flow/TableKeys.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_play_lock_on_sound(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_play_lock_on_sound")) {
        (*fake)(self, other, {});
        return;
    }
    // Tested when the sound is due, so a target that has gone by then makes no sound.
    if (instance_exists(Global(kGlobal_lock_target)))
        sound_play(snd_71.ToSound());
}

void scr_play_lock_off_sound(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_play_lock_off_sound")) {
        (*fake)(self, other, {});
        return;
    }
    sound_play(snd_72.ToSound());
}

GMLVarHandle scr_weapon_name(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& weapon)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_weapon_name"))
        return (*fake)(self, other, {weapon});
    // A negative key means that the value matches none of the weapon numbers.
    const int32_t key = MatchIndexKey(weapon, kWeaponNameCount);
    // The texts lie in weapon order: weapon 2 is text 1369 + 2 = 1371.
    return GMLVarHandle(key >= 0 ? GameText(kFirstWeaponNameText + key) : std::u16string());
}

} // namespace gml
