/*
 * Describes simple decor objects as data and runs their create events from it. A recipe is a list
 * of small statements, and a row ties one recipe and up to three event functions to the object
 * numbers that share them. DecorCreate finds the row by the instance's object_index, then walks
 * the recipe in order, writing instance variables and letting guards skip the statements behind
 * them. The order matters, because random statements and some guards draw from the random
 * generator and later statements may overwrite earlier ones. The tables are constant; what changes
 * is the instance, the generator's state and, for one recipe, the set of instances.
 */
#include "game/objects/world/DecorTable.h"

#include <algorithm>
#include <array>

#include "game/objects/effects/Gore.h"
#include "game/objects/world/DecorOwnCode.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/InstanceCreationCode.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// These lists hold addresses of the sprite constants, not copies, so a sprite's value is read when
// a recipe runs and not while the tables are being set up.
const GMLVarHandle* const kSpr193_194[] = {&spr_193, &spr_194};
const GMLVarHandle* const kSpr537_538[] = {&spr_537, &spr_538};
const GMLVarHandle* const kSpr539_540[] = {&spr_539, &spr_540};
// With 11 entries this is the longest choice list; ChooseOf has room for 16.
const GMLVarHandle* const kSpr1008To1018[] = {&spr_1008, &spr_1009, &spr_1010, &spr_1011, &spr_1012, &spr_1013,
    &spr_1014, &spr_1015, &spr_1016, &spr_1017, &spr_1018};
const int32_t kInts0_1[] = {0, 1};
const int32_t kInts0_180[] = {0, 180};
const int32_t kInts1_m1[] = {1, -1};
const int32_t kInts0_1_2_3_4[] = {0, 1, 2, 3, 4};

