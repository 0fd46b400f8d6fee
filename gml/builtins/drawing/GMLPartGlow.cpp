#include "gml/builtins/drawing/GMLPartGlow.h"

#include <algorithm>
#include <vector>

#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLGlowTable.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {

constexpr int32_t kObjectSetPiecePart = 498; // obj_set_piece_part_498

enum : int32_t {
    kSlotLineCount = 65,           // line_count: the first glow frame
    kSlotSetpieceCounter215 = 215, // the first phase A
    kSlotMenuFlag393 = 393,        // the part's number in the glow table, 0 before its first draw
    kSlotSetpieceValue567 = 567,   // the first phase B
};

constexpr int32_t kGlowSprites[] = {880, 878, 879, 881};
constexpr int32_t kGlowOverlaySprite = 866;

const GMLColour& GlowConstant(const GMLVarHandle& colour) { return *colour.ToColour(); }

double PartReal(GMLObjectInstance* part, int32_t slot) { return part->GetVariable(slot)->ToReal(); }

// The parts as the object's list holds them now; drawing changes no list.
std::vector<GMLObjectInstance*> SetPieceParts()
{
    GMLObject* object = GetGMLObject(kObjectSetPiecePart);
    if (!object)
        return {};
    return std::vector<GMLObjectInstance*>(object->GetInstances().begin(), object->GetInstances().end());
}

// The part's record, numbering the part on its first draw.
GMLGlowTable::Record* NumberedRecord(GMLGlowTable& table, GMLObjectInstance* part)
{
    GMLVarHandle* numberValue = part->GetVariable(kSlotMenuFlag393);
    int32_t number = numberValue->ToInt();
    if (number == 0) {
        number = table.TakeNumber();
        *numberValue = number;
        GMLGlowTable::Record& fresh = *table.Find(number);
        fresh.phaseA = PartReal(part, kSlotSetpieceCounter215);
        fresh.phaseB = PartReal(part, kSlotSetpieceValue567);
        fresh.frame = PartReal(part, kSlotLineCount);
    }
    return table.Find(number);
}

} // namespace

int32_t GlowSpriteOfFrame(double frame)
{
    // Only a start value (line_count) outside 0..3.5 reaches past the four: the nearest one is drawn.
    const int32_t entry = std::clamp(gml::floor(frame * 0.5), 0, int32_t(std::size(kGlowSprites)) - 1);
    return kGlowSprites[entry];
}

GMLGlowTable& GlowTable()
{
    static GMLGlowTable s_table;
    return s_table;
}

void draw_set_piece_part_glow(GMLObjectInstance*, GMLObjectInstance*)
{
    GMLGlowTable& table = GlowTable();
    const std::vector<GMLObjectInstance*> parts = SetPieceParts();

    // The parts themselves, tinted, in the blend mode that is current.
    for (GMLObjectInstance* part : parts) {
        GMLGlowTable::Record* record = NumberedRecord(table, part);
        if (!record)
            continue; // a number set elsewhere that names no record: the part has no glow to draw
        record->phaseA += 1.0;
        record->phaseB += 1.0;
        const GMLColour greyWhite =
            merge_color(GlowConstant(c_white), GlowConstant(c_gray), 0.25 + lengthdir_x(0.25, record->phaseB * 9.0));
        const GMLColour aquaFuchsia =
            merge_color(GlowConstant(c_aqua), GlowConstant(c_fuchsia), 0.5 + lengthdir_x(0.5, record->phaseA * 7.0));
        record->colour = merge_color(aquaFuchsia, greyWhite, 0.25 + lengthdir_x(0.25, record->phaseB * 0.2));
        record->glowSprite = GlowSpriteOfFrame(record->frame);
        record->frame = record->frame >= 3.5 ? 0.0 : record->frame + 0.5;

        const int32_t frame = part->GetBuiltinValue(kSlot_image_index)->ToInt();
        const double x = part->GetBuiltinValue(kSlot_x)->ToReal();
        const double y = part->GetBuiltinValue(kSlot_y)->ToReal();
        draw_sprite_blend(part->GetBuiltinValue(kSlot_sprite_index)->ToSprite(), frame, x, y, &record->colour);
        const GMLColour overlay =
            merge_color(record->colour, GlowConstant(c_white), 0.5 + lengthdir_x(0.5, record->phaseB * 12.0));
        draw_sprite_blend(SpriteRefForIndex(kGlowOverlaySprite), frame, x, y, &overlay);
    }

    // The glow, added.
    draw_set_blend_mode(1);
    for (GMLObjectInstance* part : parts) {
        const GMLGlowTable::Record* record = table.Find(part->GetVariable(kSlotMenuFlag393)->ToInt());
        if (!record)
            continue;
        // The game draws the amount towards the flicker before the flicker.
        const double towardsFlicker = random_real(1.0);
        const double flicker = random_real(0.25);
        const GMLColour yellowRed = merge_color(GlowConstant(c_yellow), GlowConstant(c_red), 0.25 + flicker);
        const GMLColour tint = merge_color(record->colour, yellowRed, towardsFlicker);
        const GMLColour glow = merge_color(GlowConstant(c_black), tint, 0.5 + lengthdir_x(0.5, record->phaseB * 30.0));
        draw_sprite_blend(SpriteRefForIndex(record->glowSprite), part->GetBuiltinValue(kSlot_image_index)->ToInt(),
                          part->GetBuiltinValue(kSlot_x)->ToReal(), part->GetBuiltinValue(kSlot_y)->ToReal(),
                          &glow);
    }
    draw_set_blend_mode(0);
}

} // namespace gml
