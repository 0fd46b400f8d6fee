/*
 * Holds event bodies that many objects share, together with the tables that say which objects use
 * which body for which event. The drawing bodies pass the instance to the shadowed drawing
 * helpers, and the baking bodies stamp it on the floor surface kept in a global.
 * SharedBodyUserLists hands the table out, so that a body can be matched to an object by event
 * type, event number and object index.
 */
#include "game/objects/world/SharedEventBodies.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/InstanceCreationCode.h"
#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The shadow falls 2 px to the right and 3 px down.
constexpr double kBodyShadowDx = 2;
constexpr double kBodyShadowDy = 3;

// The users by object index, as the game's event tables name the bodies.
const int16_t kDrawSelfUsers[] = {
    3, 4, 9, 10, 11, 46, 47, 48, 49, 50, 51, 52, 64, 65, 70, 71, 72, 73, 74, 75, 76, 77, 79, 80, 86, 87, 88, 89, 90,
    91, 104, 105, 115, 116, 117, 118, 119, 120, 122, 123, 124, 125, 126, 127, 129, 130, 131, 132, 145, 146, 147,
    151, 157, 158, 191, 196, 197, 212, 222, 244, 245, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 258, 259,
    261, 262, 263, 264, 265, 266, 267, 269, 270, 272, 273, 275, 276, 279, 281, 282, 285, 286, 290, 291, 294, 295,
    302, 305, 306, 307, 308, 309, 314, 315, 316, 318, 319, 322, 330, 331, 332, 333, 334, 335, 336, 337, 338, 339,
    340, 345, 351, 352, 353, 356, 357, 358, 359, 362, 363, 367, 368, 376, 382, 383, 384, 385, 386, 387, 388, 401,
    416, 423, 431, 432, 433, 434, 435, 436, 437, 438, 439, 440, 441, 442, 443, 444, 445, 446, 447, 452, 453, 454,
    455, 456, 459, 472, 473, 474, 475, 476, 477, 478, 479, 480, 502, 503, 504, 505, 506, 508, 509, 510, 511, 512,
    513, 514, 515, 516, 517, 518, 519, 520, 522, 523, 524, 527, 528, 529, 540, 554, 555, 556, 557, 558, 559, 560,
    565, 566, 567, 574, 575, 576, 577, 578, 579, 583, 584, 585, 586, 587, 596, 597, 598, 599, 600, 601, 604, 605,
    606, 607, 612, 613, 614, 615, 616, 617, 618, 619, 620, 621, 624, 626, 627, 628, 629, 631, 637, 640, 642, 643,
    644, 645, 646, 653, 657, 659, 660, 661, 665, 666, 668, 669, 670, 672, 673, 674, 681, 682, 683, 684, 685, 689,
    690, 691, 692, 695, 696, 697, 700, 701, 702, 703, 709, 710, 711, 713, 721, 722, 723, 724, 725, 726, 729, 733,
    736, 740, 742, 743, 744, 794, 828, 831, 832, 833, 850, 852, 854, 856, 858
};

// An object may stand in several lists as long as their events differ: 46 is here for its create
// and in kDrawSelfUsers for its draw. Lists for the same event must not overlap, or one object
// would have two bodies for it.
const int16_t kStopAnimationCreateUsers[] = {
    42, 46, 47, 48, 49, 70, 74, 76, 77, 84, 86, 87, 90, 108, 110, 111, 113, 116, 117, 118, 119, 122, 123, 124, 125,
    126, 127, 129, 130, 131, 132, 154, 191, 197, 212, 213, 214, 218, 246, 248, 263, 264, 285, 291, 294, 295, 305,
    343, 344, 345, 353, 384, 386, 394, 419, 423, 425, 429, 431, 432, 433, 434, 435, 436, 437, 438, 441, 443, 444,
    445, 447, 449, 450, 452, 453, 454, 455, 456, 460, 461, 462, 472, 473, 476, 477, 479, 480, 492, 494, 508, 509,
    510, 512, 513, 514, 515, 516, 517, 518, 519, 520, 528, 529, 540, 541, 563, 574, 578, 579, 582, 586, 587, 612,
    614, 615, 616, 617, 619, 620, 621, 624, 626, 627, 628, 629, 630, 640, 642, 643, 653, 666, 675, 681, 682, 683,
    687, 691, 695, 696, 697, 699, 704, 705, 706, 707, 708, 712, 713, 721, 723, 724, 725, 726, 735, 736, 737, 740,
    742, 743, 744, 745, 761, 800, 815, 816, 817, 818, 841, 847, 850, 853, 854, 855, 856, 857, 858, 859, 860, 861,
    864
};

