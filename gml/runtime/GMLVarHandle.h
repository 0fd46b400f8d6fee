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
