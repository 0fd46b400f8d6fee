#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// One of the list screen's ten text sets: the title's text id, pairs of line ids counted from firstId (two a
// pair), a portrait sprite per pair.
struct TextSetRow {
    int32_t titleId;
    int32_t pairs;
    int32_t firstId;
    const GMLVarHandle* portraits[4];
};

// The ten sets, in the order the script tests them.
std::span<const TextSetRow> TextSetRows();

// The list screen's loader: lines_filled := 0; every set whose title text (in the language now in force) equals
// the argument loads its lines, portraits and last index into self. Elements past a set's pairs keep what an
// earlier set put there; an argument that matches no title loads nothing.
void scr_fill_text_set(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& title);

} // namespace gml
