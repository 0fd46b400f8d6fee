#include "host/world/collisions/CollisionManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/base/PNumbers.h"
#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/files/PlatformFolder.h"
#include "host/world/collisions/CollisionGeometry.h"
#include "host/world/collisions/CollisionTableInput.h"
#include "host/world/collisions/MotionGridHooks.h"
#include "host/world/objects/ObjectManager.h"
#include "host/world/objects/WorldHooks.h"

using gml::InstanceRecord;

namespace {

CollisionManager* s_collisionManager = nullptr;

const std::vector<int32_t> s_noCollisionEvents;

constexpr int32_t kMoveMotion = 0;
constexpr int32_t kMoveContact = 1;
constexpr int32_t kMoveBounce = 2;
constexpr int32_t kMoveBounceToo = 3;
constexpr int32_t kMoveOutside = 4;
constexpr double kDefaultMoveSteps = 1000.0;
// Linked places and sight segments are compared only well inside this range, where the walk's distances are
// exact to a small fraction of a pixel.
constexpr double kPlaceLimit = 1.0e6;
// The linked place of a body bound to no instance: far from every segment within the range above, and still far
// from it when squared.
constexpr double kUnboundPlace = 1.0e150;
constexpr double kUnknownRadius = std::numeric_limits<double>::infinity();

// 1 for each place within `reach` plus its radius of the segment from (sx, sy) along (ux, uy) for `length` whose
// body takes part (a 1 in `takesPart`), else 0; over every body, in a loop the compiler vectorises (twice as
// wide where the processor has AVX2, four times with AVX-512).
struct NearPlaces {
    const double* xs;
    const double* ys;
    const double* radii;
    const uint8_t* takesPart;
    double sx, sy, ux, uy, length, reach;
    uint8_t* near;
};

[[gnu::always_inline]] inline void flagNearPlacesHere(const NearPlaces& p)
{
    // Locals and unaliased pointers: a flag's store could otherwise be the next place's coordinate.
    const double* __restrict xs = p.xs;
    const double* __restrict ys = p.ys;
    const double* __restrict radii = p.radii;
    const uint8_t* __restrict takesPart = p.takesPart;
    uint8_t* __restrict near = p.near;
    const double sx = p.sx, sy = p.sy, ux = p.ux, uy = p.uy, length = p.length, reach = p.reach;
    for (int32_t i = 0; i < CollisionManager::kBodyCount; ++i) {
        const double px = xs[i] - sx;
        const double py = ys[i] - sy;
        const double along = std::clamp(px * ux + py * uy, 0.0, length);
        const double ex = px - along * ux;
        const double ey = py - along * uy;
        const double within = reach + radii[i];
        near[i] = (ex * ex + ey * ey > within * within ? 0 : 1) & takesPart[i];
    }
}

[[gnu::target("avx2")]] void flagNearPlacesWide(const NearPlaces& p) { flagNearPlacesHere(p); }
[[gnu::target("avx512f,avx512bw,avx512vl")]] void flagNearPlacesWider(const NearPlaces& p)
{
    flagNearPlacesHere(p);
}

void flagNearPlaces(const NearPlaces& p)
{
    static const int width = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") ? 2
                             : __builtin_cpu_supports("avx2")                                       ? 1
                                                                                                      : 0;
    if (width == 2)
        flagNearPlacesWider(p);
    else if (width == 1)
        flagNearPlacesWide(p);
    else
        flagNearPlacesHere(p);
}

bool usableBody(const CollisionBody* body) { return body && body->m_active && body->m_instance; }

// The probe writes straight into the record: the instance's variables keep their values.
void probeRecordAt(InstanceRecord* record, double x, double y)
{
    record->x = x;
    MarkInstanceMoved(record);
    record->y = y;
    MarkInstanceMoved(record);
}

} // namespace

CollisionManager::CollisionManager(const GMKDataManager& data) : m_data(data)
{
    m_linkedRadius.fill(kUnknownRadius);
    m_bodyObject.fill(-1);
}

CollisionManager::~CollisionManager()
{
    for (int32_t i = 0; i < kBodyCount; ++i) {
        CollisionBody* body = findBody(i);
        if (body && body->m_active)
            body->Release();
    }
    if (s_collisionManager == this)
        InstallHooks(nullptr);
}

// --- tables -----------------------------------------------------------------------------------------------------

void CollisionManager::LoadCollisionEvents(const char* fileName)
{
    const std::string path = GetPlatformPath(fileName);
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    // A missing table leaves every object without collision events; FileReader has said where it looked.
    if (file.GetFileSize() > 0)
        ReadCollisionEvents(file, path.c_str());
    file.ReleaseData();
    file.Close();
}

void CollisionManager::LoadCollisionMasks(const char* fileName) { m_masks.Load(fileName); }

