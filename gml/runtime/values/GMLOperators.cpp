/*
 * Implements the arithmetic and comparison rules of GML values, first on value bodies and then, in
 * detail, for handles. On bodies, the kinds of both operands choose between 32-bit wrapping
 * integers, doubles and text, and a pairing without a rule gives int 0 or false instead of an
 * error. Overloads with a plain number on one side use shorter rules that differ from the
 * two-value ones, so the same operands can give another result there. The handle functions try
 * numbers directly, the sum also tries two strings, and what remains goes to the body operators
 * through a lent body.
 */
#include "gml/runtime/values/GMLOperators.h"

#include <algorithm>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/values/GMLText.h"

namespace gml {

using Quelm::wrapAdd32;
using Quelm::wrapMul32;
using Quelm::wrapNeg32;
using Quelm::wrapSub32;

namespace {

// Undefined takes part in sums, differences and products as int 0.
bool isIntLike(GMLVarType kind) { return kind == eGMLVarType_Undefined || kind == eGMLVarType_Int; }

GMLVar intResult(int32_t value) { return GMLVar(value); }
GMLVar realResult(double value) { return GMLVar(value); }

// Difference and product share their kind rules; only the arithmetic differs.
template <class IntOp, class RealOp>
GMLVar numericPair(IGMLVar& left, IGMLVar& right, IntOp intOp, RealOp realOp)
{
    // The left kind picks the row and the right kind the arithmetic: int 2 minus real 0.5 is real
    // 1.5, while a string on either side gives int 0.
    GMLVarType r = right.GetType();
    switch (left.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
        if (isIntLike(r))
            return intResult(intOp(left.ToInt(), right.ToInt()));
        if (r == eGMLVarType_Real)
            return realResult(realOp(left.ToReal(), right.ToReal()));
        // An array on the right ends here too, unlike in a sum, which reads its element 0.
        return intResult(0);
    case eGMLVarType_Real:
        if (isIntLike(r) || r == eGMLVarType_Real)
            return realResult(realOp(left.ToReal(), right.ToReal()));
        return intResult(0);
    case eGMLVarType_Array: {
        // The handle keeps the element alive during the call; an array inside the array is
        // unwrapped again by the recursion.
        GMLVarHandle element = left.Index(0);
        return numericPair(*element, right, intOp, realOp);
    }
    default: return intResult(0);
    }
}

int32_t roomIndexOf(GMLResourceRef* room) { return room->GetIndex(); }

// L < R.
bool less(IGMLVar& left, IGMLVar& right)
{
    GMLVarType r = right.GetType();
    switch (left.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Sprite:
    case eGMLVarType_Path:
        // An undefined right operand makes < false (where > counts it as 0).
        if (r == eGMLVarType_Int || r == eGMLVarType_Sprite || r == eGMLVarType_Path)
            return left.ToInt() < right.ToInt();
        if (r == eGMLVarType_Real)
            return left.ToReal() < right.ToReal();
        return false;
    case eGMLVarType_Real:
        // A real on the left does accept an undefined right operand as 0: -1.5 < undefined holds,
        // while -1 < undefined does not.
        return (isIntLike(r) || r == eGMLVarType_Real) && left.ToReal() < right.ToReal();
    default: return false;
    }
}

// L > R.
bool greater(IGMLVar& left, IGMLVar& right)
{
    GMLVarType r = right.GetType();
    switch (left.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Path:
        // Here undefined on the right counts, but a sprite or path on the right gives false, the
        // reverse of less for an int on the left.
        if (isIntLike(r))
            return left.ToInt() > right.ToInt();
        if (r == eGMLVarType_Real)
            return left.ToReal() > right.ToReal();
        return false;
    case eGMLVarType_Real:
        return (isIntLike(r) || r == eGMLVarType_Real) && left.ToReal() > right.ToReal();
    // A sprite compares its index with any right operand's ToInt.
    case eGMLVarType_Sprite: return left.ToInt() > right.ToInt();
    default: return false;
    }
}

// L >= R.
bool greaterEqual(IGMLVar& left, IGMLVar& right)
{
    GMLVarType r = right.GetType();
    switch (left.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    case eGMLVarType_Path:
        // Undefined on the right is refused for both int and real, so 1 > undefined holds while 1
        // >= undefined does not.
        if (r == eGMLVarType_Int)
            return left.ToInt() >= right.ToInt();
        if (r == eGMLVarType_Real)
            return left.ToReal() >= right.ToReal();
        return false;
    case eGMLVarType_Real:
        return (r == eGMLVarType_Int || r == eGMLVarType_Real) && left.ToReal() >= right.ToReal();
    default: return false;
    }
}

// Unlike isIntLike this leaves undefined out, which keeps it from passing as 0 in the comparisons
// that use it.
bool isNumber(GMLVarType kind) { return kind == eGMLVarType_Int || kind == eGMLVarType_Real; }

} // namespace

// --- sums -----------------------------------------------------------------------------------------------------

GMLVar operator+(IGMLVar& left, IGMLVar& right)
{
    // Both kinds are read before anything is converted, because ToString can change an undefined
    // value in place.
    GMLVarType l = left.GetType();
    GMLVarType r = right.GetType();
    if (l == eGMLVarType_String || r == eGMLVarType_String) {
        // The undefined side adds nothing and is not asked for its text, so it stays undefined.
        if (r == eGMLVarType_Undefined)
            return GMLVar(*left.ToString());
        if (l == eGMLVarType_Undefined)
            return GMLVar(*right.ToString());
        // Two strings join; a string and another defined value join its text form (the generated code relies on
        // + converting a number to text, as string() does).
        std::u16string text = ValueToText(left);
        text += ValueToText(right);
        return GMLVar(std::move(text));
    }
    switch (l) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
        // Integer sums wrap: 2147483647 + 1 gives -2147483648.
        if (isIntLike(r) || r == eGMLVarType_Array)
            return intResult(wrapAdd32(left.ToInt(), right.ToInt())); // an array's element 0 read as an int
        if (r == eGMLVarType_Real)
            return realResult(left.ToReal() + right.ToReal());
        return intResult(0);
    case eGMLVarType_Real:
        if (r == eGMLVarType_Undefined)
            return realResult(left.ToReal());
        if (r == eGMLVarType_Int || r == eGMLVarType_Real || r == eGMLVarType_Array)
            return realResult(left.ToReal() + right.ToReal());
        return intResult(0);
    case eGMLVarType_Array: {
        // Element 0 goes through the whole rule again, so a real stays a real and a string joins:
        // an array starting with "a" plus 5 gives "a5".
        GMLVarHandle element = left.Index(0);
        return *element + right;
    }
    default: return intResult(0);
    }
}

