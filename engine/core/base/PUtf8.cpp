/*
 * Decodes UTF-8, converts it to UTF-16 in a bounded buffer, and finds the last separator of a
 * path. The converter passes the decoder no end, so it relies on the text's terminating zero to
 * stop a cut-off sequence.
 */
#include "engine/core/base/PUtf8.h"

namespace Quelm {

int32_t utf8DecodeCodePoint(const char*& cursor, const char* end)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(cursor);
    if (end && cursor >= end)
        return kUtf8Malformed;
    unsigned lead = p[0];
    int continuations = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
    if (end && end - cursor < continuations + 1)
        return kUtf8Malformed;
    // For E2 82 AC the lead has two continuations and keeps 4 bits: 0x2, then 0x82, then 0x20AC.
    uint32_t codePoint = continuations ? (lead & ((1u << (6 - continuations)) - 1)) : lead;
    for (int i = 1; i <= continuations; ++i) {
        unsigned byte = p[i];
        if ((byte & 0xC0) != 0x80) // also stops at the terminating zero
            return kUtf8Malformed;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    cursor += continuations + 1;
    return static_cast<int32_t>(codePoint & 0x7FFFFFFF);
}

int32_t utf8ToUtf16(const char* text, char16_t* outBegin, char16_t* outEnd)
{
    if (!text || !outBegin || !outEnd || outEnd < outBegin)
        return 0;
    char16_t* out = outBegin;
    bool failed = false;
    for (;;) {
        if (*text == 0) {
            if (out < outEnd)
                *out++ = 0;
            break;
        }
        // A full buffer ends the loop without marking a failure, so the count stays positive
        // although text remains.
        if (out >= outEnd)
            break;
        int32_t cp = utf8DecodeCodePoint(text);
        if (cp >= 0 && cp < 0x10000 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            *out++ = static_cast<char16_t>(cp);
            continue;
        }
        // 0x1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF && outEnd - out >= 2) {
            *out++ = static_cast<char16_t>(((cp - 0x10000) >> 10) + 0xD800);
            *out++ = static_cast<char16_t>(((cp - 0x10000) & 0x3FF) + 0xDC00);
            continue;
        }
        // At least one unit is free here, so the 0 is written and the negated count is never 0.
        failed = true;
        if (out < outEnd)
            *out++ = 0;
        break;
    }
    int32_t written = static_cast<int32_t>(out - outBegin);
    return failed ? -written : written;
}

const char* findLastPathSeparator(const char* path)
{
    if (!path)
        return nullptr;
    const char* last = nullptr;
    for (const char* p = path; *p; ++p) {
        // Bytes of multi-byte UTF-8 characters are 0x80 or above and cannot match either
        // separator.
        if (*p == '/' || *p == '\\')
            last = p;
    }
    return last;
}

} // namespace Quelm
