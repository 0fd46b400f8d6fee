#pragma once

#include <cstdint>

#include "engine/core/base/PSimpleDoubleList.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

// The key of an annotation, compared by address.
struct PAnnotationKey {
    const char* m_name;
    uint32_t m_word;
};

// The "WriteMask" key: a member's annotation under it gives the bits of the member that belong to its value.
PAnnotationKey& getWriteMaskKey();

// A keyed value attached to a class or a member.
class PAnnotation : public PSimpleDoubleListElement<PAnnotation> {
public:
    PAnnotation(PAnnotationKey* key, PType* valueType, uint32_t word) : m_key(key), m_valueType(valueType), m_word(word) {}
    virtual ~PAnnotation();
    virtual void* getValue() = 0;

    PAnnotationKey* m_key;
    PType* m_valueType;
    uint32_t m_word;
};

template <typename T>
class PAnnotationWithValue : public PAnnotation {
public:
    PAnnotationWithValue(PAnnotationKey* key, T value, uint32_t word = 0)
        : PAnnotation(key, getTypeDescriptor<T>(), word), m_value(value)
    {
    }
    void* getValue() override { return &m_value; }

    T m_value;
};

// Holder of a list of annotations.
class PAnnotatable {
public:
    PAnnotatable() = default;
    PAnnotatable(const PAnnotatable&) = delete;
    PAnnotatable& operator=(const PAnnotatable&) = delete;
    // Unlinks every annotation (they are owned elsewhere).
    ~PAnnotatable();

    // Links at the front; an annotation already in a list stays where it is.
    void addAnnotation(PAnnotation* annotation);
    PAnnotation* findAnnotation(const PAnnotationKey* key) const;
    void unlinkAnnotations();

    PSimpleDoubleList<PAnnotation> m_annotations;
};

} // namespace Quelm
