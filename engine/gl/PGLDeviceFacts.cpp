/*
 * Defines the one process-wide record that glDeviceFacts() hands out.
 */
#include "engine/gl/PGLDeviceFacts.h"

namespace Quelm::PRendering {

PGLDeviceFacts g_glDeviceFacts;

} // namespace Quelm::PRendering
