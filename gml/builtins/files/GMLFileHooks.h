#pragma once

#include <cstdint>
#include <string>

namespace gml {

// What the file built-ins reach of the host's sixteen text-file slots and the virtual file store behind them
// (TextFileSlots), which the application binds while the slots live. Names arrive stripped and narrowed. The
// built-ins ask isOpen before every other slot operation, so those are only called for an open slot. Without the
// hooks no file exists and nothing opens.
struct GMLFileHooks {
    // TextFileSlots::OpenFile: the slot index, -1 when all sixteen are open or a read finds no such file.
    int32_t (*openFile)(const std::string& name, int32_t mode) = nullptr;
    // TextFileSlots::GetOpenFile: the slot is open.
    bool (*isOpen)(int32_t slot) = nullptr;
    // TextFileSlots::CloseFile: the slot is reset; the store keeps the file.
    void (*closeFile)(int32_t slot) = nullptr;
    void (*writeString)(int32_t slot, const std::string& bytes) = nullptr;
    void (*writeWideString)(int32_t slot, const std::u16string& text) = nullptr;
    void (*writeNewline)(int32_t slot) = nullptr;
    // TextFileSlots::ReadLine (line end consumed), ReadString (line end left unread), ReadWideString (the units
    // up to a 0x0A byte, which is left unread).
    std::string (*readLine)(int32_t slot) = nullptr;
    std::string (*readString)(int32_t slot) = nullptr;
    std::u16string (*readWideString)(int32_t slot) = nullptr;
    // TextFileSlots::ReadReal: the line as "%lf", at single precision.
    float (*readReal)(int32_t slot) = nullptr;
    bool (*isEof)(int32_t slot) = nullptr;
    // The file's position, in bytes.
    int32_t (*position)(int32_t slot) = nullptr;
    // TextFileSlots::FileExists and DeleteFile.
    bool (*fileExists)(const std::string& name) = nullptr;
    void (*deleteFile)(const std::string& name) = nullptr;
    // The store's file `from` copied byte for byte to `to` (replacing a file of that name); false when `from` is
    // missing or the copy cannot be made. Readers of damaged progress files keep the original aside with it.
    bool (*copyFile)(const std::string& from, const std::string& to) = nullptr;
};

// The installed hooks; assign members directly.
GMLFileHooks& FileHooks();

} // namespace gml
