/*
 * Checks how a string holds either its own copy of a text or a borrowed pointer, told apart by bit
 * 0 of m_buffer. Copies come from the constructor or set, borrowed text from setNotOwned, and the
 * tests read both back through c_str and isOwned. Injected allocation failures show what a string
 * holds after a copy could not be made.
 */
#include <gtest/gtest.h>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PString.h"

using namespace Quelm;

namespace {
// Text the strings do not own; a free of it would be caught by the sanitizer build or the allocator.
alignas(2) const char kExternal[] = "external";
} // namespace

TEST(PString, OwnsACopyAndSetReplacesIt)
{
    char source[] = "abc";
    PString s(source);
    source[0] = 'x';
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_TRUE(s.isOwned());
    EXPECT_EQ(s.m_buffer & 1, 0u) << "owned copies leave bit 0 free";
    EXPECT_EQ(s.set("longer text"), PRESULT_OK);
    EXPECT_STREQ(s.c_str(), "longer text");
    EXPECT_EQ(s.set(nullptr), PRESULT_OK);
    EXPECT_EQ(s.c_str(), nullptr);
}

TEST(PString, NotOwnedTextIsNeverFreedAndTheMarkIsHidden)
{
    {
        PString s;
        ASSERT_EQ(s.setNotOwned(kExternal), PRESULT_OK);
        EXPECT_FALSE(s.isOwned());
        EXPECT_EQ(s.c_str(), kExternal);
        EXPECT_EQ(s.set("owned now"), PRESULT_OK) << "set must not free the external text";
        EXPECT_TRUE(s.isOwned());
        ASSERT_EQ(s.setNotOwned(kExternal), PRESULT_OK);
    } // the destructor must not free it either
    PString s;
    EXPECT_EQ(s.setNotOwned(kExternal + 1), PRESULT_INVALID_ARGUMENT) << "an odd address cannot carry the mark";
    EXPECT_STREQ(kExternal, "external");
}

TEST(PString, FailedSetKeepsTheOldText)
{
    PString s("keep");
    // The injected failure hits the copy that set makes and is used up there, hence the second
    // injection before the constructor.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(s.set("new"), PRESULT_OUT_OF_MEMORY);
    EXPECT_STREQ(s.c_str(), "keep");
    PMemoryBase::injectFailure(0);
    PString failed("x");
    EXPECT_EQ(failed.c_str(), nullptr) << "a failed copy gives an empty string";
}

TEST(PString, Equality)
{
    PString null;
    PString abc("abc");
    // This is the string's own buffer, so the comparison can end at equal addresses; the literals
    // need their characters compared.
    const char* own = abc.c_str();
    EXPECT_TRUE(null == nullptr) << "both null";
    EXPECT_FALSE(null == "abc");
    EXPECT_FALSE(abc == nullptr);
    EXPECT_TRUE(abc == own) << "same pointer";
    EXPECT_TRUE(abc == "abc");
    EXPECT_FALSE(abc == "ABC") << "case-sensitive";
    EXPECT_FALSE(abc == "abcd");
}
