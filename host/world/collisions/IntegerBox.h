#pragma once

#include <cstdint>

// A box of whole room pixels, edges included.
struct IntegerBox {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    bool operator==(const IntegerBox&) const = default;
};