// A statement reads as operation, slot, value, random range n, integer flag, skip count, integer
// choices, sprite choices and constant, with trailing fields left out where they aren't needed. A
// skip count above 0 marks a guard, and a guard that tests no slot carries -1 in its place.
const DecorStatement kRecipe0[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The range is exclusive at its top: n = 9 gives frames 0 to 8, as a draw of 8.7 floors to 8.
// Speed 0 then holds the piece on the frame it drew.
const DecorStatement kRecipe1[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 9, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe2[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 7, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe3[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 3, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe4[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 4, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe5[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 5, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The integer flag must stay false for fractional speeds, since an integer Set would cut 0.5 down
// to 0 and stop the animation.
const DecorStatement kRecipe6[] = {
    {DecorOp::Set, kSlot_image_speed, 0.5, 0, false},
};
// Unlike FloorRandom this keeps the fraction, so image_index may start at a value such as 41.6.
const DecorStatement kRecipe7[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 100},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe8[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 6, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe9[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 2, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The angle is drawn before the frame. Swapping the two would give both different values for the
// same state of the random generator.
const DecorStatement kRecipe10[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 12, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe11[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 8, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe12[] = {
    {DecorOp::Set, kSlot_image_speed, 0.25, 0, false},
};
const DecorStatement kRecipe13[] = {
    {DecorOp::Set, kSlot_image_speed, 0.2, 0, false},
};
const DecorStatement kRecipe14[] = {
    {DecorOp::Set, kSlot_image_speed, 0.1, 0, false},
};
const DecorStatement kRecipe15[] = {
    {DecorOp::Set, kSlot_image_speed, 0.11, 0, false},
};
// The value is added after flooring, so this gives frames 1 to 4 and never frame 0.
const DecorStatement kRecipe16[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 1, 4, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe17[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe18[] = {
    {DecorOp::Set, kSlot_image_speed, 0.35, 0, false},
};
const DecorStatement kRecipe19[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 12, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The tilt is added to the angle the piece already has: a draw of 1 out of 8 turns it by 1 - 4 =
// -3 degrees, and the whole range is -4 to 4.
const DecorStatement kRecipe20[] = {
    {DecorOp::AddRandomReal, kSlot_image_angle, -4, 8},
    {DecorOp::RandomReal, kSlot_image_index, 0, 7},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe21[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 5},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe22[] = {
    {DecorOp::Set, kSlot_image_speed, 1, 0, true},
};
const DecorStatement kRecipe23[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::Choose, kSlot_sprite_index, 0, 0, false, 0, {}, kSpr193_194},
};
// The guard reads the frame the instance already has when its create event runs. Frame 12 passes
// and the piece stops being solid; frame 11 fails, the last statement is skipped and solid stays
// as it was.
const DecorStatement kRecipe24[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::IfSlotAbove, kSlot_image_index, 11, 0, false, 1},
    {DecorOp::Set, kSlot_solid, 0, 0, true},
};
const DecorStatement kRecipe25[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 5, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// Every piece first gets a still random frame. The guard then rounds a draw out of 3 and passes on
// 2, that is for draws around 1.5 to 2.5, or about one piece in three. Those pieces switch to
// sprite 258 and animate at 0.25; for the rest both closing statements are skipped.
const DecorStatement kRecipe26[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 3, true},
    {DecorOp::IfRoundRandomIs, -1, 2, 3, false, 2},
    {DecorOp::Set, kSlot_sprite_index, 0, 0, false, 0, {}, {}, &spr_258},
    {DecorOp::Set, kSlot_image_speed, 0.25},
};
const DecorStatement kRecipe27[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 8, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The start frame and the speed both vary, the speed from 0.17 up to 0.23, so neighbouring pieces
// don't animate in step.
const DecorStatement kRecipe28[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 10},
    {DecorOp::RandomReal, kSlot_image_speed, 0.17, 0.06},
};
const DecorStatement kRecipe29[] = {
    {DecorOp::Set, kSlot_image_alpha, 0.5, 0, false},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 12, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe30[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 100, true},
    {DecorOp::Set, kSlot_image_speed, 0.15, 0, false},
};
// The guard passes when a draw out of 1 rounds to 1, about half the time, and the frame then goes
// back to 0. Together with the first pick, frame 0 comes up in about 5 of 8 cases and frames 1 to
// 3 in 1 of 8 each.
const DecorStatement kRecipe31[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 4, true},
    {DecorOp::IfRoundRandomIsNot, -1, 0, 1, false, 1},
    {DecorOp::Set, kSlot_image_index, 0, 0, true},
};
const DecorStatement kRecipe32[] = {
    {DecorOp::Set, kSlot_image_index, 100, 0, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe33[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 7, true},
    {DecorOp::Set, kSlot_image_speed, 0.2, 0, false},
};
// In contrast to recipe 20 this replaces the angle, so any placed rotation is lost and the result
// lies between -3 and 3 degrees.
const DecorStatement kRecipe34[] = {
    {DecorOp::RandomReal, kSlot_image_angle, -3, 6},
    {DecorOp::FloorRandom, kSlot_image_index, 0, 12, true},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe35[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 7, true},
    {DecorOp::Set, kSlot_image_speed, 0.5, 0, false},
};
const DecorStatement kRecipe36[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 9, true},
    {DecorOp::Set, kSlot_image_speed, 0.1, 0, false},
    {DecorOp::Choose, kSlot_sprite_index, 0, 0, false, 0, {}, kSpr537_538},
};
const DecorStatement kRecipe37[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 9, true},
    {DecorOp::Set, kSlot_image_speed, 0.1, 0, false},
    {DecorOp::Choose, kSlot_sprite_index, 0, 0, false, 0, {}, kSpr539_540},
};
const DecorStatement kRecipe38[] = {
    {DecorOp::FloorRandom, kSlot_image_index, 0, 4, true},
    {DecorOp::Set, kSlot_image_speed, 0.5, 0, false},
};
// A piece that overlaps an obj_debris_156 keeps the frame it had; otherwise it takes one of frames
// 1 to 4. The outcome depends on which debris exists when this create event runs.
const DecorStatement kRecipe39[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::IfNoDebrisHere, -1, 0, 0, false, 1},
    {DecorOp::FloorRandom, kSlot_image_index, 1, 4, true},
};
const DecorStatement kRecipe40[] = {
    {DecorOp::Set, kSlot_image_alpha, 0.5, 0, false},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// The counter is the hue that obj_decor_521_draw advances, so it has to exist before the first
// draw.
const DecorStatement kRecipe41[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::Set, kSlot_setpiece_counter_215, 0, 0, true},
};
// The guard compares the room with the constant rm_53, and the 53 beside it isn't read. In that
// room one of the 11 sprites is chosen; elsewhere the sprite stays and no choice is drawn, though
// frame and speed have been drawn by then.
const DecorStatement kRecipe42[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 3},
    {DecorOp::RandomReal, kSlot_image_speed, 0.5, 0.1},
    {DecorOp::IfInRoom, -1, 53, 0, false, 1, {}, {}, &rm_53},
    {DecorOp::Choose, kSlot_sprite_index, 0, 0, false, 0, {}, kSpr1008To1018},
};
const DecorStatement kRecipe43[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 3},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe44[] = {
    {DecorOp::RandomReal, kSlot_image_angle, 0, 360},
    {DecorOp::Choose, kSlot_image_index, 0, 0, true, 0, kInts0_1},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
// obj_floor_decal_641_step counts its steps in this slot and relies on the 0 set here.
const DecorStatement kRecipe45[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::Set, kSlot_saved_solid, 0, 0, true},
};
const DecorStatement kRecipe46[] = {
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
    {DecorOp::CreateDecal675},
};
// Rotation and mirroring are picked separately, which gives eight combinations but four distinct
// looks, because a half turn equals mirroring both axes. The scales are overwritten, so a placed
// size other than 1 doesn't survive.
const DecorStatement kRecipe47[] = {
    {DecorOp::Choose, kSlot_image_angle, 0, 0, true, 0, kInts0_180},
    {DecorOp::Choose, kSlot_image_xscale, 0, 0, true, 0, kInts1_m1},
    {DecorOp::Choose, kSlot_image_yscale, 0, 0, true, 0, kInts1_m1},
};
const DecorStatement kRecipe48[] = {
    {DecorOp::Choose, kSlot_image_index, 0, 0, true, 0, kInts0_1_2_3_4},
    {DecorOp::Set, kSlot_image_speed, 0, 0, true},
};
const DecorStatement kRecipe49[] = {
    {DecorOp::Set, kSlot_image_speed, 0.125, 0, false},
};
const DecorStatement kRecipe50[] = {
    {DecorOp::RandomReal, kSlot_image_index, 0, 360},
    {DecorOp::RandomReal, kSlot_image_speed, 0.2, 0.1},
};

// Each kObjects list is used by the row at the same position in kDecorRows, while recipe numbers
// run separately because several rows can share a recipe. An object moved to another list takes on
// that row's recipe and all its events.
const int16_t kObjects0[] = {46, 47, 48, 49, 70, 74, 76, 77, 86, 87, 90, 116, 117, 118, 119, 122, 123, 124, 125, 126,
    127, 129, 130, 131, 132, 197, 212, 248, 263, 264, 285, 291, 294, 295, 305, 353, 384, 386, 431, 432, 433, 434, 435,
    436, 437, 438, 441, 443, 444, 445, 447, 452, 453, 454, 455, 456, 472, 473, 476, 477, 479, 480, 508, 509, 510, 512,
    513, 514, 515, 516, 517, 518, 519, 520, 528, 529, 540, 574, 578, 579, 586, 587, 612, 614, 615, 616, 617, 619, 620,
    621, 624, 626, 627, 628, 629, 640, 642, 643, 666, 681, 682, 683, 691, 695, 696, 697, 713, 721, 723, 724, 725, 726,
    736, 740, 742, 743, 744, 850, 854, 856, 858};
const int16_t kObjects1[] = {3, 4, 9, 50, 64, 65, 71, 120, 145, 158, 255, 256, 339, 340, 362, 459, 502, 504, 505, 565,
    566, 567, 684, 709, 794, 831};
const int16_t kObjects2[] = {425, 450, 675, 687, 704, 705, 706, 707, 708, 712, 737, 815, 816, 817, 818, 841, 847, 859,
    860, 861, 864};
const int16_t kObjects3[] = {307, 308, 309, 335, 336, 337, 338, 351, 352, 356, 359, 368, 478, 554, 555, 556, 557, 558,
    559, 560};
const int16_t kObjects4[] = {104, 105, 157, 222, 267, 272, 275, 276, 290, 657, 659, 665, 832};
const int16_t kObjects5[] = {80, 88, 89, 91, 146, 265, 266, 330, 388, 522, 524, 852};
const int16_t kObjects6[] = {72, 316, 319, 322, 332, 333, 334, 439, 475, 685, 690};
const int16_t kObjects7[] = {73, 245, 250, 314, 315, 382, 383, 440, 474, 661};
const int16_t kObjects8[] = {218, 343, 344, 394, 449, 541, 735, 853, 855};
const int16_t kObjects9[] = {55, 57, 59, 101, 220, 221, 404};
const int16_t kObjects10[] = {269, 363, 367, 605, 606, 607, 644};
const int16_t kObjects11[] = {51, 52, 261, 270, 279, 281};
const int16_t kObjects12[] = {251, 252, 253, 254, 306, 442};
const int16_t kObjects13[] = {79, 259, 318, 357, 358};
const int16_t kObjects14[] = {100, 241, 280, 622, 623};
const int16_t kObjects15[] = {107, 141, 142, 143, 144};
const int16_t kObjects16[] = {115, 506, 511, 527, 669};
const int16_t kObjects17[] = {387, 523, 596, 601, 733};
const int16_t kObjects18[] = {110, 111, 213, 745};
const int16_t kObjects19[] = {247, 249, 416, 503};
const int16_t kObjects20[] = {575, 576, 577, 833};
const int16_t kObjects21[] = {60, 114, 625};
const int16_t kObjects22[] = {75, 151, 258};
const int16_t kObjects23[] = {108, 113, 630};
const int16_t kObjects24[] = {460, 461, 462};
const int16_t kObjects25[] = {149, 150};
const int16_t kObjects26[] = {196, 613};
const int16_t kObjects27[] = {227, 228};
const int16_t kObjects28[] = {229, 230};
const int16_t kObjects29[] = {286, 668};
const int16_t kObjects30[] = {317, 533};
const int16_t kObjects31[] = {393, 762};
const int16_t kObjects32[] = {645, 646};
const int16_t kObjects33[] = {672, 674};
const int16_t kObjects34[] = {102};
const int16_t kObjects35[] = {106};
const int16_t kObjects36[] = {121};
const int16_t kObjects37[] = {128};
const int16_t kObjects38[] = {134};
const int16_t kObjects39[] = {135};
const int16_t kObjects40[] = {140};
const int16_t kObjects41[] = {147};
const int16_t kObjects42[] = {148};
const int16_t kObjects43[] = {214};
const int16_t kObjects44[] = {219};
const int16_t kObjects45[] = {226};
const int16_t kObjects46[] = {242};
const int16_t kObjects47[] = {243};
const int16_t kObjects48[] = {244};
const int16_t kObjects49[] = {246};
const int16_t kObjects50[] = {262};
const int16_t kObjects51[] = {273};
const int16_t kObjects52[] = {274};
const int16_t kObjects53[] = {278};
const int16_t kObjects54[] = {282};
const int16_t kObjects55[] = {284};
const int16_t kObjects56[] = {296};
const int16_t kObjects57[] = {297};
const int16_t kObjects58[] = {331};
const int16_t kObjects59[] = {345};
const int16_t kObjects60[] = {446};
const int16_t kObjects61[] = {448};
const int16_t kObjects62[] = {521};
const int16_t kObjects63[] = {585};
const int16_t kObjects64[] = {598};
const int16_t kObjects65[] = {618};
const int16_t kObjects66[] = {641};
const int16_t kObjects67[] = {673};
const int16_t kObjects68[] = {689};
const int16_t kObjects69[] = {692};
const int16_t kObjects70[] = {828};
const int16_t kObjects71[] = {851};
const int16_t kObjects72[] = {865};

// A row gives the recipe, then the create, draw and step events, then its objects; nullptr or an
// empty recipe means the row supplies none. Where the create event is a function other than
// obj_decor_create, the recipe is still what DecorCreate runs when called for those objects.
// Objects 128, 521 and 641 depend on this: their own create events do nothing but call it. The
// rows refer to the arrays above without copying them, so those must live as long as the table.
const DecorRow kDecorRows[] = {
    {kRecipe0, &shared_create_stop_animation, &shared_draw_self, nullptr, kObjects0},
    {{}, nullptr, &shared_draw_self, nullptr, kObjects1},
    {kRecipe0, &shared_create_stop_animation, nullptr, &shared_step_bake_into_floor, kObjects2},
    {kRecipe1, &obj_decor_create, &shared_draw_self, nullptr, kObjects3},
    {kRecipe2, &obj_decor_create, &shared_draw_self, nullptr, kObjects4},
    {kRecipe3, &obj_decor_create, &shared_draw_self, nullptr, kObjects5},
    {kRecipe4, &obj_decor_create, &shared_draw_self, nullptr, kObjects6},
    {kRecipe5, &obj_decor_create, &shared_draw_self, nullptr, kObjects7},
    {kRecipe0, &shared_create_stop_animation, nullptr, nullptr, kObjects8},
    {{}, nullptr, &shared_draw_with_shadow, nullptr, kObjects9},
    {kRecipe6, &obj_decor_create, &shared_draw_self, nullptr, kObjects10},
    {kRecipe7, &obj_decor_create, &shared_draw_self, nullptr, kObjects11},
    {kRecipe8, &obj_decor_create, &shared_draw_self, nullptr, kObjects12},
    {kRecipe9, &obj_decor_create, &shared_draw_self, nullptr, kObjects13},
    {kRecipe10, &obj_decor_create, nullptr, &shared_step_bake_into_floor, kObjects14},
    {kRecipe11, &obj_decor_create, nullptr, &shared_step_bake_into_floor_with_shadow, kObjects15},
    {kRecipe12, &obj_decor_create, &shared_draw_self, nullptr, kObjects16},
    {kRecipe13, &shared_create_slow_animation, &shared_draw_self, nullptr, kObjects17},
    {kRecipe0, &shared_create_stop_animation, &shared_draw_with_shadow, nullptr, kObjects18},
    {kRecipe14, &obj_decor_create, &shared_draw_self, nullptr, kObjects19},
    {kRecipe15, &obj_decor_create, &shared_draw_self, nullptr, kObjects20},
    {kRecipe9, &obj_decor_create, nullptr, nullptr, kObjects21},
    {kRecipe16, &obj_decor_create, &shared_draw_self, nullptr, kObjects22},
    {kRecipe0, &shared_create_stop_animation, nullptr, &shared_step_bake_into_floor_with_shadow, kObjects23},
    {kRecipe0, &shared_create_stop_animation, &shared_draw_plain, nullptr, kObjects24},
    {kRecipe17, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects25},
    {kRecipe18, &obj_decor_create, &shared_draw_self, nullptr, kObjects26},
    {kRecipe17, &obj_decor_create, nullptr, &shared_step_skip_bake, kObjects27},
    {kRecipe19, &obj_decor_create, nullptr, &shared_step_skip_bake, kObjects28},
    {kRecipe17, &obj_decor_create, &shared_draw_self, nullptr, kObjects29},
    {kRecipe9, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects30},
    {kRecipe17, &obj_decor_create, nullptr, &shared_step_bake_into_floor, kObjects31},
    {kRecipe20, &obj_decor_create, &shared_draw_self, nullptr, kObjects32},
    {kRecipe21, &obj_decor_create, &shared_draw_self, nullptr, kObjects33},
    {kRecipe22, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects34},
    {kRecipe2, &obj_decor_create, nullptr, nullptr, kObjects35},
    {kRecipe23, &obj_decor_create, nullptr, nullptr, kObjects36},
    {kRecipe24, &obj_decor_128_create, &obj_decor_128_draw, nullptr, kObjects37},
    {kRecipe25, &obj_decor_create, nullptr, nullptr, kObjects38},
    {kRecipe26, &obj_decor_create, nullptr, nullptr, kObjects39},
    {kRecipe27, &obj_decor_create, nullptr, &shared_step_bake_into_floor_with_shadow, kObjects40},
    {kRecipe28, &obj_decor_create, &shared_draw_self, nullptr, kObjects41},
    {kRecipe1, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects42},
    {kRecipe0, &shared_create_stop_animation, &obj_decor_214_draw, nullptr, kObjects43},
    {kRecipe14, &obj_decor_create, nullptr, nullptr, kObjects44},
    {kRecipe10, &obj_decor_create, nullptr, &shared_step_skip_bake, kObjects45},
    {kRecipe29, &obj_decor_create, nullptr, &shared_step_bake_into_floor, kObjects46},
    {kRecipe30, &obj_decor_create, nullptr, nullptr, kObjects47},
    {kRecipe31, &obj_decor_create, &shared_draw_self, nullptr, kObjects48},
    {kRecipe0, &shared_create_stop_animation, &obj_decor_246_draw, nullptr, kObjects49},
    {kRecipe32, &obj_decor_create, &shared_draw_self, nullptr, kObjects50},
    {kRecipe33, &obj_decor_create, &shared_draw_self, nullptr, kObjects51},
    {kRecipe33, &obj_decor_create, &obj_decor_274_draw, nullptr, kObjects52},
    {kRecipe34, &obj_decor_create, nullptr, &shared_step_bake_into_floor, kObjects53},
    {kRecipe35, &obj_decor_create, &shared_draw_self, nullptr, kObjects54},
    {kRecipe17, &obj_decor_create, nullptr, nullptr, kObjects55},
    {kRecipe36, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects56},
    {kRecipe37, &obj_decor_create, &shared_draw_with_shadow, nullptr, kObjects57},
    {kRecipe38, &obj_decor_create, &shared_draw_self, nullptr, kObjects58},
    {kRecipe0, &shared_create_stop_animation, &shared_draw_self, &obj_decor_345_step, kObjects59},
    {kRecipe39, &obj_decor_create, &shared_draw_self, nullptr, kObjects60},
    {kRecipe40, &obj_decor_create, nullptr, &shared_step_bake_into_floor, kObjects61},
    {kRecipe41, &obj_decor_521_create, &obj_decor_521_draw, nullptr, kObjects62},
    {kRecipe42, &obj_decor_create, &shared_draw_self, nullptr, kObjects63},
    {kRecipe43, &obj_decor_create, &shared_draw_self, nullptr, kObjects64},
    {kRecipe44, &obj_decor_create, &shared_draw_self, nullptr, kObjects65},
    {kRecipe45, &obj_floor_decal_641_create, nullptr, &obj_floor_decal_641_step, kObjects66},
    {kRecipe46, &obj_decor_create, &shared_draw_self, nullptr, kObjects67},
    {kRecipe47, &obj_decor_create, &shared_draw_self, nullptr, kObjects68},
    {kRecipe48, &obj_decor_create, &shared_draw_self, nullptr, kObjects69},
    {kRecipe49, &obj_decor_create, &shared_draw_self, nullptr, kObjects70},
    {kRecipe13, &shared_create_slow_animation, nullptr, nullptr, kObjects71},
    {kRecipe50, &obj_decor_create, nullptr, nullptr, kObjects72},
};

// choose over a row's candidates: the handles are made here, and the pick is copied before they go.
GMLVarHandle ChooseOf(const DecorStatement& statement)
{
    // The array matches the 16 arguments passed to choose, and nothing below checks the count, so
    // a list may hold at most 16 entries. Integer choices win if a statement has both kinds.
    std::array<GMLVarHandle, 16> candidates;
    size_t count = 0;
    if (!statement.choices.empty()) {
        for (int32_t value : statement.choices)
            candidates[count++] = GMLVarHandle(value);
    } else {
        for (const GMLVarHandle* sprite : statement.sprites)
            candidates[count++] = *sprite;
    }
    // Places behind the last candidate are filled with the marker for an unused argument, so that
    // a list of two is a pick between two and not among sixteen.
    auto at = [&](size_t i) -> const GMLVarHandle& { return i < count ? candidates[i] : g_unusedArgument; };
    return choose(at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11), at(12),
                  at(13), at(14), at(15));
}

// A guard's test; the draws it makes are part of the recipe's order.
bool DecorGuardHolds(GMLObjectInstance* self, const DecorStatement& statement)
{
    switch (statement.op) {
    case DecorOp::IfRoundRandomIs:
        // The draw happens whether or not the guard passes, so the random sequence moves on by one
        // either way.
        return round(random_real(statement.n)) == statement.value;
    case DecorOp::IfRoundRandomIsNot:
        return round(random_real(statement.n)) != statement.value;
    case DecorOp::IfNoDebrisHere:
        return !place_meeting(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_debris_156);
    case DecorOp::IfInRoom:
        return room == *statement.constant;
    case DecorOp::IfSlotAbove:
        // The comparison is strict: a slot equal to the value fails the guard.
        return Var(self, statement.slot) > statement.value;
    default:
        return true;
    }
}

void RunDecorStatement(GMLObjectInstance* self, const DecorStatement& statement)
{
    switch (statement.op) {
    case DecorOp::Set:
        // A constant takes precedence over the number, which is how a sprite gets assigned. The
        // integer flag otherwise decides whether the slot receives an integer or a real.
        if (statement.constant)
            Var(self, statement.slot) = *statement.constant;
        else if (statement.integer)
            Var(self, statement.slot) = int32_t(statement.value);
        else
            Var(self, statement.slot) = statement.value;
        return;
    case DecorOp::RandomReal:
        Var(self, statement.slot) = statement.value + random_real(statement.n);
        return;
    case DecorOp::AddRandomReal:
        // This is the one random operation that needs the slot to hold a number beforehand,
        // because it adds to it.
        Var(self, statement.slot) += random_real(statement.n) + statement.value;
        return;
    case DecorOp::FloorRandom:
        // Only the draw is floored; the offset is cut to an integer on its own. With value 1 and n
        // = 4, a draw of 3.6 gives 3 + 1 = 4. The integer flag plays no part.
        Var(self, statement.slot) = floor(random_real(statement.n)) + int32_t(statement.value);
        return;
    case DecorOp::Choose:
        Var(self, statement.slot) = ChooseOf(statement);
        return;
    case DecorOp::CreateDecal675:
    {
        // The handle only receives the result of the call and is dropped here. Object 675 is
        // itself a decor object, listed in the row whose step is shared_step_bake_into_floor.
        GMLVarHandle decal;
        instance_create(decal, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_675.ToObject());
        return;
    }
    default:
        return;
    }
}

} // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and callers
// have nothing to free.
std::span<const DecorRow> DecorRows() { return kDecorRows; }

const DecorRow* DecorRowOf(int32_t object)
{
    // The rows are searched from the top and the first one that lists the number wins, so a number
    // entered twice would only ever use its earlier row. An unlisted number gives null.
    for (const DecorRow& row : kDecorRows)
        if (std::find(row.objects.begin(), row.objects.end(), object) != row.objects.end())
            return &row;
    return nullptr;
}

void DecorCreate(GMLObjectInstance* self)
{
    // The lookup uses the instance's own object number, not the name of the event that called. An
    // instance whose object has no row is left untouched.
    const DecorRow* row = DecorRowOf(Var(self, kSlot_object_index).ToInt());
    if (!row)
        return;
    for (size_t i = 0; i < row->create.size(); ++i) {
        const DecorStatement& statement = row->create[i];
        // A guard is recognised by its skip count alone and never reaches RunDecorStatement. A
        // guard operation with skip 0 would land there and do nothing, and an ordinary operation
        // with a skip count would pass without being carried out.
        if (statement.skip > 0) {
            // In recipe 26 the guard has index 3 and skip 2: if it fails, i becomes 5, the loop
            // raises it to 6 and the recipe ends. If it holds, statements 4 and 5 run.
            if (!DecorGuardHolds(self, statement))
                i += size_t(statement.skip);
            continue;
        }
        RunDecorStatement(self, statement);
    }
}

// One function can serve many rows because it passes on nothing but the instance, whose object
// number selects the recipe.
void obj_decor_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DecorCreate(self); }

} // namespace gml
