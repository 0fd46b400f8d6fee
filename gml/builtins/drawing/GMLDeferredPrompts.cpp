/*
 * Hands sprites to the host's queueDeferredSprite hook to be drawn later, with a gamepad prompt
 * ahead of the sprite when that mode is on. Globals and the last argument choose the prompt's
 * sprite, and DeferredPromptFrame turns the rotation into its frame. Arguments pass through
 * QueuedCopy on the way, so a script that changes a plain variable afterwards does not change what
 * is drawn.
 */
#include "gml/builtins/drawing/GMLDeferredPrompts.h"

#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {

enum : int32_t {
    kGlobalGamepadMode = 19,     // global.gamepad_mode
    kGlobalMenuValue600 = 600,   // global.menu_value_600
    kGlobalScreenValue627 = 627, // global.screen_value_627
};

enum : int32_t {
    kSpriteDeferred = 184,
    kSpritePromptAlternate = 1477,
    kSpritePromptPlain = 1479,
    kSpritePromptScreen = 1482,
};

bool PromptGlobalIs(int32_t index, int32_t value)
{
    // A global that the table does not give counts as no match.
    const GMLVarHandle* global = g_globalTable.Get(index);
    return global && *global == value;
}

GMLVarHandle PromptSpriteValue(int32_t index)
{
    GMLVarHandle value(eGMLVarType_Sprite);
    value.SetSprite(SpriteRefForIndex(index));
    return value;
}

// A value of its own: a handle passed in may share its body with a variable (or an instance's built-in) that
// changes, or goes, before the queue is drawn. Kinds that are not copied by value (arrays) are kept shared.
GMLVarHandle QueuedCopy(const GMLVarHandle& value)
{
    switch (value.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Real:
    case eGMLVarType_String:
    case eGMLVarType_Colour:
    case eGMLVarType_Sprite: {
        // Assigning to a fresh handle copies the value, while the default branch returns a handle
        // that shares the body.
        GMLVarHandle copy;
        copy = value;
        return copy;
    }
    default: return value;
    }
}

} // namespace

int32_t DeferredPromptFrame(double rotation)
{
    // Later tests override earlier ones.
    int32_t frame = 0;
    // The angle is not wrapped: 450 passes all the tests and gives 3, as -90 does, while -45
    // passes none and stays 0.
    if (rotation >= 90.0)
        frame = 1;
    if (rotation >= 180.0)
        frame = 2;
    if (rotation >= 270.0 || rotation <= -90.0)
        frame = 3;
    return frame;
}

void draw_sprite_ext_deferred(GMLObjectInstance*, GMLObjectInstance*, GMLVarHandle a0, GMLVarHandle a1,
                              GMLVarHandle a2, GMLVarHandle a3, GMLVarHandle a4, GMLVarHandle a5, GMLVarHandle a6,
                              GMLVarHandle a7, GMLVarHandle a8)
{
    auto queue = DrawRoutineHooks().queueDeferredSprite;
    if (!queue)
        return;
    // The screen's test comes first, so it wins even when a8 is 1.
    int32_t prompt = kSpritePromptPlain;
    if (PromptGlobalIs(kGlobalScreenValue627, 1))
        prompt = kSpritePromptScreen;
    else if ((a8.GetType() == eGMLVarType_Undefined && PromptGlobalIs(kGlobalMenuValue600, 11)) || a8 == 1)
        prompt = kSpritePromptAlternate;
    if (PromptGlobalIs(kGlobalGamepadMode, 1)) {
        queue(PromptSpriteValue(prompt), GMLVarHandle(DeferredPromptFrame(a5.ToReal())), QueuedCopy(a1),
              QueuedCopy(a2), QueuedCopy(a3), QueuedCopy(a4), QueuedCopy(a5), QueuedCopy(a6), QueuedCopy(a7));
    }
    queue(PromptSpriteValue(kSpriteDeferred), QueuedCopy(a0), QueuedCopy(a1), QueuedCopy(a2), QueuedCopy(a3),
          QueuedCopy(a4), QueuedCopy(a5), QueuedCopy(a6), QueuedCopy(a7));
}

} // namespace gml
