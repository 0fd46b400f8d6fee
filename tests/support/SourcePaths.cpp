/*
 * Appends a relative path to a root macro, which must expand to a string literal.
 */
#include "tests/support/SourcePaths.h"

namespace kit {

std::string SourcePath(std::string_view relative) {
    return std::string(TARVOCK_SOURCE_ROOT "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
    return std::string(TARVOCK_BUILD_ROOT "/").append(relative);
}

} // namespace kit