bool CollisionManager::ReadCollisionEvents(FileReader& file, const char* name)
{
    for (std::vector<int32_t>& list : m_eventLists)
        list.clear();
    m_eventRowsKnown = false;
    CollisionTableInput in(file, name);
    int32_t count = 0;
    if (!in.Int(count))
        return in.Fault("the entry count is cut short", 0);
    // An entry takes at least its eight header bytes.
    if (count < 0 || count > in.Remaining() / 8)
        return in.Fault("the entry count is past the end of the file", 0);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = in.Position();
        int32_t object = 0;
        int32_t others = 0;
        if (!in.Int(object) || !in.Int(others))
            return in.Fault("an entry is cut short", start);
        if (others > 0 && int64_t(others) * 4 > in.Remaining())
            return in.Fault("an entry's object count is past the end of the file", start);
        if (object < 0 || object >= kObjectCount) {
            // Only this entry is lost: its length is known, so the next one is found.
            if (others > 0)
                in.Skip(int64_t(others) * 4);
            in.Fault("an entry names no object", start);
            continue;
        }
        if (others <= 0)
            continue;
        std::vector<int32_t> list(static_cast<size_t>(others));
        for (int32_t& other : list)
            in.Int(other);
        m_eventLists[size_t(object)] = std::move(list);
    }
    return !in.Damaged();
}

const std::vector<int32_t>& CollisionManager::GetEventList(int32_t objectIndex) const
{
    if (objectIndex < 0 || objectIndex >= kObjectCount)
        return s_noCollisionEvents;
    return m_eventLists[size_t(objectIndex)];
}

// --- bodies and grid --------------------------------------------------------------------------------------------

CollisionBody& CollisionManager::GetBody(int32_t index)
{
    std::unique_ptr<CollisionBody[]>& block = m_bodyBlocks[size_t(index / kBodyBlock)];
    if (!block) {
        block = std::make_unique<CollisionBody[]>(size_t(kBodyBlock));
        const int32_t first = index - index % kBodyBlock;
        for (int32_t k = 0; k < kBodyBlock; ++k) {
            block[size_t(k)].m_index = first + k;
            block[size_t(k)].m_manager = this;
        }
    }
    return block[size_t(index % kBodyBlock)];
}

int32_t CollisionManager::GetMadeBodyCount() const
{
    const auto made = std::count_if(m_bodyBlocks.begin(), m_bodyBlocks.end(),
                                    [](const std::unique_ptr<CollisionBody[]>& block) { return block != nullptr; });
    return int32_t(made) * kBodyBlock;
}

void CollisionManager::AttachBody(InstanceRecord* record)
{
    // A record that has a body keeps it: a second one would stay bound to it for ever.
    if (!record || record->collisionBody)
        return;
    const int32_t start = m_cursor;
    for (const CollisionBody* at = findBody(m_cursor); at && at->m_active; at = findBody(m_cursor)) {
        m_cursor = (m_cursor + 1) % kBodyCount;
        if (m_cursor == start)
            return; // every body is bound: the instance takes no part in collisions
    }
    CollisionBody& body = GetBody(m_cursor);
    body.Attach(record);
    NoteBodyKind(*record);
    body.SetQueued(false);
    QueueBody(&body);
    // Round robin: a released body is reused only after the cursor has passed the bodies after it.
    m_cursor = (m_cursor + 1) % kBodyCount;
}

void CollisionManager::ReleaseBody(CollisionBody* body)
{
    if (!body)
        return;
    body->Release();
    QueueBody(body);
    noteUnbound(body->m_index);
}

void CollisionManager::NoteBodyKind(const InstanceRecord& record)
{
    const CollisionBody* body = record.collisionBody;
    if (!body || body->m_instance != &record || body->m_index < 0 || body->m_index >= kBodyCount)
        return;
    const size_t i = size_t(body->m_index);
    // An object outside the table is none of the listed ones.
    m_bodyObject[i] = record.objectIndex >= 0 && record.objectIndex < kObjectCount ? int16_t(record.objectIndex)
                                                                                  : int16_t(kObjectCount);
    m_bodySolid[i] = record.solid != 0 ? 1 : 0;
    noteTakesPart(i);
}

void CollisionManager::QueueBody(CollisionBody* body)
{
    if (!body)
        return;
    // Kept as the game has it: a full queue takes no more, but the body is flagged all the same.
    if (!body->m_queued && m_queueCount < kBodyCount)
        m_queue[size_t(m_queueCount++)] = body;
    body->SetQueued(true);
    forgetPlace(body->m_index);
}

void CollisionManager::UpdateGrid()
{
    for (int32_t i = 0; i < m_queueCount; ++i) {
        CollisionBody& body = *m_queue[size_t(i)];
        m_grid.UpdateBody(body);
        body.SetQueued(false);
        noteLinked(body);
    }
    m_queueCount = 0;
}

