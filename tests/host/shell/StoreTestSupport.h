#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/shell/files/TextFileSlots.h"
#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"

namespace hosttest {

// Store images and file contents as byte strings, built field by field.
struct Image {
    std::string bytes;
    Image& i32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(char(v >> (8 * i)));
        return *this;
    }
    Image& raw(std::string_view more)
    {
        bytes.append(more);
        return *this;
    }
    Image& record(std::string_view name, std::string_view data)
    {
        return i32(uint32_t(name.size())).raw(name).i32(uint32_t(data.size())).raw(data);
    }
    Image& end() { return i32(VirtualFileStore::kEndMarker); }
    Image& cut(size_t drop)
    {
        bytes.resize(bytes.size() - drop);
        return *this;
    }
};

// The text-file slots, and with them the one store, for the length of a test.
class StoreTest : public testing::Test {
protected:
    TextFileSlots slots;

    static VirtualFileStore& Store() { return *GetVirtualFileStore(); }
    static void Put(std::string_view name, std::string_view bytes)
    {
        VirtualFile* file = Store().Create(name);
        ASSERT_TRUE(file->Reserve(bytes.size()));
        if (!bytes.empty())
            std::memcpy(file->GetData(), bytes.data(), bytes.size());
        file->Advance(int32_t(bytes.size()));
    }
    static std::string Contents(std::string_view name)
    {
        VirtualFile* file = Store().OpenForRead(name);
        if (!file)
            return "<missing>";
        return std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize()));
    }
    // Every file and its bytes, in store order: what a test compares before and after.
    static std::string Listing()
    {
        std::string all;
        for (const auto& [name, file] : Store().GetFiles())
            all += name + "=" + std::string(reinterpret_cast<const char*>(file->GetData()), size_t(file->GetSize())) + ";";
        return all;
    }
};

} // namespace hosttest
