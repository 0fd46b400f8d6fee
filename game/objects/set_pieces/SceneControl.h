#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectConstant;
class GMLObjectInstance;
class GMLVarHandle;

// Scene control: the hand-off of the player to its scene form (obj_player -> obj_player_variant_67), the hand-back
// (-> obj_player), the swap of the level controllers for the scene controller 69 and their renewal with the view
// kept. Every scene that takes the player out of play does these the same way and differs only in what the new
// instances get; each caller's variant is a row here, and a new caller adds its rows.

// Where a new player form's worn_mask comes from.
enum class SceneWornMask : uint8_t {
    Untouched,        // not written
    GlobalMaskNumber, // global.mask_number
    OldForm,          // the replaced form's own
};

struct ScenePlayerSwap {
    const char* user;
    // Every instance of `from` (children included) is replaced by a new `to` at its place, held in its
    // new_instance, then destroyed; null for a row that only SceneSwapPlayer serves.
    const GMLObjectConstant* from;
    const GMLVarHandle* to;
    // Slots copied from the old form onto the new one, in order.
    std::span<const int32_t> copied;
    // Below 0: not written.
    int32_t showTalkIndicator;
    // global.mask_chosen := 1.
    bool chosesMask;
    // has_mask := 1.
    bool putsMaskOn;
    SceneWornMask wornMask;
    // Run on the old form just before it is destroyed (a caller's weapon drop, or a finishing touch on the new form
    // that its new_instance holds), or none.
    void (*beforeRemoval)(GMLObjectInstance* old);
};

struct SceneControllerChange {
    const char* user;
    // true: each obj_level_controller (children included) is replaced by a new `to` at its own place, held in its
    // new_instance; false: every controller is destroyed and one new `to` made at the caller's place, held in the
    // caller's new_instance.
    bool eachInPlace;
    const GMLVarHandle* to;
    // slide_progress of the new controller; below 0: not written.
    double slideProgress;
    // screen_counter_104 of the new controller; below 0: not written.
    double screenCounter;
    // view_xview[0] and view_yview[0] kept in the caller's player_value_115 / 116 across the change (the new
    // controller's create may move the view).
    bool keepsView;
    // level_title of the new controller; null: not written.
    const char16_t* levelTitle = nullptr;
    // With eachInPlace false: no controller is destroyed, and the new one is made only when none exists.
    bool onlyWhenNone = false;
};

// The rows of the two-gun enemy 354.
extern const ScenePlayerSwap kScene354HandOff;
extern const ScenePlayerSwap kScene354HandBack;
extern const SceneControllerChange kScene354Renewal;

// The knocked-down boss 194, the defeated enemy 364, the patrolling enemy 361 and the person taken along 215 hand
// the player off as 354 does (kScene354HandOff) and 364 and 361 renew the controllers as it does (kScene354Renewal);
// their own rows are the differences.
// 194: the talk's end gives the player back shown, with global.mask_number.
extern const ScenePlayerSwap kScene194HandBack;
// 364: back unshown, the mask chosen again, worn_mask left as the new player makes it.
extern const ScenePlayerSwap kScene364HandBack;
// 364, 361, 863 and 464: each level controller replaced in place by the scene controller 69 with its screen open.
extern const SceneControllerChange kSceneControllersTo69;
// 361: back shown, has_mask from global.mask_chosen, global.mask_number.
extern const ScenePlayerSwap kScene361HandBack;
// 215: the new form wears global.mask_number and gets the offsets of its sprite's mask.
extern const ScenePlayerSwap kScene215HandOff;
// The mask hand-over scene 863 hands the player off and back and renews the controllers as 354 does
// (kScene354HandOff, kScene354HandBack, kScene354Renewal); the person 464 renews them as 354 does; both first
// replace each controller in place by the scene controller 69 (kSceneControllersTo69).
// The boss room's set-up 192: each controller replaced in place by 69, its slide_progress as its create makes it.
extern const SceneControllerChange kScene192ToScene;

// Set piece 481: the hand-over (obj_player only, facing kept, the mask on and chosen; the caller keeps the view and
// hides every talk indicator after) and its arrival (each level controller replaced in place by 69, the view kept).
extern const ScenePlayerSwap kScene481HandOff;
extern const SceneControllerChange kScene481ControllersTo69;
// Its closing scene 493: the player back from the variant, the mask on and chosen.
extern const ScenePlayerSwap kScene493HandBack;
// Set piece 530: the hand-off with facing, legs frame and frame kept, course and start angle up, the mask on and
// the old form's worn_mask; in its approach the player also drops a weapon. The hand-back mirrors it.
extern const ScenePlayerSwap kScene530HandOffWithDrop;
extern const ScenePlayerSwap kScene530HandOff;
extern const ScenePlayerSwap kScene530HandBack;

