/*
 * Checks that the result texts can be indexed by code, that a closing entry with a null text
 * stands at index 24, and that codes outside the table give null.
 */
#include <gtest/gtest.h>

#include "engine/core/base/PResult.h"

using namespace Quelm;

TEST(PResult, TextsStandInCodeOrderAndCloseWithCount)
{
    for (PResult code = 0; code < PRESULT_COUNT; ++code) {
        EXPECT_EQ(g_resultTexts[code].m_code, code);
        EXPECT_NE(g_resultTexts[code].m_text, nullptr) << "code " << code;
    }
    EXPECT_EQ(g_resultTexts[PRESULT_COUNT].m_text, nullptr);
    EXPECT_EQ(g_resultTexts[PRESULT_COUNT].m_code, 24);
    EXPECT_STREQ(getResultText(PRESULT_OUT_OF_MEMORY), "Application is out of memory");
    EXPECT_STREQ(getResultText(PRESULT_CORRUPT_DATA), "The data source was corrupt");
    EXPECT_EQ(getResultText(24), nullptr);
    EXPECT_EQ(getResultText(-1), nullptr);
}
