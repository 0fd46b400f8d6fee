/*
 * Maps result codes to fixed English messages through one table indexed directly by the code.
 */
#include "engine/core/base/PResult.h"

namespace Quelm {

// Each row must sit at the index equal to its code, since lookup never reads m_code. A row left
// out of the middle would still compile, shifting the later texts by one and leaving a zeroed last
// entry.
const PResultText g_resultTexts[PRESULT_COUNT + 1] = {
    {"No Error", 0},
    {"A pointer argument was set to NULL", 1},
    {"An argument value was negative", 2},
    {"An argument value was out of range", 3},
    {"An argument string was empty", 4},
    {"An argument value was invalid", 5},
    {"The data source was corrupt", 6},
    {"Insufficient information was given to the function", 7},
    {"This function is now obsolete", 8},
    {"The function generated an unknown error", 9},
    {"The file does not exist", 10},
    {"Access to the file was denied", 11},
    {"The file is write protected", 12},
    {"Application is out of memory", 13},
    {"Unable to allocate or lock resource", 14},
    {"The DLL required is not loaded", 15},
    {"The loaded DLL is an incorrect version", 16},
    {"Insufficient data was available from the array or file", 17},
    {"An object with the same name already exists", 18},
    {"The requested object was not found", 19},
    {"The object was of the wrong type", 20},
    {"Some data required has not been correctly initialized before use", 21},
    {"The function is trying to update a value that can only be set once", 22},
    {"The function could not complete because it tries to use a feature (or set of features) not currently "
     "supported.",
     23},
    {nullptr, PRESULT_COUNT},
};

const char* getResultText(PResult result)
{
    // The range check comes before the indexing, so negative codes never reach the table;
    // PRESULT_COUNT itself is refused too. Code 13 gives "Application is out of memory". The
    // result is a string literal that callers must not free.
    if (result < 0 || result >= PRESULT_COUNT)
        return nullptr;
    return g_resultTexts[result].m_text;
}

} // namespace Quelm
