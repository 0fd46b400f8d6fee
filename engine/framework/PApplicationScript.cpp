#include "engine/framework/PApplicationScript.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PFramework {

namespace {

constexpr uint32_t kReadPiece = 2048;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

PApplicationScriptBuffer::PApplicationScriptBuffer(const char* path)
{
    PSerialization::PStreamReaderFile reader;
    if (!path || !reader.open(path)) {
        ttyPrintf(PTTY_WARNING, "Unable to get open reader stream to file '%s'\n", escapeForMessage(path ? path : "").c_str());
        return;
    }
    // Pieces are joined into one block that doubles as it fills; the block always has room for the NUL.
    uint32_t size = 0;
    uint32_t capacity = kReadPiece + 1;
    char* text = static_cast<char*>(PMemoryBase::allocate(capacity, 1));
    while (text) {
        if (capacity - size < kReadPiece + 1) {
            if (capacity > UINT32_MAX / 2) {
                PMemoryBase::free(text);
                text = nullptr;
                break;
            }
            char* larger = static_cast<char*>(PMemoryBase::allocate(capacity * 2, 1));
            if (larger)
                std::memcpy(larger, text, size);
            PMemoryBase::free(text);
            text = larger;
            capacity *= 2;
            if (!text)
                break;
        }
        const uint32_t got = reader.read(text + size, kReadPiece);
        size += got;
        if (got < kReadPiece)
            break;
    }
    reader.close();
    if (!text) {
        // Too large to hold: as good as unreadable.
        ttyPrintf(PTTY_WARNING, "Unable to get open reader stream to file '%s'\n", escapeForMessage(path).c_str());
        return;
    }
    text[size] = '\0';
    m_text = text;
    m_cursor = text;
    m_end = text + size + 1;
}

PApplicationScriptBuffer::~PApplicationScriptBuffer() { PMemoryBase::free(m_text); }

PApplicationScript::PApplicationScript(PApplication* application, const char* path)
    : PApplicationScriptBuffer(path), m_application(application)
{
}

PApplicationScript::~PApplicationScript() { PMemoryBase::free(m_commands); }

bool PApplicationScript::addCommand(PCommand callback, const char* name)
{
    if (m_count == m_capacity) {
        const uint32_t capacity = m_capacity < kMinimumCapacity ? kMinimumCapacity : m_capacity * 2;
        auto* table = static_cast<PEntry*>(PMemoryBase::allocate(sizeof(PEntry) * capacity, alignof(PEntry)));
        if (!table)
            return false;
        if (m_count)
            std::memcpy(static_cast<void*>(table), m_commands, sizeof(PEntry) * m_count);
        PMemoryBase::free(m_commands);
        m_commands = table;
        m_capacity = capacity;
    }
    PEntry& entry = m_commands[m_count++];
    entry.m_callback = callback;
    std::strncpy(entry.m_name, name ? name : "", kNameSize - 1);
    entry.m_name[kNameSize - 1] = '\0';
    return true;
}

const PApplicationScript::PEntry* PApplicationScript::findCommand(const char* name) const
{
    for (uint32_t i = 0; i < m_count; ++i) {
        if (strcasecmp(m_commands[i].m_name, name) == 0)
            return &m_commands[i];
    }
    return nullptr;
}

void PApplicationScript::skipBlank()
{
    char* const last = m_end - 1; // the terminating NUL
    for (;;) {
        while (m_cursor < last && isBlank(*m_cursor))
            ++m_cursor;
        if (m_cursor >= last || *m_cursor != '#')
            return;
        while (m_cursor < last && *m_cursor != '\n')
            ++m_cursor;
    }
}

PApplicationScript::PParse PApplicationScript::nextCommand(PParsedCommand& command)
{
    if (!m_text)
        return PParse::End;
    skipBlank();
    char* const last = m_end - 1;
    if (m_cursor >= last)
        return PParse::End;
    // Searches stop at the terminating NUL, never past it, whatever bytes the file holds.
    char* const start = m_cursor;
    auto* open = static_cast<char*>(std::memchr(start, '(', size_t(last - start)));
    auto* close = static_cast<char*>(std::memchr(start, ')', size_t(last - start)));
    if (!open || !close)
        return PParse::End;
    m_cursor = close;
    while (m_cursor < last && !isBlank(*m_cursor))
        ++m_cursor;
    if (open == start || close < open) {
        ttyPrintf(PTTY_INFO, "Badly formed command %s\n", escapeForMessage(start).c_str());
        return PParse::BadlyFormed;
    }
    *open = '\0';
    *close = '\0';
    command.m_name = start;
    command.m_argument = open + 1;
    return PParse::Command;
}

PResult PApplicationScript::step()
{
    if (!m_application)
        return PRESULT_NULL_POINTER;
    if (m_framesRemaining > 0) {
        --m_framesRemaining;
        const PEntry* frames = findCommand("Frames");
        return frames ? frames->m_callback(*m_application, "") : PRESULT_INSUFFICIENT_DATA;
    }
    PParsedCommand command;
    if (nextCommand(command) != PParse::Command)
        return PRESULT_INSUFFICIENT_DATA;
    if (strcasecmp(command.m_name, "Frames") == 0) {
        // Sound behaviour: a negative count runs no frames (it would otherwise be about four billion); text with
        // no number runs none either.
        int count = 0;
        if (std::sscanf(command.m_argument, "%d", &count) != 1 || count < 0)
            count = 0;
        m_framesRemaining = uint32_t(count);
        return PRESULT_OK;
    }
    if (const PEntry* entry = findCommand(command.m_name))
        return entry->m_callback(*m_application, command.m_argument);
    ttyPrintf(PTTY_INFO, "Unrecognised command %s(%s)\n", escapeForMessage(command.m_name).c_str(),
              escapeForMessage(command.m_argument).c_str());
    return PRESULT_INSUFFICIENT_DATA;
}

} // namespace Quelm::PFramework
