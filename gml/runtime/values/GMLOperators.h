#pragma once

#include <concepts>
#include <functional>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The operators of GML expressions, as generated code calls them: a + b, x == 3, RealDivide(a, 2).
//
// Each rule lives once, at the value level (over the bodies; a read may convert an operand in place as every
// read does, so operands are not const). The handle level below forwards; value-valued operators give a new
// handle that the expression releases. Comparisons make no handle.
//
// The rules are not symmetric, and that is kept on purpose: the game's expressions were compiled against
// them. An instance value + 5 gives 0 while 5 + an instance value adds the id; an undefined right operand
// counts as 0 for > but makes < and >= false; a string == an int value is false, yet a string == 0 (the int
// form) compares the string's ToInt, 0, and is true.

// --- value level ----------------------------------------------------------------------------------------------

// Sum: with a string on either side, concatenation (an undefined side adds nothing, a number adds its text
// form); else int while both sides are int-like, real when a real takes part; an array adds its element 0;
// anything else gives int 0.
GMLVar operator+(IGMLVar& left, IGMLVar& right);
// Left undefined, int or array: int ToInt + right; real: real; anything else int 0.
GMLVar operator+(IGMLVar& left, int32_t right);
// Right real: real; anything else: int left + ToInt (an instance value adds its id).
GMLVar operator+(int32_t left, IGMLVar& right);
GMLVar operator+(IGMLVar& left, double right);
GMLVar operator+(double left, IGMLVar& right);
// The value's string (an undefined value becomes "" in place; any other kind gives its text form), then text.
GMLVar operator+(IGMLVar& left, const std::u16string& right);
// Text first: the sum of two values with the text as a string value.
GMLVar operator+(const std::u16string& left, IGMLVar& right);

// Difference and product: like the sum without strings, and an array on the right gives int 0.
GMLVar operator-(IGMLVar& left, IGMLVar& right);
GMLVar operator-(IGMLVar& left, int32_t right); // left real: real; else int ToInt - right
GMLVar operator-(int32_t left, IGMLVar& right); // right real: real; else int left - ToInt
GMLVar operator-(IGMLVar& left, double right);
GMLVar operator-(double left, IGMLVar& right);
GMLVar operator*(IGMLVar& left, IGMLVar& right);
GMLVar operator*(IGMLVar& left, int32_t right); // value real: real; else int ToInt x right
GMLVar operator*(int32_t left, IGMLVar& right);
GMLVar operator*(IGMLVar& left, double right);
GMLVar operator*(double left, IGMLVar& right);

// Division is always real division of ToReal values: 7 / 2 is 3.5, x / 0 an infinity or NaN.
GMLVar operator/(IGMLVar& left, IGMLVar& right);
GMLVar operator/(IGMLVar& left, int32_t right);
GMLVar operator/(int32_t left, IGMLVar& right);
GMLVar operator/(IGMLVar& left, double right);
GMLVar operator/(double left, IGMLVar& right);

// Undefined or int: int -ToInt; real: real; array: the same on element 0 (another kind there: int 0); else 0.
GMLVar operator-(IGMLVar& value);

// Int bitwise and, or of the two ToInt values.
GMLVar operator&(IGMLVar& left, IGMLVar& right);
GMLVar operator|(IGMLVar& left, IGMLVar& right);

// Equality of two values: numbers (and undefined as 0) numerically, an int with an instance by its id,
// strings by content, instances and objects by identity or membership, sprites by index, colours by
// component, rooms by index (two values without a room are equal), a path against an int by sign. Any other
// pairing, a sound or an array on the left among them, is false.
bool operator==(IGMLVar& left, IGMLVar& right);
bool operator!=(IGMLVar& left, IGMLVar& right);
// Value real: ToReal == right; any other kind: ToInt == right.
bool operator==(IGMLVar& left, int32_t right);
bool operator!=(IGMLVar& left, int32_t right);
bool operator==(IGMLVar& left, double right); // ToReal; a NaN equals nothing
bool operator==(double left, IGMLVar& right);
bool operator==(IGMLVar& left, GMLResourceRef* room); // the value's ToRoom is that very record
// ToInt against 0 or 1. A template so that a pointer (a string literal, an instance) never converts to bool.
template <class B>
    requires std::same_as<B, bool>
