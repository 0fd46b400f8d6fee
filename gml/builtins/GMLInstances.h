#pragma once

namespace gml {

// Deferred destruction, second half: frees every instance of g_pendingDestroys in the order they were
// destroyed (the body through its object, then the record through the object manager) and empties the list.
void instance_destroy_flush();

} // namespace gml