void CollisionManager::noteLinked(const CollisionBody& body)
{
    if (!usableBody(&body)) {
        noteUnbound(body.m_index);
        return;
    }
    forgetPlace(body.m_index);
    const InstanceRecord& record = *body.m_instance;
    // A NaN fails too.
    if (body.m_queued || !(std::abs(record.x) < kPlaceLimit && std::abs(record.y) < kPlaceLimit &&
                           std::abs(body.m_radius) < kPlaceLimit))
        return;
    const size_t i = size_t(body.m_index);
    m_linkedX[i] = record.x;
    m_linkedY[i] = record.y;
    m_linkedRadius[i] = body.m_radius;
}

void CollisionManager::forgetPlace(int32_t index)
{
    if (index >= 0 && index < kBodyCount)
        m_linkedRadius[size_t(index)] = kUnknownRadius;
}

void CollisionManager::noteUnbound(int32_t index)
{
    if (index < 0 || index >= kBodyCount)
        return;
    m_linkedX[size_t(index)] = kUnboundPlace;
    m_linkedY[size_t(index)] = kUnboundPlace;
    m_linkedRadius[size_t(index)] = 0.0;
    m_bodyObject[size_t(index)] = -1;
    noteTakesPart(size_t(index));
}

void CollisionManager::noteTakesPart(size_t index)
{
    if (!m_sightTakesPartRow)
        return;
    const int32_t object = m_bodyObject[index];
    m_sightTakesPart[index] = object >= 0 && (m_sightTakesPartRow[object] != 0 || m_bodySolid[index] != 0) ? 1 : 0;
}

void CollisionManager::ResetBodyLinks()
{
    m_queueCount = 0;
    for (int32_t i = 0; i < kBodyCount; ++i) {
        forgetPlace(i);
        CollisionBody* body = findBody(i);
        if (!body)
            continue;
        if (!body->m_active)
            noteUnbound(i);
        body->m_links.count = 0;
        if (body->m_active) {
            body->SetQueued(false);
            QueueBody(body);
        }
    }
}

void CollisionManager::ResizeGrid(double width, double height, double cellWidth, double cellHeight)
{
    if (m_grid.HasCells())
        ResetBodyLinks();
    m_grid.Resize(width, height, cellWidth, cellHeight);
}

// --- candidate searches -----------------------------------------------------------------------------------------

bool CollisionManager::matchesList(const CollisionBody& candidate, const std::vector<int32_t>& list) const
{
    return isListed(candidate.m_instance->objectIndex, list.data(), int32_t(list.size()));
}

template <typename Skip, typename Keep>
int32_t CollisionManager::gatherLinked(const CollisionBody& body, CollisionBody** out, Skip skip, Keep keep)
{
    // Every body looked at is marked, gathered or not: a body in several cells gives the same answer each time.
    // One that `skip` turns away is turned away again in every cell from the same copies, so it is asked first
    // and never marked: in a crowded cell most bodies go at that first test.
    m_gridSeen.Clear();
    int32_t written = 0;
    const CollisionGridLinks& links = body.m_links;
    for (int32_t k = 0; k < links.count; ++k) {
        const CollisionCell* cell = links.cells[k];
        if (!cell)
            continue;
        for (int32_t j = 0; j < cell->count; ++j) {
            const int32_t index = cell->bodyIndices[j];
            if (skip(index) || m_gridSeen.Seen(index))
                continue;
            m_gridSeen.Mark(index);
            CollisionBody* entry = cell->bodies[j];
            if (entry && keep(entry))
                out[written++] = entry;
        }
    }
    return written;
}

bool CollisionManager::unboundOrNotSolid(int32_t index, bool solidOnly) const
{
    return m_bodyObject[size_t(index)] < 0 || (solidOnly && m_bodySolid[size_t(index)] == 0);
}

int32_t CollisionManager::GatherGridCandidates(CollisionBody* body, CollisionBody** out, bool solidOnly)
{
    if (!body || !out)
        return 0;
    return gatherLinked(
        *body, out, [&](int32_t index) { return unboundOrNotSolid(index, solidOnly); },
        [solidOnly](CollisionBody* entry) {
            return usableBody(entry) && !(solidOnly && entry->m_instance->solid == 0);
        });
}

int32_t CollisionManager::GatherEventCandidates(CollisionBody* body, CollisionBody** out, int32_t capacity,
                                                const std::vector<int32_t>& list)
{
    return gatherEvents(body, out, capacity, list, nullptr);
}

