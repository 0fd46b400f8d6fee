#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "gml/runtime/values/GMLPool.h"
#include "gml/runtime/values/GMLVar.h"

namespace gml {

class GMLElementRead;

// The value that all generated code passes, stores and returns: a shared count cell and a shared body, both
// from the pools. Copying shares the body and counts up; the last release destroys the body in place and
// returns both cells. Assigning one handle to another copies the value into the target's own body: a handle is
// never re-pointed by assignment.
//
// An operator's result is carried in the handle itself until something needs a body: an int, real or string
// result keeps its payload in the count word and points its body word at a shared stand-in of its kind, and takes
// no cell. Assigning it into a handle copies it into that handle's own body; reading it reads it in place;
// copying it, taking its body or calling anything else on it gives it cells first (from then on it is an ordinary
// handle). The stand-ins answer a tag that no value has, so a test of a body's kind (int, real, array ...) fails
// for a carried result by itself: the paths for variables need no second test to keep carried results off them.
class GMLVarHandle {
public:
    GMLVarHandle() { Make(); }
    explicit GMLVarHandle(GMLVarType type) { Make(type); }
    GMLVarHandle(int32_t value) { Make(value); }
    GMLVarHandle(double value) { Make(value); }
    GMLVarHandle(const char16_t* text) { Make(text); }
    GMLVarHandle(const std::u16string& text) { Make(text); }
    GMLVarHandle(std::u16string&& text) { Make(std::move(text)); }
    GMLVarHandle(GMLObjectInstance* instance) { Make(instance); }
    GMLVarHandle(GMLObject* object) { Make(object); }
    GMLVarHandle(const GMLColour& colour) { Make(colour); }
    // Takes over the path; a null path gives a path value without a path.
    explicit GMLVarHandle(GMLPath* path) { Make(path); }
    // A sound value holding the reference (the sound constants are bound with it).
    explicit GMLVarHandle(GMLResourceRef* sound) { Make(sound); }
    explicit GMLVarHandle(GMLAlarmArray* alarms) { Make(alarms); }
    explicit GMLVarHandle(GMLAlarmInstance* alarm) { Make(alarm); }
    // A new body copied from the value (ints, reals, strings and sprites; anything else gives undefined).
    explicit GMLVarHandle(const GMLVar& value) { Make(value); }
    // Takes the value over whatever its kind (the operators hand their results over this way).
    explicit GMLVarHandle(GMLVar&& value) { Make(std::move(value)); }
    // Adopts a body made elsewhere (a variable proxy in a value-body cell) with a new count of 1.
    explicit GMLVarHandle(IGMLVar* body) : m_count(NewRefCountCell()), m_body(body) { *m_count = 1; }

    // A carried result gets its cells first, so that the copy shares them like any copy; so does a value kept in
    // place, whose body must outlive its owner's storage once it is shared.
    GMLVarHandle(const GMLVarHandle& other)
    {
        if (other.IsCarried()) [[unlikely]]
            other.GiveBody();
        else if (!other.m_count && other.m_body) [[unlikely]]
            other.MoveOutOfPlace();
        m_count = other.m_count;
        m_body = other.m_body;
        if (m_count)
            ++*m_count;
    }
    // Hands the cells over without counting; the source is left owning nothing.
    GMLVarHandle(GMLVarHandle&& other) noexcept : m_count(other.m_count), m_body(other.m_body)
    {
        other.m_count = nullptr;
        other.m_body = nullptr;
    }
    // What Release does, with the words passed by value: a result handle never needs an address of its own.
    [[gnu::always_inline]] ~GMLVarHandle()
    {
        // Tests of the body word against each inline stand-in first (not one range test), so that where the
        // result's kind is known the compiler drops them all. Every other carried result (a string, a number made
        // out of line) takes one range test, and its own few instructions stay off the path of every release.
        if (m_body == CarriedMark(eGMLVarType_Int) || m_body == CarriedMark(eGMLVarType_Real))
            return; // a carried number owns nothing
        if (IsCarried()) [[unlikely]] {
            if (m_body == CarriedMark(eGMLVarType_String))
                FreeTextRecord(reinterpret_cast<std::u16string*>(m_count));
            return;
        }
        if (m_count && --*m_count == 0)
            DestroyWords(m_count, m_body);
    }

