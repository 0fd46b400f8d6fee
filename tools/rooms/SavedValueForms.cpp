/*
 * Spells out saved value records field by field through a chained byte builder and returns them as
 * named byte strings. Each record starts with its type tag as an i32, and its fields follow; a
 * nested record sits inline, as in an array, which is a count followed by whole records. The list
 * is built anew on each call, in the order written here.
 */
#include "tools/rooms/SavedValueForms.h"

#include "gml/runtime/values/GMLSaveStream.h"
#include "tools/data/FieldBytes.h"

namespace {

// A value record's fields, and its texts' UTF-16 units.
struct ValueBytes : FieldBytes<ValueBytes> {
    ValueBytes& units(const std::u16string& text)
    {
        for (char16_t unit : text)
            u8(uint8_t(unit)).u8(uint8_t(unit >> 8));
        return *this;
    }
};

// Closes the variables of an instance, table or alarm_array record, which have no count in front.
// The cast is there because the forms write it through i32.
constexpr int32_t kRecordEnd = int32_t(gml::kSaveEndMarker);

} // namespace

std::vector<SavedValueForm> SavedValueForms()
{
    // Each chain yields a reference to a temporary, so value must stay a copy and not become a
    // reference. To read a form, take "array": tag 4, count 2, then an int record (1, 1), then a
    // string record (3, length 1, "x", two zero bytes). String lengths leave out the terminator,
    // and a length of zero or less has neither text nor terminator. "instance_twice" holds the
    // same instance number, 555, in two elements of one array.
    const struct {
        const char* name;
        ValueBytes value;
    } forms[] = {
        {"undefined", ValueBytes().i32(0)},
        {"int", ValueBytes().i32(1).i32(-5)},
        {"real", ValueBytes().i32(2).f64(-0.125)},
        {"string", ValueBytes().i32(3).i32(3).units(u"abc").u8(0).u8(0)},
        {"string_empty", ValueBytes().i32(3).i32(0)},
        {"string_negative_length", ValueBytes().i32(3).i32(-7)},
        {"string_zero_inside", ValueBytes().i32(3).i32(3).units(u"a").u8(0).u8(0).units(u"c").u8(0).u8(0)},
        {"string_wide", ValueBytes().i32(3).i32(2).units(u"\u00e9\u4e2d").u8(0).u8(0)},
        {"array", ValueBytes().i32(4).i32(2).i32(1).i32(1).i32(3).i32(1).units(u"x").u8(0).u8(0)},
        {"array_empty", ValueBytes().i32(4).i32(0)},
        {"array_nested", ValueBytes().i32(4).i32(1).i32(4).i32(1).i32(4).i32(0)},
        {"instance", ValueBytes().i32(5).i32(100001).i32(1).i32(200).i32(1).i32(3).i32(kRecordEnd)},
        {"instance_twice", ValueBytes().i32(4).i32(2).i32(5).i32(555).i32(1).i32(kRecordEnd).i32(5).i32(555).i32(1).i32(kRecordEnd)},
        {"instance_never_restored", ValueBytes().i32(5).i32(777).i32(2).i32(kRecordEnd)},
        {"object", ValueBytes().i32(6).i32(1)},
        {"sprite", ValueBytes().i32(7).i32(3)},
        {"sprite_outside_table", ValueBytes().i32(7).i32(2000)},
        {"sprite_negative", ValueBytes().i32(7).i32(-1)},
        {"table", ValueBytes().i32(8).i32(5).i32(1).i32(1).i32(784).i32(2).f64(1.5).i32(kRecordEnd)},
        {"table_empty", ValueBytes().i32(8).i32(kRecordEnd)},
        {"colour", ValueBytes().i32(9).f64(0.1).f64(0.2).f64(0.3)},
        {"room", ValueBytes().i32(10).i32(4)},
        {"room_outside_table", ValueBytes().i32(10).i32(500)},
        {"text_file", ValueBytes().i32(11).i32(2)},
        {"sound", ValueBytes().i32(12).i32(3)},
        {"list", ValueBytes().i32(13).i32(2).i32(1).i32(1).i32(2).f64(2.0)},
        {"list_empty", ValueBytes().i32(13).i32(0)},
        {"path_none", ValueBytes().i32(14).u8(0)},
        {"path", ValueBytes().i32(14).u8(1).f64(10.0).i32(2).f64(0).f64(0).f64(0).f64(10).f64(0).f64(1)},
        {"grid", ValueBytes().i32(15).i32(0).i32(0).i32(2).i32(2).i32(16).i32(16).u8(0).u8(1).u8(0).u8(0)},
        {"grid_cleared", ValueBytes().i32(15).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0)},
        {"surface_none", ValueBytes().i32(16).i32(0)},
        {"surface", ValueBytes().i32(16).i32(1).i32(64).i32(32)},
        {"int_pair", ValueBytes().i32(17).i32(2).i32(1)},
        {"font", ValueBytes().i32(18).i32(1)},
        {"opaque", ValueBytes().i32(19)},
        {"alarm_array", ValueBytes().i32(20).i32(-1).i32(0).i32(30).i32(3).i32(5).i32(kRecordEnd)},
        {"alarm", ValueBytes().i32(21)},
    };
    std::vector<SavedValueForm> result;
    // The bytes are copied out, since forms is const and gone after the return.
    for (const auto& form : forms)
        result.push_back({form.name, form.value.b});
    return result;
}
