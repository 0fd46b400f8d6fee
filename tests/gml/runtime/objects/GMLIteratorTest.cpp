/*
 * Checks which instances a GML `with` loop runs its body for, and in what order. The tests link
 * instances of object 10 and its children, walk them through the With helpers, and compare the
 * pointers visited with the expected list. The helpers drive the iterator as HasMore, Current,
 * body, Advance, and several bodies destroy or create instances in the middle of the walk. A
 * recorded pointer may outlive its instance; from then on it is just compared by address.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "tests/gml/runtime/GMLWorldSupport.h"
#include "gml/runtime/objects/GMLIterator.h"

namespace {

using namespace gml;
using Visits = std::vector<GMLObjectInstance*>;

// Object 10 is the parent of 11 and 12.
class GMLIteratorTest : public gmltest::GMLWorldTest {
protected:
    void SetUp() override
    {
        GMLWorldTest::SetUp();
        // The parents go into the records before a test first calls GetGMLObject, because building
        // a type also builds its ancestor chain from these indices.
        Record(11).parentIndex = 10;
        Record(12).parentIndex = 10;
    }

    static GMLObjectInstance* Make(int32_t objectIndex) { return GetGMLObject(objectIndex)->CreateInstance(-1); }

    // The generated code's shape of `with`: the instances the body ran with.
    static Visits With(GMLIterator& it, const std::function<void(GMLObjectInstance*)>& body = nullptr)
    {
        // The pointer is recorded before the body runs, since the body may destroy that very
        // instance. Advance comes after the body, so the step forward has to cope with whatever
        // the body did to the list.
        Visits visits;
        while (it.HasMore()) {
            GMLObjectInstance* self = it.Current().ToInstance();
            visits.push_back(self);
            if (body)
                body(self);
            it.Advance();
        }
        return visits;
    }
    static Visits With(GMLVarHandle value, const std::function<void(GMLObjectInstance*)>& body = nullptr)
    {
        // The iterator lives exactly as long as this walk. The overload above takes a caller's
        // iterator by reference instead, so that a walk already begun can be finished.
        GMLIterator it(std::move(value));
        return With(it, body);
    }
    static void Destroy(GMLObjectInstance* instance) { instance->GetObject()->DestroyInstance(instance); }
};

TEST_F(GMLIteratorTest, AnObjectValueVisitsItsDescendantsInLinkOrder)
{
    GMLObjectInstance* p1 = Make(10);
    GMLObjectInstance* c1 = Make(11);
    GMLObjectInstance* d1 = Make(12);
    GMLObjectInstance* c2 = Make(11);
    GMLObjectInstance* p2 = Make(10);
    // Children are linked into the parent's list as they are made, so the list of 10 mixes all
    // three types in creation order, while that of 11 holds just its own two.
    EXPECT_EQ(With(GMLVarHandle(GetGMLObject(10))), (Visits{p1, c1, d1, c2, p2}));
    EXPECT_EQ(With(GMLVarHandle(GetGMLObject(11))), (Visits{c1, c2}));
    GMLIterator all{GMLIterator::AllInstances{}};
    EXPECT_EQ(With(all), (Visits{p1, c1, d1, c2, p2})) << "with (all)";
}

TEST_F(GMLIteratorTest, AnObjectWithoutInstancesRunsTheBodyZeroTimes)
{
    Make(11);
    EXPECT_TRUE(With(GMLVarHandle(GetGMLObject(12))).empty());
    EXPECT_TRUE(With(GMLVarHandle(static_cast<GMLObject*>(nullptr))).empty());
}

TEST_F(GMLIteratorTest, ASingleValueRunsTheBodyOnceWhenItDesignatesAnInstance)
{
    // This is the sole instance, so id + 1 designates nothing. The kind of the value counts as
    // well as its number: the id as an int runs once, the same number as a real runs zero times.
    GMLObjectInstance* a = Make(10);
    int32_t id = a->GetId();
    struct Row {
        const char* what;
        GMLVarHandle value;
        size_t runs;
    } rows[] = {
        {"a live instance's id", GMLVarHandle(id), 1},
        {"the instance itself", GMLVarHandle(a), 1},
        {"an id no instance has", GMLVarHandle(id + 1), 0},
        {"a negative id", GMLVarHandle(-4), 0},
        {"a real equal to the id", GMLVarHandle(double(id)), 0},
        {"a string", GMLVarHandle(u"x"), 0},
        {"undefined", GMLVarHandle(), 0},
    };
    for (Row& row : rows) {
        Visits visits = With(row.value);
        ASSERT_EQ(visits.size(), row.runs) << row.what;
        if (row.runs) {
            EXPECT_EQ(visits[0], a) << row.what;
        }
    }
}

TEST_F(GMLIteratorTest, AnInstanceValueWhoseInstanceIsGoneRunsZeroTimes)
{
    GMLObjectInstance* a = Make(10);
    GMLVarHandle stale(a);
    Destroy(a);
    EXPECT_TRUE(With(stale).empty());
}

TEST_F(GMLIteratorTest, TheBodyMayDestroyTheCurrentInstance)
{
    // Braced initialisers are evaluated left to right, so this vector is in link order and can be
    // compared with the visits directly.
    Visits made = {Make(10), Make(11), Make(10)};
    EXPECT_EQ(With(GMLVarHandle(GetGMLObject(10)), &Destroy), made);
    EXPECT_TRUE(GetGMLObject(10)->GetInstances().empty());
}

TEST_F(GMLIteratorTest, TheBodyMayDestroyInstancesAheadAndBehind)
{
    GMLObjectInstance* a = Make(10);
    GMLObjectInstance* b = Make(11);
    GMLObjectInstance* c = Make(12);
    GMLObjectInstance* d = Make(10);
    GMLObjectInstance* e = Make(10);
    // The list starts as a, b, c, d, e. The body for a removes b and d, which leaves a, c, e and
    // makes c the next stop; the body for c then removes all that is left, and the walk ends after
    // two visits.
    Visits visits = With(GMLVarHandle(GetGMLObject(10)), [&](GMLObjectInstance* self) {
        if (self == a) {
            Destroy(b); // the next one
            Destroy(d);
        }
        if (self == c) {
            Destroy(a); // behind
            Destroy(c); // itself
            Destroy(e); // the last
        }
    });
    EXPECT_EQ(visits, (Visits{a, c})) << "only instances still linked are visited, in list order";
    EXPECT_TRUE(GetGMLObject(10)->GetInstances().empty());
}

TEST_F(GMLIteratorTest, AnInstanceCreatedByTheBodyIsVisitedByTheSameLoop)
{
    GMLObjectInstance* a = Make(10);
    GMLObjectInstance* made = nullptr;
    Visits visits = With(GMLVarHandle(GetGMLObject(10)), [&](GMLObjectInstance* self) {
        if (self == a)
            made = Make(11);
    });
    EXPECT_EQ(visits, (Visits{a, made}));

    // The last one destroys itself and makes another: the loop goes on with the new one.
    GMLObjectInstance* replacement = nullptr;
    visits = With(GMLVarHandle(GetGMLObject(10)), [&](GMLObjectInstance* self) {
        // Without the check on replacement, a new instance placed in the cell of the old one would
        // match made again, be destroyed and replaced again, and the loop would not end.
        if (self == made && !replacement) { // the new body may be the same cell
            Destroy(made);
            replacement = Make(10);
        }
    });
    EXPECT_EQ(visits, (Visits{a, made, replacement}));
}

TEST_F(GMLIteratorTest, NestedWalksAndALoopLeftEarlyStayConsistent)
{
    GMLObjectInstance* a = Make(10);
    GMLObjectInstance* b = Make(10);
    GMLObjectInstance* c = Make(11);
    {
        GMLIterator outer(GMLVarHandle(GetGMLObject(10)));
        ASSERT_TRUE(outer.HasMore());
        EXPECT_EQ(outer.Current().ToInstance(), a);
        // The inner walk destroys b, which the outer walk has ahead of it.
        EXPECT_EQ(With(GMLVarHandle(GetGMLObject(10)), [&](GMLObjectInstance* self) {
                      if (self == b)
                          Destroy(b);
                  }),
                  (Visits{a, b, c}));
        // The outer walk still stands on a. Its next neighbour b went during the inner walk, so
        // this step must land on c.
        outer.Advance();
        EXPECT_EQ(With(outer), (Visits{c}));
        // Left early (break): the iterator goes, later unlinking must not reach it.
        GMLIterator left(GMLVarHandle(GetGMLObject(10)));
        ASSERT_TRUE(left.HasMore());
        left.Current();
    }
    // Both iterators are gone by now, so these two unlink from lists that no walk is standing on.
    Destroy(a);
    Destroy(c);
    EXPECT_TRUE(GetGMLObject(10)->GetInstances().empty());
}

} // namespace
