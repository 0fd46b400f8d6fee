#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// global.stats_list as a whole: the file "stats.sav" (each text as UTF-16LE units, then the single byte 0x0A; no
// header), and a random list. Self's text_file keeps the file's value, closed; its loop_index counts the entries.

// Writes the list anew; an empty list gives an empty file, a value that is no text an empty entry. Mended: a code
// unit whose low byte is 0x0A is written as a space, with a message (the reader would end the entry there and read
// the rest out of phase).
void scr_stats_save(GMLObjectInstance* self, GMLObjectInstance* other);
// Empties the list and reads it back. Mended: without the file the list stays empty, with a message (a missing
// file never reaches its end, so the reading would not stop).
void scr_stats_load(GMLObjectInstance* self, GMLObjectInstance* other);
// A new list of the upper-cased texts of the groups of StatsFillGroups, each while k < floor(random_real(bound))
// with the bound drawn anew at every test, then shuffled.
void scr_stats_fill_random(GMLObjectInstance* self, GMLObjectInstance* other);

// A group of the random list: its text, its bound, and whether each entry starts with a number from 1 to 12.
struct StatsFillGroup {
    int32_t text;
    int32_t bound;
    bool numbered;
};
std::span<const StatsFillGroup> StatsFillGroups();

} // namespace gml
