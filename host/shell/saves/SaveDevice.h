#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "host/shell/saves/SaveImage.h"
#include "host/shell/saves/SaveImageSink.h"
#include "host/shell/saves/SaveWriter.h"
#include "host/shell/graphics/SavingIcon.h"

class LocalizationTable;

// What the save device takes from the application when it starts.
struct SaveDeviceContext {
    // Where a first run looks for the loose files of older versions; empty: the working folder.
    std::string workingFolder;
    int32_t internalWidth = 1280;
    int32_t internalHeight = 720;
    // The saving icon's scaled frame size and frame count, from its sprite (0 x 0 until the screen icons load it).
    float iconWidth = 0.0f;
    float iconHeight = 0.0f;
    int32_t iconFrames = 1;
    // The first-run notice's text (id 1729); none: an empty notice.
    const LocalizationTable* strings = nullptr;
    // Set while the application quits: the start-up commit is then left out.
    bool (*isQuitting)() = nullptr;
};

// Owns SaveData.sav's disk image: reads it at start-up, asks for a write after every commit, starts the writer
// from the frame, shows the saving icon while a write is pending or running, and writes the last image at exit.
//
// A save file that exists but cannot be used (unreadable, of another size, a damaged image) is never overwritten:
// it is renamed aside to "SaveData.sav.damaged" (or ".damaged-N", never over an earlier one) and the game starts a
// fresh save. When even that rename fails, the game runs without writing. The temporary file of a write that never
// reached its rename is removed at start-up, with a message.
class SaveDevice : public SaveImageSink {
public:
    static constexpr int32_t kFileSize = 0x40000;
    static constexpr const char* kFileName = "SaveData.sav";
    static constexpr int32_t kFirstRunNoticeId = 1729;

    SaveDevice() = default;
    SaveDevice(const SaveDevice&) = delete;
    SaveDevice& operator=(const SaveDevice&) = delete;
    ~SaveDevice() override;

    // On the loading thread, before anything else loads.
    void Initialize(const SaveDeviceContext& context);
    // Reads the per-user file into the buffer, at most capacity bytes; 1 when it was read (fileSize then holds
    // its whole length), 0 when it cannot be opened or read ("Unable to open %s").
    static int32_t ReadFile(const char* name, uint8_t* buffer, size_t capacity, int64_t* fileSize = nullptr);
    // Once per frame on the main thread: starts the writer when it is idle and a write is requested.
    void Update();
    // Draws the saving icon while a write is requested or running.
    void DrawIcon(void* renderer);
    bool IsIconShowing() const;
    // At exit, after the last commit: writes what is still requested, waits for the writer, frees the buffers.
    void Shutdown();
    // No storage event ever arrives on this platform.
    void RegisterStorageCallback() {}

    // The cloud synchronisation's two steps, on its thread. There is no remote copy: a request waits for the
    // completion step, which completes it exactly once, unchanged, by posting the handler (changed = 0, the
    // system message left as it is) to the main-thread queue. A completion step without a request does nothing.
    using CloudSyncHandler = void (*)(bool changed, bool closeMessage);
    void RequestCloudSync(CloudSyncHandler handler);
    void CompleteCloudSync();

    // A commit's image: copied to the start of the disk image, then a write is requested.
    void RequestWrite(const uint8_t* image, size_t size) override;

    bool IsInitialized() const { return m_initialised.load(std::memory_order_acquire); }
    bool IsWriteRequested() const { return m_writeRequested.load(std::memory_order_acquire); }
    // True when a damaged save could not be set aside: nothing is written for the rest of the run.
    bool AreWritesDisabled() const { return m_writesDisabled; }
    int32_t GetStatus() const { return m_status.load(std::memory_order_acquire); }
    uint8_t* GetImageBuffer() const { return m_imageBuffer.get(); }
    SaveImage& GetImage() { return m_image; }
    SaveWriter& GetWriter() { return m_writer; }
    SavingIcon* GetIcon() const { return m_icon.get(); }
    // Tests: setting a damaged save aside fails, as on a read-only folder.
    static void InjectSetAsideFailure(bool fail);
    // Where the last damaged save was put; empty when none was.
    const std::string& GetDamagedPath() const { return m_damagedPath; }

private:
    void CreateFirstRun(const SaveDeviceContext& context, const std::string& path);
    void SetAside(const std::string& path, const char* reason);
    void StartWriteLocked();

    SaveImage m_image;
    SaveWriter m_writer;
    std::atomic<int32_t> m_status{SaveWriter::kStatusNone};
    std::atomic<bool> m_writeRequested{false};
    std::unique_ptr<SavingIcon> m_icon;
    // Commits (the loading thread at start-up) and the writer's copy (main thread) take turns on it, so a write
    // never starts from a half-copied image.
    std::mutex m_imageLock;
    std::unique_ptr<uint8_t[]> m_imageBuffer;
    std::atomic<bool> m_initialised{false};
    bool m_writesDisabled = false;
    std::string m_damagedPath;
    std::mutex m_cloudLock;
    CloudSyncHandler m_cloudHandler = nullptr;
};

// The program's one save device.
SaveDevice& GetSaveDevice();
