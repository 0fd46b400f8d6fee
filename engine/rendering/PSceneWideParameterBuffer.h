#pragma once

#include "engine/rendering/PParameterBufferBase.h"

namespace Quelm::PRendering {

// The reflected name of a scene-wide capture buffer. The blocks themselves are plain bytes written by
// PSceneWideParameters; nothing builds instances of this class.
class PSceneWideParameterBuffer : public PParameterBufferBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSceneWideParameterBuffer>;
    using PReflectedParent = PParameterBufferBase;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PRendering