GMLVar operator+(IGMLVar& left, int32_t right)
{
    switch (left.GetType()) {
    case eGMLVarType_Undefined:
    case eGMLVarType_Int:
    // The array is read as an int here, so the result is an int even when element 0 is 1.5,
    // whereas adding an int value to that array gives the real sum.
    case eGMLVarType_Array: return intResult(wrapAdd32(left.ToInt(), right));
    case eGMLVarType_Real: return realResult(left.ToReal() + right);
    default: return intResult(0); // an instance value + 5 is 0, where 5 + an instance value adds its id
    }
}

GMLVar operator+(int32_t left, IGMLVar& right)
{
    // Kinds other than real go through ToInt without a kind check, so a string is not joined here.
    if (right.GetType() == eGMLVarType_Real)
        return realResult(left + right.ToReal());
    return intResult(wrapAdd32(left, right.ToInt()));
}

GMLVar operator+(IGMLVar& left, double right) { return realResult(left.ToReal() + right); }
GMLVar operator+(double left, IGMLVar& right) { return realResult(left + right.ToReal()); }

GMLVar operator+(IGMLVar& left, const std::u16string& right)
{
    GMLVarType l = left.GetType();
    // ToString makes an undefined value "" in place; another kind than a string adds its text form.
    std::u16string text = (l == eGMLVarType_Undefined || l == eGMLVarType_String) ? *left.ToString()
                                                                                   : ValueToText(left);
    text += right;
    return GMLVar(std::move(text));
}

