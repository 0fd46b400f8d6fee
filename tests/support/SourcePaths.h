#pragma once

#include <string>
#include <string_view>

namespace kit {

// Absolute paths of the tree's files and of the build's outputs. The test programs name their golden folders and
// plug-ins relative to the two roots, so that their compile lines are the same in every checkout and build folder
// (the compiler cache then serves one checkout's objects to another); only this file's object knows the roots.
std::string SourcePath(std::string_view relative);
std::string BuildPath(std::string_view relative);

} // namespace kit
