#pragma once

#include "engine/gl/PRenderTargetGL.h"

namespace Quelm::PRendering {

class PTexture2D;
class PRenderTarget;

// A render target has no default constructor: reflection builds one on the class default object of PTexture2D.
class PRenderTargetDescriptor : public PClassDescriptorWithoutDefaultConstructor<PRenderTarget> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PRenderTarget>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override;
};

// The render target the engine and the game host use; always built on a 2D texture.
class PRenderTarget : public PRenderTargetGL {
public:
    using PDescriptor = PRenderTargetDescriptor;
    using PReflectedParent = PRenderTargetGL;
    static void registerMembers(PClassDescriptor&) {}

    explicit PRenderTarget(PTexture2D* texture);
    // Mended: the render device lets go of the target wherever it still holds it (the original kept the last
    // target drawn into and finished it at the next selection, after it was freed).
    ~PRenderTarget();
};

} // namespace Quelm::PRendering
