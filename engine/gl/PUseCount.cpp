#include "engine/gl/PUseCount.h"

#include "engine/core/threads/PThread.h"

namespace Quelm::PRendering {

void waitUntilUnused(int32_t& count)
{
    while (readUseCount(count) > 0)
        PThread::sleep(1);
}

} // namespace Quelm::PRendering
