#pragma once

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/framework/PFrameworkClasses.h"
#include "engine/framework/PInputSemanticRegistration.h"

// The registrations as the program entry runs them (the framework's classes and input semantic values
// installed), once per process; the framework's classes are not completed here.
inline void prepareFrameworkRegistrations()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    Quelm::PFramework::installInputSemanticRegistration();
    Quelm::PFramework::installFrameworkClasses();
    Quelm::runStaticRegistrations();
    Quelm::PClassDescriptorBase::getInstance()->installImages();
    Quelm::registerBasicTypes();
}
