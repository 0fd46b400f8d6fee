/*
 * Holds a process-wide flag by which a test asks for live pause menus, and strips the two menu
 * objects of their events for worlds that did not ask. PauseMenusAsPlaceholders does not look at
 * the flag, so its caller has to decide.
 */
#include "tests/support/KitPauseMenus.h"

#include <cstdint>
#include <utility>

#include "game/tables/ResourceIndices.h"
#include "gml/runtime/values/GMLEvents.h"
#include "tests/support/HeadlessWorld.h"

namespace kit {

// Returned by reference, so that a caller can clear the request as well as read it.
bool& PauseMenusLive()
{
    static bool live = false;
    return live;
}

void UsePauseMenus() { PauseMenusLive() = true; }

void PauseMenusAsPlaceholders(HeadlessWorld& world)
{
    using namespace gml::res;
    constexpr int32_t kPress = gml::eGMLEvent_KeyPress, kMouse = gml::eGMLEvent_Mouse;
    for (int32_t object : {obj_pause_menu, obj_menu_controller_137})
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            world.Without(object, kind);
    world.Without(obj_menu_controller_137, gml::eGMLEvent_Alarm, 0);
    // The keys and buttons they answer, pressed by the tests of the players beside them.
    for (int32_t key : {87, 83, 13})
        world.Without(obj_menu_controller_137, kPress, key);
    world.Without(obj_menu_controller_137, kMouse, 53);
    // This list also has 38, 40, 32 and 27, which the chooser's lacks. A key left out here keeps
    // its handler.
    for (int32_t key : {87, 83, 38, 40, 13, 32, 27})
        world.Without(obj_pause_menu, kPress, key);
    for (int32_t button : {53, 54})
        world.Without(obj_pause_menu, kMouse, button);
}

} // namespace kit
