#pragma once

#include "engine/core/base/PResult.h"
#include "engine/core/io/PStream.h"

namespace Quelm {
class PCluster;
}

namespace Quelm::PSerialization::PBinary {

// Loads one cluster file into an empty cluster: the whole file is read and checked first (the object data
// straight into the cluster's block, or used where a memory reader holds them), then the objects are placed
// (converted where their stored layout drifted), their references resolved, the post-load hooks run and
// the device data handed to the installed platform loader. 0 on success. On failure the cluster is cleared
// (lists, preallocated block, the dynamic classes it got) and the failure returned, so no object with an
// unresolved reference stays in use: 21 serialization not ready or device data without a platform loader, 11
// reader not open, 9 short, 6 corrupt, 13 no memory, 19 missing class, object or target, 9 a header class or
// child that grew, or the result of a hook or of the platform loader.
PResult loadCluster(PStreamReader& reader, PCluster& cluster);

} // namespace Quelm::PSerialization::PBinary
