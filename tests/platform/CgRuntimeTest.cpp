/*
 * Exercises the Cg runtime's contexts, setting mode, debug switch and error queue. The queue
 * outlives each call, so bad calls are made first and their errors read back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/CgRuntime.h"

using namespace Platform::Cg;

namespace {

TEST(CgRuntime, ContextsKeepTheirSettingModeAndBadHandlesQueueErrorsInOrder)
{
    // An error left by earlier code would be read first and shift the checks below.
    while (cgGetError() != CG_NO_ERROR) {
    }
    CGcontext context = cgCreateContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(cgIsContext(context));
    EXPECT_EQ(cgGetParameterSettingMode(context), CG_IMMEDIATE_PARAMETER_SETTING);
    cgSetParameterSettingMode(context, CG_DEFERRED_PARAMETER_SETTING);
    EXPECT_EQ(cgGetParameterSettingMode(context), CG_DEFERRED_PARAMETER_SETTING);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR);

    // 7 is no setting mode. The first destroy succeeds and queues nothing, so three errors are
    // waiting.
    cgSetParameterSettingMode(context, CGenum(7));
    cgDestroyContext(context);
    EXPECT_FALSE(cgIsContext(context));
    cgDestroyContext(context);
    cgSetParameterSettingMode(nullptr, CG_DEFERRED_PARAMETER_SETTING);
    EXPECT_EQ(cgGetError(), CG_INVALID_ENUMERANT_ERROR) << "the oldest first";
    EXPECT_EQ(cgGetError(), CG_INVALID_CONTEXT_HANDLE_ERROR) << "destroyed twice";
    EXPECT_EQ(cgGetError(), CG_INVALID_CONTEXT_HANDLE_ERROR);
    EXPECT_EQ(cgGetError(), CG_NO_ERROR) << "taking an error removes it";

    cgGLSetDebugMode(true);
    EXPECT_TRUE(cgGLGetDebugMode());
    cgGLSetDebugMode(false);
    EXPECT_FALSE(cgGLGetDebugMode());
}

} // namespace
