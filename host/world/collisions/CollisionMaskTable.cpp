#include "host/world/collisions/CollisionMaskTable.h"

#include <string>

#include "host/shell/files/FileReader.h"
#include "host/shell/files/PlatformFolder.h"
#include "host/world/collisions/CollisionTableInput.h"

namespace {

constexpr int64_t kMaskHeaderBytes = 20;

} // namespace

void CollisionMaskTable::Load(const char* fileName)
{
    const std::string path = GetPlatformPath(fileName);
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    // A missing table leaves every sprite without a mask; FileReader has said where it looked.
    if (file.GetFileSize() > 0)
        Read(file, path.c_str());
    file.Close();
}

void CollisionMaskTable::Clear()
{
    m_index.fill(-1);
    for (CollisionMaskEntry& entry : m_entries)
        entry.Clear();
    m_entries.clear();
    m_masks.clear();
}

bool CollisionMaskTable::Read(FileReader& file, const char* name)
{
    Clear();
    CollisionTableInput in(file, name);
    int32_t count = 0;
    if (!in.Int(count))
        return in.Fault("the mask count is cut short", in.Position());
    // Each mask takes at least its header: a larger count cannot be the file's.
    if (count < 0 || count > in.Remaining() / kMaskHeaderBytes)
        return in.Fault("the mask count is past the end of the file", 0);
    // Reserved in full: the entries point into the masks, which must not move.
    m_masks.resize(size_t(count));
    m_entries.resize(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const int64_t start = in.Position();
        CollisionMask& mask = m_masks[size_t(i)];
        int32_t header[5] = {};
        for (int32_t& field : header) {
            if (!in.Int(field)) {
                in.Fault("a mask header is cut short", start);
                return false;
            }
        }
        mask.spriteIndex = header[0];
        mask.bytesPerRow = header[1];
        mask.width = header[2];
        mask.height = header[3];
        mask.frameCount = header[4];
        // Rows first: frames x height fits 64 bits, and the rows are compared before the bytes are multiplied.
        const int64_t rows = int64_t(mask.frameCount) * mask.height;
        const bool fits = mask.bytesPerRow >= 0 && mask.height >= 0 && mask.frameCount >= 0 &&
                          (mask.bytesPerRow == 0 || rows <= in.Remaining() / mask.bytesPerRow);
        const int64_t size = fits ? rows * mask.bytesPerRow : -1;
        if (!fits) {
            mask = CollisionMask{};
            in.Fault("a mask's bits are past the end of the file", start);
            return false;
        }
        const char* fault = nullptr;
        if (mask.spriteIndex < 0 || mask.spriteIndex >= kSpriteCount)
            fault = "a mask names no sprite";
        else if (mask.frameCount <= 0)
            fault = "a mask has no frames";
        else if (mask.width < 0)
            fault = "a mask has a negative width";
        else if (int64_t(mask.bytesPerRow) * 8 < mask.width)
            fault = "a mask's rows are shorter than its width";
        if (fault) {
            // Only this mask is lost: its size is known, so the next one is found.
            in.Skip(size);
            mask = CollisionMask{};
            in.Fault(fault, start);
            continue;
        }
        mask.bits.resize(size_t(size));
        if (size > 0 && !in.Bytes(mask.bits.data(), size)) {
            mask = CollisionMask{};
            in.Fault("a mask's bits are cut short", start);
            return false;
        }
        m_index[size_t(mask.spriteIndex)] = i;
        m_entries[size_t(i)].Set(&mask);
    }
    return !in.Damaged();
}

const CollisionMaskEntry* CollisionMaskTable::Find(int32_t spriteIndex) const
{
    if (spriteIndex < 0 || spriteIndex >= kSpriteCount)
        return nullptr;
    const int32_t position = m_index[size_t(spriteIndex)];
    return position < 0 ? nullptr : &m_entries[size_t(position)];
}
