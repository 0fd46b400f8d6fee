#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PString.h"

namespace Quelm::PSerialization {

// A sequential byte stream. Streams are single-threaded objects: one thread at a time uses each.
class PStream : public PMemoryBase {
public:
    PStream() = default;
    explicit PStream(const char* name);
    PStream(const PStream&) = delete;
    PStream& operator=(const PStream&) = delete;
    virtual ~PStream() = default;

    virtual bool close() = 0;
    virtual bool isOpen() = 0;
    virtual bool open(const char* name) = 0;
    virtual bool rewind() = 0;

    PResult getOpenResult() const { return m_openResult; }
    const char* getName() const { return m_name.c_str(); }

protected:
    // The result of the last open; "access denied" until an open runs.
    PResult m_openResult = PRESULT_ACCESS_DENIED;
    PString m_name;
};

// The virtual read and skip never move the position; only the non-virtual operations do.
class PStreamReader : public PStream {
public:
    using PStream::PStream;

    virtual uint32_t read(void* buffer, uint32_t bytes) = 0;
    virtual uint32_t skip(uint32_t bytes) = 0;
    // The next `bytes` bytes where the stream holds them in memory already, valid while the stream and its
    // source live; null (the default) when reading them would copy. The position does not move.
    virtual const uint8_t* view(uint32_t bytes);

    uint32_t readPartial(void* buffer, uint32_t bytes);
    void skipBytes(uint32_t bytes);
    // 0 when exactly `bytes` came, else 9 with the position advanced by what did arrive.
    PResult readExact(void* buffer, uint32_t bytes);
    // The rest of the stream in a new engine block (alignment 1), with one zero byte appended when terminate is
    // set; length counts that byte. Null when memory runs out.
    uint8_t* readAll(uint32_t* length, bool terminate);
    // The same into a byte array, which grows only when too small; 13 when growing fails.
    PResult readAllInto(PArray<uint8_t>& bytes, bool terminate);
    // Exactly `bytes` into the place that place() allocates (null from it: 13), called at most once. A stream of
    // unknown size may hold far fewer bytes than a damaged size says: beyond one chunk its bytes come into
    // growing chunks first, so that the read fails (9) where the stream ends having allocated about what it held,
    // and place() runs only once every byte came (the bytes are then held twice for a moment). A stream of known
    // size, whose caller checked the size against it, reads straight into the place.
    // With a staging block size, a stream of known size reads through a buffer of that size, reused block after
    // block, and copies each block into the place: where the place is fresh memory, this process's own copy
    // maps its pages, which the kernel's copy into them would leave to be mapped again at the first touch.
    template <typename Place>
    PResult readExactInto(uint32_t bytes, Place&& place, uint32_t stagingBlock = 0)
    {
        return readExactInto(
            bytes, [](void* context) -> uint8_t* { return (*static_cast<std::remove_reference_t<Place>*>(context))(); },
            &place, stagingBlock);
    }
    PResult readExactInto(uint32_t bytes, uint8_t* (*place)(void*), void* context, uint32_t stagingBlock = 0);

    uint32_t getPosition() const { return m_position; }
    void setPosition(uint32_t position) { m_position = position; }
    int32_t getSize() const { return m_size; }

protected:
    struct ChunkChain;
    // False (everything freed) when a chunk cannot be allocated.
    bool readChunks(ChunkChain** chain, uint32_t* total);

    uint32_t m_position = 0;
    int32_t m_size = -1; // -1: unknown
};

class PStreamWriter : public PStream {
public:
    using PStream::PStream;

    virtual bool write(const void* buffer, uint32_t bytes) = 0;

    // 9 when the write fails, else the position advances by `bytes` and 0.
    PResult writeExact(const void* buffer, uint32_t bytes);

    uint32_t getPosition() const { return m_position; }

protected:
    uint32_t m_position = 0;
};

} // namespace Quelm::PSerialization
