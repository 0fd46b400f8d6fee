/*
 * Reads and writes text and raw bytes in a file of the virtual file store. Open obtains the file
 * from the store, and the other calls work directly on its buffer and advance its position, so
 * they need an open slot. The number and string readers build on one another: ReadInt and ReadReal
 * convert what ReadString gives, which is ReadLine with the line end put back.
 */
#include "host/shell/files/TextFile.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "host/shell/files/VirtualFile.h"
#include "host/shell/files/VirtualFileStore.h"

namespace {

// Numbers in files are read the same whatever locale the process runs in.
locale_t cLocale()
{
    // Made once, on the first call, and kept for the life of the process.
    static locale_t s_c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return s_c;
}

} // namespace

bool TextFile::Open(std::string_view name, int32_t mode)
{
    VirtualFileStore* store = GetVirtualFileStore();
    VirtualFile* file = nullptr;
    if (mode == kModeRead || mode == kModeReadStream)
        file = store->OpenForRead(name);
    else
        file = store->Create(name);
    if (!file)
        return false;
    m_file = file;
    m_sizeAtOpen = file->GetSize();
    m_open = true;
    return true;
}

int32_t TextFile::Close()
{
    // The file belongs to the store, so closing drops the pointer and frees nothing.
    m_file = nullptr;
    m_sizeAtOpen = -1;
    m_open = false;
    return 0;
}

bool TextFile::IsEof() const { return m_file->GetPosition() == m_file->GetSize(); }

bool TextFile::Write(const void* source, size_t count)
{
    // Reserve has to come before GetData, because growing the file may move its buffer.
    if (!m_file->Reserve(count))
        return false;
    if (count != 0)
        std::memcpy(m_file->GetData() + m_file->GetPosition(), source, count);
    m_file->Advance(int32_t(count));
    return true;
}

size_t TextFile::Read(void* target, size_t count)
{
    size_t left = size_t(m_file->GetSize() - m_file->GetPosition());
    size_t taken = count < left ? count : left;
    if (taken != 0)
        std::memcpy(target, m_file->GetData() + m_file->GetPosition(), taken);
    if (taken < count)
        std::memset(static_cast<uint8_t*>(target) + taken, 0, count - taken);
    m_file->Advance(int32_t(taken));
    return taken;
}

bool TextFile::WriteString(std::string_view text) { return Write(text.data(), text.size()); }

bool TextFile::WriteWideString(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t unit : text) {
        bytes.push_back(char(uint16_t(unit) & 0xFF));
        bytes.push_back(char(uint16_t(unit) >> 8));
    }
    return WriteString(bytes);
}

bool TextFile::WriteInt(int32_t value) { return WriteString(std::to_string(value)); }

bool TextFile::WriteNewline() { return Write("\n", 1); }

std::string TextFile::ReadLine()
{
    const uint8_t* data = m_file->GetData();
    int32_t start = m_file->GetPosition();
    int32_t end = start;
    int32_t size = m_file->GetSize();
    while (end < size && end - start < kMaxLineLength) {
        // The newline is taken before the loop stops, so it counts towards the limit. A line of
        // 1023 bytes and its newline therefore takes two reads, the second giving just the
        // newline.
        if (data[end++] == '\n')
            break;
    }
    if (end == start)
        return {};
    m_file->Advance(end - start);
    const char* text = reinterpret_cast<const char*>(data + start);
    return std::string(text, ::strnlen(text, size_t(end - start)));
}

std::string TextFile::ReadString()
{
    std::string line = ReadLine();
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        // ReadLine has already moved past the newline, so one step back leaves it unread. With
        // "12\n" at position 0 the result is "12" and the position 2; another ReadString there
        // gives an empty text and stays put, until ReadLine takes the newline.
        m_file->Advance(-1);
    }
    return line;
}

std::u16string TextFile::ReadWideString()
{
    const uint8_t* data = m_file->GetData();
    int32_t size = m_file->GetSize();
    std::u16string text;
    bool ended = false;
    for (int32_t units = 0; units < kMaxLineLength; ++units) {
        int32_t at = m_file->GetPosition();
        // Mended: a lone last byte would make a unit half out of the file; the read stops before it.
        if (size - at < 2 || data[at] == '\n')
            break;
        char16_t unit = char16_t(data[at] | data[at + 1] << 8);
        // After a zero unit the loop goes on moving the position but keeps nothing more, just as
        // ReadLine passes the bytes behind a zero byte.
        ended = ended || unit == 0;
        if (!ended)
            text.push_back(unit);
        m_file->Advance(2);
    }
    return text;
}

int32_t TextFile::ReadInt()
{
    std::string text = ReadString();
    // As "%i": strtoll takes the same white space, sign and 0x / 0 prefixes; the result keeps its low 32 bits.
    long long value = ::strtoll_l(text.c_str(), nullptr, 0, cLocale());
    // The unsigned steps make the cut to 32 bits wrap instead of clamp: "4294967295" gives -1 and
    // "4294967297" gives 1.
    return int32_t(uint32_t(uint64_t(value)));
}

double TextFile::ReadReal() { return ::strtod_l(ReadString().c_str(), nullptr, cLocale()); }