const uint8_t* CollisionManager::eventRow(int32_t owner)
{
    if (owner < 0 || owner >= kObjectCount)
        return nullptr;
    if (!m_eventRowsKnown || m_eventRowsGeneration != m_data.GetIsAGeneration()) {
        m_eventRowsKnown = true;
        m_eventRowsGeneration = m_data.GetIsAGeneration();
        m_eventRowOf.fill(-1);
        m_eventRows.clear();
    }
    int32_t row = m_eventRowOf[size_t(owner)];
    if (row < 0) {
        const std::vector<int32_t>& list = m_eventLists[size_t(owner)];
        row = int32_t(m_eventRows.size() / kEventRowBytes);
        m_eventRowOf[size_t(owner)] = int16_t(row);
        // The last byte stands for the objects outside the table, which are none of the listed ones.
        m_eventRows.resize(m_eventRows.size() + kEventRowBytes, 0);
        fillListed(&m_eventRows[size_t(row) * kEventRowBytes], list.data(), int32_t(list.size()));
    }
    return &m_eventRows[size_t(row) * kEventRowBytes];
}

int32_t CollisionManager::gatherEvents(CollisionBody* body, CollisionBody** out, int32_t capacity,
                                       const std::vector<int32_t>& list, const uint8_t* listedRow)
{
    if (!body || !out)
        return 0;
    m_eventSeen.Clear();
    m_grid.GetSweptCells(*body, m_sweptCells);
    int32_t written = 0;
    for (int32_t k = 0; k < m_sweptCells.count; ++k) {
        const CollisionCell* cell = m_sweptCells.cells[k];
        for (int32_t j = 0; j < cell->count; ++j) {
            const int32_t index = cell->bodyIndices[j];
            // Told from the copies first: most bodies in the cells are of none of the listed objects, and such a
            // body is turned away from the same copies in every cell, unmarked.
            const int32_t object = m_bodyObject[size_t(index)];
            if (object < 0 ||
                !(listedRow ? listedRow[object] != 0 : isListed(object, list.data(), int32_t(list.size()))))
                continue;
            if (m_eventSeen.Seen(index))
                continue;
            m_eventSeen.Mark(index);
            CollisionBody* entry = cell->bodies[j];
            if (entry && usableBody(entry) && matchesList(*entry, list) && written < capacity)
                out[written++] = entry;
        }
    }
    return written;
}

// --- queries ----------------------------------------------------------------------------------------------------

bool CollisionManager::CollidesWithAny(CollisionBody* body, CollisionBody* const* candidates, int32_t count,
                                       bool solidOnly, CollisionTest test)
{
    if (!body || !candidates)
        return false;
    if (!test)
        test = &CollidesTest;
    body->UpdateMask();
    body->UpdateSprite();
    for (int32_t i = 0; i < count; ++i) {
        CollisionBody* candidate = candidates[i];
        if (!usableBody(candidate) || candidate->m_index == body->m_index)
            continue;
        if (solidOnly && candidate->m_instance->solid == 0)
            continue;
        candidate->UpdateMask();
        candidate->UpdateSprite();
        if (test(*body, *candidate))
            return true;
    }
    return false;
}

bool CollisionManager::CheckCollision(CollisionBody* body, bool solidOnly, CollisionTest test)
{
    UpdateGrid();
    const int32_t count = GatherGridCandidates(body, m_gridCandidates.data(), solidOnly);
    return CollidesWithAny(body, m_gridCandidates.data(), count, solidOnly, test);
}

bool CollisionManager::PlaceFree(CollisionBody* body, double x, double y, bool solidOnly)
{
    if (!usableBody(body))
        return false;
    InstanceRecord* record = body->m_instance;
    const double x0 = record->x;
    const double y0 = record->y;
    const bool wasQueued = body->m_queued;
    probeRecordAt(record, x, y);
    if (!wasQueued) {
        // Linked at the tested place at once, and taken off the queue again (it was listed last).
        m_grid.UpdateBody(*body);
        body->SetQueued(false);
        if (m_queueCount > 0 && m_queue[size_t(m_queueCount - 1)] == body)
            --m_queueCount;
    }
    UpdateGrid();
    const int32_t count = GatherGridCandidates(body, m_gridCandidates.data(), solidOnly);
    const bool collides = CollidesWithAny(body, m_gridCandidates.data(), count, solidOnly, &CollidesTest);
    // The body stays in the cells of the tested place until the next grid update.
    probeRecordAt(record, x0, y0);
    return !collides;
}

void CollisionManager::stepUntil(CollisionBody* body, double directionDegrees, double distance, bool solidOnly,
                                 bool until)
{
    InstanceRecord* record = body->m_instance;
    double x0 = record->x;
    double y0 = record->y;
    for (int32_t k = 0;;) {
        record->SetXPrevious(x0);
        record->SetYPrevious(y0);
        x0 += gml::lengthdir_x(1.0, directionDegrees);
        y0 += gml::lengthdir_y(1.0, directionDegrees);
        record->SetX(x0);
        record->SetY(y0);
        // A handler cannot run here, but a built-in's record may lose its body between steps in later code.
        if (!usableBody(body))
            return;
        const bool collides = CheckCollision(body, solidOnly, &CollidesTest);
        if (collides == until) {
            if (collides) {
                record->SetX(record->xprevious);
                record->SetY(record->yprevious);
            }
            return;
        }
        ++k;
        if (double(k) >= distance)
            return;
    }
}

