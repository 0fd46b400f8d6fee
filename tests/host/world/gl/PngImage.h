/*
 * Converts between 8-bit RGBA pixels in memory and a PNG file on disk. Writing puts a zero filter
 * byte before each row, wraps the rows in a zlib stream of stored blocks and frames that stream in
 * checksummed chunks. Reading goes through the same layers backwards: it gathers the image data
 * chunks, unwraps the stored blocks, then strips the filter bytes. Both directions rely on rows of
 * 4 * width + 1 bytes, so a change to what is written has to be matched in the reader.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The gl tests' golden images: 8-bit RGBA PNG files, rows top first, written with stored (uncompressed) deflate
// blocks so that no compression library is needed; the reader takes that form only and names anything else.
namespace pngimage {

// The rgba vector has to hold width * height * 4 bytes, because encode finds its rows from the two
// sizes and not from the vector's length.
struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba; // rows top first
};

// The complement on entry and on return lets a caller pass an earlier result as crc and carry on
// over the next bytes.
inline uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void putBig(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(value >> shift));
}

inline uint32_t getBig(const uint8_t* at) { return uint32_t(at[0]) << 24 | at[1] << 16 | at[2] << 8 | at[3]; }

inline void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    putBig(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the four type letters and the data but not the length, hence the start
    // taken after the length is written.
    putBig(out, crc32(&out[start], out.size() - start));
}

inline std::vector<uint8_t> encode(const Image& image)
{
    std::vector<uint8_t> raw; // each row: filter 0, then its bytes
    for (uint32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = &image.rgba[size_t(y) * image.width * 4];
        raw.insert(raw.end(), row, row + image.width * 4);
    }
    std::vector<uint8_t> z{0x78, 0x01};
    // The length field has 16 bits, so a block holds at most 65535 bytes. A 64 x 64 image gives 64
    // * 257 = 16448 bytes, one block. The "at == 0" case lets an empty image still get its one
    // final block of length 0.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        if (raw.empty())
            break;
    }
    // Adler-32 over the unpacked bytes, filter bytes included; a single zero byte gives a = 1 and
    // b = 1, stored as 0x00010001.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBig(z, b << 16 | a);
    std::vector<uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putBig(header, image.width);
    putBig(header, image.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// False with the reason for a file that is missing or not in the form encode writes.
inline bool read(const std::string& path, Image& image, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The least size is the 8-byte signature and a whole IHDR chunk, 4 + 4 + 13 + 4 = 25. A file
    // that cannot be opened reads as empty and ends here too.
    if (file.size() < 8 + 25 || file[1] != 'P' || file[2] != 'N' || file[3] != 'G') {
        error = path + ": missing or not a PNG file";
        return false;
    }
    std::vector<uint8_t> z;
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = getBig(&file[at]);
        if (at + 12 + length > file.size())
            break;
        const std::string type(file.begin() + long(at + 4), file.begin() + long(at + 8));
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            image.width = getBig(data);
            image.height = getBig(data + 4);
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) {
                error = path + ": not 8-bit RGBA without interlace";
                return false;
            }
        } else if (type == "IDAT") {
            z.insert(z.end(), data, data + length);
        }
        at += 12 + length;
    }
    std::vector<uint8_t> raw;
    // Starts past the two zlib header bytes. Each block is one head byte, the length and its
    // complement, then the data; bit 0 of the head marks the last block.
    for (size_t at = 2; at < z.size();) {
        const uint8_t head = z[at];
        if ((head & 6) != 0 || at + 5 > z.size()) {
            error = path + ": compressed deflate blocks are not read here (write it again with the update switch)";
            return false;
        }
        const size_t n = z[at + 1] | z[at + 2] << 8;
        if (at + 5 + n > z.size())
            break;
        raw.insert(raw.end(), z.begin() + long(at + 5), z.begin() + long(at + 5 + n));
        at += 5 + n;
        if (head & 1)
            break;
    }
    const size_t stride = size_t(image.width) * 4 + 1;
    // A stream that broke off early is caught here, since its rows come out short of the size in
    // the header.
    if (raw.size() != stride * image.height) {
        error = path + ": the image data does not match its size";
        return false;
    }
    image.rgba.clear();
    for (uint32_t y = 0; y < image.height; ++y) {
        if (raw[y * stride] != 0) {
            error = path + ": a row filter other than none";
            return false;
        }
        image.rgba.insert(image.rgba.end(), raw.begin() + long(y * stride + 1), raw.begin() + long((y + 1) * stride));
    }
    return true;
}

// The folder has to exist: the stream creates the file but no directories, and a failed open makes
// this return false.
inline bool write(const std::string& path, const Image& image)
{
    const std::vector<uint8_t> bytes = encode(image);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace pngimage
