#pragma once

#include <cstdint>

namespace Quelm {

// Message levels of ttyPrintf.
enum : int32_t {
    PTTY_WARNING = 1,
    PTTY_INFO = 2,
    PTTY_ERROR = 3,
    PTTY_FATAL = 4,
};

// Size of ttyPrintf's format buffer; longer output is cut to one less than this.
constexpr int32_t kTTYBufferSize = 16384;

// The process-wide output of engine messages. Destroying the installed callback falls back to the default one.
class PTTYCallback {
public:
    virtual ~PTTYCallback();
    virtual void print(int32_t level, const char* text);
};

// Formats with printf rules (truncating) and hands the text to the installed callback.
void ttyPrintf(int32_t level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Installs a callback (never null) and returns the one installed before.
PTTYCallback* setTTYCallback(PTTYCallback* callback);

// The installed-callback pointer, so that it can be read or replaced; installs the default first if needed.
PTTYCallback** getTTYCallback();

} // namespace Quelm
