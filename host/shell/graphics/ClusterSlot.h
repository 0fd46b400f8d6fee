#pragma once

#include "engine/core/base/PString.h"

namespace Quelm {
class PCluster;
}

// One place of the cluster manager's table: free (no cluster, empty name), loaded (both), or named without a
// cluster after a failed allocation, which searches treat as free.
struct ClusterSlot {
    Quelm::PCluster* cluster = nullptr; // owned
    Quelm::PString name;                // as requested, without folder and extension
};
