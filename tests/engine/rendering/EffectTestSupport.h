/*
 * Lets engine tests observe what the engine prints and control the key words a switch writes. The
 * recorder installs itself as the text callback on construction and puts the former one back on
 * destruction, so nested recorders have to end in reverse order. The test switch ignores the draw
 * it is asked about and writes fixed words.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PContextSwitch.h"

// Collects the engine's messages while it lives.
class TTYRecorder : public Quelm::PTTYCallback {
public:
    TTYRecorder() : m_previous(Quelm::setTTYCallback(this)) {}
    ~TTYRecorder() override { Quelm::setTTYCallback(m_previous); }
    void print(int32_t, const char* text) override { m_text += text; }

    size_t count(const std::string& part) const
    {
        size_t n = 0;
        // The search resumes behind each match, so matches do not overlap: "aa" is counted once in
        // "aaa".
        for (size_t at = m_text.find(part); at != std::string::npos; at = m_text.find(part, at + part.size()))
            ++n;
        return n;
    }

    std::string m_text;

private:
    Quelm::PTTYCallback* m_previous;
};

inline constexpr const char* kCreationWarning = "Performance warning - allocating freelist on demand";

// A switch of the tests: writes the words it was given and counts its calls.
class PTestContextSwitch : public Quelm::PRendering::PContextSwitch {
public:
    PTestContextSwitch(const char* name, uint32_t keyWordCount, std::initializer_list<uint32_t> words)
        : PContextSwitch(name, keyWordCount), m_words(words)
    {
    }
    Quelm::PResult writeKey(const Quelm::PRendering::PEffect*, const Quelm::PRendering::PMeshInstance*,
                            const Quelm::PRendering::PRenderContext*, uint32_t** cursor,
                            Quelm::PRendering::PMeshSegmentContext*, const Quelm::PRendering::PMeshDrawRecord*) override
    {
        ++m_calls;
        // Moves the caller's own cursor one word per entry, so the buffer needs room for all of
        // m_words.
        for (uint32_t word : m_words)
            *(*cursor)++ = word;
        return Quelm::PRESULT_OK;
    }

    std::vector<uint32_t> m_words;
    uint32_t m_calls = 0;
};
