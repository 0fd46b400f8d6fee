#include "engine/core/reflection/PAnnotation.h"

namespace Quelm {

PAnnotationKey& getWriteMaskKey()
{
    static PAnnotationKey key{"WriteMask", 0};
    return key;
}

PAnnotation::~PAnnotation()
{
    if (isLinked())
        unlink();
}

PAnnotatable::~PAnnotatable() { unlinkAnnotations(); }

void PAnnotatable::addAnnotation(PAnnotation* annotation)
{
    if (annotation && !annotation->isLinked())
        m_annotations.pushFront(annotation);
}

PAnnotation* PAnnotatable::findAnnotation(const PAnnotationKey* key) const
{
    for (PAnnotation* annotation : m_annotations)
        if (annotation->m_key == key)
            return annotation;
    return nullptr;
}

void PAnnotatable::unlinkAnnotations()
{
    while (PAnnotation* annotation = m_annotations.first())
        annotation->unlink();
}

} // namespace Quelm