GMLVar operator+(const std::u16string& left, IGMLVar& right)
{
    // As a value, left brings in the string rules of the two-value sum, so an undefined right
    // operand adds nothing.
    GMLVar text(left);
    return text + right;
}

// --- differences and products ---------------------------------------------------------------------------------

GMLVar operator-(IGMLVar& left, IGMLVar& right)
{
    // wrapSub32 wraps at the ends of the range: -2147483648 - 1 gives 2147483647.
    return numericPair(left, right, wrapSub32, [](double a, double b) { return a - b; });
}

GMLVar operator-(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return realResult(left.ToReal() - right);
    // An instance gives its id less the number here, while the two-value difference gives 0 for
    // it.
    return intResult(wrapSub32(left.ToInt(), right));
}

GMLVar operator-(int32_t left, IGMLVar& right)
{
    if (right.GetType() == eGMLVarType_Real)
        return realResult(left - right.ToReal());
    return intResult(wrapSub32(left, right.ToInt()));
}

GMLVar operator-(IGMLVar& left, double right) { return realResult(left.ToReal() - right); }
GMLVar operator-(double left, IGMLVar& right) { return realResult(left - right.ToReal()); }

GMLVar operator*(IGMLVar& left, IGMLVar& right)
{
    // Int products keep their low 32 bits: 65536 * 65536 gives 0.
    return numericPair(left, right, wrapMul32, [](double a, double b) { return a * b; });
}

GMLVar operator*(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return realResult(left.ToReal() * right);
    return intResult(wrapMul32(left.ToInt(), right));
}

GMLVar operator*(int32_t left, IGMLVar& right) { return right * left; }
GMLVar operator*(IGMLVar& left, double right) { return realResult(left.ToReal() * right); }
GMLVar operator*(double left, IGMLVar& right) { return realResult(left * right.ToReal()); }

// --- quotients, negation, bitwise -----------------------------------------------------------------------------

GMLVar operator/(IGMLVar& left, IGMLVar& right) { return realResult(left.ToReal() / right.ToReal()); }
// Division is done in doubles for two ints as well: 7 / 2 gives 3.5, and a zero divisor gives an
// infinity or NaN instead of a trap.
GMLVar operator/(IGMLVar& left, int32_t right) { return realResult(left.ToReal() / right); }
GMLVar operator/(int32_t left, IGMLVar& right) { return realResult(left / right.ToReal()); }
GMLVar operator/(IGMLVar& left, double right) { return realResult(left.ToReal() / right); }
GMLVar operator/(double left, IGMLVar& right) { return realResult(left / right.ToReal()); }

GMLVar operator-(IGMLVar& value)
{
    switch (value.GetType()) {
    case eGMLVarType_Undefined:
    // -2147483648 has no positive partner in 32 bits and wraps back to itself.
    case eGMLVarType_Int: return intResult(wrapNeg32(value.ToInt()));
    case eGMLVarType_Real: return realResult(-value.ToReal());
    case eGMLVarType_Array: {
        GMLVarHandle element = value.Index(0);
        GMLVarType kind = element->GetType();
        // The kind test stops at one level: an array inside the array gives 0, where differences
        // and products would go on unwrapping.
        if (isIntLike(kind) || kind == eGMLVarType_Real)
            return -*element;
        return intResult(0);
    }
    default: return intResult(0);
    }
}

// Both operands are reduced by ToInt whatever their kind, so the result is an int: 6 & 3 gives 2.
GMLVar operator&(IGMLVar& left, IGMLVar& right) { return intResult(left.ToInt() & right.ToInt()); }
GMLVar operator|(IGMLVar& left, IGMLVar& right) { return intResult(left.ToInt() | right.ToInt()); }

// --- equality -------------------------------------------------------------------------------------------------

