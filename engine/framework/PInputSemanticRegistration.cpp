/*
 * Turns the constant table of input semantics into registered objects, one typed value per row,
 * kept in static arrays sized at compile time from that same table. Installing only hands the step
 * over; the values exist once the registration list has run it.
 */
#include "engine/framework/PInputSemanticRegistration.h"

#include <optional>

#include "engine/core/PStaticRegistrations.h"

namespace Quelm::PFramework {

namespace {

constexpr size_t countOf(PInputSemanticType type)
{
    size_t n = 0;
    for (const PInputSemanticValue& value : g_inputSemanticValues)
        n += value.m_type == type ? 1 : 0;
    return n;
}

template <typename T>
void registerValuesOf()
{
    // Sources hold pointers to these values, so they need fixed addresses. Optional slots allow
    // construction in place from a row; a second run finds them filled and builds nothing new. The
    // axes get 10 slots.
    static std::optional<T> s_values[countOf(T::kType)];
    size_t n = 0;
    for (const PInputSemanticValue& value : g_inputSemanticValues) {
        if (value.m_type != T::kType)
            continue;
        if (!s_values[n])
            s_values[n].emplace(value.m_name, value.m_code);
        PNamedSemanticValues<T>::add(&*s_values[n]);
        ++n;
    }
}

} // namespace

void registerInputSemanticValues()
{
    // The table lists the types one after the other, so registering type by type keeps its order.
    registerValuesOf<PInputKeySemantic>();
    registerValuesOf<PInputJoypadButtonSemantic>();
    registerValuesOf<PInputAxisSemantic>();
    registerValuesOf<PInputMouseButtonSemantic>();
    registerValuesOf<PInputTypeSemantic>();
}

void installInputSemanticRegistration() { installRegistration(kInputSemanticRegistration, &registerInputSemanticValues); }

} // namespace Quelm::PFramework
