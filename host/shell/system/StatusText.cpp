/*
 * Narrows UTF-16 units to chars, '?' from 0x80 up; a surrogate pair gives two.
 */
#include "host/shell/system/StatusText.h"

void ConvertStatusText(const std::u16string& text)
{
    std::string converted;
    converted.reserve(2 * text.size() + 1);
    for (char16_t unit : text)
        converted.push_back(unit < 0x80 ? char(unit) : '?');
    (void)converted;
}
