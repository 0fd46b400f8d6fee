// The collision grid and the body pool: cells of a room, the links of a body, removal by swapping, the
// round-robin allocation, the update queue, the mask an update takes, and the two-sided invariant over a long
// random run.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tests/host/world/CollisionTestSupport.h"

namespace worldtest {
namespace {

using gml::InstanceRecord;

constexpr int32_t kBall = 1;     // radius 10 about (x, y): box 0..20 x 0..0, origin (10, 0)
constexpr int32_t kHuge = 2;     // radius 2000
constexpr int32_t kFramed = 3;   // the ball's box, four frames of mask
constexpr int32_t kSpriteBall = 10;
constexpr int32_t kSpriteHuge = 11;
constexpr int32_t kSpriteFourFrames = 12;
constexpr int32_t kSpriteThreeFrames = 13;     // the ball's box
constexpr int32_t kSpriteThreeFramesWide = 14; // radius 100

class CollisionGridTest : public CollisionWorldTest {
protected:
    void SetUp() override
    {
        CollisionWorldTest::SetUp();
        MakeCollisionWorld({BodyObject(kBall, kSpriteBall), BodyObject(kHuge, kSpriteHuge),
                            BodyObject(kFramed, kSpriteFourFrames)},
                           {{kSpriteBall, 0, 0, 20, 0, 10, 0, 1},
                            {kSpriteHuge, 0, 0, 4000, 0, 2000, 0, 1},
                            {kSpriteFourFrames, 0, 0, 20, 0, 10, 0, 4},
                            {kSpriteThreeFrames, 0, 0, 20, 0, 10, 0, 3},
                            {kSpriteThreeFramesWide, 0, 0, 200, 0, 100, 0, 3}},
                           1000.0, 600.0);
    }

