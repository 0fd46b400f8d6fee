/*
 * Three separate scripts that act on a running level: one hands a pause request to the level
 * controller, one scales ammunition across three groups of objects, one looks up a facing by room.
 * Each first offers the call to a registered fake and does nothing more if that ran.
 */
#include "game/scripts/interface/LevelScripts.h"

#include <cmath>

#include "game/scripts/interface/PauseScripts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace level_scripts {

constexpr double kAmmoBonus = 1.33;

// Searched from the top, and the first row whose room matches wins, so a room listed twice would
// use only its earlier row. Facings are in degrees.
const StartFacingRow kStartFacing[] = {
    {&rm_14, 90},   {&rm_16, -90},  {&rm_19, 180},  {&rm_21, 0},    {&rm_51, 90},   {&rm_31, -90},
    {&rm_118, 90},  {&rm_66, 0},    {&rm_33, -90},  {&rm_141, 90},  {&rm_59, 90},   {&rm_45, -90},
    {&rm_116, 0},   {&rm_52, 0},    {&rm_144, -90}, {&rm_123, 90},  {&rm_3, -90},   {&rm_130, 90},
    {&rm_132, 90},  {&rm_145, -90}, {&rm_65, 180},  {&rm_148, 0},
};

} // namespace level_scripts
} // namespace

using namespace level_scripts;

std::span<const StartFacingRow> StartFacingRows() { return kStartFacing; }

void scr_pause_level(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pause_level", self, other))
        return;
    if (!instance_exists(obj_level_controller))
        return;
    With(obj_level_controller, [self](GMLObjectInstance* first) {
        // The controller becomes self of the pause menu script and the caller becomes its other.
        scr_open_pause_menu(first, self);
        return false; // the first one only
    });
}

void scr_apply_ammo_bonus(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_apply_ammo_bonus", self, other))
        return;
    for (const GMLObjectConstant* group : {&obj_enemy_parent, &obj_marker_470, &obj_debris_7}) {
        With(*group, [](GMLObjectInstance* holder) {
            GMLVarHandle& ammo = Var(holder, kSlot_ammo);
            // Rounded up, so any positive count gains at least one: 1 becomes 2, 10 becomes 14
            // (from 13.3), and 0 stays 0.
            ammo = int32_t(std::ceil(ammo.ToReal() * kAmmoBonus));
        });
    }
}

void scr_set_start_facing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_set_start_facing", self, other))
        return;
    for (const StartFacingRow& row : kStartFacing) {
        if (room == *row.room) {
            Var(self, kSlot_facing) = row.facing;
            return;
        }
    }
}

} // namespace gml
