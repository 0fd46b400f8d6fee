#pragma once

#include <cstring>

#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/rendering/PRenderingClasses.h"

// The rendering classes at their places in the registration list and completed, as engine start leaves them.
// The list runs once per process, so every test of a program calls this first.
inline void prepareRenderingClasses()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Quelm::PRendering::installRenderingClasses();
    Quelm::runStaticRegistrations();
    Quelm::PClassDescriptorBase::getInstance()->installImages();
    Quelm::completeInstalledRegistrations();
    Quelm::registerBasicTypes();
}

template <typename T>
T* makeObject(Quelm::PCluster& cluster)
{
    Quelm::PTypedObject object = cluster.create(*Quelm::getTypeDescriptor<T>());
    return object.m_object ? Quelm::objectFromReflected<T>(object.m_object) : nullptr;
}

inline Quelm::PRendering::PTextureFormatBase* textureFormat(const char* name)
{
    for (Quelm::PRendering::PTextureFormatGL* format : Quelm::PRendering::getTextureFormats())
        if (std::strcmp(format->m_name, name) == 0)
            return format;
    return nullptr;
}
