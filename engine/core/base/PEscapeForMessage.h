#pragma once

#include <string>
#include <string_view>

namespace Quelm {

// Text from a file or the command line as a message shows it: printable ASCII as it stands, a backslash doubled,
// tab, line feed and carriage return as \t \n \r, every other byte as \xHH. A message then stays one line and no
// control sequence reaches the terminal.
std::string escapeForMessage(std::string_view text);

} // namespace Quelm
