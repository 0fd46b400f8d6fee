#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/world/collisions/CollisionBody.h"
#include "host/world/collisions/CollisionCellList.h"
#include "host/world/collisions/CollisionGrid.h"
#include "host/world/collisions/CollisionMaskTable.h"

class FileReader;
class GMKDataManager;

namespace gml {
struct InstanceRecord;
}

// The host's collision service: the collision event lists and masks, the pool of 1024 bodies with the queue of
// the next grid update, the grid, the queries the built-ins test and move instances with, and the per-frame
// pass that moves every instance with a body and raises the collision events of touching pairs. Main thread
// only; after the tables are loaded and the grid is built, the only allocation is a block of bodies the first
// time the pool reaches it.
class CollisionManager {
public:
    static constexpr int32_t kObjectCount = 876;
    static constexpr int32_t kBodyCount = 1024;
    static constexpr int32_t kEventCapacity = 255;
    // Bodies are made in blocks of this many when the round robin first reaches one: a world with few instances
    // does not build the whole pool. A made body stays (records, the grid and the queue hold it by address).
    static constexpr int32_t kBodyBlock = 64;

    // The is-a matrix decides which objects count as the listed ones (the object or a descendant).
    explicit CollisionManager(const GMKDataManager& data);
    // Releases every active body.
    ~CollisionManager();
    CollisionManager(const CollisionManager&) = delete;
    CollisionManager& operator=(const CollisionManager&) = delete;

    // --- tables ---
    // "GL/<fileName>" through FileReader.
    void LoadCollisionEvents(const char* fileName);
    void LoadCollisionMasks(const char* fileName);
    // Replaces every list. tarvock_collision_events.bin: int32 n, then n entries of int32 object (0..875),
    // int32 k and, when k > 0, k int32 other objects. A later entry for an object replaces its list; k <= 0 leaves the list as it was. An
    // entry whose object is outside 0..875 is reported and skipped; a count past the end is reported and ends the
    // reading (what came before stays). False when anything was damaged.
    bool ReadCollisionEvents(FileReader& file, const char* name);
    const std::vector<int32_t>& GetEventList(int32_t objectIndex) const;
    const CollisionMaskEntry* GetMask(int32_t spriteIndex) const { return m_masks.Find(spriteIndex); }
    CollisionMaskTable& GetMaskTable() { return m_masks; }

    // --- bodies and grid ---
    void AttachBody(gml::InstanceRecord* record);
    // The record's solid or object was written: the copies the sight walk and the cell searches read are taken
    // again.
    void NoteBodyKind(const gml::InstanceRecord& record);
    void ReleaseBody(CollisionBody* body);
    // Lists a body for the next grid update (once; nothing when 1024 are listed) and flags it queued.
    void QueueBody(CollisionBody* body);
    void UpdateGrid();
    void ResetBodyLinks();
    // The room set-up: every bound body is queued again, and the grid is rebuilt for the size.
    void ResizeGrid(double width, double height, double cellWidth, double cellHeight);
    CollisionGrid& GetGrid() { return m_grid; }
    // Makes the body's block when it is not made yet.
    CollisionBody& GetBody(int32_t index);
    // The bodies made so far (whole blocks).
    int32_t GetMadeBodyCount() const;
    int32_t GetQueueCount() const { return m_queueCount; }
    CollisionBody* GetQueued(int32_t i) const { return m_queue[size_t(i)]; }
    int32_t GetCursor() const { return m_cursor; }

    // --- candidate searches ---
    // The distinct active bodies in the cells the body is linked into (solid only: whose instance is solid).
    int32_t GatherGridCandidates(CollisionBody* body, CollisionBody** out, bool solidOnly);
    // The distinct active bodies in the cells the body sweeps this frame whose object is a listed one or
    // descends from one; at most capacity.
    int32_t GatherEventCandidates(CollisionBody* body, CollisionBody** out, int32_t capacity,
                                  const std::vector<int32_t>& list);

