#pragma once

#include <cstdint>

namespace Quelm {

// Result of every engine operation that can fail: 0 is success.
using PResult = int32_t;

enum : PResult {
    PRESULT_OK = 0,
    PRESULT_NULL_POINTER = 1,
    PRESULT_NEGATIVE_ARGUMENT = 2,
    PRESULT_OUT_OF_RANGE = 3,
    PRESULT_EMPTY_STRING = 4,
    PRESULT_INVALID_ARGUMENT = 5,
    PRESULT_CORRUPT_DATA = 6,
    PRESULT_INSUFFICIENT_INFORMATION = 7,
    PRESULT_OBSOLETE = 8,
    PRESULT_UNKNOWN_ERROR = 9,
    PRESULT_FILE_NOT_FOUND = 10,
    PRESULT_ACCESS_DENIED = 11,
    PRESULT_WRITE_PROTECTED = 12,
    PRESULT_OUT_OF_MEMORY = 13,
    PRESULT_RESOURCE_UNAVAILABLE = 14,
    PRESULT_DLL_NOT_LOADED = 15,
    PRESULT_DLL_WRONG_VERSION = 16,
    PRESULT_INSUFFICIENT_DATA = 17,
    PRESULT_ALREADY_EXISTS = 18,
    PRESULT_NOT_FOUND = 19,
    PRESULT_WRONG_TYPE = 20,
    PRESULT_NOT_INITIALIZED = 21,
    PRESULT_ALREADY_SET = 22,
    PRESULT_UNSUPPORTED = 23,
    PRESULT_COUNT = 24,
};

struct PResultText {
    const char* m_text;
    PResult m_code;
};

// The fixed texts in code order, closed by {nullptr, PRESULT_COUNT}.
extern const PResultText g_resultTexts[PRESULT_COUNT + 1];

// The fixed text of a code; null for a code outside 0..23.
const char* getResultText(PResult result);

} // namespace Quelm