bool operator==(B left, IGMLVar& right)
{
    return right.ToInt() == (left ? 1 : 0);
}

// Order of two values: see Less, Greater and GreaterEqual in GMLOperators.cpp.
bool operator<(IGMLVar& left, IGMLVar& right);
bool operator<(IGMLVar& left, int32_t right); // value real: ToReal; else ToInt
bool operator<(int32_t left, IGMLVar& right);
bool operator<(IGMLVar& left, double right); // ToReal
bool operator<(double left, IGMLVar& right);
bool operator>(IGMLVar& left, IGMLVar& right);
bool operator>(IGMLVar& left, int32_t right); // value real: ToReal; else ToInt
bool operator>(IGMLVar& left, double right);
bool operator>(double left, IGMLVar& right);
bool operator<=(IGMLVar& left, int32_t right); // int: ToInt; real: ToReal; any other kind false
bool operator<=(IGMLVar& left, double right); // int or real: ToReal; any other kind false
bool operator<=(double left, IGMLVar& right);
bool operator>=(IGMLVar& left, IGMLVar& right);
bool operator>=(IGMLVar& left, int32_t right); // value real: ToReal; else ToInt
bool operator>=(IGMLVar& left, double right); // int or real: ToReal; any other kind false

// --- handle level ---------------------------------------------------------------------------------------------
// Every form with an int or a double on the other side exists in both orders, so that no number is turned into
// a temporary handle (whose rules would differ). A form that the value level has in one order only is its
// mirror: 3 > x is x < 3, 3 <= x is x >= 3, a <= b is b >= a.
//
// Results are carried in the returned handle (GMLVarHandle::Carrying): an expression's temporaries take no
// cell, and assigning one into a variable copies it into the variable's own body. Two numbers and two strings
// take a direct path without calls; every other pairing goes to the value level, whose rules these paths give
// again bit for bit (GMLOperatorsFastPathTest holds them together).

