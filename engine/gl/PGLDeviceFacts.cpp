#include "engine/gl/PGLDeviceFacts.h"

namespace Quelm::PRendering {

PGLDeviceFacts& glDeviceFacts()
{
    static PGLDeviceFacts facts;
    return facts;
}

} // namespace Quelm::PRendering
