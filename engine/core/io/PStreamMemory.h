#pragma once

#include <cstdint>

#include "engine/core/io/PStream.h"

namespace Quelm::PSerialization {

// A block of constant bytes that the stream does not own.
class PStreamMemory {
public:
    PStreamMemory() = default;
    PStreamMemory(const uint8_t* data, uint32_t size) : m_data(data), m_blockSize(size) {}

protected:
    const uint8_t* m_data = nullptr;
    uint32_t m_blockSize = 0;
};

// A reader over a caller's block; its size is the block size.
class PStreamReaderMemory : public PStreamReader, public PStreamMemory {
public:
    PStreamReaderMemory(const void* data, uint32_t size);

    bool close() override;
    bool isOpen() override { return m_data != nullptr; }
    bool open(const char*) override { return false; }
    bool rewind() override;
    uint32_t read(void* buffer, uint32_t bytes) override;
    const uint8_t* view(uint32_t bytes) override;
    // Only a skip that ends before the block's end succeeds; one that would end exactly at the size gives 0.
    uint32_t skip(uint32_t bytes) override;
};

} // namespace Quelm::PSerialization