    // --- queries ---
    // The body refreshed, then each candidate (not itself, active, solid when asked) refreshed and tested; true
    // at the first that the test accepts. A null test is Collides.
    bool CollidesWithAny(CollisionBody* body, CollisionBody* const* candidates, int32_t count, bool solidOnly,
                         CollisionTest test);
    bool CheckCollision(CollisionBody* body, bool solidOnly, CollisionTest test);
    // The instance placed at (x, y) would touch no candidate; x and y are as before afterwards.
    bool PlaceFree(CollisionBody* body, double x, double y, bool solidOnly);
    // Modes: 0 the plain motion with friction; 1 to contact; 4 out of contact; 2 and 3 bounce; any other a
    // plain move by distance along direction without a test.
    void MoveInstance(CollisionBody* body, double directionDegrees, double distance, int32_t mode, bool solidOnly);
    // The segment crosses the rotated box of an active body of the array.
    bool CollisionLine(CollisionBody* const* bodies, int32_t count, double x1, double y1, double x2, double y2);

    // --- the built-ins' searches ---
    // place_meeting with objects: the body linked where its record stands now, the grid brought up to date, the
    // active bodies with a record in its cells, each once and in cell order, whose object is a listed one or
    // descends from one; true at the first that collides (the precise test, solid or not, never itself).
    bool MeetsObjects(CollisionBody* body, const int32_t* objects, int32_t objectCount);
    // The sight walk: for each body of the pool in index order that is of a see-through object (or descends from
    // one) or solid and lies within both radii of the segment (sx, sy)-(tx, ty), the record is stepped along the
    // segment past it by stepPixels at a time and tested. 1 at the first blocking body met (the walk ends), 2
    // when only see-through bodies were met, else 0. The record stands at (sx, sy) afterwards, each coordinate
    // queued for the grid.
    int32_t SightTest(CollisionBody* body, double sx, double sy, double tx, double ty, double step,
                      int32_t stepPixels, const int32_t* seeThrough, int32_t seeThroughCount);

    // --- the pass ---
    void ProcessCollisions();
    void DispatchCollisions(CollisionBody* body, CollisionBody* const* candidates, int32_t count);
    void FireCollisionPair(CollisionBody* a, CollisionBody* b);
    void ApplyFriction(CollisionBody* body);

    // The tests that the queries pass.
    static bool CollidesTest(CollisionBody& body, CollisionBody& candidate) { return body.Collides(candidate); }
    static bool BounceTest(CollisionBody& body, CollisionBody& candidate) { return body.Bounce(candidate); }

    // Fills the world's body hooks (attach, release, queue) with this manager; null empties them.
    static void InstallHooks(CollisionManager* manager);

private:
    // The body of the index; null when its block is not made (such a body is free).
    CollisionBody* findBody(int32_t index) const
    {
        const std::unique_ptr<CollisionBody[]>& block = m_bodyBlocks[size_t(index / kBodyBlock)];
        return block ? &block[size_t(index % kBodyBlock)] : nullptr;
    }
    bool matchesList(const CollisionBody& candidate, const std::vector<int32_t>& list) const;
    // GatherEventCandidates, telling the listed objects by the owner's row when there is one.
    int32_t gatherEvents(CollisionBody* body, CollisionBody** out, int32_t capacity, const std::vector<int32_t>& list,
                         const uint8_t* listedRow);
    // For an object with collision events, a byte per object (and one for those outside the table): whether it
    // is a listed one or descends from one. Worked out on first use, again once the is-a matrix changes.
    const uint8_t* eventRow(int32_t owner);
    // From the copies alone: the body is bound to no instance, or (with solidOnly) its record is not solid.
    bool unboundOrNotSolid(int32_t index, bool solidOnly) const;
    bool isListed(int32_t object, const int32_t* objects, int32_t count) const;
    // For each object (and a last byte, 0, for those outside the table), whether it is a listed one or descends
    // from one: worked out on a list's first use and kept (a few lists are asked again and again, in turn), again
    // once the is-a matrix changes.
    const uint8_t* listedObjects(const int32_t* objects, int32_t count);
    // A byte per object of the table: isListed of each.
    void fillListed(uint8_t* table, const int32_t* objects, int32_t count) const;
    // The bodies in the cells `body` is linked into that `keep` accepts, each looked at once, written to out; their
    // count. `skip` is asked first with the body's number and may turn away, from the copies, bodies that `keep`
    // would turn away: they are then not read.
    template <typename Skip, typename Keep>
    int32_t gatherLinked(const CollisionBody& body, CollisionBody** out, Skip skip, Keep keep);
    // Steps of one pixel along the direction until the collision state is `until`, at most distance steps.
    void stepUntil(CollisionBody* body, double directionDegrees, double distance, bool solidOnly, bool until);
    // Keeps the place the grid has just linked a body at, when the body is bound and not queued again; or that
    // it is unbound.
    void noteLinked(const CollisionBody& body);
    // Nothing is known of the body's place until the grid links it again.
    void forgetPlace(int32_t index);
    // The body is bound to no instance: far from every line, of no object.
    void noteUnbound(int32_t index);
    // Whether the body takes part in the sight walk for the row kept, from its copies; nothing without a row.
    void noteTakesPart(size_t index);

