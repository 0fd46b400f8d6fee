/*
 * Checks the growing text buffer, whose length() includes the closing zero byte. The cases cover
 * numbers, embedded zeros, null arguments, growth and failed allocations, after which the former
 * text must still be whole.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PStringBuilder.h"

using namespace Quelm;

TEST(PStringBuilder, WorkerThreadNameWithItsNumber)
{
    PStringBuilder name("QuelmEngineWorkerThread");
    // The name has 23 characters, plus 1 for the closing zero. The two digits of 12 then bring the
    // length to 26.
    EXPECT_EQ(name.length(), 24);
    EXPECT_EQ(name.m_capacity, 23u + 129u);
    ASSERT_EQ(name.appendInt(12), PRESULT_OK);
    EXPECT_STREQ(name.c_str(), "QuelmEngineWorkerThread12");
    EXPECT_EQ(name.length(), 26);
}

TEST(PStringBuilder, AZeroByteEndsTheText)
{
    PStringBuilder builder;
    const char bytes[3] = {'a', 0, 'b'};
    ASSERT_EQ(builder.appendChars(bytes, 3), PRESULT_OK);
    // Copying stops at the zero although 3 bytes were offered: 'a' and the closing zero make 2.
    EXPECT_EQ(builder.length(), 2);
    EXPECT_STREQ(builder.c_str(), "a");
}

TEST(PStringBuilder, AppendingGrowsAndNullAppendsItsName)
{
    PStringBuilder builder;
    EXPECT_STREQ(builder.c_str(), "");
    ASSERT_EQ(builder.append(nullptr), PRESULT_OK);
    EXPECT_STREQ(builder.c_str(), "NULL Pointer");
    // Null is written out as a text of 12 characters, so the length is 13.
    EXPECT_EQ(builder.length(), 13);
    std::string expected = "NULL Pointer";
    // A thousand further characters force the buffer to grow along the way, and each step must
    // carry over the earlier text.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(builder.append("0123456789"), PRESULT_OK);
        expected += "0123456789";
    }
    EXPECT_EQ(builder.c_str(), expected);
    EXPECT_EQ(builder.length(), int32_t(expected.size() + 1));
    ASSERT_EQ(builder.appendChars("x", 0), PRESULT_OK);
    EXPECT_EQ(builder.c_str(), expected) << "appending nothing to a text changes nothing";
}

TEST(PStringBuilder, SetNullEmptiesAndKeepsTheBuffer)
{
    PStringBuilder builder("text");
    char* buffer = builder.m_data;
    ASSERT_EQ(builder.set(nullptr), PRESULT_OK);
    // Zero rather than 1: after set(nullptr) not even the closing zero is counted, yet c_str()
    // still gives an empty text.
    EXPECT_EQ(builder.length(), 0);
    EXPECT_EQ(builder.m_data, buffer);
    EXPECT_STREQ(builder.c_str(), "");
}

TEST(PStringBuilder, FailedGrowthLeavesTheTextAsItWas)
{
    PStringBuilder builder("short");
    std::string big(500, 'z');
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(builder.append(big.c_str()), PRESULT_OUT_OF_MEMORY);
    EXPECT_STREQ(builder.c_str(), "short");
    EXPECT_EQ(builder.length(), 6);
    // The failure is used up by the append above, so it has to be armed again for set().
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(builder.set(big.c_str()), PRESULT_OUT_OF_MEMORY);
    EXPECT_STREQ(builder.c_str(), "short");
}
