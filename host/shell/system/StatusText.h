#pragma once

#include <string>

// The status text of the platform's presence: converted to multibyte text and dropped, since no platform shows it.
void ConvertStatusText(const std::u16string& text);