bool operator==(IGMLVar& left, IGMLVar& right)
{
    GMLVarType r = right.GetType();
    switch (left.GetType()) {
    // With a defined right operand the sides are swapped so that its kind decides; undefined is
    // then on the right and cannot come back here, so the recursion ends after one turn. Int 0
    // equals undefined this way.
    case eGMLVarType_Undefined: return r == eGMLVarType_Undefined || right == left;
    case eGMLVarType_Int:
        if (isIntLike(r) || r == eGMLVarType_Instance)
            return left.ToInt() == right.ToInt(); // an instance by its id
        return r == eGMLVarType_Real && left.ToReal() == right.ToReal();
    case eGMLVarType_Real: return (isIntLike(r) || r == eGMLVarType_Real) && left.ToReal() == right.ToReal();
    // The kind check comes first and keeps ToString, which alters an undefined value, away from
    // other kinds.
    case eGMLVarType_String: return r == eGMLVarType_String && *left.ToString() == *right.ToString();
    case eGMLVarType_Instance:
        if (r == eGMLVarType_Int)
            return left.ToInt() == right.ToInt();
        if (r == eGMLVarType_Instance)
            return left.ToInstance() == right.ToInstance();
        // An instance equals its object and every ancestor's: their live lists hold it.
        return r == eGMLVarType_Object && ObjectListsInstance(right.ToObject(), left.ToInstance());
    case eGMLVarType_Object:
        // Mirrors the instance case with the arguments in the same roles, so instance == object
        // and object == instance agree.
        if (r == eGMLVarType_Instance)
            return ObjectListsInstance(left.ToObject(), right.ToInstance());
        return r == eGMLVarType_Object && left.ToObject() == right.ToObject();
    // By index; a value without a sprite counts as -1 (two of them are equal).
    case eGMLVarType_Sprite: return r == eGMLVarType_Sprite && left.ToInt() == right.ToInt();
    case eGMLVarType_Colour: return r == eGMLVarType_Colour && *left.ToColour() == *right.ToColour();
    case eGMLVarType_Room: {
        if (r != eGMLVarType_Undefined && r != eGMLVarType_Room)
            return false;
        GMLResourceRef* a = left.ToRoom();
        GMLResourceRef* b = right.ToRoom();
        if (a && b)
            return roomIndexOf(a) == roomIndexOf(b);
        return !a && !b; // undefined holds no room
    }
    case eGMLVarType_Path:
        // This test depends on the order: a value holding a path equals 0 when it stands on the
        // left, but an int on the left finds no rule for a path and gives false.
        if (r != eGMLVarType_Int)
            return false;
        // path_index >= 0 style tests: a non-negative int matches a value holding a path.
        return (right.ToInt() >= 0) == (left.ToPath() != nullptr);
    default: return false; // arrays, tables, files, sounds, lists and the rest equal nothing
    }
}

// As the exact opposite of ==, this holds for two arrays even when both are the same one.
bool operator!=(IGMLVar& left, IGMLVar& right) { return !(left == right); }

bool operator==(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return left.ToReal() == right;
    // Goes by ToInt instead of the kind table above, so an undefined value equals 0 and an
    // instance equals its id.
    return left.ToInt() == right;
}

bool operator!=(IGMLVar& left, int32_t right) { return !(left == right); }
bool operator==(IGMLVar& left, double right) { return left.ToReal() == right; }
bool operator==(double left, IGMLVar& right) { return left == right.ToReal(); }
// Compares addresses, where the two-value form compares room indices.
bool operator==(IGMLVar& left, GMLResourceRef* room) { return left.ToRoom() == room; }

// --- order ----------------------------------------------------------------------------------------------------

bool operator<(IGMLVar& left, IGMLVar& right) { return less(left, right); }

bool operator<(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return left.ToReal() < right;
    return left.ToInt() < right;
}

bool operator<(int32_t left, IGMLVar& right)
{
    if (right.GetType() == eGMLVarType_Real)
        return left < right.ToReal();
    // An undefined right operand counts as 0 here, so -1 < undefined holds, unlike in less.
    return left < right.ToInt();
}

