#pragma once

#include <cstdint>
#include <memory>
#include <string>

class SaveImageSink;

// The first 0x38001 bytes of SaveData.sav: a valid flag and the store image of the virtual file store. Commit
// turns the store into these bytes and hands them to the save device; LoadStore does the reverse.
class SaveImage {
public:
    static constexpr int32_t kStoreImageSize = 0x38000;
    static constexpr int32_t kSize = 1 + kStoreImageSize;

    // What the bytes of a save file turned out to hold.
    enum class LoadResult {
        Loaded,      // valid flag 1 and a whole store image: the store now holds its files (none for an image
                     // of the end marker first, or of zeros alone up to the unused region)
        Placeholder, // valid flag 0 over the all-zero placeholder or an image with the end marker first: a first run
        Damaged,     // anything else (a leading 0 word over other bytes among it); the store is as it was
    };

    SaveImage();

    // Valid flag 1 and an empty store image (the end marker first; the bytes behind it stay).
    void Reset();
    // All zeros, as in a fresh file.
    void Clear();
    // Copies the image from the start of the device's buffer and loads the store from it.
    LoadResult LoadStore(const uint8_t* deviceBuffer);
    // Serialises the store into the image and asks the device (the sink) for a write. A store whose image does
    // not fit is refused with a message: the last good image stays and no write is asked for.
    bool Commit(SaveImageSink& device);
    bool MarkValidAndCommit(SaveImageSink& device);
    // Commit, but only once the splash screen has finished (at exit).
    bool CommitIfStarted(SaveImageSink& device, bool splashFinished);

    // Fills the emptied store from the older loose files in the working folder (empty: the current one), each read
    // whole into a file of the same name; the loose files stay on disk.
    static void MigrateLooseFiles(const std::string& workingFolder);

    uint8_t GetValidFlag() const { return m_bytes[0]; }
    const uint8_t* GetBytes() const { return m_bytes.get(); }

private:
    std::unique_ptr<uint8_t[]> m_bytes; // the valid flag, then the store image
};
