/*
 * Describes the folding table to reflection: each of its five 32-bit indices is registered under
 * its own field name, and all of them are zero in a new object.
 */
#include "engine/rendering/PContextVariantFoldingTable.h"

namespace Quelm::PRendering {

void PContextVariantFoldingTable::registerMembers(PClassDescriptor& d)
{
    using C = PContextVariantFoldingTable;
    addMember<&C::m_contextVariantIndex>(d, "m_contextVariantIndex");
    addMember<&C::m_contextVariantVpIndex>(d, "m_contextVariantVpIndex");
    addMember<&C::m_contextVariantFpIndex>(d, "m_contextVariantFpIndex");
    addMember<&C::m_contextVariantGsIndex>(d, "m_contextVariantGsIndex");
    addMember<&C::m_contextVariantCsIndex>(d, "m_contextVariantCsIndex");
}

} // namespace Quelm::PRendering