void CollisionManager::MoveInstance(CollisionBody* body, double directionDegrees, double distance, int32_t mode,
                                    bool solidOnly)
{
    if (!usableBody(body))
        return;
    InstanceRecord* record = body->m_instance;
    const double x0 = record->x;
    const double y0 = record->y;
    switch (mode) {
    case kMoveMotion: {
        const double speed = record->speed;
        const double direction = record->direction;
        // Friction does not act on a resting instance.
        if (std::fabs(speed) > 0.0) {
            record->SetX(x0 + gml::lengthdir_x(speed, direction));
            record->SetY(y0 + gml::lengthdir_y(speed, direction));
            ApplyFriction(body);
        }
        return;
    }
    case kMoveContact:
    case kMoveOutside: {
        const bool toContact = mode == kMoveContact;
        if (CheckCollision(body, solidOnly, &CollidesTest) != !toContact)
            return;
        // A negative distance means 1000 steps; so does one that is not finite, which would never end.
        if (distance < 0.0 || !std::isfinite(distance))
            distance = kDefaultMoveSteps;
        if (distance == 0.0)
            return;
        stepUntil(body, directionDegrees, distance, solidOnly, toContact);
        return;
    }
    case kMoveBounce:
    case kMoveBounceToo: {
        const double xp = record->xprevious;
        const double yp = record->yprevious;
        const double speed = record->speed;
        const double direction = record->direction;
        record->SetX(x0 + gml::lengthdir_x(speed, direction));
        record->SetY(y0 + gml::lengthdir_y(speed, direction));
        record->SetXPrevious(x0);
        record->SetYPrevious(y0);
        CheckCollision(body, solidOnly, &BounceTest);
        record->SetXPrevious(xp);
        record->SetYPrevious(yp);
        record->SetX(x0);
        record->SetY(y0);
        return;
    }
    default:
        record->SetX(x0 + gml::lengthdir_x(distance, directionDegrees));
        record->SetY(y0 + gml::lengthdir_y(distance, directionDegrees));
        return;
    }
}

bool CollisionManager::CollisionLine(CollisionBody* const* bodies, int32_t count, double x1, double y1, double x2,
                                     double y2)
{
    if (!bodies)
        return false;
    const Vector2D p1{x1, y1};
    const Vector2D p2{x2, y2};
    for (int32_t i = 0; i < count; ++i) {
        CollisionBody* body = bodies[i];
        if (usableBody(body) && body->SegmentHits(p1, p2))
            return true;
    }
    return false;
}

// --- the built-ins' searches -------------------------------------------------------------------------------------

bool CollisionManager::isListed(int32_t object, const int32_t* objects, int32_t count) const
{
    for (int32_t i = 0; i < count; ++i) {
        if (m_data.IsA(object, objects[i]))
            return true;
    }
    return false;
}

const uint8_t* CollisionManager::listedObjects(const int32_t* objects, int32_t count)
{
    const size_t n = objects && count > 0 ? size_t(count) : 0;
    if (!m_listedKnown || m_listedGeneration != m_data.GetIsAGeneration() || m_listedRows.size() >= kListedRowLimit) {
        m_listedRows.clear();
        m_sightTakesPartRow = nullptr;
        m_lastListedRow = 0;
        m_singleListedRow.fill(-1);
        m_listedGeneration = m_data.GetIsAGeneration();
        m_listedKnown = true;
    }
    const bool single = n == 1 && objects[0] >= 0 && objects[0] < kObjectCount;
    if (single && m_singleListedRow[size_t(objects[0])] >= 0)
        return m_listedRows[size_t(m_singleListedRow[size_t(objects[0])])].row->data();
    // The lists are of a few objects: compared in place, without a call.
    auto matches = [&](const ListedRow& listed) {
        if (listed.key.size() != n)
            return false;
        for (size_t i = 0; i < n; ++i) {
            if (listed.key[i] != objects[i])
                return false;
        }
        return true;
    };
    // The list asked last is most often asked again.
    if (m_lastListedRow < m_listedRows.size() && matches(m_listedRows[m_lastListedRow]))
        return m_listedRows[m_lastListedRow].row->data();
    for (size_t i = 0; i < m_listedRows.size(); ++i) {
        if (matches(m_listedRows[i])) {
            m_lastListedRow = i;
            return m_listedRows[i].row->data();
        }
    }
    ListedRow& made = m_listedRows.emplace_back();
    made.key.assign(objects, objects + n);
    made.row = std::make_unique<std::array<uint8_t, kEventRowBytes>>();
    made.row->fill(0);
    fillListed(made.row->data(), objects, int32_t(n));
    m_lastListedRow = m_listedRows.size() - 1;
    if (single)
        m_singleListedRow[size_t(objects[0])] = int16_t(m_lastListedRow);
    return made.row->data();
}