namespace detail {

// +, - and * of two numbers read in place (kinds from NumberKind): two ints give an int (32-bit, wrapping), a
// real on either side a real of the two read as doubles.
template <class IntOp, class RealOp>
inline GMLVarHandle NumberResult(const GMLVarHandle& l, GMLVarType lk, const GMLVarHandle& r, GMLVarType rk,
    IntOp intOp, RealOp realOp)
{
    if (lk == eGMLVarType_Int && rk == eGMLVarType_Int)
        return GMLVarHandle::CarryingInt(intOp(l.PeekedInt(), r.PeekedInt()));
    return GMLVarHandle::CarryingReal(realOp(l.PeekedAsReal(lk), r.PeekedAsReal(rk)));
}
// The same with a plain int on one side.
template <class IntOp, class RealOp>
inline GMLVarHandle NumberResult(const GMLVarHandle& l, GMLVarType lk, int32_t r, IntOp intOp, RealOp realOp)
{
    if (lk == eGMLVarType_Int)
        return GMLVarHandle::CarryingInt(intOp(l.PeekedInt(), r));
    return GMLVarHandle::CarryingReal(realOp(l.PeekedReal(), double(r)));
}
template <class IntOp, class RealOp>
inline GMLVarHandle NumberResult(int32_t l, const GMLVarHandle& r, GMLVarType rk, IntOp intOp, RealOp realOp)
{
    if (rk == eGMLVarType_Int)
        return GMLVarHandle::CarryingInt(intOp(l, r.PeekedInt()));
    return GMLVarHandle::CarryingReal(realOp(double(l), r.PeekedReal()));
}

// Two texts joined into one new record (GMLVarHandle::NewTextRecord), each character copied once.
GMLVarHandle JoinedText(std::u16string_view l, std::u16string_view r);

// The handle-level +, - and * for every pairing but two number variables: numbers carried or read through a
// built-in's proxy by the direct path, strings joined directly, the rest at the value level. Out of line, so that
// the path of two number variables inlines where the expression is; the result comes back as words, in
// registers.
GMLVarHandle::Words SumOfOthers(const GMLVarHandle& l, const GMLVarHandle& r);
GMLVarHandle::Words DifferenceOfOthers(const GMLVarHandle& l, const GMLVarHandle& r);
GMLVarHandle::Words ProductOfOthers(const GMLVarHandle& l, const GMLVarHandle& r);
// The same with a plain int on one side, for every value but a number variable; and the negation.
GMLVarHandle::Words SumOfOthers(const GMLVarHandle& l, int32_t r);
GMLVarHandle::Words SumOfOthers(int32_t l, const GMLVarHandle& r);
GMLVarHandle::Words DifferenceOfOthers(const GMLVarHandle& l, int32_t r);
GMLVarHandle::Words DifferenceOfOthers(int32_t l, const GMLVarHandle& r);
GMLVarHandle::Words ProductOfOthers(const GMLVarHandle& l, int32_t r);
GMLVarHandle::Words NegationOfOthers(const GMLVarHandle& v);

template <class IntOp, class RealOp>
inline GMLVarHandle Arithmetic(const GMLVarHandle& l, const GMLVarHandle& r, IntOp intOp, RealOp realOp,
    GMLVarHandle::Words (*others)(const GMLVarHandle&, const GMLVarHandle&))
{
    // Two number variables, told by the two body kinds alone (a carried operand and a proxy fail them): two ints
    // in a straight line, then a real on either side. Nothing else may join this path: every test more makes it
    // too big for the compiler to inline at each statement, and then the result goes through memory.
    GMLVarType lk = l.BodyKind();
    GMLVarType rk = r.BodyKind();
    if (__builtin_expect(lk == eGMLVarType_Int, 1) && __builtin_expect(rk == eGMLVarType_Int, 1))
        return GMLVarHandle::CarryingInt(intOp(l.BodyInt(), r.BodyInt()));
    if ((lk == eGMLVarType_Int || lk == eGMLVarType_Real) && (rk == eGMLVarType_Int || rk == eGMLVarType_Real))
        return GMLVarHandle::CarryingReal(realOp(l.BodyAsReal(lk), r.BodyAsReal(rk)));
    return GMLVarHandle::FromOutOfLine(others(l, r));
}
// The same with a plain int on one side: a number variable inline, everything else in the call.
template <class IntOp, class RealOp>
inline GMLVarHandle Arithmetic(const GMLVarHandle& l, int32_t r, IntOp intOp, RealOp realOp,
    GMLVarHandle::Words (*others)(const GMLVarHandle&, int32_t))
{
    GMLVarType lk = l.BodyKind();
    if (__builtin_expect(lk == eGMLVarType_Int, 1))
        return GMLVarHandle::CarryingInt(intOp(l.BodyInt(), r));
    if (lk == eGMLVarType_Real)
        return GMLVarHandle::CarryingReal(realOp(l.BodyAsReal(lk), double(r)));
    return GMLVarHandle::FromOutOfLine(others(l, r));
}
template <class IntOp, class RealOp>
inline GMLVarHandle Arithmetic(int32_t l, const GMLVarHandle& r, IntOp intOp, RealOp realOp,
    GMLVarHandle::Words (*others)(int32_t, const GMLVarHandle&))
{
    GMLVarType rk = r.BodyKind();
    if (__builtin_expect(rk == eGMLVarType_Int, 1))
        return GMLVarHandle::CarryingInt(intOp(l, r.BodyInt()));
    if (rk == eGMLVarType_Real)
        return GMLVarHandle::CarryingReal(realOp(double(l), r.BodyAsReal(rk)));
    return GMLVarHandle::FromOutOfLine(others(l, r));
}

// A value and a number on one side: the value level's rule through a lent body.
template <class F>
inline GMLVarHandle WithValue(const GMLVarHandle& h, F f)
{
    return GMLVarHandle::Carrying(h.WithBody(f));
}

inline double RealOf(const GMLVarHandle& h) { return h.ToReal(); }

} // namespace detail

