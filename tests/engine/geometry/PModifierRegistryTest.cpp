/*
 * Checks the global list of PModifier records: registering, finding and removing them, and the
 * view of that list that the type descriptor gives. The records are linked through their own
 * m_next, so the registry refers to the caller's objects and copies nothing. The list is shared by
 * the whole program, so each test has to leave it empty, which the fixture enforces after every
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/semantics/PModifier.h"

using namespace Quelm;
using PDynamicGeometry::PModifier;

namespace {

// Follows the links from the front, so the result shows the order as well as the contents.
// Building a string from a null name would be undefined, but registration refuses such records.
std::vector<std::string> listedNames()
{
    std::vector<std::string> names;
    for (PModifier* at = PModifier::first(); at; at = at->m_next)
        names.emplace_back(at->m_name);
    return names;
}

// Records of the tests, listed only while a test runs (the registry starts empty in this program).
class ModifierRegistry : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Removes all four without asking which ones the test listed, since removing an unlisted
        // record also succeeds. This has to happen while the members are still alive, and the
        // count then shows whether a test left a record of its own behind.
        for (PModifier* record : {&m_a, &m_b, &m_sameName, &m_capital})
            PModifier::unregisterModifier(record);
        EXPECT_EQ(PModifier::count(), 0u);
    }

    PModifier m_a{"A", nullptr, nullptr, {}, {}};
    PModifier m_b{"B", nullptr, nullptr, {}, {}};
    // Has the name of m_a but another address, which tells lookup by name apart from removal by
    // identity.
    PModifier m_sameName{"A", nullptr, nullptr, {}, {}};
    PModifier m_capital{"Skin", nullptr, nullptr, {}, {}};
};

TEST_F(ModifierRegistry, RegistersAtTheFrontAndRefusesNamesListedOrMissing)
{
    ASSERT_EQ(PModifier::registerModifier(&m_a), PRESULT_OK);
    ASSERT_EQ(PModifier::registerModifier(&m_b), PRESULT_OK);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"B", "A"})) << "newest first";

    EXPECT_EQ(PModifier::registerModifier(&m_sameName), PRESULT_ALREADY_EXISTS) << "another record, same name";
    EXPECT_EQ(PModifier::registerModifier(&m_a), PRESULT_ALREADY_EXISTS) << "the same record twice";
    PModifier unnamed(nullptr, nullptr, nullptr, {}, {});
    EXPECT_EQ(PModifier::registerModifier(&unnamed), PRESULT_INSUFFICIENT_DATA);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"B", "A"})) << "refusals change nothing";

    EXPECT_EQ(PModifier::find("A"), &m_a);
    EXPECT_EQ(PModifier::find(nullptr), nullptr);
    ASSERT_EQ(PModifier::registerModifier(&m_capital), PRESULT_OK);
    EXPECT_EQ(PModifier::find("skin"), nullptr) << "names compare byte for byte";

    EXPECT_EQ(PModifier::unregisterModifier(&m_sameName), PRESULT_OK) << "never listed: nothing happens";
    EXPECT_EQ(PModifier::find("A"), &m_a) << "unlinking goes by identity, not by name";
    // m_b stands between m_capital and m_a at this point, so this unlinks from the middle: its
    // neighbours are joined and its own link is cleared.
    EXPECT_EQ(PModifier::unregisterModifier(&m_b), PRESULT_OK);
    EXPECT_EQ(m_b.m_next, nullptr);
    EXPECT_EQ(listedNames(), (std::vector<std::string>{"Skin", "A"}));
}

TEST_F(ModifierRegistry, RecordKeepsItsFieldsAndTablesItDoesNotOwn)
{
    // The tables must outlive the record, which keeps pointers to them and no copies.
    PDynamicGeometry::PModifierStreamDesc inputs[2] = {{nullptr, 1, 0}, {nullptr, 1, 0}};
    PDynamicGeometry::PModifierStreamDesc outputs[1] = {{nullptr, 1, 0}};
    {
        PModifier record("Listed", nullptr, nullptr, inputs, outputs, 7, 8);
        // No count is passed to the constructor; it comes from the array types, 2 and 1, and is
        // marked as not owned.
        EXPECT_EQ(record.m_inputDescs.m_count, 2u | kArrayNotOwned);
        EXPECT_EQ(record.m_outputDescs.m_count, 1u | kArrayNotOwned);
        EXPECT_EQ(record.m_inputDescs.data(), inputs);
        // The last two constructor arguments land in words 0 and 1; the other eight do not depend
        // on them.
        const uint32_t words[10] = {7, 8, 0, 0, 0, 0xFFFFFFFFu, 0, 6, 0, 0};
        for (uint32_t i = 0; i < 10; ++i)
            EXPECT_EQ(record.m_words[i], words[i]) << i;
        EXPECT_EQ(record.m_stateFunctionWithHeader, nullptr);
        ASSERT_EQ(PModifier::registerModifier(&record), PRESULT_OK);
    } // destroyed listed: it leaves the list and frees nothing of the caller's (ASan)
    EXPECT_EQ(PModifier::find("Listed"), nullptr);
    EXPECT_EQ(getTypeDescriptor<PModifier>()->getSize(), sizeof(PModifier));
}

TEST_F(ModifierRegistry, AllValuesSizeExactlyAndTextConversionsGoThroughTheList)
{
    auto* type = getTypeDescriptor<PModifier>();
    PArray<void*> values;
    ASSERT_EQ(type->getAllValues(values), PRESULT_OK);
    EXPECT_EQ(values.m_count, 0u);
    EXPECT_EQ(values.data(), nullptr) << "an empty registry gives no storage";

    ASSERT_EQ(PModifier::registerModifier(&m_a), PRESULT_OK);
    ASSERT_EQ(PModifier::registerModifier(&m_b), PRESULT_OK);
    void* external[2] = {};
    // Lends exactly as many slots as there are records, so only the ownership mark can force new
    // storage.
    values.setExternal(external, 2);
    ASSERT_EQ(type->getAllValues(values), PRESULT_OK);
    EXPECT_TRUE(values.isOwned()) << "external storage is never filled: the count word differs";
    ASSERT_EQ(values.getCount(), 2u);
    EXPECT_EQ(values[0], &m_b);
    EXPECT_EQ(values[1], &m_a);
    EXPECT_EQ(external[0], nullptr);

    void** owned = values.data();
    ASSERT_EQ(type->getAllValues(values), PRESULT_OK);
    EXPECT_EQ(values.data(), owned) << "the same count keeps the storage";

    ASSERT_EQ(PModifier::registerModifier(&m_capital), PRESULT_OK);
    // Three records no longer fit the two owned slots, so this call has to allocate and meets the
    // failure.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(type->getAllValues(values), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(values.getCount(), 2u) << "unchanged without memory";
    EXPECT_EQ(values.data(), owned);

    EXPECT_STREQ(type->getValueName(&m_a), "A");
    EXPECT_EQ(type->getValueName(nullptr), nullptr);
    EXPECT_EQ(type->findValue("B"), &m_b);
    // Starts out non-null, so the null checked after the failed lookup shows that the slot is
    // cleared and does not keep its old value.
    void* slot = &m_a;
    const char unknown[] = "Unknown";
    // sizeof counts the terminating zero, so 8 bytes are passed here and 2 for "B" below.
    EXPECT_EQ(type->m_referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(unknown), sizeof unknown, nullptr),
              PRESULT_NOT_FOUND);
    EXPECT_EQ(slot, nullptr);
    const char known[] = "B";
    EXPECT_EQ(type->m_referenceFromBytes(&slot, reinterpret_cast<const uint8_t*>(known), sizeof known, nullptr), PRESULT_OK);
    EXPECT_EQ(slot, &m_b);
}

} // namespace