void CollisionManager::fillListed(uint8_t* table, const int32_t* objects, int32_t count) const
{
    for (int32_t object = 0; object < kObjectCount; ++object)
        table[size_t(object)] = isListed(object, objects, count) ? 1 : 0;
}

bool CollisionManager::MeetsObjects(CollisionBody* body, const int32_t* objects, int32_t objectCount)
{
    if (!usableBody(body) || !objects || objectCount <= 0)
        return false;
    m_grid.UpdateBody(*body);
    UpdateGrid();
    // Told from the copies first: most bodies in the cells are of none of the listed objects, and are not read.
    // One of an object outside the table is asked of its record.
    const uint8_t* listed = listedObjects(objects, objectCount);
    const int32_t count = gatherLinked(
        *body, m_gridCandidates.data(),
        [&](int32_t index) {
            const int32_t object = m_bodyObject[size_t(index)];
            return object < 0 || (object < kObjectCount && listed[object] == 0);
        },
        [&](CollisionBody* entry) {
            return usableBody(entry) && isListed(entry->m_instance->objectIndex, objects, objectCount);
        });
    return CollidesWithAny(body, m_gridCandidates.data(), count, false, &CollidesTest);
}

int32_t CollisionManager::SightTest(CollisionBody* body, double sx, double sy, double tx, double ty, double step,
                                    int32_t stepPixels, const int32_t* seeThrough, int32_t seeThroughCount)
{
    if (!usableBody(body))
        return 0;
    InstanceRecord* record = body->m_instance;
    body->UpdateMask();
    body->UpdateSprite();
    const double dx = tx - sx;
    const double dy = ty - sy;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Mended: a target on the start point has no direction (every position would be NaN) and a step below one
    // pixel never advances, so neither walks; nothing is met.
    if (!(length > 0.0) || !std::isfinite(length) || stepPixels < 1)
        return 0;
    const double ux = dx / length;
    const double uy = dy / length;
    // A body linked where it still stands is passed by on its linked place when that lies beyond both radii of
    // the segment with a pixel to spare (the walk would pass it by too), and so is a body bound to no instance.
    // Not for a segment or radius so far out that the distances lose that pixel.
    // Only bound bodies that are see-through or solid take part; their copies tell which without reading them.
    const uint8_t* seeThroughObjects = listedObjects(seeThrough, seeThroughCount);
    int32_t count = 0;
    if (std::abs(sx) < kPlaceLimit && std::abs(sy) < kPlaceLimit && std::abs(tx) < kPlaceLimit &&
        std::abs(ty) < kPlaceLimit && std::abs(body->m_radius) < kPlaceLimit) {
        const double reach = body->m_radius + 1.0;
        // The bodies that take part for this list of see-through objects, kept from walk to walk (every change of
        // a body's object or solid flag keeps them) while the list's row stands.
        if (m_sightTakesPartRow != seeThroughObjects) {
            m_sightTakesPartRow = seeThroughObjects;
            for (size_t i = 0; i < size_t(kBodyCount); ++i)
                noteTakesPart(i);
        }
        // First which of them are near, in a loop the compiler vectorises; then their indices, eight flags at a
        // time (most are far or take no part).
        flagNearPlaces({m_linkedX.data(), m_linkedY.data(), m_linkedRadius.data(), m_sightTakesPart.data(), sx, sy,
                        ux, uy, length, reach, m_sightNear.data()});
        for (int32_t first = 0; first < kBodyCount; first += 8) {
            uint64_t flags = 0;
            std::memcpy(&flags, &m_sightNear[size_t(first)], sizeof flags);
            for (; flags != 0; flags &= flags - 1)
                m_sightBodies[size_t(count++)] = int16_t(first + std::countr_zero(flags) / 8);
        }
    } else {
        for (int32_t i = 0; i < kBodyCount; ++i)
            m_sightBodies[size_t(i)] = int16_t(i);
        count = kBodyCount;
    }
    int32_t result = 0;
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = m_sightBodies[size_t(k)];
        const int32_t object = m_bodyObject[size_t(i)];
        if (object < 0)
            continue;
        const bool seeThroughBody = seeThroughObjects[size_t(object)] != 0;
        if (!seeThroughBody && m_bodySolid[size_t(i)] == 0)
            continue;
        CollisionBody* const made = findBody(i);
        if (!made || !usableBody(made))
            continue;
        CollisionBody& other = *made;
        other.UpdateMask();
        other.UpdateSprite();
        const double r = body->m_radius + other.m_radius;
        const double px = other.m_instance->x;
        const double py = other.m_instance->y;
        const gml::GMLPoint c = gml::closest_point_on_segment(sx, sy, tx, ty, px, py);
        const double perpendicular = std::sqrt((px - c.x) * (px - c.x) + (py - c.y) * (py - c.y));
        // Kept as the game has it: the distance along the line is a single-precision float, and the sums below
        // with it are float sums.
        const float along = float(std::sqrt((c.x - sx) * (c.x - sx) + (c.y - sy) * (c.y - sy)));
        if (r < perpendicular)
            continue;
        int32_t start = Quelm::truncateToInt32(-std::ceil(r));
        if (float(start) + along < 0.0f)
            start = Quelm::truncateToInt32(-double(along));
        int32_t end = Quelm::truncateToInt32(std::floor(r));
        if (double(along + float(end)) > length - step)
            end = Quelm::truncateToInt32((length - double(along)) - step);
        bool met = false;
        // 64 bits: a step of billions of pixels must not wrap the position back below the end.
        for (int64_t s = start; s < end; s += stepPixels) {
            probeRecordAt(record, c.x + double(s) * ux, c.y + double(s) * uy);
            if (body->Collides(other)) {
                met = true;
                break;
            }
        }
        if (!met)
            continue;
        if (!seeThroughBody) {
            result = 1;
            break;
        }
        result = 2;
    }
    probeRecordAt(record, sx, sy);
    return result;
}

