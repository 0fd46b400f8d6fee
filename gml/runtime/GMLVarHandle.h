#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "gml/runtime/GMLPool.h"
#include "gml/runtime/GMLVar.h"

namespace gml {

// The value that all generated code passes, stores and returns: a shared count cell and a shared body, both
// from the pools. Copying shares the body and counts up; the last release destroys the body in place and
// returns both cells. Assigning one handle to another copies the value into the target's own body: a handle is
// never re-pointed by assignment.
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

    GMLVarHandle(const GMLVarHandle& other) : m_count(other.m_count), m_body(other.m_body)
    {
        if (m_count)
            ++*m_count;
    }
    // Hands the cells over without counting; the source is left owning nothing.
    GMLVarHandle(GMLVarHandle&& other) noexcept : m_count(other.m_count), m_body(other.m_body)
    {
        other.m_count = nullptr;
        other.m_body = nullptr;
    }
    ~GMLVarHandle() { Release(); }

    // Copies the value (Assign); the handle keeps its own count and body.
    GMLVarHandle& operator=(const GMLVarHandle& other)
    {
        if (m_body != other.m_body)
            m_body->Assign(*other.m_body);
        return *this;
    }
    GMLVarHandle& operator=(int32_t value)
    {
        m_body->AssignInt(value);
        return *this;
    }
    GMLVarHandle& operator=(double value)
    {
        m_body->AssignReal(value);
        return *this;
    }
    GMLVarHandle& operator=(const std::u16string& text)
    {
        m_body->AssignString(text);
        return *this;
    }
    // A literal would otherwise be ambiguous between the string and the handle forms.
    GMLVarHandle& operator=(const char16_t* text) { return *this = std::u16string(text); }

    // Compound assignment in place in the shared body; an undefined value takes the operand's kind. The
    // forms with a value operand change only numbers by numbers (and, for +=, a string by a string).
    GMLVarHandle& operator+=(int32_t value) { m_body->AddInt(value); return *this; }
    GMLVarHandle& operator+=(double value) { m_body->AddReal(value); return *this; }
    GMLVarHandle& operator+=(const std::u16string& text) { m_body->AddString(text); return *this; }
    GMLVarHandle& operator+=(const char16_t* text) { m_body->AddString(text); return *this; }
    GMLVarHandle& operator+=(const GMLVarHandle& other) { m_body->Add(*other.m_body); return *this; }
    GMLVarHandle& operator-=(int32_t value) { m_body->SubtractInt(value); return *this; }
    GMLVarHandle& operator-=(double value) { m_body->SubtractReal(value); return *this; }
    GMLVarHandle& operator-=(const GMLVarHandle& other) { m_body->Subtract(*other.m_body); return *this; }
    GMLVarHandle& operator*=(int32_t value) { m_body->MultiplyInt(value); return *this; }
    GMLVarHandle& operator*=(double value) { m_body->MultiplyReal(value); return *this; }
    GMLVarHandle& operator*=(const GMLVarHandle& other) { m_body->Multiply(*other.m_body); return *this; }
    GMLVarHandle& operator/=(int32_t value) { m_body->DivideInt(value); return *this; }
    GMLVarHandle& operator/=(double value) { m_body->DivideReal(value); return *this; }
    GMLVarHandle& operator/=(const GMLVarHandle& other) { m_body->Divide(*other.m_body); return *this; }

    // Reads, element access and setters of the body, so handler code reads h.ToReal() and h.Index(i).
    GMLVarType GetType() const { return m_body->GetType(); }
    int32_t ToInt() const { return m_body->ToInt(); }
    uint32_t ToUInt() const { return m_body->ToUInt(); }
    double ToReal() const { return m_body->ToReal(); }
    bool ToBool() const { return m_body->ToBool(); }
    GMLObject* ToObject() const { return m_body->ToObject(); }
    GMLObjectInstance* ToInstance() const { return m_body->ToInstance(); }
    GMLSpriteRef* ToSprite() const { return m_body->ToSprite(); }
    std::u16string* ToString() const { return m_body->ToString(); }
    GMLColour* ToColour() const { return m_body->ToColour(); }
    GMLResourceRef* ToRoom() const { return m_body->ToRoom(); }
    GMLResourceRef* ToTextFile() const { return m_body->ToTextFile(); }
    GMLResourceRef* ToSound() const { return m_body->ToSound(); }
    GMLList* ToList() const { return m_body->ToList(); }
    GMLPath* ToPath() const { return m_body->ToPath(); }
    GMLMotionGrid* ToMotionGrid() const { return m_body->ToMotionGrid(); }
    GMLResourceRef* ToSurface() const { return m_body->ToSurface(); }
    GMLResourceRef* ToFont() const { return m_body->ToFont(); }
    GMLOpaque* ToOpaque() const { return m_body->ToOpaque(); }
    GMLAlarmArray* ToAlarmArray() const { return m_body->ToAlarmArray(); }
    GMLIntPair* ToIntPair() const { return m_body->ToIntPair(); }
    GMLVarHandle Index(int32_t i) const { return m_body->Index(i); }
    GMLVarHandle Index2(int32_t i, int32_t j) const { return m_body->Index2(i, j); }
    GMLVarHandle Member(int32_t slot) const { return m_body->Member(slot); }
    GMLVarHandle& SetOpaque(GMLOpaque* record) { m_body->SetOpaque(record); return *this; }
    GMLVarHandle& SetFont(GMLResourceRef* font) { m_body->SetFont(font); return *this; }
    GMLVarHandle& SetSurface(GMLResourceRef* surface) { m_body->SetSurface(surface); return *this; }
    GMLVarHandle& SetList(GMLList* list) { m_body->SetList(list); return *this; }
    GMLVarHandle& SetTextFile(GMLResourceRef* textFile) { m_body->SetTextFile(textFile); return *this; }
    GMLVarHandle& SetRoom(GMLResourceRef* room) { m_body->SetRoom(room); return *this; }
    GMLVarHandle& SetColour(const GMLColour& colour) { m_body->SetColour(colour); return *this; }
    GMLVarHandle& SetSprite(GMLSpriteRef* sprite) { m_body->SetSprite(sprite); return *this; }
    GMLVarHandle& SetObject(GMLObject* object) { m_body->SetObject(object); return *this; }

    // Drops this handle's share; the last one destroys the body. The handle owns nothing afterwards, so a
    // second release does nothing even while other handles still share the body (it must not count down twice).
    void Release()
    {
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

    IGMLVar* GetBody() const { return m_body; }
    IGMLVar* operator->() const { return m_body; }
    IGMLVar& operator*() const { return *m_body; }
    // Handles sharing this body, 0 for a handle that owns nothing.
    int32_t GetShareCount() const { return m_count ? *m_count : 0; }
    bool SharesWith(const GMLVarHandle& other) const { return m_body == other.m_body; }

private:
    template <class... Args>
    void Make(Args&&... args)
    {
        m_count = NewRefCountCell();
        *m_count = 1;
        m_body = new (NewVarBodyCell()) GMLVar(std::forward<Args>(args)...);
    }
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

    int32_t* m_count = nullptr;
    IGMLVar* m_body = nullptr;
};

// A variable table: 785 handles, all made undefined. The global variable table has the same layout.
struct GMLVariableTable {
    static constexpr int32_t kSize = 785;
    int32_t m_count = kSize;
    GMLVarHandle m_handles[kSize];
};

} // namespace gml
