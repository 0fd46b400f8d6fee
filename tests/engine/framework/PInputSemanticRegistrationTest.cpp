/*
 * Checks that running the registration step fills one list of named values per input semantic
 * type. The step is installed first and the run then executes it; the direct call that follows
 * must leave the counts as they are. Counts, list heads and lookups are read only after all three
 * calls.
 */
#include <gtest/gtest.h>

#include "engine/core/PStaticRegistrations.h"
#include "engine/framework/PInputSemanticRegistration.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

TEST(PInputSemanticRegistration, TheListStepRegistersEveryValueOfTheTable)
{
    installInputSemanticRegistration();
    runStaticRegistrations();
    registerInputSemanticValues(); // a program that ran the list before installing the step; repeats nothing
    EXPECT_EQ(PNamedSemanticValues<PInputKeySemantic>::count(), 97u);
    EXPECT_EQ(PNamedSemanticValues<PInputJoypadButtonSemantic>::count(), 44u);
    EXPECT_EQ(PNamedSemanticValues<PInputAxisSemantic>::count(), 10u);
    EXPECT_EQ(PNamedSemanticValues<PInputMouseButtonSemantic>::count(), 4u);
    EXPECT_EQ(PNamedSemanticValues<PInputTypeSemantic>::count(), 22u);
    // A list starts with its newest entry, so a reordered table changes these heads even when the
    // counts still match.
    EXPECT_STREQ(PNamedSemanticValues<PInputKeySemantic>::first()->m_name, "Key_A") << "registered last";
    EXPECT_STREQ(PNamedSemanticValues<PInputMouseButtonSemantic>::first()->m_name, "Button_LeftMB");
    EXPECT_EQ(PNamedSemanticValues<PInputJoypadButtonSemantic>::find("Button_Cross")->m_code, 12);
    EXPECT_EQ(PNamedSemanticValues<PInputKeySemantic>::find("Key_AccentGrave")->m_code, 122);
    EXPECT_EQ(PNamedSemanticValues<PInputKeySemantic>::find("Empty")->m_code, 0);
    // Compares addresses: the type descriptor has to hand out the registered object itself.
    EXPECT_EQ(getTypeDescriptor<PInputAxisSemantic>()->findValue("Gyro"),
              PNamedSemanticValues<PInputAxisSemantic>::find("Gyro"));
}

} // namespace