    // Copies the value (Assign); the handle keeps its own count and body. A number variable into a number is
    // stored in place without a call, as Assign stores it; every other source (a carried result, a built-in read
    // through its proxy, any other kind) takes the call, so that this stays small enough to inline everywhere.
    GMLVarHandle& operator=(const GMLVarHandle& other)
    {
        GMLVarType kind = other.BodyKind();
        if (kind == eGMLVarType_Int) [[likely]] {
            if (AssignIntInPlace(other.BodyInt()))
                return *this;
        } else if (kind == eGMLVarType_Real) {
            if (AssignRealInPlace(static_cast<const GMLVar*>(other.m_body)->RealPayload()))
                return *this;
        }
        AssignFrom(other);
        return *this;
    }
    // An operator's result: copied into this handle's own body (a string record is handed over, not copied);
    // the result never takes a cell on its way. A number into a number is stored here, inline, so that the
    // result goes from the operator to the target's body in registers; the rest takes one call, given the
    // result's words (so that the result itself stays in registers).
    GMLVarHandle& operator=(GMLVarHandle&& other)
    {
        // The most common statement on ints first, in a straight line: an int result into an int variable (a
        // carried target fails the test of its kind). Each result is told by equality of its body word with an
        // inline stand-in, as the result's destructor tells it: where the operator is inlined, each of its paths
        // knows its word, and the compiler gives each its own store and drops the others' tests (a range test
        // here kept clang from that: every path then went through one shared chain of tests); a result of the
        // operator's call is never under an inline stand-in (FromOutOfLine) and takes AssignResult.
        if (__builtin_expect(other.m_body == CarriedMark(eGMLVarType_Int), 1) &&
            __builtin_expect(m_body->StoredKind() == eGMLVarType_Int, 1)) {
            static_cast<GMLVar*>(m_body)->SetIntInPlace(other.CarriedPayload().i);
            return *this;
        }
        // A real result into a number variable; its payload read as the double it is, so that the operator's
        // real sum goes to the store in its register.
        if (other.m_body == CarriedMark(eGMLVarType_Real) && AssignRealInPlace(other.CarriedPayload().r))
            return *this;
        if (AssignResult(other.m_count, other.m_body))
            other.ForgetCarried(); // its string record went into this handle's body
        return *this;
    }
    GMLVarHandle& operator=(int32_t value)
    {
        Body()->AssignInt(value);
        return *this;
    }
    GMLVarHandle& operator=(double value)
    {
        Body()->AssignReal(value);
        return *this;
    }
    GMLVarHandle& operator=(const std::u16string& text)
    {
        Body()->AssignString(text);
        return *this;
    }
    // A literal would otherwise be ambiguous between the string and the handle forms.
    GMLVarHandle& operator=(const char16_t* text) { return *this = std::u16string(text); }