bool operator<(IGMLVar& left, double right) { return left.ToReal() < right; }
bool operator<(double left, IGMLVar& right) { return left < right.ToReal(); }
bool operator>(IGMLVar& left, IGMLVar& right) { return greater(left, right); }

bool operator>(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return left.ToReal() > right;
    return left.ToInt() > right;
}

bool operator>(IGMLVar& left, double right) { return left.ToReal() > right; }
bool operator>(double left, IGMLVar& right) { return left > right.ToReal(); }

bool operator<=(IGMLVar& left, int32_t right)
{
    // Not the opposite of >: an undefined value is neither > 1 nor <= 1.
    switch (left.GetType()) {
    case eGMLVarType_Int: return left.ToInt() <= right;
    case eGMLVarType_Real: return left.ToReal() <= right;
    default: return false; // undefined too, though undefined < 1 holds
    }
}

bool operator<=(IGMLVar& left, double right) { return isNumber(left.GetType()) && left.ToReal() <= right; }
bool operator<=(double left, IGMLVar& right) { return isNumber(right.GetType()) && left <= right.ToReal(); }
bool operator>=(IGMLVar& left, IGMLVar& right) { return greaterEqual(left, right); }

bool operator>=(IGMLVar& left, int32_t right)
{
    if (left.GetType() == eGMLVarType_Real)
        return left.ToReal() >= right;
    // Accepts undefined as 0, so undefined >= 0 holds with an int, while the overload for a double
    // refuses it.
    return left.ToInt() >= right;
}

bool operator>=(IGMLVar& left, double right) { return isNumber(left.GetType()) && left.ToReal() >= right; }

// --- handle level, out of line ---------------------------------------------------------------------------------

