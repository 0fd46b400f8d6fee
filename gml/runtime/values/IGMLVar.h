#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "gml/runtime/values/GMLVarType.h"

namespace gml {

class GMLAlarmArray;
class GMLAlarmInstance;
class GMLColour;
class GMLMotionGrid;
class GMLObject;
class GMLObjectInstance;
class GMLOpaque;
class GMLPath;
class GMLResourceRef;
class GMLSaveReader;
class GMLSaveWriter;
class GMLSpriteRef;
class GMLVarHandle;
struct GMLIntPair;
struct GMLVariableTable;

// Containers that values own, with the handles in them. Handles in a container are appended and removed,
// never shifted: a handle's assignment copies values (it never re-points), so a container must not move-assign
// its elements (std::vector::insert or erase in the middle would copy values, not handles).
using GMLArray = std::vector<GMLVarHandle>;
using GMLList = std::list<GMLVarHandle>;

// The value interface: one body behind every handle. GMLVar is the tagged value; the variable proxies of object
// types and instances implement the same operations.
//
// No operation reports an error: one that does not apply to a value's kind gives a neutral result (0, 0.0,
// false, null, a detached undefined handle, a new int 0) and leaves the value unchanged. Some reads change the
// value in place (ToString of undefined gives ""; ToColour of undefined gives black; Index of undefined or a
// number makes an array; Member of undefined makes a variable table): those are not const.
class IGMLVar {
public:
    // The tag of a tagged value (GMLVar), read without a call: the expression operators' fast paths look at it
    // first. A proxy answers kProxyKind here and its real kind only through GetType.
    static constexpr GMLVarType kProxyKind = static_cast<GMLVarType>(0xFFFFFFFFu);
    // The tag of a proxy whose reads answer a tagged value at a fixed place in its owner (GMLReadThroughProxy):
    // the handle's reads of numbers look through it without a call.
    static constexpr GMLVarType kReadThroughKind = static_cast<GMLVarType>(0xFFFFFFFEu);
    // Either proxy tag: the body is no tagged value.
    static constexpr bool IsProxyKind(GMLVarType kind) { return uint32_t(kind) >= uint32_t(kReadThroughKind); }
    GMLVarType StoredKind() const { return m_tag; }

    virtual GMLVarType GetType() const = 0;
    virtual ~IGMLVar() = default;

    // Conversions.
    virtual int32_t ToInt() = 0;
    virtual uint32_t ToUInt() = 0;
    virtual double ToReal() = 0;
    virtual bool ToBool() = 0;
    virtual GMLObject* ToObject() = 0;
    virtual GMLObjectInstance* ToInstance() = 0;
    virtual GMLSpriteRef* ToSprite() = 0;
    virtual std::u16string* ToString() = 0;
    virtual GMLColour* ToColour() = 0;
    virtual GMLResourceRef* ToRoom() = 0;
    virtual GMLResourceRef* ToTextFile() = 0;
    virtual GMLResourceRef* ToSound() = 0;
    virtual GMLList* ToList() = 0;
    virtual GMLPath* ToPath() = 0;
    virtual GMLMotionGrid* ToMotionGrid() = 0;
    virtual GMLResourceRef* ToSurface() = 0;
    virtual GMLIntPair* ToIntPair() = 0;
    virtual GMLResourceRef* ToFont() = 0;
    virtual GMLOpaque* ToOpaque() = 0;
    virtual GMLAlarmArray* ToAlarmArray() = 0;

    // The saved form: a tagged value writes its kind and payload; the proxies write what their owner says.
    // Reading replaces the value; a damaged stream is reported through the reader's failure flag.
    virtual void Serialise(GMLSaveWriter& out) = 0;
    virtual void Deserialise(GMLSaveReader& in) = 0;

    // Element access. The result shares the element (writes through it change the container) or is a new
    // handle; the caller releases it.
    virtual GMLVarHandle Index2(int32_t i, int32_t j) = 0;
    virtual GMLVarHandle Index(int32_t i) = 0;
    virtual GMLVarHandle Member(int32_t slot) = 0;

    // Typed setters; each returns the value itself. The value takes over owned records it is given.
    virtual IGMLVar& SetOpaque(GMLOpaque* record) = 0;
    virtual IGMLVar& SetFont(GMLResourceRef* font) = 0;
    virtual IGMLVar& SetIntPair(GMLIntPair* pair) = 0;
    virtual IGMLVar& SetSurface(GMLResourceRef* surface) = 0;
    virtual IGMLVar& SetList(GMLList* list) = 0;
    virtual IGMLVar& SetSound(GMLResourceRef* sound) = 0;
    virtual IGMLVar& SetTextFile(GMLResourceRef* textFile) = 0;
    virtual IGMLVar& SetRoom(GMLResourceRef* room) = 0;
    virtual IGMLVar& SetColour(const GMLColour& colour) = 0;
    virtual IGMLVar& SetSprite(GMLSpriteRef* sprite) = 0;
    virtual IGMLVar& SetInstance(GMLObjectInstance* instance) = 0;
    virtual IGMLVar& SetObject(GMLObject* object) = 0;

    // Assignment and compound arithmetic, in place in the shared body. The operand is not const: reading it
    // may convert it in place like any read.
    virtual IGMLVar& AssignString(const std::u16string& text) = 0;
    virtual IGMLVar& Assign(IGMLVar& source) = 0;
    virtual IGMLVar& AssignReal(double value) = 0;
    virtual IGMLVar& AssignInt(int32_t value) = 0;
    virtual IGMLVar& AddInt(int32_t value) = 0;
    virtual IGMLVar& AddString(const std::u16string& text) = 0;
    virtual IGMLVar& AddReal(double value) = 0;
    virtual IGMLVar& Add(IGMLVar& operand) = 0;
    virtual IGMLVar& SubtractInt(int32_t value) = 0;
    virtual IGMLVar& SubtractReal(double value) = 0;
    virtual IGMLVar& Subtract(IGMLVar& operand) = 0;
    virtual IGMLVar& MultiplyInt(int32_t value) = 0;
    virtual IGMLVar& MultiplyReal(double value) = 0;
    virtual IGMLVar& Multiply(IGMLVar& operand) = 0;
    virtual IGMLVar& DivideInt(int32_t value) = 0;
    virtual IGMLVar& DivideReal(double value) = 0;
    virtual IGMLVar& Divide(IGMLVar& operand) = 0;

protected:
    constexpr explicit IGMLVar(GMLVarType tag) : m_tag(tag) {}
    IGMLVar(const IGMLVar&) = default;
    IGMLVar& operator=(const IGMLVar&) = default;

    // Kept here rather than in GMLVar so that it sits at the same place in every body; GMLVar's fields follow
    // it (the serial fills what would be padding), so a tagged value keeps its layout.
    GMLVarType m_tag;
};

} // namespace gml