    // Compound assignment in place in the shared body; an undefined value takes the operand's kind. The
    // forms with a value operand change only numbers by numbers (and, for +=, a string by a string).
    GMLVarHandle& operator+=(int32_t value) { Body()->AddInt(value); return *this; }
    GMLVarHandle& operator+=(double value) { Body()->AddReal(value); return *this; }
    GMLVarHandle& operator+=(const std::u16string& text) { Body()->AddString(text); return *this; }
    GMLVarHandle& operator+=(const char16_t* text) { Body()->AddString(text); return *this; }
    GMLVarHandle& operator+=(const GMLVarHandle& other)
    {
        if (GMLVar* target = TaggedTarget()) {
            GMLVarType kind;
            GMLVar::Payload payload;
            if (other.PeekNumber(kind, payload)) { // what Add does with a number operand, without the calls
                if (kind == eGMLVarType_Int)
                    target->AddInt(payload.i);
                else
                    target->AddReal(payload.r);
                return *this;
            }
        }
        Body()->Add(*other.Body());
        return *this;
    }
    GMLVarHandle& operator-=(int32_t value) { Body()->SubtractInt(value); return *this; }
    GMLVarHandle& operator-=(double value) { Body()->SubtractReal(value); return *this; }
    GMLVarHandle& operator-=(const GMLVarHandle& other)
    {
        if (GMLVar* target = TaggedTarget()) {
            GMLVarType kind;
            GMLVar::Payload payload;
            if (other.PeekNumber(kind, payload)) { // what Subtract does with a number operand, without the calls
                if (kind == eGMLVarType_Int)
                    target->SubtractInt(payload.i);
                else
                    target->SubtractReal(payload.r);
                return *this;
            }
        }
        Body()->Subtract(*other.Body());
        return *this;
    }
    GMLVarHandle& operator*=(int32_t value) { Body()->MultiplyInt(value); return *this; }
    GMLVarHandle& operator*=(double value) { Body()->MultiplyReal(value); return *this; }
    GMLVarHandle& operator*=(const GMLVarHandle& other)
    {
        if (GMLVar* target = TaggedTarget()) {
            GMLVarType kind;
            GMLVar::Payload payload;
            if (other.PeekNumber(kind, payload)) { // what Multiply does with a number operand, without the calls
                if (kind == eGMLVarType_Int)
                    target->MultiplyInt(payload.i);
                else
                    target->MultiplyReal(payload.r);
                return *this;
            }
        }
        Body()->Multiply(*other.Body());
        return *this;
    }
    GMLVarHandle& operator/=(int32_t value) { Body()->DivideInt(value); return *this; }
    GMLVarHandle& operator/=(double value) { Body()->DivideReal(value); return *this; }
    GMLVarHandle& operator/=(const GMLVarHandle& other)
    {
        if (GMLVar* target = TaggedTarget()) {
            GMLVarType kind;
            GMLVar::Payload payload;
            if (other.PeekNumber(kind, payload)) { // what Divide does with a number operand, without the calls
                if (kind == eGMLVarType_Int)
                    target->DivideInt(payload.i);
                else
                    target->DivideReal(payload.r);
                return *this;
            }
        }
        Body()->Divide(*other.Body());
        return *this;
    }

    // Calls f with this handle's body; a carried result lends its value to a tagged value on the stack for the
    // call and takes it back afterwards, so the call takes no cell.
    template <class F>
    decltype(auto) WithBody(F&& f) const
    {
        if (!IsCarried())
            return f(*m_body);
        struct Lent {
            const GMLVarHandle& handle;
            GMLVar value;
            ~Lent() { handle.TakeBack(std::move(value)); }
        } lent{*this, GMLVar::Adopt(CarriedKind(), CarriedPayload())};
        ForgetCarried();
        return f(lent.value);
    }
    // The same for two handles (one body when both are the same handle).
    template <class F>
    static decltype(auto) WithBodies(const GMLVarHandle& l, const GMLVarHandle& r, F&& f)
    {
        if (&l == &r)
            return f(*l.Body(), *l.Body());
        return l.WithBody([&](IGMLVar& a) -> decltype(auto) {
            return r.WithBody([&](IGMLVar& b) -> decltype(auto) { return f(a, b); });
        });
    }

