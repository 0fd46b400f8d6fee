#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/saves/SaveImage.h"
#include "host/shell/saves/SaveImageSink.h"

class TextFileSlots;
class VirtualFileStore;

namespace kit {

// A world's files: the sixteen text-file slots with the virtual file store they make, bound to the file
// built-ins as the program binds them, so the built-ins work on the world's own store. In place of the save
// device a recorder takes the save image's commits: save_data_commit commits the store into the world's save
// image, whose write request the recorder keeps instead of writing SaveData.sav. Nothing touches the disk.
//
// The save log's lines: "save_data_commit" for the built-in's call, and for each write the device was asked for
// "save write valid <flag>: <name> <size>, ..." (the files of the image in its name order, "(no files)" when
// empty, "(damaged image)" when it does not read back).
class KitFiles : public SaveImageSink {
public:
    // One world's files at a time; the store is new and empty, the file built-ins' hooks point at the slots.
    KitFiles();
    // save_data_commit commits into the recorder (after the shell's hooks, which point it at the save device).
    void InstallCommitHook();
    // The hooks emptied, the slots and the store destroyed.
    ~KitFiles() override;
    KitFiles(const KitFiles&) = delete;
    KitFiles& operator=(const KitFiles&) = delete;

    TextFileSlots& Slots() { return *m_slots; }
    VirtualFileStore& Store();
    // A file of the store, written whole (replacing one of that name) or read whole; nullopt when there is none.
    void Put(const std::string& name, const std::string& bytes);
    std::optional<std::string> Get(const std::string& name) const;
    // The names of the store's files, in name order.
    std::vector<std::string> Names() const;

    // ---- The save recorder ----
    SaveImage& Image() { return m_image; }
    // The save device's part: the commit's image kept and logged.
    void RequestWrite(const uint8_t* image, size_t size) override;
    const std::vector<std::string>& SaveLines() const { return m_saveLines; }
    int32_t GetWriteCount() const { return m_writes; }
    // The bytes of the last write (empty before the first) and the files its store image holds, by name.
    const std::vector<uint8_t>& LastWrite() const { return m_lastWrite; }
    std::map<std::string, std::string> LastWrittenFiles() const;

private:
    std::unique_ptr<TextFileSlots> m_slots;
    SaveImage m_image;
    std::vector<std::string> m_saveLines;
    std::vector<uint8_t> m_lastWrite;
    int32_t m_writes = 0;
};

} // namespace kit
