#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/reflection/PInstanceList.h"
#include "tools/cluster/ClusterWriter.h"

// The objects of one class in a loaded cluster, in file order, over every list of that class.
template <typename T>
std::vector<T*> objectsOf(Quelm::PCluster& cluster)
{
    std::vector<T*> out;
    for (Quelm::PInstanceList* list : cluster.getInstanceLists())
        if (list->getClass() == Quelm::getTypeDescriptor<T>())
            for (uint32_t i = 0; i < list->getCapacity(); ++i)
                out.push_back(Quelm::objectFromReflected<T>(list->getObject(i)));
    return out;
}

// Lists a reflected object with the writer under its own class.
template <typename T>
void add(ClusterTool::ClusterWriter& writer, T& object)
{
    writer.addObject(*Quelm::getTypeDescriptor<T>(), Quelm::reflectedFromObject(&object));
}