    // Reads, element access and setters of the body, so handler code reads h.ToReal() and h.Index(i).
    GMLVarType GetType() const { return IsCarried() ? CarriedKind() : m_body->GetType(); }
    // A number (of a tagged value or carried) is read in place, by the same rules as the body's reads.
    int32_t ToInt() const
    {
        GMLVarType kind;
        GMLVar::Payload payload;
        return PeekNumber(kind, payload) ? GMLVar::NumberToInt(kind, payload) 
                                              : WithBody([](IGMLVar& v) { return v.ToInt(); });
    }
    uint32_t ToUInt() const { return Body()->ToUInt(); }
    double ToReal() const
    {
        GMLVarType kind;
        GMLVar::Payload payload;
        return PeekNumber(kind, payload) ? GMLVar::NumberToReal(kind, payload) 
                                              : WithBody([](IGMLVar& v) { return v.ToReal(); });
    }
    bool ToBool() const
    {
        GMLVarType kind;
        GMLVar::Payload payload;
        return PeekNumber(kind, payload) ? GMLVar::NumberToBool(kind, payload) 
                                              : WithBody([](IGMLVar& v) { return v.ToBool(); });
    }
    GMLObject* ToObject() const { return Body()->ToObject(); }
    GMLObjectInstance* ToInstance() const { return Body()->ToInstance(); }
    GMLSpriteRef* ToSprite() const { return Body()->ToSprite(); }
    std::u16string* ToString() const { return Body()->ToString(); }
    GMLColour* ToColour() const { return Body()->ToColour(); }
    GMLResourceRef* ToRoom() const { return Body()->ToRoom(); }
    GMLResourceRef* ToTextFile() const { return Body()->ToTextFile(); }
    GMLResourceRef* ToSound() const { return Body()->ToSound(); }
    GMLList* ToList() const { return Body()->ToList(); }
    GMLPath* ToPath() const { return Body()->ToPath(); }
    GMLMotionGrid* ToMotionGrid() const { return Body()->ToMotionGrid(); }
    GMLResourceRef* ToSurface() const { return Body()->ToSurface(); }
    GMLResourceRef* ToFont() const { return Body()->ToFont(); }
    GMLOpaque* ToOpaque() const { return Body()->ToOpaque(); }
    GMLAlarmArray* ToAlarmArray() const { return Body()->ToAlarmArray(); }
    GMLIntPair* ToIntPair() const { return Body()->ToIntPair(); }
    GMLVarHandle Index(int32_t i) const { return Body()->Index(i); }
    GMLVarHandle Index2(int32_t i, int32_t j) const { return Body()->Index2(i, j); }
    GMLVarHandle Member(int32_t slot) const { return Body()->Member(slot); }
    // Element i for reading: what Index (i) gives, but an element that the array already holds is read where it
    // is, without counting up and down. Valid within the expression that reads it.
    GMLElementRead ReadIndex(int32_t i) const;
    GMLVarHandle& SetOpaque(GMLOpaque* record) { Body()->SetOpaque(record); return *this; }
    GMLVarHandle& SetFont(GMLResourceRef* font) { Body()->SetFont(font); return *this; }
    GMLVarHandle& SetSurface(GMLResourceRef* surface) { Body()->SetSurface(surface); return *this; }
    GMLVarHandle& SetList(GMLList* list) { Body()->SetList(list); return *this; }
    GMLVarHandle& SetTextFile(GMLResourceRef* textFile) { Body()->SetTextFile(textFile); return *this; }
    GMLVarHandle& SetRoom(GMLResourceRef* room) { Body()->SetRoom(room); return *this; }
    GMLVarHandle& SetColour(const GMLColour& colour) { Body()->SetColour(colour); return *this; }
    GMLVarHandle& SetSprite(GMLSpriteRef* sprite) { Body()->SetSprite(sprite); return *this; }
    GMLVarHandle& SetObject(GMLObject* object) { Body()->SetObject(object); return *this; }

    // Drops this handle's share; the last one destroys the body. The handle owns nothing afterwards, so a
    // second release does nothing even while other handles still share the body (it must not count down twice).
    void Release()
    {
        if (IsCarried()) {
            if (CarriedKind() == eGMLVarType_String)
                FreeTextRecord(CarriedPayload().string);
            ForgetCarried();
            return;
        }
        if (!m_count)
            return;
        if (--*m_count == 0) {
            Destroy();
            return;
        }
        m_count = nullptr;
        m_body = nullptr;
    }
    // Release, then hold the given body with a new count of 1 (object types install their proxies this way).
    void Reset(IGMLVar* body)
    {
        Release();
        m_count = NewRefCountCell();
        *m_count = 1;
        m_body = body;
    }

