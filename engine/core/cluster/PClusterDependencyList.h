#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PSharrayString.h"

namespace Quelm {

// The names of the clusters a cluster depends on, carried as data: nothing in the engine reads them.
class PClusterDependencyList : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PClusterDependencyList>;
    static void registerMembers(PClassDescriptor& d);

    PClusterDependencyList() = default;
    PClusterDependencyList(const PClusterDependencyList&) = delete;
    PClusterDependencyList& operator=(const PClusterDependencyList&) = delete;

    PSharray<PString> m_dependencyList;
};

} // namespace Quelm
