#include "engine/framework/PApplicationScript.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PFramework {

namespace {

constexpr uint32_t kReadPiece = 2048;

// The script whose command runs on this thread, for the messages of its commands.
thread_local PApplicationScript* t_stepping = nullptr;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

PApplicationScriptBuffer::PApplicationScriptBuffer(const char* path)
{
    PSerialization::PStreamReaderFile reader;
    // A FIFO, a device or a folder is refused at once: a FIFO without a writer would hold the open for ever.
    if (path && !reader.openRegular(path) && reader.getOpenResult() == PRESULT_WRONG_TYPE) {
        ttyPrintf(PTTY_WARNING, "Unable to read command script '%s': not a regular file\n", escapeForMessage(path).c_str());
        return;
    }
    if (!path || !reader.isOpen()) {
        ttyPrintf(PTTY_WARNING, "Unable to get open reader stream to file '%s'\n", escapeForMessage(path ? path : "").c_str());
        return;
    }
    // Pieces are joined into one block that doubles as it fills, up to the bound; it always has room for the NUL.
    // Reading stops one piece past the bound, so a source that never ends (a device) costs no more than that.
    constexpr uint32_t kMostCapacity = kMaxScriptBytes + kReadPiece + 1;
    uint32_t size = 0;
    uint32_t capacity = kReadPiece + 1;
    char* text = static_cast<char*>(PMemoryBase::allocate(capacity, 1));
    while (text && size <= kMaxScriptBytes) {
        if (capacity - size < kReadPiece + 1) {
            const uint32_t larger = std::min(capacity * 2, kMostCapacity);
            char* block = static_cast<char*>(PMemoryBase::allocate(larger, 1));
            if (block)
                std::memcpy(block, text, size);
            PMemoryBase::free(text);
            text = block;
            capacity = larger;
            if (!text)
                break;
        }
        const uint32_t got = reader.read(text + size, kReadPiece);
        size += got;
        if (got < kReadPiece)
            break;
    }
    const int readError = reader.getReadError();
    reader.close();
    const char* refusal = nullptr;
    char errorText[128];
    if (!text)
        refusal = "out of memory";
    else if (readError)
        refusal = strerror_r(readError, errorText, sizeof errorText);
    else if (size > kMaxScriptBytes) {
        std::snprintf(errorText, sizeof errorText, "longer than %u MiB", kMaxScriptBytes >> 20);
        refusal = errorText;
    }
    if (refusal) {
        // A folder, a device that never ends or a file too large for a script: no script plays.
        ttyPrintf(PTTY_WARNING, "Unable to read command script '%s': %s\n", escapeForMessage(path).c_str(), refusal);
        PMemoryBase::free(text);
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
    m_line = lineOf(start);
    if (open == start || close < open) {
        // Its own line only, not the rest of the script.
        const auto* lineEnd = static_cast<const char*>(std::memchr(start, '\n', size_t(last - start)));
        const std::string text(static_cast<const char*>(start), lineEnd ? lineEnd : last);
        ttyPrintf(PTTY_INFO, "Badly formed command at line %u: %s\n", m_line, escapeForMessage(text.c_str()).c_str());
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
        const PResult result = frames ? frames->m_callback(*m_application, "") : PRESULT_INSUFFICIENT_DATA;
        // A frame ends with 9 once quit is requested: that run ends as asked.
        if (result != PRESULT_OK && !m_application->isQuitRequested())
            failStep("a frame of its Frames command", result);
        return result;
    }
    PParsedCommand command;
    switch (nextCommand(command)) {
    case PParse::Command: break;
    case PParse::End:
        // The script has played to its end: the run ends as asked.
        m_application->setQuitRequested(true);
        return PRESULT_INSUFFICIENT_DATA;
    case PParse::BadlyFormed:
        failStep("the command is badly formed", PRESULT_OK);
        return PRESULT_INSUFFICIENT_DATA;
    }
    if (strcasecmp(command.m_name, "Frames") == 0) {
        // Sound behaviour: a negative count runs no frames (it would otherwise be about four billion); text with
        // no number runs none either, and a count beyond int32 is refused rather than wrapped.
        const char* text = command.m_argument;
        int32_t count = 0;
        const PNumber read = readInt32(text, count);
        if (read == PNumber::OutOfRange) {
            PApplicationScript* outer = t_stepping;
            t_stepping = this;
            reportBadlyFormed(command.m_name, command.m_argument);
            t_stepping = outer;
        }
        m_framesRemaining = read == PNumber::Read && count > 0 ? uint32_t(count) : 0;
        return PRESULT_OK;
    }
    const std::string shown = escapeForMessage(command.m_name) + "(" + escapeForMessage(command.m_argument) + ")";
    if (const PEntry* entry = findCommand(command.m_name)) {
        PApplicationScript* outer = t_stepping;
        t_stepping = this;
        m_failureReason.clear();
        const PResult result = entry->m_callback(*m_application, command.m_argument);
        t_stepping = outer;
        if (result != PRESULT_OK && !m_application->isQuitRequested())
            failStep(shown.c_str(), result);
        return result;
    }
    ttyPrintf(PTTY_INFO, "Unrecognised command %s\n", shown.c_str());
    failStep((shown + " names no command").c_str(), PRESULT_OK);
    return PRESULT_INSUFFICIENT_DATA;
}

void PApplicationScript::failStep(const char* what, PResult result)
{
    std::string why = "line " + std::to_string(m_line) + " of the command script: " + what;
    if (result != PRESULT_OK && !m_failureReason.empty()) {
        why += " failed: " + m_failureReason;
    } else if (result != PRESULT_OK) {
        const char* text = getResultText(result);
        why += " failed: " + (text ? std::string(text) : "result " + std::to_string(result));
    }
    m_application->failRun(why.c_str());
}

PApplicationScript::PNumber PApplicationScript::readInt32(const char*& text, int32_t& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text)
        return PNumber::Missing;
    if (errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return PNumber::OutOfRange;
    value = int32_t(number);
    text = end;
    return PNumber::Read;
}

void PApplicationScript::reportBadlyFormed(const char* name, const char* argument)
{
    // Commands are called while their script steps: the line is that script's.
    const uint32_t line = t_stepping ? t_stepping->m_line : 0;
    ttyPrintf(PTTY_INFO, "Badly formed command at line %u: %s(%s)\n", line, escapeForMessage(name).c_str(),
              escapeForMessage(argument).c_str());
}

void PApplicationScript::setFailureReason(const char* why)
{
    if (t_stepping)
        t_stepping->m_failureReason = why ? why : "";
}

uint32_t PApplicationScript::lineOf(const char* at)
{
    // Counted on from the last command's line: the cursor only moves forward.
    if (at < m_countedTo || !m_countedTo) {
        m_countedTo = m_text;
        m_countedLine = 1;
    }
    for (; m_countedTo < at; ++m_countedTo)
        m_countedLine += *m_countedTo == '\n' ? 1u : 0u;
    return m_countedLine;
}

} // namespace Quelm::PFramework