    // A value kept in place: an instance's variable lives in the instance's own storage, with no count cell, so
    // that reading it follows one pointer less. Only the owner makes one, asks about it and ends it (it destroys
    // the body itself and then TakeWords); a copy first moves the value into cells of its own
    // (InPlaceValueToCells), which the owner's handle then holds like any other, so a body in place is never
    // shared and never outlives its owner.
    static GMLVarHandle InPlace(IGMLVar* body) { return GMLVarHandle(Words{nullptr, body}); }
    bool IsInPlace() const { return !m_count && m_body && !IsCarried(); }
    // No body at all: a handle that was moved from, taken apart, or never given a value.
    bool IsEmpty() const { return !m_body; }

    IGMLVar* GetBody() const { return Body(); }
    IGMLVar* operator->() const { return Body(); }
    IGMLVar& operator*() const { return *Body(); }
    // Handles sharing this body, 0 for a handle that owns nothing.
    int32_t GetShareCount() const { return IsCarried() || IsInPlace() ? 1 : m_count ? *m_count : 0; }
    bool SharesWith(const GMLVarHandle& other) const { return Body() == other.Body(); }

    // An operator's result, carried in the handle: ints, reals and strings take no cell; any other kind gets
    // cells as a handle made from the value would.
    static GMLVarHandle Carrying(GMLVar&& value)
    {
        GMLVarType kind = value.StoredKind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real || kind == eGMLVarType_String)
            return GMLVarHandle(kind, value.Detach());
        return GMLVarHandle(std::move(value));
    }
    static GMLVarHandle CarryingInt(int32_t value)
    {
        GMLVar::Payload payload;
        payload.bits = uint32_t(value);
        return GMLVarHandle(eGMLVarType_Int, payload);
    }
    static GMLVarHandle CarryingReal(double value)
    {
        GMLVar::Payload payload;
        payload.r = value;
        return GMLVarHandle(eGMLVarType_Real, payload);
    }
    // Takes over a string record as a carried string result.
    static GMLVarHandle CarryingString(std::u16string* text)
    {
        GMLVar::Payload payload;
        payload.string = text;
        return GMLVarHandle(eGMLVarType_String, payload);
    }

    // A handle's two words, handed over without counting: an out-of-line path gives its result back this way,
    // in registers, so that the caller's result handle can stay in registers too (a handle returned by value
    // would be written to memory and read back on the expression's critical path).
    struct Words {
        int32_t* count;
        IGMLVar* body;
    };
    static GMLVarHandle FromWords(Words words) { return GMLVarHandle(words); }
    // The result of an operator's path that calls out, from the words TakeOutOfLineWords gave: the compiler is
    // told that its number is never under an inline stand-in, so that only a number made inline meets the
    // inline assignment's stores. Joined with the inline paths, the result of the call would otherwise share
    // those stores: an int sum into its own left operand (a = a + b, a = a + 1) could then not become one add
    // into memory, and a real sum would reach its store through an integer register.
    static GMLVarHandle FromOutOfLine(Words words)
    {
        if (words.body == CarriedMark(eGMLVarType_Int) || words.body == CarriedMark(eGMLVarType_Real))
            __builtin_unreachable();
        return GMLVarHandle(words);
    }
    // The words of an operator's result made out of line, which this handle gives up: a number is carried under
    // the out-of-line stand-in of its kind, as FromOutOfLine has it.
    Words TakeOutOfLineWords()
    {
        if (m_body == CarriedMark(eGMLVarType_Int) || m_body == CarriedMark(eGMLVarType_Real))
            m_body = OutOfLineMark(CarriedKind());
        return TakeWords();
    }
    // The words of this handle, which is left owning nothing.
    Words TakeWords()
    {
        Words words{m_count, m_body};
        m_count = nullptr;
        m_body = nullptr;
        return words;
    }