    const GMKDataManager& m_data;
    int32_t m_cursor = 0;
    std::array<std::vector<int32_t>, kObjectCount> m_eventLists;
    std::array<std::unique_ptr<CollisionBody[]>, kBodyCount / kBodyBlock> m_bodyBlocks;
    std::array<CollisionBody*, kBodyCount> m_queue{};
    int32_t m_queueCount = 0;
    CollisionMaskTable m_masks;
    CollisionGrid m_grid;

    // What the sight walk may know of each body without reading it: where its record stood, and its radius,
    // when the grid last linked it. That holds until the body is queued or released (every change of place,
    // sprite, mask or scale queues it); meanwhile the radius is infinite (never far from anything). A body bound
    // to no instance stands far from every place the walk compares. Arrays, so that the walk's pass over them
    // is a few vector instructions.
    std::array<double, kBodyCount> m_linkedX{};
    std::array<double, kBodyCount> m_linkedY{};
    std::array<double, kBodyCount> m_linkedRadius{};
    // Each body's record's object (-1 while the body is bound to none) and whether it is solid, kept by every
    // write of them, so that the sight walk and the searches of the cells tell the few bodies they want without
    // reading the others.
    std::array<int16_t, kBodyCount> m_bodyObject;
    std::array<uint8_t, kBodyCount> m_bodySolid{};
    static constexpr size_t kEventRowBytes = size_t(kObjectCount) + 1;
    std::array<int16_t, kObjectCount> m_eventRowOf{};
    std::vector<uint8_t> m_eventRows;
    uint32_t m_eventRowsGeneration = 0;
    bool m_eventRowsKnown = false;
    struct ListedRow {
        std::vector<int32_t> key;
        std::unique_ptr<std::array<uint8_t, kEventRowBytes>> row;
    };
    // More lists than this are forgotten all at once: the game asks of a few.
    static constexpr size_t kListedRowLimit = 64;
    std::vector<ListedRow> m_listedRows;
    size_t m_lastListedRow = 0;
    // The row of a list of one object, by the object (-1: none yet): most lists are of one.
    std::array<int16_t, kObjectCount> m_singleListedRow{};
    uint32_t m_listedGeneration = 0;
    bool m_listedKnown = false;
    // For the row of see-through objects the sight walk was asked with last (null: none, or the rows were
    // forgotten), a byte per body: bound, and solid or of a see-through object.
    const uint8_t* m_sightTakesPartRow = nullptr;
    std::array<uint8_t, kBodyCount> m_sightTakesPart{};
    // The sight walk's bodies that are not passed by: a flag each, then their indices in order.
    std::array<uint8_t, kBodyCount> m_sightNear{};
    std::array<int16_t, kBodyCount> m_sightBodies{};

    // Two sets of working storage: a query made by a collision handler uses the grid candidates and leaves the
    // running pass's event candidates alone.
    // A body index is seen in a search when its mark equals the search's number: a new number clears every
    // flag at once, instead of 1024 bytes per search.
    struct SeenFlags {
        std::array<uint32_t, kBodyCount> marks{};
        uint32_t search = 0;
        void Clear()
        {
            if (++search == 0) {
                marks.fill(0);
                search = 1;
            }
        }
        bool Seen(int32_t index) const { return marks[size_t(index)] == search; }
        void Mark(int32_t index) { marks[size_t(index)] = search; }
    };
    std::array<CollisionBody*, kBodyCount> m_gridCandidates{};
    SeenFlags m_gridSeen;
    std::array<CollisionBody*, kEventCapacity> m_eventCandidates{};
    SeenFlags m_eventSeen;
    CollisionCellList m_sweptCells;
};

// The manager the body hooks serve; null before InstallHooks.
CollisionManager* GetCollisionManager();
