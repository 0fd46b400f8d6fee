/*
 * Surface built-ins that check a script value, narrow its numbers and forward to the host through
 * SurfaceHooks. The built-ins that take a surface pass it through slotOf first, so the host gets a
 * slot within the table or no call. Each hook is looked up at the call, so one installed later
 * takes effect at the next call.
 */
#include "gml/builtins/drawing/GMLSurfaces.h"

#include "engine/core/base/PNumbers.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLText.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

constexpr int32_t kSurfaceSlots = 32;

// The surface manager's slot of a value, or -1: null, a freed value and a slot past the table are no surface.
int32_t slotOf(const GMLResourceRef* surface)
{
    // The null test comes first because the other two read the object. Index 31 passes; 32 gives
    // -1 like a freed value.
    if (!surface || surface->GetIndex() < 0 || surface->GetIndex() >= kSurfaceSlots)
        return -1;
    return surface->GetIndex();
}

} // namespace

void surface_create(GMLVarHandle& result, double width, double height)
{
    auto create = SurfaceHooks().createSurface;
    const int32_t index =
        create ? create(Quelm::truncateToInt32(width), Quelm::truncateToInt32(height)) : -1;
    // A reference is stored even for -1, so the result is a surface value that the other built-ins
    // accept and ignore.
    result.SetSurface(new GMLResourceRef(index));
}

int32_t surface_free(GMLResourceRef* surface)
{
    if (!surface)
        return 0;
    // The slot is read before the index is overwritten below; a second free of the same value
    // finds -1 and queues nothing.
    if (const int32_t slot = slotOf(surface); slot >= 0) {
        if (auto queue = SurfaceHooks().queueRemoveSurface)
            queue(slot);
    }
    // Runs even without a hook or a valid slot. The change is made in the object itself, so
    // whoever holds this same reference sees -1 too.
    surface->SetIndex(-1);
    return 0;
}

bool surface_exists(GMLResourceRef* surface)
{
    auto exists = SurfaceHooks().surfaceExists;
    const int32_t slot = slotOf(surface);
    return slot >= 0 && exists && exists(slot);
}

int32_t surface_set_target(GMLResourceRef* surface)
{
    const int32_t slot = slotOf(surface);
    if (slot < 0)
        return 0;
    if (auto setTarget = SurfaceHooks().setTarget)
        setTarget(slot);
    return 0;
}

void surface_reset_target()
{
    if (auto resetTarget = SurfaceHooks().resetTarget)
        resetTarget();
}

double surface_get_width(GMLResourceRef* surface)
{
    auto width = SurfaceHooks().surfaceWidth;
    const int32_t slot = slotOf(surface);
    // The hook is called only with a valid slot, so an answer of 0 can also mean that no host is
    // installed.
    return slot >= 0 && width ? double(width(slot)) : 0.0;
}

double surface_get_height(GMLResourceRef* surface)
{
    auto height = SurfaceHooks().surfaceHeight;
    const int32_t slot = slotOf(surface);
    return slot >= 0 && height ? double(height(slot)) : 0.0;
}

void draw_surface(GMLResourceRef* surface, double x, double y)
{
    auto draw = SurfaceHooks().drawSurface;
    const int32_t slot = slotOf(surface);
    if (slot >= 0 && draw)
        draw(slot, float(x), float(y));
}

int32_t draw_surface_ext(GMLResourceRef* surface, double x, double y, double xscale, double yscale, double,
                         const GMLColour* colour, double alpha)
{
    auto draw = SurfaceHooks().drawSurfaceExt;
    const int32_t slot = slotOf(surface);
    // The colour is dereferenced below, so a null one drops the draw instead of falling back to
    // white.
    if (slot < 0 || !draw || !colour)
        return 0;
    // Channels and alpha are passed on as they are, without clamping.
    const float tint[4] = {float(colour->GetRed()), float(colour->GetGreen()), float(colour->GetBlue()),
                           float(alpha)};
    draw(slot, float(x), float(y), float(xscale), float(yscale), tint);
    return 0;
}

GMLSpriteRef* sprite_create_from_surface(GMLResourceRef* surface, double, double, double w, double h, int32_t,
                                         int32_t flag)
{
    auto copy = SurfaceHooks().spriteFromSurface;
    const int32_t slot = slotOf(surface);
    // No surface makes no sprite: the value holds -1, as when no dynamic-sprite slot is free.
    const int32_t index =
        slot >= 0 && copy ? copy(slot, Quelm::truncateToInt32(w), Quelm::truncateToInt32(h), flag) : -1;
    return new GMLSpriteRef(index);
}

void screen_save(const std::u16string& name)
{
    auto save = SurfaceHooks().saveScreen;
    GMLHostHooks& host = HostHooks();
    // The size comes from the host, so both size hooks are needed as well as the save hook.
    if (!save || !host.getInternalWidth || !host.getInternalHeight)
        return;
    // A named local keeps the characters alive while the hook reads the pointer.
    const std::string narrow = NarrowText(name);
    save(narrow.c_str(), host.getInternalWidth(), host.getInternalHeight());
}

} // namespace gml