    // String records for results. The record that the last string result let go (the old string of a target
    // that took a new one, a result never assigned) is kept back for the next result on the same thread, its
    // text storage with it, so that s = a + b in a loop allocates nothing once warm. Handed out empty.
    static std::u16string* NewTextRecord();
    // Deletes the record, or keeps it back as the next one. Ignores null.
    static void FreeTextRecord(std::u16string* text);

    // The kind and payload when the value is an int or a real, held by a tagged value (a read-through proxy's
    // too) or carried, read without a call; false for every other value (and for another proxy, which says its
    // kind only through a call).
    bool PeekNumber(GMLVarType& kind, GMLVar::Payload& payload) const
    {
        kind = m_body->StoredKind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) {
            payload = static_cast<const GMLVar*>(m_body)->RawPayload();
            return true;
        }
        if (kind == CarriedTag(eGMLVarType_Int) || kind == CarriedTag(eGMLVarType_Real)) {
            kind = CarriedKind();
            payload = CarriedPayload();
            return true;
        }
        if (kind == IGMLVar::kReadThroughKind) {
            const GMLVar* value = static_cast<const GMLReadThroughProxy*>(m_body)->ReadValue();
            kind = value->StoredKind();
            if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) {
                payload = value->RawPayload();
                return true;
            }
        }
        return false;
    }
    // The same in parts, so that a real stays a double on its way (no trip through an integer register): the
    // kind (int or real; undefined for any other value), then the number of that kind.
    GMLVarType NumberKind() const
    {
        GMLVarType kind = m_body->StoredKind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real)
            return kind;
        if (kind == CarriedTag(eGMLVarType_Int) || kind == CarriedTag(eGMLVarType_Real))
            return CarriedKind();
        if (kind == IGMLVar::kReadThroughKind) {
            kind = static_cast<const GMLReadThroughProxy*>(m_body)->ReadValue()->StoredKind();
            if (kind == eGMLVarType_Int || kind == eGMLVarType_Real)
                return kind;
        }
        return eGMLVarType_Undefined;
    }
    int32_t PeekedInt() const
    {
        if (!IsCarried())
            return HeldValue()->IntPayload();
        return CarriedPayload().i;
    }
    double PeekedReal() const
    {
        if (!IsCarried())
            return HeldValue()->RealPayload();
        return std::bit_cast<double>(reinterpret_cast<uintptr_t>(m_count));
    }
    // The number of a kind that NumberKind gave, read as a double (GMLVar::NumberToReal's rule).
    double PeekedAsReal(GMLVarType kind) const { return kind == eGMLVarType_Int ? double(PeekedInt()) : PeekedReal(); }

    // The kind kept in the body, read without a call: a tagged value's kind, IGMLVar::kProxyKind for a proxy,
    // and for a carried result its stand-in's tag, which is no kind at all. Int or real here means a number held
    // in a body (a variable, not a carried result), to be read by BodyInt or BodyAsReal.
    GMLVarType BodyKind() const { return m_body->StoredKind(); }
    int32_t BodyInt() const { return static_cast<const GMLVar*>(m_body)->IntPayload(); }
    double BodyAsReal(GMLVarType kind) const
    {
        const GMLVar* body = static_cast<const GMLVar*>(m_body);
        return kind == eGMLVarType_Int ? double(body->IntPayload()) : body->RealPayload();
    }

    // The string of a string value, held by a tagged value or carried, without a call; null for anything else.
    const std::u16string* PeekString() const
    {
        GMLVarType kind = m_body->StoredKind();
        if (kind == eGMLVarType_String)
            return static_cast<const GMLVar*>(m_body)->StringPayload();
        return kind == CarriedTag(eGMLVarType_String) ? CarriedPayload().string : nullptr;
    }
    // The tagged value this handle reads in place: its body, or the built-in a read-through proxy reads; null
    // for a carried result (a stand-in's kind carries the tag bit) and for any other proxy. Told from the body's
    // kind alone.
    const GMLVar* TaggedInPlace() const
    {
        const GMLVarType kind = m_body->StoredKind();
        if (!IGMLVar::IsProxyKind(kind))
            return (uint32_t(kind) & kCarriedTagBit) != 0 ? nullptr : static_cast<const GMLVar*>(m_body);
        return kind == IGMLVar::kReadThroughKind ? static_cast<const GMLReadThroughProxy*>(m_body)->ReadValue()
                                                 : nullptr;
    }
    // The tagged value that a body which is not carried reads from: itself, or the value a read-through proxy
    // answers with.
    const GMLVar* HeldValue() const
    {
        if (m_body->StoredKind() == IGMLVar::kReadThroughKind)
            return static_cast<const GMLReadThroughProxy*>(m_body)->ReadValue();
        return static_cast<const GMLVar*>(m_body);
    }
    // Told by the body word alone, without reading anything it points at.
    bool IsCarried() const { return CarriedMarkOffset() < kCarriedMarkBytes; }

