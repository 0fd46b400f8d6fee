#pragma once

#include <cstddef>
#include <cstdint>

// Where a save image's commit goes: the save device in the program (which writes it to SaveData.sav), a
// recorder in tests.
class SaveImageSink {
public:
    virtual ~SaveImageSink() = default;
    // A commit's image: copied at once, written later.
    virtual void RequestWrite(const uint8_t* image, size_t size) = 0;
};
