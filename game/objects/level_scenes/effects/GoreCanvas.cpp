/*
 * Throws groups of pieces from the mouse on a click and collects the settled ones on a surface
 * owned by the instance. The presses choose rows of one table; CanvasThrow repeats a row and
 * CanvasPiece creates and launches each piece. The step event then paints finished drops and pools
 * into the surface and destroys them, so old gore costs one surface draw instead of many
 * instances. Create must make the surface before step or draw uses it, and room end frees it.
 */
#include "game/objects/level_scenes/effects/GoreCanvas.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

using CanvasHeading = GoreCanvasGroup::Heading;

constexpr double kCanvasWidth = 1200, kCanvasHeight = 768;
constexpr double kCanvasScale = 3;
constexpr double kCanvasPieceFriction = 0.2;
constexpr double kCanvasPoolFrame = 2;

// Kinds A, B and C of the extra pieces: the spinning chunk, the chunk and the bursting chunk, all of which take a
// speed, a direction and an angle from their creator.
const GMLVarHandle& kCanvasKindA = obj_effect_790;
// References, not copies: &kCanvasKindB in the table is the address of obj_effect_788 itself.
const GMLVarHandle& kCanvasKindB = obj_effect_788;
const GMLVarHandle& kCanvasKindC = obj_effect_789;

// clang-format off
const GoreCanvasGroup kCanvasGroups[] = {
    // name               object          count bound base scatter speed base  friction heading                     offset spread
    {"left drops",        &obj_gore_15,    18, 0, 0,  0, 1,   2, false, CanvasHeading::Random,           0,    0},
    {"left sprays",       &obj_gore_13,     6, 0, 0,  2, 1,   2, false, CanvasHeading::Outward,          0,    0},
    {"left 783s",         &obj_effect_783, 12, 0, 0,  1, 2,   1, true,  CanvasHeading::FromFacing,     -45,   90},
    {"splats",            &obj_gore_14,     0, 2, 2,  7, 0,   0, false, CanvasHeading::None,             0,    0},
    {"kind 0: 216s",      &obj_effect_216,  6, 0, 0,  2, 1,   2, false, CanvasHeading::Outward,          0,    0},
    {"kind 1: C",         &kCanvasKindC,    0, 1, 1,  0, 0.5, 1, false, CanvasHeading::FromFacing,     -10,   20},
    {"kind 2: B",         &kCanvasKindB,    5, 0, 0,  0, 1,   1, false, CanvasHeading::Random,           0,    0},
    {"kind 3: A",         &kCanvasKindA,    8, 0, 0,  0, 1,   1, false, CanvasHeading::FromOwnDirection, -160, -40},
    {"right drops",       &obj_gore_15,    22, 0, 0,  1, 2,   1, false, CanvasHeading::FromFacing,     -90,  180},
    {"right 782s",        &obj_effect_782,  3, 0, 0,  0, 1,   2, false, CanvasHeading::FromFacing,    -180,    0},
    {"right A",           &kCanvasKindA,    8, 0, 0,  0, 1,   1, false, CanvasHeading::FromFacing,      20,  -40},
};
// clang-format on
enum CanvasGroupIndex { kLeftDrops, kLeftSprays, kLeft783s, kSplats, kKind0, kKind1, kKind2, kKind3, kRightDrops,
                        // The enumerators must keep the order of the rows in kCanvasGroups, since
                        // CanvasThrow uses them as indices: kRightDrops is 8, the ninth row.
                        kRight782s, kRightKindA };

double CanvasReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The piece must already stand at its scattered place, because Outward measures the angle from the
// mouse to it.
double CanvasDirection(GMLObjectInstance* self, const GoreCanvasGroup& group, const GMLVarHandle& piece)
{
    const double mx = mouse_x.ToReal(), my = mouse_y.ToReal();
    switch (group.heading) {
    case CanvasHeading::Random: return random_real(360);
    case CanvasHeading::Outward:
        return point_direction(mx, my, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
    case CanvasHeading::FromFacing:
    case CanvasHeading::FromOwnDirection: {
        const int32_t baseSlot = group.heading == CanvasHeading::FromFacing ? int32_t(kSlot_facing) : int32_t(kSlot_direction);
        const double base = CanvasReal(self, baseSlot);
        // Returns before drawing a random number, so a fixed heading does not advance the random
        // sequence.
        if (group.spread == 0)
            return base + group.offset;
        // base + offset + r(spread), or base + offset - r(-spread): the sum first, as written.
        const double turn = random_real(group.spread < 0 ? -group.spread : group.spread);
        // With facing 90, the left 783s (-45, 90) fly between 45 and 135. The right A row (20,
        // -40) starts at 110 and turns back by up to 40, down to 70.
        return group.spread < 0 ? base + group.offset - turn : base + group.offset + turn;
    }
    case CanvasHeading::None: break;
    }
    return 0;
}

void CanvasPiece(GMLObjectInstance* self, const GoreCanvasGroup& group)
{
    double x = mouse_x.ToReal(), y = mouse_y.ToReal();
    if (group.scatter > 0) {
        // Two statements fix the order of the draws, which C++ would leave open inside one
        // argument list. A scatter of 7 moves each coordinate by -7 to 7.
        const double dy = random_real(2 * group.scatter);
        const double dx = random_real(2 * group.scatter);
        y = y - group.scatter + dy;
        x = x - group.scatter + dx;
    }
    // Every piece goes through the same variable, so after a throw it refers to the last one made.
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    instance_create(piece, x, y, group.object->ToObject());
    // Splats keep the motion and angle they got at creation.
    if (group.heading == CanvasHeading::None)
        return;
    piece.Member(kSlot_speed) = random_real(group.speedRange) + group.speedBase;
    if (group.friction)
        piece.Member(kSlot_friction) = kCanvasPieceFriction;
    piece.Member(kSlot_direction) = CanvasDirection(self, group, piece);
    // Reads the stored direction back rather than calling CanvasDirection again, which would draw
    // another random angle.
    piece.Member(kSlot_image_angle) = piece.Member(kSlot_direction);
}

void CanvasThrow(GMLObjectInstance* self, CanvasGroupIndex index)
{
    const GoreCanvasGroup& group = kCanvasGroups[index];
    if (group.count > 0) {
        for (int32_t i = 0; i < group.count; ++i)
            CanvasPiece(self, group);
        return;
    }
    // The bound is drawn again at each test. For the splats it is 2 to 4: two pieces are certain,
    // a third needs a bound of at least 3 and a fourth needs 4.
    for (int32_t i = 0; i < round(random_real(group.boundRange)) + group.boundBase; ++i)
        CanvasPiece(self, group);
}

// Paints the piece at three times its place and scale, and destroys it.
void CanvasPaint(GMLObjectInstance* piece)
{
    draw_sprite_ext(Var(piece, kSlot_sprite_index).ToSprite(), Var(piece, kSlot_image_index).ToInt(),
                    kCanvasScale * CanvasReal(piece, kSlot_x), kCanvasScale * CanvasReal(piece, kSlot_y),
                    kCanvasScale * CanvasReal(piece, kSlot_image_xscale),
                    kCanvasScale * CanvasReal(piece, kSlot_image_yscale), CanvasReal(piece, kSlot_image_angle),
                    Var(piece, kSlot_image_blend).ToColour(), CanvasReal(piece, kSlot_image_alpha));
    // Destroyed once painted, or the next step would paint it again.
    instance_destroy(piece);
}

// with (object): those that pass the test are painted.
template <class Test>
void CanvasPaintEach(const GMLObjectConstant& object, Test test)
{
    With(object, [&test](GMLObjectInstance* piece) {
        if (test(piece))
            CanvasPaint(piece);
    });
}

} // namespace

std::span<const GoreCanvasGroup> GoreCanvasGroups() { return kCanvasGroups; }

void obj_interactive_785_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& canvas = Var(self, kSlot_scene_surface_237);
    surface_create(canvas, kCanvasWidth, kCanvasHeight);
    surface_set_target(canvas.ToSurface());
    // Clears to alpha 0 so that the room shows through wherever nothing has been painted.
    draw_clear_alpha(c_black.ToColour(), 0);
    surface_reset_target();
}

void obj_interactive_785_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    surface_set_target(Var(self, kSlot_scene_surface_237).ToSurface());
    // CanvasPiece launches drops at a speed of at least 1, so a fresh drop is not mistaken for a
    // resting one.
    CanvasPaintEach(obj_gore_15, [](GMLObjectInstance* drop) { return Var(drop, kSlot_speed) == 0; });
    CanvasPaintEach(obj_gore_14, [](GMLObjectInstance* pool) { return Var(pool, kSlot_image_index) >= kCanvasPoolFrame; });
    surface_reset_target();
}

void obj_interactive_785_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Undoes the scale used for painting: a piece resting at (100, 50) was painted at (300, 150)
    // and shows at (100, 50) again.
    draw_surface_ext(Var(self, kSlot_scene_surface_237).ToSurface(), 0, 0, 1 / kCanvasScale, 1 / kCanvasScale, 0,
                     c_white.ToColour(), 1);
}

void obj_interactive_785_global_right_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Set before the throws, as the drops, the 782s and the A pieces all take their heading from
    // it.
    Var(self, kSlot_facing) = random_real(360);
    CanvasThrow(self, kRightDrops);
    CanvasThrow(self, kRight782s);
    CanvasThrow(self, kSplats);
    // Rounding gives 2 for draws between 1.5 and 2.5, a third of the range.
    if (round(random_real(3)) == 2)
        CanvasThrow(self, kRightKindA);
}

void obj_interactive_785_global_left_press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    CanvasThrow(self, kLeftDrops);
    CanvasThrow(self, kLeftSprays);
    // The drops and sprays above do not read facing; the 783s and kind 1 do, so those two share
    // this heading.
    Var(self, kSlot_facing) = random_real(360);
    CanvasThrow(self, kLeft783s);
    CanvasThrow(self, kSplats);
    GMLVarHandle& kind = Var(self, kSlot_enemy_type);
    kind = choose(GMLVarHandle(0), GMLVarHandle(1), GMLVarHandle(2), GMLVarHandle(3));
    constexpr CanvasGroupIndex kKinds[] = {kKind0, kKind1, kKind2, kKind3};
    // The kinds are distinct, so exactly one of the four rows is thrown.
    for (int32_t k = 0; k < 4; ++k)
        if (kind == k)
            CanvasThrow(self, kKinds[k]);
}

void obj_interactive_785_room_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Nothing else frees it: without this every visit of the room would hold one more of the 32 surfaces.
    surface_free(Var(self, kSlot_scene_surface_237).ToSurface());
}

} // namespace gml
