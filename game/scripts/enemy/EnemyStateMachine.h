#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The enemies' state scripts: one common step over a row per type. The step animates the enemy, sends an unarmed
// one to its weapon seeker, and otherwise runs the machine in ai_state: 0 unaware (look, reaction countdown,
// standing or idle movement), 1 attacking the player in sight, 2 seeing it through a window, 3 searching. States
// 1, 2 and 3 run in turn in one step, each on the state the one before left.

enum class StartAnim : uint8_t { None, Always, WhileMoving };
enum class Unarmed : uint8_t { None, Bounce, BounceAhead, SeekOnly, SeekHoldingState0 };
enum class Seeker : uint8_t { None, Seek, SeekB, Boss };
enum class LookKind : uint8_t { Look, LookB, Dog };
enum class Reaction : uint8_t { CheckThenCount, CountThenCheck, Immediate };
enum class Standing : uint8_t { None, StopAndEnd, StopSlowAndEnd, StopAndGoOn };
enum class IdleMove : uint8_t {
    PathEnd, Post, PostAfterPath, PostAlways, PostAlwaysInState0, Patrol, PatrolHome, Wall, WallReversing,
};
enum class PathAnim : uint8_t { None, Middle, Trailing, TrailingPathOnly };
enum class NoPlayer : uint8_t { None, Slow, Calm, CalmAndFree, ResetAndFree, Free };
enum class Attack : uint8_t { Armed, Melee, Dog };
enum class WindowState : uint8_t { Armed, Path, DogPath };
enum class SearchKind : uint8_t { Search, SearchWindow, Dog };
enum class Blow : uint8_t { None, Own, Sprite340, Sprite719 };

struct EnemyStateRow {
    const char* script;
    bool enablesWindows;    // the prologue makes the window group solid
    bool aimsAlongMotion;   // W: wander_direction := direction first
    StartAnim startAnim;
    Unarmed unarmed;
    const GMLVarHandle* unarmedSprite;
    Seeker seeker;
    LookKind look;
    bool lookNeedsPlayer;   // guarded: the look runs only while a player exists
    Reaction reaction;
    Standing standing;
    bool strikeAnim;        // K: a striking sprite animates at speed 1
    IdleMove idle;
    PathAnim pathAnim;
    NoPlayer noPlayer;
    Attack attack;
    Blow blow;
    double strikeRange;
    double blowSpeed;
    WindowState window;
    SearchKind search;
};

// The sixteen types' rows, in the order of the scripts below.
std::span<const EnemyStateRow> EnemyStateRows();
// The row of a script by its name; null for none.
const EnemyStateRow* EnemyStateRowOf(const char* script);
// The common step of one row.
void RunEnemyState(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyStateRow& row);

void scr_enemy_ai_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_347(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_30(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_348(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_28(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_346(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_159(GMLObjectInstance* self, GMLObjectInstance* other);
// Fires first at the nearest other enemy within 120 px in clear sight, every 6th step, whatever its ammo.
void scr_enemy_ai_649(GMLObjectInstance* self, GMLObjectInstance* other);
// The dog: it attacks in the step it first sees the player and never looks under mask 8.
void scr_dog_ai(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_37(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_349(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_162(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_392(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_40(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_350(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_enemy_ai_298(GMLObjectInstance* self, GMLObjectInstance* other);
// The talking person: no machine. It patrols in sprite 560 and notices a player within 120 px behind it (in the
// open or through a window): it stops, takes sprite 559 and starts dialogue 0 once; then it turns toward the
// player and locks the level's menu while no dialogue box exists.
void scr_enemy_ai_320(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