// These stop at the end of their animation rather than at creation, so they play through once
// first.
const int16_t kStopAnimationEndUsers[] = {
    369, 370, 371, 376, 530, 538, 583, 760, 843, 844
};

const int16_t kSlowAnimationCreateUsers[] = {
    179, 387, 523, 596, 601, 733, 851
};

// For these two the slow animation begins when alarm 0 goes off, not when they are created.
const int16_t kSlowAnimationAlarmUsers[] = {
    167, 168
};

// Shares no index with kDrawSelfUsers, as both feed the draw event. Moving an object from one
// drawing style to the other means taking it out of the old list.
const int16_t kDrawWithShadowUsers[] = {
    21, 31, 39, 55, 57, 59, 101, 102, 109, 110, 111, 148, 149, 150, 173, 213, 220, 221, 296, 297, 317, 329, 404,
    420, 463, 533, 745
};

const int16_t kBakeUsers[] = {
    100, 241, 242, 278, 280, 393, 425, 448, 450, 622, 623, 675, 687, 704, 705, 706, 707, 708, 712, 737, 762, 815,
    816, 817, 818, 841, 847, 859, 860, 861, 864
};

// This list, kBakeUsers and kSkipBakeUsers all serve the step event, so an object belongs in one
// of them at most.
const int16_t kBakeWithShadowUsers[] = {
    107, 108, 113, 140, 141, 142, 143, 144, 630
};

const int16_t kSkipBakeUsers[] = {
    226, 227, 228, 229, 230
};

constexpr int32_t kCreate = eGMLEvent_Create, kStep = eGMLEvent_Step, kDraw = eGMLEvent_Draw;

// Each row gives a name, the function, the event type, the event number and the users. A body
// bound to two events needs two rows, as with stopping the animation on create and on Other 7,
// which is GameMaker's animation end. The name is a plain string that the compiler does not
// compare with the function beside it, so change both together.
const SharedBodyUsers kBodyUserLists[] = {
    {"shared_draw_self", &shared_draw_self, kDraw, 0, kDrawSelfUsers},
    {"shared_create_stop_animation", &shared_create_stop_animation, kCreate, 0, kStopAnimationCreateUsers},
    {"shared_create_stop_animation", &shared_create_stop_animation, eGMLEvent_Other, 7, kStopAnimationEndUsers},
    {"shared_create_slow_animation", &shared_create_slow_animation, kCreate, 0, kSlowAnimationCreateUsers},
    {"shared_create_slow_animation", &shared_create_slow_animation, eGMLEvent_Alarm, 0, kSlowAnimationAlarmUsers},
    {"shared_draw_with_shadow", &shared_draw_with_shadow, kDraw, 0, kDrawWithShadowUsers},
    {"shared_step_bake_into_floor", &shared_step_bake_into_floor, kStep, 0, kBakeUsers},
    {"shared_step_bake_into_floor_with_shadow", &shared_step_bake_into_floor_with_shadow, kStep, 0,
     kBakeWithShadowUsers},
    {"shared_step_skip_bake", &shared_step_skip_bake, kStep, 0, kSkipBakeUsers},
};

// Both baking steps end here and differ only in the last argument, 0 for no shadow and 1 for one.
// The floor surface is read from the global on every call, so a surface replaced in between is
// picked up.
void BodyBake(GMLObjectInstance* self, GMLObjectInstance* other, int32_t withShadow)
{
    scr_stamp_on_surface(self, other, Global(kGlobal_floor_surface), GMLVarHandle(withShadow));
}

} // namespace

void shared_draw_self(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DrawSelfShadowed(self); }

void shared_create_slow_animation(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // At 0.2 frames a step each frame stays for five steps.
    Var(self, kSlot_image_speed) = 0.2;
}

void shared_draw_with_shadow(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    DrawInstanceWithShadow(self, kBodyShadowDx, kBodyShadowDy);
}

void shared_step_bake_into_floor(GMLObjectInstance* self, GMLObjectInstance* other) { BodyBake(self, other, 0); }

void shared_step_bake_into_floor_with_shadow(GMLObjectInstance* self, GMLObjectInstance* other)
{
    BodyBake(self, other, 1);
}

// Empty on purpose but still needed: the table binds objects 226 to 230 to it, and in GameMaker an
// object's own event takes the place of the one it would inherit.
void shared_step_skip_bake(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/) {}

// The span only views the static table, so it copies nothing and stays valid for the whole run.
std::span<const SharedBodyUsers> SharedBodyUserLists() { return kBodyUserLists; }

} // namespace gml