    // Both sides of every link agree, each entry knows its body's number, no cell holds a body twice or more than
    // its capacity, and every active body that is not waiting for an update is linked exactly where its circle
    // lies.
    void ExpectGridConsistent()
    {
        CollisionGrid& grid = Collisions().GetGrid();
        int64_t linkTotal = 0;
        for (int32_t i = 0; i < CollisionManager::kBodyCount; ++i) {
            CollisionBody& body = Collisions().GetBody(i);
            const CollisionGridLinks& links = body.GetGridLinks();
            ASSERT_LE(links.count, CollisionGridLinks::kCapacity);
            for (int32_t k = 0; k < links.count; ++k) {
                CollisionCell* cell = links.cells[k];
                const int32_t j = links.backIndices[k];
                ASSERT_NE(cell, nullptr);
                ASSERT_LT(j, cell->count) << "body " << i << " link " << k;
                ASSERT_EQ(cell->bodies[j], &body) << "body " << i << " link " << k;
                ASSERT_EQ(cell->backIndices[j], k) << "body " << i << " link " << k;
            }
            linkTotal += links.count;
        }
        int64_t entryTotal = 0;
        for (int32_t c = 0; c < grid.GetCellCount(); ++c) {
            const CollisionCell& cell = grid.GetCell(c);
            ASSERT_LE(cell.count, CollisionCell::kCapacity);
            std::vector<bool> seen(CollisionManager::kBodyCount);
            for (int32_t j = 0; j < cell.count; ++j) {
                const CollisionBody* body = cell.bodies[j];
                ASSERT_NE(body, nullptr);
                ASSERT_EQ(cell.bodyIndices[j], body->m_index) << "cell " << c << " entry " << j;
                ASSERT_FALSE(seen[size_t(body->m_index)]) << "a body twice in cell " << c;
                seen[size_t(body->m_index)] = true;
                ASSERT_EQ(body->GetGridLinks().cells[cell.backIndices[j]], &cell);
            }
            entryTotal += cell.count;
        }
        EXPECT_EQ(linkTotal, entryTotal) << "every link has its cell entry and every entry its link";
    }
};

TEST_F(CollisionGridTest, ARoomOf1000By600Has16By9Cells)
{
    CollisionGrid& grid = Collisions().GetGrid();
    EXPECT_EQ(grid.GetColumns(), 16);
    EXPECT_EQ(grid.GetRows(), 9);
    EXPECT_EQ(grid.GetCellCount(), 16 * 9);
}

TEST_F(CollisionGridTest, ASizeWithoutCellsStillGivesOneCell)
{
    for (double size : {0.0, -50.0, std::nan(""), 1e300}) {
        Collisions().ResizeGrid(size, size, 64.0, 64.0);
        EXPECT_GE(Collisions().GetGrid().GetColumns(), 1) << size;
        EXPECT_LE(Collisions().GetGrid().GetColumns(), CollisionGrid::kMaxColumns) << size;
        InstanceRecord* ball = Create(kBall, 130, 70);
        Collisions().UpdateGrid();
        EXPECT_GE(ball->collisionBody->GetGridLinks().count, 1) << size;
        ExpectGridConsistent();
    }
}

TEST_F(CollisionGridTest, ACircleOfRadius10At130_70IsLinkedIntoFourCells)
{
    InstanceRecord* ball = Create(kBall, 130, 70);
    ASSERT_DOUBLE_EQ(ball->collisionBody->m_radius, 10.0);
    Collisions().UpdateGrid();
    const CollisionGridLinks& links = ball->collisionBody->GetGridLinks();
    ASSERT_EQ(links.count, 4);
    CollisionGrid& grid = Collisions().GetGrid();
    // Columns 1..2, rows 0..1, row by row.
    EXPECT_EQ(links.cells[0], &grid.GetCell(1));
    EXPECT_EQ(links.cells[1], &grid.GetCell(2));
    EXPECT_EQ(links.cells[2], &grid.GetCell(1 + 16));
    EXPECT_EQ(links.cells[3], &grid.GetCell(2 + 16));
}

TEST_F(CollisionGridTest, RemovingTheFirstOfThreeMovesTheThirdIntoItsPlace)
{
    InstanceRecord* a = Create(kBall, 30, 30);
    InstanceRecord* b = Create(kBall, 32, 30);
    InstanceRecord* c = Create(kBall, 34, 30);
    Collisions().UpdateGrid();
    CollisionCell& cell = Collisions().GetGrid().GetCell(0);
    ASSERT_EQ(cell.count, 3);
    a->SetX(500.0);
    Collisions().UpdateGrid();
    ASSERT_EQ(cell.count, 2);
    EXPECT_EQ(cell.bodies[0], c->collisionBody);
    EXPECT_EQ(cell.bodies[1], b->collisionBody);
    EXPECT_EQ(c->collisionBody->GetGridLinks().backIndices[0], 0) << "the third body learns its new place";
    ExpectGridConsistent();
}

TEST_F(CollisionGridTest, AHugeCircleIsClampedTo256Links)
{
    Collisions().ResizeGrid(4000.0, 4000.0, 64.0, 64.0);
    InstanceRecord* huge = Create(kHuge, 2000, 2000);
    ASSERT_GT(huge->collisionBody->m_radius, 480.0);
    Collisions().UpdateGrid();
    EXPECT_EQ(huge->collisionBody->GetGridLinks().count, 256);
    CollisionCellList swept;
    huge->SetSpeed(0.0);
    Collisions().GetGrid().GetSweptCells(*huge->collisionBody, swept);
    EXPECT_EQ(swept.count, 256);
    ExpectGridConsistent();
}

TEST_F(CollisionGridTest, AttachIsRoundRobin)
{
    std::vector<InstanceRecord*> records;
    for (int32_t i = 0; i < 10; ++i)
        records.push_back(Create(kBall, 10.0 * i, 0));
    EXPECT_EQ(records[9]->collisionBody->m_index, 9);
    Collisions().ReleaseBody(records[3]->collisionBody);
    EXPECT_EQ(records[3]->collisionBody, nullptr);
    InstanceRecord* next = Create(kBall, 0, 0);
    EXPECT_EQ(next->collisionBody->m_index, 10) << "the cursor has moved on past body 3";
}

TEST_F(CollisionGridTest, BodiesAreMadeABlockAtATimeWhenTheRoundRobinFirstReachesThem)
{
    EXPECT_EQ(Collisions().GetMadeBodyCount(), 0) << "no instance, no body";
    std::vector<InstanceRecord*> records;
    for (int32_t i = 0; i < CollisionManager::kBodyBlock; ++i)
        records.push_back(Create(kBall, 10.0 * i, 0));
    EXPECT_EQ(Collisions().GetMadeBodyCount(), CollisionManager::kBodyBlock);
    for (InstanceRecord* record : records)
        Collisions().ReleaseBody(record->collisionBody);
    InstanceRecord* next = Create(kBall, 0, 0);
    EXPECT_EQ(next->collisionBody->m_index, CollisionManager::kBodyBlock) << "the round robin goes on, freed or not";
    EXPECT_EQ(Collisions().GetMadeBodyCount(), 2 * CollisionManager::kBodyBlock);
    EXPECT_EQ(&Collisions().GetBody(CollisionManager::kBodyBlock), next->collisionBody);
    Collisions().UpdateGrid();
    ExpectGridConsistent();
}

TEST_F(CollisionGridTest, AllBodiesBoundLeavesTheRecordWithoutOneAndAFullQueueTakesNoMore)
{
    for (int32_t i = 0; i < CollisionManager::kBodyCount; ++i)
        ASSERT_NE(Create(kBall, double(i % 32) * 30.0, double(i / 32) * 18.0)->collisionBody, nullptr);
    EXPECT_EQ(Collisions().GetQueueCount(), CollisionManager::kBodyCount);
    InstanceRecord* extra = Create(kBall, 5, 5);
    EXPECT_EQ(extra->collisionBody, nullptr) << "1024 bodies bound: no body";
    EXPECT_EQ(Collisions().GetMadeBodyCount(), CollisionManager::kBodyCount) << "never more than the pool";

    // Attaching again lists a body a second time; the queue is full and refuses it, but flags it.
    InstanceRecord* first = Manager().GetInstance(0);
    CollisionBody* body = first->collisionBody;
    Collisions().ReleaseBody(body);
    ASSERT_TRUE(body->m_queued) << "already listed";
    body->SetQueued(false);
    Collisions().QueueBody(body);
    EXPECT_EQ(Collisions().GetQueueCount(), CollisionManager::kBodyCount);
    EXPECT_TRUE(body->m_queued);
    Collisions().UpdateGrid();
    ExpectGridConsistent();

    // The cursor has come round: the freed first body is the one taken again.
    InstanceRecord* again = Create(kBall, 5, 5);
    EXPECT_EQ(again->collisionBody, body);
    EXPECT_EQ(Collisions().GetMadeBodyCount(), CollisionManager::kBodyCount);
}

TEST_F(CollisionGridTest, AfterARoomChangeEveryBoundBodyIsInsertedAgain)
{
    InstanceRecord* a = Create(kBall, 130, 70);
    InstanceRecord* b = Create(kBall, 900, 500);
    Collisions().UpdateGrid();
    Collisions().ResizeGrid(2000.0, 2000.0, 64.0, 64.0);
    EXPECT_EQ(a->collisionBody->GetGridLinks().count, 0);
    EXPECT_EQ(Collisions().GetQueueCount(), 2);
    Collisions().UpdateGrid();
    EXPECT_EQ(a->collisionBody->GetGridLinks().count, 4);
    EXPECT_GT(b->collisionBody->GetGridLinks().count, 0);
    EXPECT_FALSE(a->bodyQueued) << "the record's flag follows the body's";
    ExpectGridConsistent();
}

// A sprite change reaches the mask at the next update: the frame taken by the old mask's count, then by the new
// one's, once, whether the body stays in its cells (updated in place) or its new box takes it into others.
TEST_F(CollisionGridTest, AnUpdateAfterASpriteChangeReducesTheFrameByBothMasksOnce)
{
    auto frames = [](int32_t sprite, int32_t width, int32_t count) {
        return CollisionMaskSource{sprite, width, 1, 0,
                                   std::vector<std::vector<std::string>>(size_t(count), std::vector<std::string>(1))};
    };
    LoadMasks({frames(kSpriteFourFrames, 21, 4), frames(kSpriteThreeFrames, 21, 3),
               frames(kSpriteThreeFramesWide, 201, 3)});
    const struct {
        const char* name;
        int32_t sprite;
        bool sameCells;
    } cases[] = {{"the same box", kSpriteThreeFrames, true},
                 {"a box ten times as wide", kSpriteThreeFramesWide, false}};
    for (const auto& c : cases) {
        InstanceRecord* record = Create(kFramed, 130, 70);
        Collisions().UpdateGrid();
        CollisionBody& body = *record->collisionBody;
        ASSERT_EQ(body.m_mask, Collisions().GetMask(kSpriteFourFrames)) << c.name;
        SetReal(record, gml::kSlot_image_index, 5.0);
        Collisions().UpdateGrid();
        const std::vector<CollisionCell*> cellsBefore(body.GetGridLinks().cells,
                                                      body.GetGridLinks().cells + body.GetGridLinks().count);
        ASSERT_EQ(body.m_frame, 1) << c.name << ": 5 mod 4";

        record->spriteIndex = c.sprite;
        Collisions().QueueBody(&body);
        Collisions().UpdateGrid();
        EXPECT_EQ(body.m_mask, Collisions().GetMask(c.sprite)) << c.name;
        EXPECT_EQ(body.m_frame, 1) << c.name << ": (5 mod 4) mod 3, not 5 mod 3";
        const std::vector<CollisionCell*> cellsAfter(body.GetGridLinks().cells,
                                                     body.GetGridLinks().cells + body.GetGridLinks().count);
        EXPECT_EQ(cellsAfter == cellsBefore, c.sameCells) << c.name;
        ExpectGridConsistent();
        Collisions().ReleaseBody(&body);
    }
}

TEST_F(CollisionGridTest, TheInvariantHoldsOverALongRandomRun)
{
    std::mt19937 random(47);
    std::uniform_real_distribution<double> place(-200.0, 1400.0);
    std::uniform_int_distribution<int32_t> action(0, 99);
    std::vector<InstanceRecord*> live;
    for (int32_t round = 0; round < 4000; ++round) {
        const int32_t a = action(random);
        if (a < 30 || live.empty()) {
            if (InstanceRecord* record = Create(a % 7 == 0 ? kHuge : kBall, place(random), place(random));
                record && record->collisionBody)
                live.push_back(record);
        } else if (a < 80) {
            InstanceRecord* record = live[size_t(random() % live.size())];
            record->SetPosition(place(random), place(random));
            if (a % 5 == 0)
                SetReal(record, gml::kSlot_image_xscale, 0.5 + double(a % 4));
        } else if (a < 97) {
            const size_t i = size_t(random() % live.size());
            Collisions().ReleaseBody(live[i]->collisionBody);
            live.erase(live.begin() + std::ptrdiff_t(i));
        } else {
            Collisions().ResizeGrid(200.0 + place(random) * 3.0, 200.0 + place(random) * 3.0, 64.0, 64.0);
        }
        if (a % 3 == 0)
            Collisions().UpdateGrid();
        if (round % 500 == 0)
            ExpectGridConsistent();
    }
    Collisions().UpdateGrid();
    ExpectGridConsistent();
    for (InstanceRecord* record : live) {
        const CollisionGridLinks& links = record->collisionBody->GetGridLinks();
        EXPECT_GE(links.count, 1) << "after an update every bound body is in the grid";
    }
}

// The searches turn bodies away from their copies before they read them: a crowded cell of bodies of both objects,
// solid or not, some given back since the last update (still in the cells, of no object), gives each search the
// wanted bodies in the order the cells hold them, each once.
TEST_F(CollisionGridTest, ACrowdedCellGivesEachSearchItsBodiesInCellOrder)
{
    std::vector<InstanceRecord*> crowd;
    for (int32_t i = 0; i < 75; ++i) {
        InstanceRecord* record = Create(i % 3 == 0 ? kHuge : kBall, 100.0 + double(i % 5), 100.0 + double(i / 5));
        if (i % 4 == 0)
            SetInt(record, gml::kSlot_solid, 1);
        crowd.push_back(record);
    }
    InstanceRecord* probe = Create(kBall, 102, 104);
    Collisions().UpdateGrid();
    for (size_t i = 5; i < crowd.size(); i += 7)
        Collisions().ReleaseBody(crowd[i]->collisionBody);
    CollisionBody* body = probe->collisionBody;
    CollisionCellList swept;
    Collisions().GetGrid().GetSweptCells(*body, swept);
    const CollisionGridLinks& links = body->GetGridLinks();
    ASSERT_GT(links.count, 0);
    ASSERT_GT(links.cells[0]->count, 70) << "the crowd shares the probe's first cell";

    // The cells in turn, each cell's entries in order, each body once.
    auto expected = [](CollisionCell* const* cells, int32_t cellCount, auto wanted) {
        std::vector<CollisionBody*> found;
        for (int32_t k = 0; k < cellCount; ++k) {
            for (int32_t j = 0; j < cells[k]->count; ++j) {
                CollisionBody* entry = cells[k]->bodies[j];
                if (entry->m_active && wanted(*entry->m_instance) &&
                    std::find(found.begin(), found.end(), entry) == found.end())
                    found.push_back(entry);
            }
        }
        return found;
    };
    std::vector<CollisionBody*> out(CollisionManager::kBodyCount);
    auto gathered = [&](int32_t count) { return std::vector<CollisionBody*>(out.begin(), out.begin() + count); };
    const auto solid = expected(links.cells, links.count, [](const InstanceRecord& r) { return r.solid != 0; });
    EXPECT_EQ(gathered(Collisions().GatherGridCandidates(body, out.data(), true)), solid);
    EXPECT_GT(solid.size(), 10u);
    const auto all = expected(links.cells, links.count, [](const InstanceRecord&) { return true; });
    EXPECT_EQ(gathered(Collisions().GatherGridCandidates(body, out.data(), false)), all);
    const auto huge =
        expected(swept.cells, swept.count, [](const InstanceRecord& r) { return r.objectIndex == kHuge; });
    EXPECT_EQ(gathered(Collisions().GatherEventCandidates(body, out.data(), CollisionManager::kBodyCount, {kHuge})),
              huge);
    EXPECT_GT(huge.size(), 10u);
}

// The order of the bodies in a cell is what the searches meet them in (and so the order of collision events): an
// update takes the body out, the last body of each cell into its place, and appends it to the cells where it is
// now, whether it moved across a cell edge, moved within its cells or did not move at all.
TEST_F(CollisionGridTest, AnUpdateLeavesEachCellInTheOrderOfTakingOutAndAppending)
{
    std::mt19937 random(91);
    CollisionGrid& grid = Collisions().GetGrid();
    std::vector<InstanceRecord*> bodies;
    for (int32_t i = 0; i < 40; ++i)
        bodies.push_back(Create(kBall, 100.0 + double(i % 8) * 9.0, 100.0 + double(i / 8) * 9.0));
    Collisions().UpdateGrid();
    // The model: each cell's bodies by number, in order.
    std::vector<std::vector<int32_t>> model(size_t(grid.GetCellCount()));
    auto cellIndex = [&](const CollisionCell* cell) { return size_t(cell - &grid.GetCell(0)); };
    for (int32_t c = 0; c < grid.GetCellCount(); ++c) {
        for (int32_t j = 0; j < grid.GetCell(c).count; ++j)
            model[size_t(c)].push_back(grid.GetCell(c).bodyIndices[j]);
    }
    std::uniform_int_distribution<int32_t> action(0, 9);
    std::uniform_real_distribution<double> nudge(-6.0, 6.0);
    for (int32_t round = 0; round < 3000; ++round) {
        InstanceRecord* record = bodies[size_t(random() % bodies.size())];
        CollisionBody& body = *record->collisionBody;
        const int32_t a = action(random);
        if (a < 3) { // stays where it is
        } else if (a < 8) { // a step, mostly within its cells
            record->x += nudge(random);
            record->y += nudge(random);
        } else { // a jump, across cells
            record->x = 40.0 + double(random() % 400);
            record->y = 40.0 + double(random() % 300);
        }
        const CollisionGridLinks& links = body.GetGridLinks();
        for (int32_t k = 0; k < links.count; ++k) {
            std::vector<int32_t>& cell = model[cellIndex(links.cells[k])];
            const auto at = std::find(cell.begin(), cell.end(), body.m_index);
            ASSERT_NE(at, cell.end());
            *at = cell.back();
            cell.pop_back();
        }
        grid.UpdateBody(body);
        for (int32_t k = 0; k < links.count; ++k)
            model[cellIndex(links.cells[k])].push_back(body.m_index);
        for (int32_t c = 0; c < grid.GetCellCount(); ++c) {
            const CollisionCell& cell = grid.GetCell(c);
            ASSERT_EQ(std::vector<int32_t>(cell.bodyIndices, cell.bodyIndices + cell.count), model[size_t(c)])
                << "round " << round << ", cell " << c;
        }
    }
    ExpectGridConsistent();
}

} // namespace
} // namespace worldtest
