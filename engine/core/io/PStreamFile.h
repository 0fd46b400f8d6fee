#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/io/PStream.h"

namespace Quelm::PSerialization {

// The file part of the file streams, over a POSIX descriptor (-1 when closed). A writer's file ends at its write
// position when closed. The handle is closed on destruction and before an open replaces it.
class PStreamFile {
public:
    PStreamFile() = default;
    PStreamFile(const char* name, bool forReading);
    PStreamFile(const PStreamFile&) = delete;
    PStreamFile& operator=(const PStreamFile&) = delete;
    ~PStreamFile() { closeFile(); }

    // 1 for a null name; reading: 10 when the file cannot be opened. Writing (created when missing, not
    // truncated until close): 10 when it can be opened neither way, 12 when it exists but cannot be written.
    PResult openFile(const char* name, bool forReading);
    // Opens for reading only a regular file: a FIFO, a device or a folder gives 20 (wrong type) at once, without
    // the open blocking on a FIFO that has no writer; 10 when it cannot be opened.
    PResult openRegularFile(const char* name);
    void closeFile();
    bool isFileOpen() const { return m_handle >= 0; }
    // Stops early at the end of the file or at an error, which getReadError then tells.
    uint32_t readFile(void* buffer, uint32_t bytes);
    // The error number of the last failed read since the open (a folder reads as EISDIR); 0 when none failed.
    int getReadError() const { return m_readError; }
    // Loops until every byte is written; false on an error.
    bool writeFile(const void* buffer, uint32_t bytes);
    // Moves relative to the current position; the bytes, or 0 when the handle is closed or the move fails.
    uint32_t skipFile(uint32_t bytes);
    // The file's size (low 32 bits), -1 when unknown.
    int32_t fileSize() const;

protected:
    int m_handle = -1;
    bool m_forWriting = false;
    int m_readError = 0;
    bool m_regularOnly = false; // opened by openRegularFile: a reopen keeps the rule
};

// The descriptor of a regular file opened for reading (blocking reads), or -1 with result telling why: 10 when it
// cannot be opened, 20 when it is no regular file (a FIFO, a device, a folder), which is never waited for.
int openRegularForReading(const char* name, PResult& result);

class PStreamReaderFile : public PStreamReader, public PStreamFile {
public:
    PStreamReaderFile() = default;
    // Opens the file; the open result is not stored (isOpen tells).
    explicit PStreamReaderFile(const char* path);

    bool close() override;
    bool isOpen() override { return isFileOpen(); }
    bool open(const char* name) override;
    // open for a regular file only (see openRegularFile); a rewind opens the same way.
    bool openRegular(const char* name);
    bool rewind() override;
    uint32_t read(void* buffer, uint32_t bytes) override { return readFile(buffer, bytes); }
    uint32_t skip(uint32_t bytes) override { return skipFile(bytes); }
};

class PStreamWriterFile : public PStreamWriter, public PStreamFile {
public:
    PStreamWriterFile() = default;
    // Opens the file for writing; the open result is not stored (isOpen tells).
    explicit PStreamWriterFile(const char* path);

    bool close() override;
    bool isOpen() override { return isFileOpen(); }
    bool open(const char* name) override;
    bool rewind() override;
    bool write(const void* buffer, uint32_t bytes) override { return writeFile(buffer, bytes); }
};

} // namespace Quelm::PSerialization
