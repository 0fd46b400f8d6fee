/*
 * Checks how member records reach the class descriptor that owns them, both from compiled
 * registration and from script methods loaded as instance data. The fixture registers the test
 * classes once for the suite, and each test then completes the descriptors it needs with
 * ensureMembersRegistered before looking anything up. The first test compares descriptors found by
 * name with a table. The second builds three script records by hand in a cluster's instance list,
 * spoils their links, and lets fixupLoadedInstances attach them to their owner.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/script/PClassCallableMethodScript.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

using namespace Quelm;

namespace {

// An owner class with one compiled method, "taken".
struct PMethodOwnerTestClass : PBase {
    using PDescriptor = PClassDescriptorConcrete<PMethodOwnerTestClass>;
    static void registerMembers(PClassDescriptor& d) { addMethod<&PMethodOwnerTestClass::taken>(d, "taken"); }
    int32_t taken() { return 1; }
};

const PRegistrationStep kReflectionTestRegistrations[] = {
    [] { registerClass<PMethodOwnerTestClass>("PMethodOwnerTestClass"); },
};

class MemberReflection : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerTestClasses(kReflectionTestRegistrations);
    }
};

// An unregistered name comes back as null instead of being dereferenced, so the caller's assertion
// can report which name was missing.
PClassDescriptor* classNamed(const char* name)
{
    PType* type = PType::findType(name);
    return type ? type->asClassDescriptor() : nullptr;
}

} // namespace

TEST_F(MemberReflection, DescriptorsAreFoundByNameWithTheirParentsMembersAndMethods)
{
    // Completing a descriptor fills its member and method lists, so this has to come before the
    // table is compared.
    getTypeDescriptor<PClassMember>()->ensureMembersRegistered();
    getTypeDescriptor<PNamespace>()->ensureMembersRegistered();
    getTypeDescriptor<PClassCallableMethodScript>()->ensureMembersRegistered();
    struct Case {
        const char* name;
        const char* parent;
        uint32_t kindFlag;
        std::vector<std::string> members;
        std::vector<std::string> methods;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        {"PClassMember", "PBase", PCLASS_NO_DEFAULT_CONSTRUCTOR, {"m_classDescriptor", "m_flags"}, {}, {}},
        {"PNamespace", "PBase", PCLASS_ABSTRACT, {}, {"getClassDescriptor"}, {"GetGlobalNamespace"}},
        {"PClassCallableMethodScript", "PClassMember", PCLASS_NO_DEFAULT_CONSTRUCTOR,
         {"m_script", "m_nameAsString", "m_entryPoint"}, {}, {}},
    };
    for (const Case& c : cases) {
        PClassDescriptor* d = classNamed(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(PNamespace::GetGlobalNamespace()->getClassDescriptor(c.name), d) << c.name;
        ASSERT_NE(d->getParent(), nullptr) << c.name;
        EXPECT_STREQ(d->getParent()->getName(), c.parent) << c.name;
        // Tested as a bit, so a descriptor may carry other flags beside the one in its row.
        EXPECT_NE(d->getFlags() & c.kindFlag, 0u) << c.name;
        // Comparing whole vectors also fails on an extra or inherited entry:
        // PClassCallableMethodScript must list its own three members and not the m_flags of its
        // parent.
        std::vector<std::string> members;
        for (const PClassMember* m = d->getDataMembers().first(); m; m = d->getDataMembers().next(m))
            members.emplace_back(m->getName());
        EXPECT_EQ(members, c.members) << c.name << ": own members in declaration order";
        for (const std::string& method : c.methods)
            EXPECT_NE(d->findMethod(method.c_str()), nullptr) << c.name << "." << method;
        for (const std::string& function : c.functions)
            EXPECT_NE(d->findFunction(function.c_str()), nullptr) << c.name << "." << function;
    }
}

TEST_F(MemberReflection, LoadedScriptMethodsJoinTheirOwnerUnlessTheNameIsEmptyOrTaken)
{
    PClassDescriptor* owner = getTypeDescriptor<PMethodOwnerTestClass>();
    owner->ensureMembersRegistered();
    PClassDescriptor* recordClass = getTypeDescriptor<PClassCallableMethodScript>();
    recordClass->ensureMembersRegistered();
    PClassMember* compiled = owner->findMethod("taken");
    ASSERT_NE(compiled, nullptr);

    PCluster cluster;
    // One name for each outcome: the first is free and joins, the second is already held by the
    // compiled method, and the third is empty.
    const char* names[] = {"fromScript", "taken", ""};
    PInstanceList* list = cluster.allocateInstanceListFor(3, recordClass, 0);
    ASSERT_NE(list, nullptr);
    PClassCallableMethodScript* records[3];
    for (uint32_t i = 0; i < 3; ++i) {
        // Records lie side by side at the reflected size, so record 2 starts 2 * getSize() bytes
        // into the storage.
        void* slot = static_cast<uint8_t*>(list->getStorage()) + i * recordClass->getSize();
        records[i] = ::new (slot) PClassCallableMethodScript(owner);
        records[i]->m_nameAsString.set(names[i]);
        // As read from a file: links, flags and caller are stale.
        auto* element = static_cast<PSimpleDoubleListElement<PClassMember>*>(records[i]);
        // 0x10 is non-null but points at no element, so a fixup that trusted the old links would
        // follow a bad pointer or report the record as linked.
        element->m_next = element->m_prev = reinterpret_cast<PSimpleDoubleListElement<PClassMember>*>(0x10);
        records[i]->m_flags = PMEMBER_OWNS_NAME;
        records[i]->m_caller = nullptr;
    }

    // Leaving out two of the three records is a normal outcome, not an error, so the result is
    // still PRESULT_OK.
    EXPECT_EQ(recordClass->fixupLoadedInstances(list), PRESULT_OK);

    EXPECT_EQ(owner->findMethod("fromScript"), records[0]);
    EXPECT_EQ(owner->m_methods.last(), records[0]) << "appended at the end";
    EXPECT_EQ(owner->findMethod("taken"), compiled) << "the compiled method keeps its name";
    EXPECT_FALSE(records[1]->PSimpleDoubleListElement<PClassMember>::isLinked());
    EXPECT_FALSE(records[2]->PSimpleDoubleListElement<PClassMember>::isLinked());
    // The records left out of the owner are completed as well: name, caller and flags must be
    // right for all three, and only the linking differs.
    for (PClassCallableMethodScript* record : records) {
        EXPECT_STREQ(record->getName(), record->m_nameAsString.c_str());
        EXPECT_EQ(record->getCaller(), &record->m_callerScript);
        // The caller sits inside the record and points back at it, so both pointers depend on the
        // record staying at its address.
        EXPECT_EQ(&record->m_callerScript.m_method, record);
        EXPECT_EQ(record->m_flags & PMEMBER_OWNS_NAME, 0u) << "the name belongs to the string, not the record";
    }
}
