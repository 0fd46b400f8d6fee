#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/base/PResult.h"
#include "engine/core/io/PStream.h"

namespace Quelm::PSerialization {

// A file that is replaced whole or not at all. The bytes go to a temporary file in the target's folder, and close
// renames it over the target once every write, the flush to disk and the close succeeded. Any failure leaves the
// old file byte for byte, removes the temporary file, prints one warning naming the file and makes close return
// false. A target that exists and is no regular file (a device, a pipe) is written in place: renaming over it
// would replace the device itself. A symbolic link is followed, so the file it names is replaced, not the link.
class PStreamWriterFileAtomic : public PStreamWriter {
public:
    PStreamWriterFileAtomic() = default;
    // Opens the target; getResult tells how that went.
    explicit PStreamWriterFileAtomic(const char* path);
    // A write that was never closed is abandoned: the target stays as it was.
    ~PStreamWriterFileAtomic() override;

    // 1 for a null name; 10 when the folder cannot be reached; 12 when the target or its folder cannot be
    // written.
    bool open(const char* name) override;
    bool isOpen() override { return m_handle >= 0; }
    bool write(const void* buffer, uint32_t bytes) override;
    // Commits the write; false (and the target unchanged) when anything failed since the open.
    bool close() override;
    // Starts the write over, the target still untouched.
    bool rewind() override;
    // Drops the write: the temporary file goes, the target stays.
    void abandon();

    // 0, or the first failure since the open: its open result, or 9 for a write, flush, close or rename.
    PResult getResult() const { return m_result; }

    // The whole file in one call: 0, or the failure with the target untouched.
    static PResult writeWhole(const char* path, const void* bytes, size_t size);

private:
    // Records the first failure and prints its warning; later ones add nothing.
    void fail(PResult result, int error, const char* step);
    void closeHandle();

    int m_handle = -1;
    bool m_inPlace = false;
    PResult m_result = PRESULT_OK;
    std::string m_target;    // the file that is replaced (a link resolved)
    std::string m_temporary; // empty when written in place
};

} // namespace Quelm::PSerialization