inline GMLVarHandle operator+(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return detail::Arithmetic(l, r, Quelm::wrapAdd32, std::plus<>(), detail::SumOfOthers);
}
inline GMLVarHandle operator+(const GMLVarHandle& l, int32_t r)
{
    return detail::Arithmetic(l, r, Quelm::wrapAdd32, std::plus<>(), detail::SumOfOthers);
}
inline GMLVarHandle operator+(int32_t l, const GMLVarHandle& r)
{
    return detail::Arithmetic(l, r, Quelm::wrapAdd32, std::plus<>(), detail::SumOfOthers);
}
inline GMLVarHandle operator+(const GMLVarHandle& l, double r) { return GMLVarHandle::CarryingReal(l.ToReal() + r); }
inline GMLVarHandle operator+(double l, const GMLVarHandle& r) { return GMLVarHandle::CarryingReal(l + r.ToReal()); }
inline GMLVarHandle operator+(const GMLVarHandle& l, std::u16string_view r)
{
    if (const std::u16string* a = l.PeekString())
        return detail::JoinedText(*a, r);
    return detail::WithValue(l, [r](IGMLVar& v) { return v + std::u16string(r); });
}
inline GMLVarHandle operator+(const GMLVarHandle& l, const std::u16string& r) { return l + std::u16string_view(r); }
inline GMLVarHandle operator+(const GMLVarHandle& l, const char16_t* r) { return l + std::u16string_view(r); }
inline GMLVarHandle operator+(std::u16string_view l, const GMLVarHandle& r)
{
    if (const std::u16string* b = r.PeekString())
        return detail::JoinedText(l, *b);
    return detail::WithValue(r, [l](IGMLVar& v) { return std::u16string(l) + v; });
}
inline GMLVarHandle operator+(const std::u16string& l, const GMLVarHandle& r) { return std::u16string_view(l) + r; }
inline GMLVarHandle operator+(const char16_t* l, const GMLVarHandle& r) { return std::u16string_view(l) + r; }

inline GMLVarHandle operator-(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return detail::Arithmetic(l, r, Quelm::wrapSub32, std::minus<>(), detail::DifferenceOfOthers);
}
inline GMLVarHandle operator-(const GMLVarHandle& l, int32_t r)
{
    return detail::Arithmetic(l, r, Quelm::wrapSub32, std::minus<>(), detail::DifferenceOfOthers);
}
inline GMLVarHandle operator-(int32_t l, const GMLVarHandle& r)
{
    return detail::Arithmetic(l, r, Quelm::wrapSub32, std::minus<>(), detail::DifferenceOfOthers);
}
inline GMLVarHandle operator-(const GMLVarHandle& l, double r) { return GMLVarHandle::CarryingReal(l.ToReal() - r); }
inline GMLVarHandle operator-(double l, const GMLVarHandle& r) { return GMLVarHandle::CarryingReal(l - r.ToReal()); }
inline GMLVarHandle operator-(const GMLVarHandle& v)
{
    GMLVarType kind = v.BodyKind(); // a number variable inline, everything else in the call
    if (kind == eGMLVarType_Int)
        return GMLVarHandle::CarryingInt(Quelm::wrapNeg32(v.BodyInt()));
    if (kind == eGMLVarType_Real)
        return GMLVarHandle::CarryingReal(-v.BodyAsReal(kind));
    return GMLVarHandle::FromOutOfLine(detail::NegationOfOthers(v));
}

inline GMLVarHandle operator*(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return detail::Arithmetic(l, r, Quelm::wrapMul32, std::multiplies<>(), detail::ProductOfOthers);
}
inline GMLVarHandle operator*(const GMLVarHandle& l, int32_t r)
{
    return detail::Arithmetic(l, r, Quelm::wrapMul32, std::multiplies<>(), detail::ProductOfOthers);
}
inline GMLVarHandle operator*(int32_t l, const GMLVarHandle& r) { return r * l; } // as the value level has it
inline GMLVarHandle operator*(const GMLVarHandle& l, double r) { return GMLVarHandle::CarryingReal(l.ToReal() * r); }
inline GMLVarHandle operator*(double l, const GMLVarHandle& r) { return GMLVarHandle::CarryingReal(l * r.ToReal()); }