private:
    friend class GMLElementRead;
    GMLVarHandle(GMLVarType kind, GMLVar::Payload payload) { Carry(kind, payload); }
    explicit GMLVarHandle(Words words) : m_count(words.count), m_body(words.body) {}

    // The carried state: the count word holds the payload's bytes, the body word the stand-in of the kind. The
    // stand-ins are tagged values that are never destroyed, one per carried kind in kind order from int, then a
    // second int and real one for numbers made out of line (TakeOutOfLineWords); their tags are the kinds with a
    // bit that no kind has.
    static constexpr uint32_t kCarriedTagBit = 0x40000000u;
    static constexpr GMLVarType CarriedTag(GMLVarType kind) { return GMLVarType(kCarriedTagBit | kind); }
    union CarriedMarks {
        constexpr CarriedMarks()
            : marks{GMLVar(GMLVar::MarkTag{}, CarriedTag(eGMLVarType_Int)),
                  GMLVar(GMLVar::MarkTag{}, CarriedTag(eGMLVarType_Real)),
                  GMLVar(GMLVar::MarkTag{}, CarriedTag(eGMLVarType_String)),
                  GMLVar(GMLVar::MarkTag{}, CarriedTag(eGMLVarType_Int)),
                  GMLVar(GMLVar::MarkTag{}, CarriedTag(eGMLVarType_Real))}
        {
        }
        ~CarriedMarks() {}
        GMLVar marks[5];
    };
    static_assert(eGMLVarType_Real == eGMLVarType_Int + 1 && eGMLVarType_String == eGMLVarType_Int + 2);
    static const CarriedMarks s_carriedMarks;
    static constexpr uintptr_t kCarriedMarkBytes = sizeof(CarriedMarks::marks);
    static IGMLVar* CarriedMark(GMLVarType kind)
    {
        return const_cast<GMLVar*>(&s_carriedMarks.marks[kind - eGMLVarType_Int]);
    }
    static IGMLVar* OutOfLineMark(GMLVarType kind)
    {
        return const_cast<GMLVar*>(&s_carriedMarks.marks[3 + kind - eGMLVarType_Int]);
    }
    // How far the body word lies past the first stand-in: below kCarriedMarkBytes only for a carried result.
    uintptr_t CarriedMarkOffset() const
    {
        return reinterpret_cast<uintptr_t>(m_body) - reinterpret_cast<uintptr_t>(&s_carriedMarks.marks[0]);
    }
    GMLVarType CarriedKind() const { return GMLVarType(m_body->StoredKind() & ~kCarriedTagBit); }
    GMLVar::Payload CarriedPayload() const
    {
        GMLVar::Payload payload;
        payload.bits = reinterpret_cast<uintptr_t>(m_count);
        return payload;
    }
    void Carry(GMLVarType kind, GMLVar::Payload payload) const
    {
        m_count = reinterpret_cast<int32_t*>(uintptr_t(payload.bits));
        m_body = CarriedMark(kind);
    }
    void ForgetCarried() const
    {
        m_count = nullptr;
        m_body = nullptr;
    }
    // Cells for a carried result: from then on it is an ordinary handle.
    void GiveBody() const;
    // Cells for a value kept in place, which moves into them: from then on it is an ordinary handle.
    void MoveOutOfPlace() const;
    // A lent value comes back: carried again when it still is an int, real or string, else in cells.
    void TakeBack(GMLVar&& value) const;
    IGMLVar* Body() const
    {
        if (IsCarried()) [[unlikely]]
            GiveBody();
        return m_body;
    }
    // Assign of an int or a real into an int or a real tagged value, done in place; false for every other
    // target, which takes the general way.
    bool AssignIntInPlace(int32_t value)
    {
        GMLVar* target = NumberTarget();
        if (!target)
            return false;
        if (target->StoredKind() == eGMLVarType_Int)
            target->SetIntInPlace(value);
        else // a real stays real under an int (kept as the game has it)
            target->SetRealInPlace(double(value));
        return true;
    }
    bool AssignRealInPlace(double value)
    {
        GMLVar* target = NumberTarget();
        if (!target)
            return false;
        target->BecomeRealInPlace(value); // an int under a real becomes real
        return true;
    }
    // This handle's body when it is an int or a real tagged value; null otherwise.
    GMLVar* NumberTarget() const
    {
        GMLVarType target = m_body->StoredKind(); // a carried result's stand-in is neither
        return target == eGMLVarType_Int || target == eGMLVarType_Real ? static_cast<GMLVar*>(m_body) : nullptr;
    }
    // The copy assignment for every pairing that the inline one leaves.
    void AssignFrom(const GMLVarHandle& other);
    // The copy assignment from a handle that is not carried, given its body.
    void AssignFromBody(IGMLVar* source);
    // The move assignment for every pairing that the inline one leaves, given the result's words; true when it
    // took over the result's string record, which the result must then forget.
    bool AssignResult(int32_t* count, IGMLVar* body);
    // The rest of assigning a carried result, given in parts; takes over the result's string record.
    void AssignCarried(GMLVarType kind, GMLVar::Payload payload);
    // This handle's body when it is a tagged value (never a proxy); null otherwise.
    GMLVar* TaggedTarget() const
    {
        IGMLVar* body = Body();
        return IGMLVar::IsProxyKind(body->StoredKind()) ? nullptr : static_cast<GMLVar*>(body);
    }

    template <class... Args>
    void Make(Args&&... args)
    {
        m_count = NewRefCountCell();
        *m_count = 1;
        m_body = new (NewVarBodyCell()) GMLVar(std::forward<Args>(args)...);
    }
    // The last share of a body going: the body and both cells go back to their pools.
    static void DestroyWords(int32_t* count, IGMLVar* body);
    void Destroy()
    {
        if (m_body) {
            m_body->~IGMLVar();
            g_varBodyPool->Free(m_body);
            m_body = nullptr;
        }
        g_refCountPool->Free(m_count);
        m_count = nullptr;
    }

    // Mutable because a carried result is given its cells on first use, also through a const handle.
    mutable int32_t* m_count = nullptr;
    mutable IGMLVar* m_body = nullptr;
};

inline constinit const GMLVarHandle::CarriedMarks GMLVarHandle::s_carriedMarks{};

// A variable table: 785 handles, all made undefined. The global variable table has the same layout.
struct GMLVariableTable {
    static constexpr int32_t kSize = 785;
    int32_t m_count = kSize;
    GMLVarHandle m_handles[kSize];
};

} // namespace gml

#include "gml/runtime/values/GMLElementRead.h"
