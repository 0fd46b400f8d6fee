#pragma once

#include <cstdint>

// What the asset archive hands out for one entry: its bytes (owned by the archive), size and directory index.
// The empty handle has all three 0.
struct AssetHandle {
    uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t index = 0;
};
