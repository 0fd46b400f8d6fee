/*
 * Builds the collision-table seeds as a fixed list of named byte strings. Well-formed files go
 * through the two writers. Damaged ones are cut from such files or spelled out by hand, because
 * the writers take their counts from the data and cannot state a wrong one. The add lambda puts
 * the kind byte in front, so the helpers return the bare file.
 */
#include "tools/data/CollisionTableSeeds.h"

#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/DataBytes.h"

namespace {

std::vector<uint8_t> collisionInts(std::initializer_list<int32_t> values)
{
    DataBytes out;
    for (int32_t value : values)
        out.Int(value);
    return out.Take();
}

std::vector<uint8_t> cutCollisionFile(std::vector<uint8_t> bytes, size_t drop)
{
    // A drop larger than the file gives an empty file instead of wrapping the unsigned size.
    bytes.resize(bytes.size() > drop ? bytes.size() - drop : 0);
    return bytes;
}

CollisionMaskSource seedMask(int32_t sprite, int32_t width, int32_t height, int32_t frames, int32_t bytesPerRow = 0)
{
    CollisionMaskSource source;
    source.spriteIndex = sprite;
    source.width = width;
    source.height = height;
    source.bytesPerRow = bytesPerRow;
    for (int32_t f = 0; f < frames; ++f) {
        std::vector<std::string> rows;
        for (int32_t v = 0; v < height; ++v) {
            std::string row;
            for (int32_t u = 0; u < width; ++u)
                row += (u + v + f) % 3 == 0 ? '#' : '.';
            rows.push_back(row);
        }
        source.frames.push_back(rows);
    }
    return source;
}

// A mask header with the given fields and `bits` bytes after it.
std::vector<uint8_t> rawSeedMask(int32_t sprite, int32_t bytesPerRow, int32_t width, int32_t height, int32_t frames,
                             size_t bits)
{
    std::vector<uint8_t> bytes = collisionInts({sprite, bytesPerRow, width, height, frames});
    bytes.insert(bytes.end(), bits, 0x5a);
    return bytes;
}

// The count is independent of the parts, so that it can be negative or larger than what follows.
std::vector<uint8_t> joinedMasks(int32_t count, std::initializer_list<std::vector<uint8_t>> parts)
{
    DataBytes out;
    out.Int(count);
    for (const std::vector<uint8_t>& part : parts)
        out.Raw(part);
    return out.Take();
}

} // namespace