// --- the pass ---------------------------------------------------------------------------------------------------

void CollisionManager::ApplyFriction(CollisionBody* body)
{
    if (!usableBody(body))
        return;
    InstanceRecord* record = body->m_instance;
    const double s = record->speed;
    const double slowed = s - collision::Sign(s) * record->friction;
    record->SetSpeed(collision::Sign(slowed) == collision::Sign(s) ? slowed : 0.0);
}

void CollisionManager::FireCollisionPair(CollisionBody* a, CollisionBody* b)
{
    if (!a || !b || !a->m_instance || !b->m_instance)
        return;
    // Taken first: the first handler may release either body, but the records live until the flush.
    InstanceRecord* recordA = a->m_instance;
    InstanceRecord* recordB = b->m_instance;
    recordA->RunCollisionEvent(recordB->objectIndex, recordB);
    recordB->RunCollisionEvent(recordA->objectIndex, recordA);
}

void CollisionManager::DispatchCollisions(CollisionBody* body, CollisionBody* const* candidates, int32_t count)
{
    if (!usableBody(body) || !candidates)
        return;
    InstanceRecord* record = body->m_instance;
    const int32_t sizeA = std::min(body->BoxWidth(), body->BoxHeight());
    bool move = true;
    for (int32_t i = 0; i < count; ++i) {
        CollisionBody* other = candidates[i];
        if (!usableBody(other) || other->m_index == body->m_index)
            continue;
        const double x0 = record->x;
        const double y0 = record->y;
        const double speed = record->speed;
        const double direction = record->direction;
        double step = double(sizeA) + double(std::min(other->BoxWidth(), other->BoxHeight()));
        double travelled = 0.0;
        double remaining = speed;
        bool leaveLoop = false;
        for (;;) {
            if (step > remaining)
                step = remaining;
            travelled += step;
            probeRecordAt(record, x0 + gml::lengthdir_x(travelled, direction),
                          y0 + gml::lengthdir_y(travelled, direction));
            if (!body->Collides(*other)) {
                // The probe wrote only the record; the instance's variables still hold x0 and y0, so putting
                // the record back is all that SetX and SetY would change.
                probeRecordAt(record, x0, y0);
                const double left = remaining - step;
                // A speed that is NaN or infinite (or a step of 0) would never use the distance up: one probe.
                if (left <= 0.0 || !(left < remaining))
                    break;
                remaining = left;
                continue;
            }
            if (record->solid != 0) {
                record->SetX(x0);
                record->SetY(y0);
                FireCollisionPair(body, other);
                if (!body->m_active)
                    return; // destroyed by a handler: it does not move this frame
                if (!other->m_active) {
                    leaveLoop = true;
                    break;
                }
                if (body->Collides(*other))
                    move = false;
                break;
            }
            // Not solid: the handlers see the instance where the contact was found.
            const double xc = record->x;
            const double yc = record->y;
            record->SetX(xc);
            record->SetY(yc);
            FireCollisionPair(body, other);
            if (!body->m_active)
                return;
            // A handler that moved the instance keeps its move.
            if (record->x == xc && record->y == yc) {
                record->SetX(x0);
                record->SetY(y0);
            }
            break;
        }
        if (leaveLoop)
            break;
    }
    if (body->m_active && move)
        MoveInstance(body, 0.0, 0.0, kMoveMotion, false);
}