// The tutorial instructor 580, by its phase when it swaps: to the scene form in 0, 2, 4 and 7, back in 1, 3 and 5.
// Each keeps facing, player_flag_99 and image_index, turns the form to 90 (direction and start_angle) and puts the
// mask on; the sprite is kept from phase 2 on, and from phase 3 on the mask worn is the old form's.
extern const ScenePlayerSwap kScene580Phase0;
extern const ScenePlayerSwap kScene580Phase1;
extern const ScenePlayerSwap kScene580Phase2;
extern const ScenePlayerSwap kScene580Phase3;
extern const ScenePlayerSwap kScene580Phase4;
extern const ScenePlayerSwap kScene580Phase5;
extern const ScenePlayerSwap kScene580Phase7;
// Boss 183: its opening takes only obj_player to the scene form and its closing brings only the scene forms back,
// each with the sprite kept, the mask on and global.mask_number worn (no talk indicator, no ammo). The crawling
// boss 187 takes the whole player family to the scene form and back, each with its own rounds and worn mask and
// sprite 22; only the hand-off hides the talk indicator.
extern const ScenePlayerSwap kScene183Opening;
extern const ScenePlayerSwap kScene183Closing;
extern const ScenePlayerSwap kScene187HandOff;
extern const ScenePlayerSwap kScene187HandBack;

// The boss encounters (game/objects/bosses/EncounterFrame): 298 and 193 hand the player off as 354 does
// (kScene354HandOff); 193 gives it back as 354 does (kScene354HandBack); 298 gives it back with sprite 1.
extern const ScenePlayerSwap kScene298HandBack;
// The trio enemy 595: at the first approach and at its death every 589 (656 included) becomes a 656, after the
// conversation every 656 a 589 again; each new form keeps facing and shows sprite 367.
extern const ScenePlayerSwap kScene595ToVariant656;
extern const ScenePlayerSwap kScene595BackTo589;
// The waiting person 677: the hand-off (the mask on and chosen) also replaces every controller by one scene
// controller 69 at the old form's place (its screen closed, slid in); the hand-back gives the player the
// global.mask_number and the caller renews the controllers as 354 does (kScene354Renewal).
extern const ScenePlayerSwap kScene677HandOff;
extern const SceneControllerChange kScene677ToScene;
extern const ScenePlayerSwap kScene677HandBack;
// The meeting 731: the second character 589 (children included) becomes its variant 656, and every controller is
// replaced by one 69 at its place with an empty level title; its person 732 makes a level controller at itself
// only when none is left.
extern const ScenePlayerSwap kScene731HandOff;
extern const SceneControllerChange kScene731ToScene;
extern const SceneControllerChange kScene732Controller;
// The released companion 728 and the boss-encounter person 739 turn into a player character where they stand
// (SceneSwapPlayer on the one instance).
extern const ScenePlayerSwap kScene728ToVariant;
extern const ScenePlayerSwap kScene739ToPlayer;

// Boss 655's encounter, with the second player character: the person 698 becomes its talking form 656 (indicator
// off); after the talk the talking form fights (589); at the boss's death every 589, 656 among them, talks again
// (indicator off); the player who walks onto the body becomes the person 739. Nothing else is carried over.
extern const ScenePlayerSwap kScene655PersonTalks;
extern const ScenePlayerSwap kScene655TalkerFights;
extern const ScenePlayerSwap kScene655PlayerTalks;
extern const ScenePlayerSwap kScene655OntoTheBody;

// Every row, for the difference table.
std::span<const ScenePlayerSwap* const> ScenePlayerSwapRows();
std::span<const SceneControllerChange* const> SceneControllerChangeRows();

void SceneSwapPlayers(const ScenePlayerSwap& row);
// The swap of one instance (the row's `from` is not walked): a new `to` at its place, then it is destroyed.
void SceneSwapPlayer(GMLObjectInstance* old, const ScenePlayerSwap& row);
void SceneChangeControllers(GMLObjectInstance* self, const SceneControllerChange& row);

// A room change asked of every obj_level_controller (children included): menu_locked 1, menu_room_151 1 and
// target_room; with music also menu_flag_168 1 and music_file working_directory + music. The controller then fades
// out and changes the room.
struct SceneRoomRequest {
    const char* user;
    const GMLVarHandle* room; // null: room_next(room)
    const char16_t* music;    // null: neither menu_flag_168 nor music_file is written
};
// The scripted person 389's restart after the player's death.
extern const SceneRoomRequest kScene389ToRoom112;
// The scripted person 391's alarm 0 after the player's exit.
extern const SceneRoomRequest kScene391ToRoom116;
// The conversation scene 225 after its last conversation.
extern const SceneRoomRequest kScene225ToNextRoom;
std::span<const SceneRoomRequest* const> SceneRoomRequestRows();
void SceneRequestRoom(const SceneRoomRequest& row);

} // namespace gml
