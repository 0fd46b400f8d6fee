#pragma once

#include <cstdint>
#include <string>

#include "engine/core/base/PResult.h"

namespace Quelm::PFramework {

class PApplication;

// The whole text of a command script, read once, with the parse cursor. An unreadable file leaves no text.
class PApplicationScriptBuffer {
public:
    // The longest script that is read; a longer source, or one that cannot be read, leaves no text.
    static constexpr uint32_t kMaxScriptBytes = 16u << 20;

    // Reads the file whole; prints a warning and keeps no text when it cannot be opened or read, or is too long.
    explicit PApplicationScriptBuffer(const char* path);
    virtual ~PApplicationScriptBuffer();
    PApplicationScriptBuffer(const PApplicationScriptBuffer&) = delete;
    PApplicationScriptBuffer& operator=(const PApplicationScriptBuffer&) = delete;

    // The file was read (an empty file counts: its text is just the terminating NUL).
    bool isRead() const { return m_text != nullptr; }

protected:
    char* m_text = nullptr;   // the file and a terminating NUL; engine memory
    char* m_cursor = nullptr;
    char* m_end = nullptr;    // just past the terminating NUL
};

// The command table and the step that plays a script: one command, or one frame of a "Frames" count, per step.
class PApplicationScript : public PApplicationScriptBuffer {
public:
    // A command: a non-zero result ends the run.
    using PCommand = PResult (*)(PApplication& application, const char* argument);

    static constexpr uint32_t kNameSize = 64; // up to 63 characters and a NUL
    static constexpr uint32_t kMinimumCapacity = 16;

    struct PEntry {
        PCommand m_callback;
        char m_name[kNameSize];
    };

    // Both end as the command and argument text of a parsed command: they point into the text.
    struct PParsedCommand {
        const char* m_name = nullptr;
        const char* m_argument = nullptr;
    };
    enum class PParse { Command, End, BadlyFormed };
    // How a number in a command's argument text read.
    enum class PNumber { Read, Missing, OutOfRange };

    PApplicationScript(PApplication* application, const char* path);
    ~PApplicationScript() override;

    // Appends a command, its name cut to 63 characters. False when the table cannot grow (nothing is added).
    bool addCommand(PCommand callback, const char* name);
    // One script step; 17 at the end of the script and for a badly formed or unknown command. The end of the
    // script requests the quit; a badly formed or unknown command, and a command or frame that fails while no
    // quit is requested, fail the run (PApplication::failRun) naming the script's line.
    PResult step(); // 1 without an application

    uint32_t getCommandCount() const { return m_count; }
    const PEntry& getCommand(uint32_t index) const { return m_commands[index]; }
    uint32_t getFramesRemaining() const { return m_framesRemaining; }
    PApplication* getApplication() const { return m_application; }

    // Skips white space and comment lines; then the next command, split in place into name and argument.
    PParse nextCommand(PParsedCommand& command);

    // A decimal int32 after white space and a sign, as "%d" reads it; text moves past it when read. A number
    // outside int32 is refused instead of wrapping.
    static PNumber readInt32(const char*& text, int32_t& value);
    // The message of a command refused for a number outside its range, naming its line; the command then changes
    // nothing.
    static void reportBadlyFormed(const char* name, const char* argument);
    // Why the command now running fails, for the run's failure line in place of its result's text: a command
    // that says why names it here and then returns a non-zero result. Nothing outside a command.
    static void setFailureReason(const char* why);
    // The script line (from 1) of the last command read.
    uint32_t getLine() const { return m_line; }

private:
    void skipBlank();
    // Fails the run for the command of the current line: what it was and, when it failed with a result, why (the
    // reason the command gave, else the result's text).
    void failStep(const char* what, PResult result);
    uint32_t lineOf(const char* at);
    // The first entry of that name regardless of case; null when none.
    const PEntry* findCommand(const char* name) const;

    PEntry* m_commands = nullptr; // engine memory
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    PApplication* m_application;
    uint32_t m_framesRemaining = 0;
    uint32_t m_line = 0;
    const char* m_countedTo = nullptr; // how far the text's line breaks are counted, and the line there
    uint32_t m_countedLine = 1;
    std::string m_failureReason; // what the running command gave to setFailureReason
};

} // namespace Quelm::PFramework