void CollisionManager::ProcessCollisions()
{
    ObjectManager* objects = GetObjectManager();
    if (!objects)
        return;
    // Destroyed records are refreshed too.
    for (int32_t i = 0; i < objects->GetInstanceCount(); ++i) {
        InstanceRecord* record = objects->GetInstance(i);
        if (record && record->collisionBody) {
            record->collisionBody->UpdateMask();
            record->collisionBody->UpdateSprite();
        }
    }
    // The count is read again before every record: instances made by handlers are visited in this pass too.
    // Mended: moved and new bodies are brought into the grid before each search, as every query does (the
    // original left them in their old cells, so a contact across a cell edge was raised a frame late).
    for (int32_t i = 0; i < objects->GetInstanceCount(); ++i) {
        InstanceRecord* record = objects->GetInstance(i);
        if (!record || !record->collisionBody || record->destroyed || !record->instance)
            continue;
        CollisionBody* body = record->collisionBody;
        const std::vector<int32_t>& list = GetEventList(record->objectIndex);
        int32_t found = 0;
        if (!list.empty()) {
            UpdateGrid();
            found = gatherEvents(body, m_eventCandidates.data(), kEventCapacity, list, eventRow(record->objectIndex));
        }
        if (found > 0) {
            if (body->m_active)
                DispatchCollisions(body, m_eventCandidates.data(), found);
        } else if (body->m_active) {
            MoveInstance(body, 0.0, 0.0, kMoveMotion, false);
        }
    }
}

// --- hooks ------------------------------------------------------------------------------------------------------

CollisionManager* GetCollisionManager() { return s_collisionManager; }

void CollisionManager::InstallHooks(CollisionManager* manager)
{
    s_collisionManager = manager;
    InstallMotionGridHooks(manager != nullptr);
    WorldHooks& hooks = GetWorldHooks();
    gml::GMLCollisionHooks& builtins = gml::CollisionHooks();
    if (!manager) {
        hooks.attachBody = nullptr;
        hooks.releaseBody = nullptr;
        hooks.queueBodyUpdate = nullptr;
        gml::HostHooks().markSolidChanged = nullptr;
        builtins = {};
        return;
    }
    // For the built-ins, an instance without a usable body stands on a free place.
    builtins.placeFree = [](InstanceRecord* record, double x, double y) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (!s_collisionManager || !usableBody(body))
            return true;
        return s_collisionManager->PlaceFree(body, x, y, true);
    };
    hooks.attachBody = [](InstanceRecord* record) {
        if (s_collisionManager)
            s_collisionManager->AttachBody(record);
    };
    hooks.releaseBody = [](InstanceRecord* record) {
        if (s_collisionManager && record)
            s_collisionManager->ReleaseBody(record->collisionBody);
    };
    builtins.releaseBody = hooks.releaseBody;
    builtins.hasActiveBody = [](InstanceRecord* record) { return record && usableBody(record->collisionBody); };
    builtins.collidesWithAny = [](InstanceRecord* record, CollisionBody* const* candidates, int32_t count) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (!s_collisionManager || !usableBody(body) || !candidates)
            return false;
        return s_collisionManager->CollidesWithAny(body, candidates, count, false, &CollidesTest);
    };
    builtins.meetsObjects = [](InstanceRecord* record, const int32_t* objects, int32_t objectCount) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        return s_collisionManager && s_collisionManager->MeetsObjects(body, objects, objectCount);
    };
    builtins.moveInstance = [](InstanceRecord* record, double direction, double distance, int32_t mode,
                               bool solidOnly) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (s_collisionManager)
            s_collisionManager->MoveInstance(body, direction, distance, mode, solidOnly);
    };
    builtins.collisionLine = [](CollisionBody* const* bodies, int32_t count, double x1, double y1, double x2,
                                double y2) {
        return s_collisionManager && s_collisionManager->CollisionLine(bodies, count, x1, y1, x2, y2);
    };
    builtins.sightTest = [](InstanceRecord* record, double sx, double sy, double tx, double ty, double step,
                            int32_t stepPixels, const int32_t* seeThrough, int32_t seeThroughCount) {
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (!s_collisionManager)
            return 0;
        return s_collisionManager->SightTest(body, sx, sy, tx, ty, step, stepPixels, seeThrough, seeThroughCount);
    };
    hooks.queueBodyUpdate = [](InstanceRecord* record) {
        if (s_collisionManager && record)
            s_collisionManager->QueueBody(record->collisionBody);
    };
    gml::HostHooks().markSolidChanged = [](InstanceRecord* record) {
        if (s_collisionManager && record)
            s_collisionManager->NoteBodyKind(*record);
    };
}
