/*
 * Builds the sized and unsized reads of a stream on the virtual read and skip that a concrete
 * stream supplies. Those calls only report how many bytes they handled; readPartial and skipBytes
 * turn the reports into movement of m_position. m_size chooses the path: with a known size the
 * destination is sized up front, with -1 the bytes can be gathered in linked chunks and copied out
 * once their total is known. A path that fails frees its chunks before it returns.
 */
#include "engine/core/io/PStream.h"

#include <algorithm>
#include <cstring>

namespace Quelm::PSerialization {

PStream::PStream(const char* name) : m_name(name) {}

const uint8_t* PStreamReader::view(uint32_t) { return nullptr; }

// The shared step of the reads below: the position moves by what arrived, so a short read still
// leaves it at the true place in the stream.
uint32_t PStreamReader::readPartial(void* buffer, uint32_t bytes)
{
    uint32_t got = read(buffer, bytes);
    m_position += got;
    return got;
}

void PStreamReader::skipBytes(uint32_t bytes)
{
    if (bytes)
        m_position += skip(bytes);
}

PResult PStreamReader::readExact(void* buffer, uint32_t bytes)
{
    return readPartial(buffer, bytes) == bytes ? PRESULT_OK : PRESULT_UNKNOWN_ERROR;
}

namespace {

// Staging a sized read from a stream of unknown size: chunks from 64 KiB, doubling up to 16 MiB, so that what is
// allocated stays within about twice what the stream held, in a few dozen reads at most.
constexpr uint32_t kFirstStagedChunk = 64 * 1024;
constexpr uint32_t kLargestStagedChunk = 16 * 1024 * 1024;

struct StagedChunk {
    StagedChunk* m_next;
    uint32_t m_length;
    uint8_t* data() { return reinterpret_cast<uint8_t*>(this + 1); }
};

} // namespace

// Picks one of three routes: through a reused staging block, straight into the place, or through a
// chunk list when the size is unknown and more than 64 KiB is asked for.
PResult PStreamReader::readExactInto(uint32_t bytes, uint8_t* (*place)(void*), void* context, uint32_t stagingBlock)
{
    if (m_size != -1 && stagingBlock && bytes > stagingBlock) {
        uint8_t* at = place(context);
        auto* staging = at ? static_cast<uint8_t*>(PMemoryBase::allocate(stagingBlock, 16)) : nullptr;
        // Lacking a staging block is not a failure: the bytes then go straight into the place, and
        // only a null place gives out of memory.
        if (!staging)
            return at ? readExact(at, bytes) : PRESULT_OUT_OF_MEMORY;
        PResult result = PRESULT_OK;
        for (uint32_t done = 0; done < bytes && result == PRESULT_OK;) {
            const uint32_t want = std::min(stagingBlock, bytes - done);
            const uint32_t got = readPartial(staging, want);
            std::memcpy(at + done, staging, got);
            done += got;
            if (got < want)
                result = PRESULT_UNKNOWN_ERROR;
        }
        PMemoryBase::free(staging);
        return result;
    }
    if (m_size != -1 || bytes <= kFirstStagedChunk) {
        uint8_t* at = place(context);
        return at ? readExact(at, bytes) : PRESULT_OUT_OF_MEMORY;
    }
    StagedChunk* head = nullptr;
    StagedChunk** tail = &head;
    PResult result = PRESULT_OK;
    // Asking for 200 KiB takes chunks of 64, 128 and 8 KiB: the chunk size doubles, but the last
    // request is cut to what is still missing.
    for (uint32_t got = 0, chunk = kFirstStagedChunk; got < bytes; chunk = std::min(chunk * 2, kLargestStagedChunk)) {
        uint32_t want = std::min(chunk, bytes - got);
        auto* staged = static_cast<StagedChunk*>(
            PMemoryBase::allocate(sizeof(StagedChunk) + want, alignof(StagedChunk)));
        if (!staged) {
            result = PRESULT_OUT_OF_MEMORY;
            break;
        }
        // Linked into the list before it is filled, so that the loop at the end frees it after a
        // short read too.
        staged->m_next = nullptr;
        *tail = staged;
        tail = &staged->m_next;
        staged->m_length = readPartial(staged->data(), want);
        got += staged->m_length;
        if (staged->m_length < want) {
            result = PRESULT_UNKNOWN_ERROR; // the stream ended first
            break;
        }
    }
    uint8_t* at = result == PRESULT_OK ? place(context) : nullptr;
    if (result == PRESULT_OK && !at)
        result = PRESULT_OUT_OF_MEMORY;
    // One loop serves both outcomes: with a place it copies and frees the chunks in order, and
    // after a failure `at` is null and it only frees.
    while (head) {
        StagedChunk* next = head->m_next;
        if (at) {
            std::memcpy(at, head->data(), head->m_length);
            at += head->m_length;
        }
        PMemoryBase::free(head);
        head = next;
    }
    return result;
}

// Reading a stream of unknown size: 2048-byte chunks until a read returns nothing.
struct PStreamReader::ChunkChain {
    static constexpr uint32_t kChunkBytes = 2048;
    ChunkChain* m_next;
    uint8_t m_data[kChunkBytes];
    uint32_t m_length;