// Always real: the quotient of the two read as doubles.
inline GMLVarHandle operator/(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return GMLVarHandle::CarryingReal(detail::RealOf(l) / detail::RealOf(r));
}
inline GMLVarHandle operator/(const GMLVarHandle& l, int32_t r)
{
    return GMLVarHandle::CarryingReal(detail::RealOf(l) / r);
}
inline GMLVarHandle operator/(int32_t l, const GMLVarHandle& r)
{
    return GMLVarHandle::CarryingReal(l / detail::RealOf(r));
}
inline GMLVarHandle operator/(const GMLVarHandle& l, double r)
{
    return GMLVarHandle::CarryingReal(detail::RealOf(l) / r);
}
inline GMLVarHandle operator/(double l, const GMLVarHandle& r)
{
    return GMLVarHandle::CarryingReal(l / detail::RealOf(r));
}

inline GMLVarHandle operator&(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return GMLVarHandle::CarryingInt(l.ToInt() & r.ToInt());
}
inline GMLVarHandle operator&(const GMLVarHandle& l, int32_t r) { return GMLVarHandle::CarryingInt(l.ToInt() & r); }
inline GMLVarHandle operator&(int32_t l, const GMLVarHandle& r) { return GMLVarHandle::CarryingInt(l & r.ToInt()); }
inline GMLVarHandle operator|(const GMLVarHandle& l, const GMLVarHandle& r)
{
    return GMLVarHandle::CarryingInt(l.ToInt() | r.ToInt());
}
inline GMLVarHandle operator|(const GMLVarHandle& l, int32_t r) { return GMLVarHandle::CarryingInt(l.ToInt() | r); }
inline GMLVarHandle operator|(int32_t l, const GMLVarHandle& r) { return GMLVarHandle::CarryingInt(l | r.ToInt()); }

// The quotient as a double, with no handle made.
inline double RealDivide(int32_t l, int32_t r) { return double(l) / double(r); }
inline double RealDivide(int32_t l, double r) { return double(l) / r; }
inline double RealDivide(double l, int32_t r) { return l / double(r); }
inline double RealDivide(double l, double r) { return l / r; }
inline double RealDivide(const GMLVarHandle& l, int32_t r) { return l.ToReal() / double(r); }
inline double RealDivide(const GMLVarHandle& l, double r) { return l.ToReal() / r; }
inline double RealDivide(int32_t l, const GMLVarHandle& r) { return double(l) / r.ToReal(); }
inline double RealDivide(double l, const GMLVarHandle& r) { return l / r.ToReal(); }
inline double RealDivide(const GMLVarHandle& l, const GMLVarHandle& r) { return l.ToReal() / r.ToReal(); }

