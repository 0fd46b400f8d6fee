#pragma once

#include <cstddef>
#include <cstdint>

namespace gml {

class GMLObject;
class GMLObjectInstance;

// The instances of an object type's live list (descendants included, in list order) as they stand when the copy
// is taken; what `with` over an object constant walks. Each entry keeps the instance and the serial of its life,
// as an instance value does: an instance destroyed since is still handed out (its body and variables stay until
// the pending destructions are freed), and one whose body has been freed is not. The copies stand on one shared
// stack (nested `with` statements), so a loop allocates nothing once the stack has grown; the main thread's only.
class GMLInstanceListCopy {
public:
    // A null object copies nothing.
    explicit GMLInstanceListCopy(const GMLObject* object);
    ~GMLInstanceListCopy();
    GMLInstanceListCopy(const GMLInstanceListCopy&) = delete;
    GMLInstanceListCopy& operator=(const GMLInstanceListCopy&) = delete;

    size_t Size() const { return m_end - m_begin; }
    // The instance at position i while its body still holds the life it held when copied; else null.
    GMLObjectInstance* At(size_t i) const;

private:
    size_t m_begin;
    size_t m_end;
};

} // namespace gml
