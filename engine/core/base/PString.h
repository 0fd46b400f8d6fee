#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm {

// One word: the text pointer, with bit 0 set when the text is not owned (a literal, or memory of a loaded
// cluster) and is never freed. Owned copies are allocated with alignment 2, so their bit 0 is always clear.
// A null text is a valid, empty string.
class PString {
public:
    PString() = default;
    explicit PString(const char* text);
    PString(const PString&) = delete;
    PString& operator=(const PString&) = delete;
    ~PString();

    // Copies the text into a new owned buffer; null stores null. 13 and no change when the copy fails.
    PResult set(const char* text);
    // Points at text the string does not own (bit 0 set); the text must outlive the string and lie at an even
    // address, since bit 0 carries the mark (5 for an odd address, nothing changed).
    PResult setNotOwned(const char* text);

    const char* c_str() const { return reinterpret_cast<const char*>(m_buffer & ~uintptr_t(1)); }
    bool isOwned() const { return (m_buffer & 1) == 0; }
    bool operator==(const char* text) const;

    // The raw word, as reflection and cluster loading see it.
    uintptr_t m_buffer = 0;

private:
    void release();
};

} // namespace Quelm