// Two ints, two objects or two sprites held in place (a count against a count, an object_index against an object
// constant, a sprite_index against a sprite constant: the commonest tests) are compared there, as the values'
// own comparison compares them (sprites by index, none counting as -1); every other pairing, and a carried
// result (which that comparison gives cells), takes that comparison.
inline bool operator==(const GMLVarHandle& l, const GMLVarHandle& r)
{
    const GMLVar* a = l.TaggedInPlace();
    const GMLVar* b = a ? r.TaggedInPlace() : nullptr;
    if (b && a->StoredKind() == b->StoredKind()) {
        const GMLVar::Payload& p = a->RawPayload();
        const GMLVar::Payload& q = b->RawPayload();
        auto spriteIndex = [](const GMLSpriteRef* sprite) { return sprite ? sprite->GetIndex() : -1; };
        switch (a->StoredKind()) {
        case eGMLVarType_Int: return p.i == q.i;
        case eGMLVarType_Object: return p.object == q.object;
        case eGMLVarType_Sprite: return spriteIndex(p.sprite) == spriteIndex(q.sprite);
        default: break;
        }
    }
    return *l == *r;
}
inline bool operator!=(const GMLVarHandle& l, const GMLVarHandle& r) { return !(l == r); }
inline bool operator==(const GMLVarHandle& l, int32_t r) { return *l == r; }
inline bool operator==(int32_t l, const GMLVarHandle& r) { return *r == l; }
inline bool operator!=(const GMLVarHandle& l, int32_t r) { return *l != r; }
inline bool operator!=(int32_t l, const GMLVarHandle& r) { return *r != l; }
inline bool operator==(const GMLVarHandle& l, double r) { return *l == r; }
inline bool operator==(double l, const GMLVarHandle& r) { return l == *r; }
inline bool operator!=(const GMLVarHandle& l, double r) { return !(*l == r); }
inline bool operator!=(double l, const GMLVarHandle& r) { return !(l == *r); }
inline bool operator==(const GMLVarHandle& l, GMLResourceRef* room) { return *l == room; }
inline bool operator==(GMLResourceRef* room, const GMLVarHandle& r) { return *r == room; }
inline bool operator!=(const GMLVarHandle& l, GMLResourceRef* room) { return !(*l == room); }
inline bool operator!=(GMLResourceRef* room, const GMLVarHandle& r) { return !(*r == room); }
template <class B>
    requires std::same_as<B, bool>
bool operator==(B l, const GMLVarHandle& r)
{
    return l == *r;
}
template <class B>
    requires std::same_as<B, bool>
bool operator==(const GMLVarHandle& l, B r)
{
    return r == *l;
}
template <class B>
    requires std::same_as<B, bool>
bool operator!=(B l, const GMLVarHandle& r)
{
    return !(l == *r);
}
template <class B>
    requires std::same_as<B, bool>
bool operator!=(const GMLVarHandle& l, B r)
{
    return !(r == *l);
}
// A literal compares as a string value (without these it would convert to bool).
inline bool operator==(const GMLVarHandle& l, const char16_t* r) { return l == GMLVarHandle(r); }
inline bool operator==(const char16_t* l, const GMLVarHandle& r) { return GMLVarHandle(l) == r; }
inline bool operator!=(const GMLVarHandle& l, const char16_t* r) { return !(l == r); }
inline bool operator!=(const char16_t* l, const GMLVarHandle& r) { return !(l == r); }

inline bool operator<(const GMLVarHandle& l, const GMLVarHandle& r) { return *l < *r; }
inline bool operator<(const GMLVarHandle& l, int32_t r) { return *l < r; }
inline bool operator<(int32_t l, const GMLVarHandle& r) { return l < *r; }
inline bool operator<(const GMLVarHandle& l, double r) { return *l < r; }
inline bool operator<(double l, const GMLVarHandle& r) { return l < *r; }
inline bool operator>(const GMLVarHandle& l, const GMLVarHandle& r) { return *l > *r; }
inline bool operator>(const GMLVarHandle& l, int32_t r) { return *l > r; }
inline bool operator>(int32_t l, const GMLVarHandle& r) { return *r < l; }
inline bool operator>(const GMLVarHandle& l, double r) { return *l > r; }
inline bool operator>(double l, const GMLVarHandle& r) { return l > *r; }
inline bool operator<=(const GMLVarHandle& l, const GMLVarHandle& r) { return *r >= *l; }
inline bool operator<=(const GMLVarHandle& l, int32_t r) { return *l <= r; }
inline bool operator<=(int32_t l, const GMLVarHandle& r) { return *r >= l; }
inline bool operator<=(const GMLVarHandle& l, double r) { return *l <= r; }
inline bool operator<=(double l, const GMLVarHandle& r) { return l <= *r; }
inline bool operator>=(const GMLVarHandle& l, const GMLVarHandle& r) { return *l >= *r; }
inline bool operator>=(const GMLVarHandle& l, int32_t r) { return *l >= r; }
inline bool operator>=(int32_t l, const GMLVarHandle& r) { return *r <= l; }
inline bool operator>=(const GMLVarHandle& l, double r) { return *l >= r; }
inline bool operator>=(double l, const GMLVarHandle& r) { return *r <= l; }

} // namespace gml
