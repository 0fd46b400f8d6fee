#pragma once

#include <cstdint>
#include <string>

// One "page" element of a font description: the page image's id and file name.
struct BitmapFontPage {
    int32_t id = 0;
    std::string file;
};