    static void freeAll(ChunkChain* chain)
    {
        while (chain) {
            ChunkChain* next = chain->m_next;
            PMemoryBase::free(chain);
            chain = next;
        }
    }
    // Copies the chain into out in order and frees it.
    static void drain(ChunkChain* chain, uint8_t* out)
    {
        for (ChunkChain* c = chain; c; c = c->m_next) {
            std::memcpy(out, c->m_data, c->m_length);
            out += c->m_length;
        }
        freeAll(chain);
    }
};

bool PStreamReader::readChunks(ChunkChain** chain, uint32_t* total)
{
    ChunkChain* head = nullptr;
    ChunkChain** tail = &head;
    *total = 0;
    for (;;) {
        auto* chunk = static_cast<ChunkChain*>(PMemoryBase::allocate(sizeof(ChunkChain), alignof(ChunkChain)));
        if (!chunk) {
            ChunkChain::freeAll(head);
            return false;
        }
        chunk->m_next = nullptr;
        chunk->m_length = readPartial(chunk->m_data, ChunkChain::kChunkBytes);
        // Only an empty read ends the loop; a short one is kept, as a stream may deliver less than
        // asked before its end. An empty stream gives a null chain and a total of 0, with success.
        if (chunk->m_length == 0) {
            PMemoryBase::free(chunk);
            *chain = head;
            return true;
        }
        *total += chunk->m_length;
        *tail = chunk;
        tail = &chunk->m_next;
    }
}

uint8_t* PStreamReader::readAll(uint32_t* length, bool terminate)
{
    uint32_t extra = terminate ? 1 : 0;
    if (m_size != -1) {
        uint32_t size = static_cast<uint32_t>(m_size);
        // setPosition can place the position beyond the size; the comparison keeps the unsigned
        // subtraction from wrapping and leaves nothing to read.
        uint32_t remaining = size > m_position ? size - m_position : 0;
        auto* block = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(remaining) + extra, 1));
        if (!block)
            return nullptr;
        uint32_t got = readPartial(block, remaining);
        if (terminate)
            block[got] = 0;
        if (length)
            *length = got + extra;
        return block;
    }
    uint32_t total;
    ChunkChain* chain;
    if (!readChunks(&chain, &total))
        return nullptr;
    auto* block = static_cast<uint8_t*>(PMemoryBase::allocate(size_t(total) + extra, 1));
    if (!block) {
        ChunkChain::freeAll(chain);
        return nullptr;
    }
    ChunkChain::drain(chain, block);
    if (terminate)
        block[total] = 0;
    if (length)
        *length = total + extra;
    return block;
}

PResult PStreamReader::readAllInto(PArray<uint8_t>& bytes, bool terminate)
{
    uint32_t extra = terminate ? 1 : 0;
    auto ensureCapacity = [&bytes](uint32_t needed) {
        // Takes the element count as the capacity. When the block is replaced, the old elements
        // are not copied over.
        if (bytes.getCount() >= needed)
            return true;
        uint8_t* block = PArray<uint8_t>::allocateBlock(needed);
        if (!block)
            return false;
        bytes.adoptOwned(block, needed);
        return true;
    };
    uint32_t got;
    if (m_size != -1) {
        uint32_t size = static_cast<uint32_t>(m_size);
        uint32_t remaining = size > m_position ? size - m_position : 0;
        if (!ensureCapacity(remaining + extra))
            return PRESULT_OUT_OF_MEMORY;
        got = readPartial(bytes.data(), remaining);
    } else {
        ChunkChain* chain;
        if (!readChunks(&chain, &got))
            return PRESULT_OUT_OF_MEMORY;
        if (!ensureCapacity(got + extra)) {
            ChunkChain::freeAll(chain);
            return PRESULT_OUT_OF_MEMORY;
        }
        ChunkChain::drain(chain, bytes.data());
    }
    if (terminate)
        bytes.data()[got] = 0;
    // An array that was already large enough shrinks to the new length: 10 elements, 4 bytes read
    // and a terminator give a count of 5, with the block kept.
    uint32_t count = std::min(bytes.getCount(), got + extra);
    // An owned array left with nothing gives up its block; otherwise the count is rewritten and
    // the not-owned flag stored in the same field is carried over.
    if (count == 0 && bytes.isOwned())
        bytes.freeStorage();
    else
        bytes.m_count = count | (bytes.m_count & kArrayNotOwned);
    return PRESULT_OK;
}

PResult PStreamWriter::writeExact(const void* buffer, uint32_t bytes)
{
    if (!write(buffer, bytes))
        return PRESULT_UNKNOWN_ERROR;
    m_position += bytes;
    return PRESULT_OK;
}

} // namespace Quelm::PSerialization
