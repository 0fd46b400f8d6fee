#pragma once

#include <algorithm>
#include <cstddef>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {

// A class name usable as a template argument, so that each installed class gets plain step functions.
template <size_t N>
struct PClassNameLiteral {
    constexpr PClassNameLiteral(const char (&text)[N]) { std::copy_n(text, N, m_text); }
    char m_text[N];
};

// Installs the registration of class T at its line `Name` of the start-up list. With `CompleteAtStart`, its members
// and methods join at engine start too; a library whose own start registers them passes false.
template <typename T, PClassNameLiteral Name, bool CompleteAtStart = true>
void installClass()
{
    if constexpr (CompleteAtStart)
        installRegistration(
            Name.m_text, [] { registerClass<T>(Name.m_text); },
            [] { getTypeDescriptor<T>()->ensureMembersRegistered(); });
    else
        installRegistration(Name.m_text, [] { registerClass<T>(Name.m_text); });
}

} // namespace Quelm