std::vector<CollisionTableSeed> CollisionTableSeeds()
{
    std::vector<CollisionTableSeed> seeds;
    auto add = [&seeds](CollisionTableKind kind, std::string name, const std::vector<uint8_t>& file) {
        // The braces make a vector of one byte holding the kind; parentheses would make a vector
        // of that many zeros.
        std::vector<uint8_t> bytes{uint8_t(kind)};
        bytes.insert(bytes.end(), file.begin(), file.end());
        seeds.push_back({std::move(name), std::move(bytes)});
    };
    const auto events = CollisionTableKind::Events;
    const auto masks = CollisionTableKind::Masks;

    // Events: none; lists with k 0 and k < 0 (nothing more read); an object listed twice (the later wins); the
    // first and last objects; an entry that lists itself.
    add(events, "events_empty", WriteCollisionEvents({}));
    add(events, "events_lists", WriteCollisionEvents({{0, {25, 9}}, {8, {}}, {875, {0, 875, 3}}, {4, {4}}}));
    add(events, "events_replaced", WriteCollisionEvents({{3, {1, 2}}, {3, {7}}}));
    // Object 5 has k = -3 and no list, so the next int, 6, must be read as the second entry's
    // object, with the single other 5.
    add(events, "events_negative_count", collisionInts({2, 5, -3, 6, 1, 5}));
    add(events, "damaged_events_object_outside", collisionInts({3, 1, 1, 2, 876, 2, 3, 4, -1, 0, 9, 1, 8}));
    // The second entry, object 3, claims 100 others but only one int is left.
    add(events, "damaged_events_list_past_end", collisionInts({2, 1, 1, 2, 3, 100, 4}));
    add(events, "damaged_events_count_past_end", collisionInts({1000, 1, 0}));
    add(events, "damaged_events_count_negative", collisionInts({-1, 1, 0}));
    // The whole file is 20 bytes; dropping 2 leaves half of the last object index.
    add(events, "damaged_events_cut_entry", cutCollisionFile(WriteCollisionEvents({{1, {2, 3}}}), 2));
    add(events, "damaged_events_cut_count", {1, 0});

    // Masks: none; several frames with the fewest bytes per row; padded rows; a width of a whole number of
    // bytes; sizes 0; the first and last sprites; a sprite given twice (the later is found).
    add(masks, "masks_empty", WriteCollisionMasks({}));
    add(masks, "masks_frames",
        WriteCollisionMasks({seedMask(12, 10, 3, 2), seedMask(0, 16, 4, 1), seedMask(1507, 1, 1, 3)}));
    // Width 5 needs one byte per row, so with 4 the last three of each row are padding.
    add(masks, "masks_padded_rows", WriteCollisionMasks({seedMask(7, 5, 2, 2, 4)}));
    add(masks, "masks_zero_sizes", WriteCollisionMasks({seedMask(3, 0, 4, 1), seedMask(4, 8, 0, 2)}));
    // The two masks differ in size, which shows which of them a lookup returned.
    add(masks, "masks_same_sprite", WriteCollisionMasks({seedMask(9, 4, 4, 1), seedMask(9, 9, 2, 2)}));
    // Damaged: each bad mask between two good ones (only it is lost), then counts and sizes past the end.
    const std::vector<uint8_t> good = WriteCollisionMasks({seedMask(5, 3, 3, 1)});
    // Skips the int32 count, leaving one mask's header and bits to be joined under other counts.
    const std::vector<uint8_t> goodMask(good.begin() + 4, good.end());
    // The two bytes of bits match 1 byte per row times 2 rows times 1 frame, so a reader that
    // skips them lands on the next good mask.
    add(masks, "damaged_masks_sprite_negative", joinedMasks(3, {goodMask, rawSeedMask(-1, 1, 8, 2, 1, 2), goodMask}));
    add(masks, "damaged_masks_sprite_outside", joinedMasks(3, {goodMask, rawSeedMask(1508, 1, 8, 2, 1, 2), goodMask}));
    add(masks, "damaged_masks_no_frames", joinedMasks(3, {goodMask, rawSeedMask(6, 1, 8, 2, 0, 0), goodMask}));
    // Nine pixels need two bytes, but the header gives one per row.
    add(masks, "damaged_masks_short_rows", joinedMasks(3, {goodMask, rawSeedMask(6, 1, 9, 2, 1, 2), goodMask}));
    add(masks, "damaged_masks_negative_width", joinedMasks(2, {rawSeedMask(6, 1, -4, 2, 1, 2), goodMask}));
    add(masks, "damaged_masks_negative_height", joinedMasks(2, {goodMask, rawSeedMask(6, 1, 8, -2, 1, 0)}));
    // The header asks for 4 * 100 * 2 = 800 bytes and 10 follow.
    add(masks, "damaged_masks_bits_past_end", joinedMasks(2, {goodMask, rawSeedMask(6, 4, 30, 100, 2, 10)}));
    // Each large field is 2^30, positive as an int32, but their product is 2^90 and overflows even
    // 64 bits.
    add(masks, "damaged_masks_huge_size", joinedMasks(1, {rawSeedMask(6, 0x40000000, 8, 0x40000000, 0x40000000, 4)}));
    add(masks, "damaged_masks_count_past_end", joinedMasks(100, {goodMask}));
    add(masks, "damaged_masks_count_negative", joinedMasks(-5, {goodMask}));
    // Keeps 10 bytes: the count, the sprite index and half of the bytes-per-row field.
    add(masks, "damaged_masks_cut_header", cutCollisionFile(good, good.size() - 10));
    add(masks, "damaged_masks_cut_count", {1, 0, 0});
    return seeds;
}