namespace detail {

GMLVarHandle JoinedText(std::u16string_view l, std::u16string_view r)
{
    std::u16string* text = GMLVarHandle::NewTextRecord();
    text->resize(l.size() + r.size()); // a kept-back record usually has the room already
    // The inner copy runs first and returns where it stopped: for "abc" and "de" that is position
    // 3, where r goes in.
    std::copy(r.begin(), r.end(), std::copy(l.begin(), l.end(), text->begin()));
    return GMLVarHandle::CarryingString(text);
}

namespace {

// Two numbers that the inline path left (a carried result or a built-in read through its proxy on either side):
// the result of the direct path, else false.
template <class IntOp, class RealOp>
bool NumberWords(const GMLVarHandle& l, const GMLVarHandle& r, IntOp intOp, RealOp realOp, GMLVarHandle::Words& out)
{
    GMLVarType lk = l.NumberKind();
    GMLVarType rk = r.NumberKind();
    // NumberKind answers undefined for what is not a number; out is then left unset and the caller
    // must not use it.
    if (lk == eGMLVarType_Undefined || rk == eGMLVarType_Undefined)
        return false;
    out = NumberResult(l, lk, r, rk, intOp, realOp).TakeOutOfLineWords();
    return true;
}

} // namespace

GMLVarHandle::Words SumOfOthers(const GMLVarHandle& l, const GMLVarHandle& r)
{
    if (GMLVarHandle::Words sum; NumberWords(l, r, Quelm::wrapAdd32, std::plus<>(), sum))
        return sum;
    // PeekString gives null for a value that is not a string, so a mixed pair falls through to the
    // body operator, which makes the text form.
    if (const std::u16string* a = l.PeekString())
        if (const std::u16string* b = r.PeekString())
            return JoinedText(*a, *b).TakeOutOfLineWords(); // two strings join, the left one first
    return GMLVarHandle::Carrying(GMLVarHandle::WithBodies(l, r, [](IGMLVar& a, IGMLVar& b) { return a + b; }))
        .TakeOutOfLineWords();
}

GMLVarHandle::Words DifferenceOfOthers(const GMLVarHandle& l, const GMLVarHandle& r)
{
    if (GMLVarHandle::Words difference; NumberWords(l, r, Quelm::wrapSub32, std::minus<>(), difference))
        return difference;
    return GMLVarHandle::Carrying(GMLVarHandle::WithBodies(l, r, [](IGMLVar& a, IGMLVar& b) { return a - b; }))
        .TakeOutOfLineWords();
}

GMLVarHandle::Words ProductOfOthers(const GMLVarHandle& l, const GMLVarHandle& r)
{
    if (GMLVarHandle::Words product; NumberWords(l, r, Quelm::wrapMul32, std::multiplies<>(), product))
        return product;
    return GMLVarHandle::Carrying(GMLVarHandle::WithBodies(l, r, [](IGMLVar& a, IGMLVar& b) { return a * b; }))
        .TakeOutOfLineWords();
}

// With a plain int: a number read in place (carried or through a proxy) by the direct path, else the value
// level's rule through a lent body.
GMLVarHandle::Words SumOfOthers(const GMLVarHandle& l, int32_t r)
{
    if (GMLVarType kind = l.NumberKind(); kind != eGMLVarType_Undefined)
        return NumberResult(l, kind, r, Quelm::wrapAdd32, std::plus<>()).TakeOutOfLineWords();
    return WithValue(l, [r](IGMLVar& v) { return v + r; }).TakeOutOfLineWords();
}

GMLVarHandle::Words SumOfOthers(int32_t l, const GMLVarHandle& r)
{
    if (GMLVarType kind = r.NumberKind(); kind != eGMLVarType_Undefined)
        return NumberResult(l, r, kind, Quelm::wrapAdd32, std::plus<>()).TakeOutOfLineWords();
    // The order has to stay l + v: with the int on the left an instance adds its id, with it on
    // the right the sum is 0.
    return WithValue(r, [l](IGMLVar& v) { return l + v; }).TakeOutOfLineWords();
}

GMLVarHandle::Words DifferenceOfOthers(const GMLVarHandle& l, int32_t r)
{
    if (GMLVarType kind = l.NumberKind(); kind != eGMLVarType_Undefined)
        return NumberResult(l, kind, r, Quelm::wrapSub32, std::minus<>()).TakeOutOfLineWords();
    return WithValue(l, [r](IGMLVar& v) { return v - r; }).TakeOutOfLineWords();
}

GMLVarHandle::Words DifferenceOfOthers(int32_t l, const GMLVarHandle& r)
{
    if (GMLVarType kind = r.NumberKind(); kind != eGMLVarType_Undefined)
        return NumberResult(l, r, kind, Quelm::wrapSub32, std::minus<>()).TakeOutOfLineWords();
    return WithValue(r, [l](IGMLVar& v) { return l - v; }).TakeOutOfLineWords();
}

GMLVarHandle::Words ProductOfOthers(const GMLVarHandle& l, int32_t r)
{
    if (GMLVarType kind = l.NumberKind(); kind != eGMLVarType_Undefined)
        return NumberResult(l, kind, r, Quelm::wrapMul32, std::multiplies<>()).TakeOutOfLineWords();
    // An instance counts as its id here, since v * r reads it through ToInt, where the product of
    // two values would give 0.
    return WithValue(l, [r](IGMLVar& v) { return v * r; }).TakeOutOfLineWords();
}

GMLVarHandle::Words NegationOfOthers(const GMLVarHandle& v)
{
    // The kind is int or real once the test passes, so the else branch may read a real. Negating
    // it, rather than subtracting from 0, turns 0.0 into -0.0.
    if (GMLVarType kind = v.NumberKind(); kind != eGMLVarType_Undefined)
        return (kind == eGMLVarType_Int ? GMLVarHandle::CarryingInt(Quelm::wrapNeg32(v.PeekedInt()))
                                        : GMLVarHandle::CarryingReal(-v.PeekedReal()))
            .TakeOutOfLineWords();
    return WithValue(v, [](IGMLVar& value) { return -value; }).TakeOutOfLineWords();
}

} // namespace detail

} // namespace gml
