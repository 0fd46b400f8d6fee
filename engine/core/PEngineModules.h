#pragma once

#include <span>

#include "engine/core/base/PUtility.h"
#include "engine/core/cluster/PUtilitySerialization.h"

// The engine modules besides scripting. Their classes are registered by the tasks that build them; until then
// the modules set up the tables that belong to them here.

namespace Quelm {

namespace PRendering {
class PSceneRenderPassType;
}

// The font and node classes live in the rendering library, which installs how the text and scene modules
// complete them at their start; a program without that library has none. The sprite module, which owns a mesh,
// lives there entirely and is installed at its place in the list.
using PModuleClassStep = void (*)();

namespace PText {
// Keeps the table of the seven text render-pass types; its start completes the bitmap-font classes.
class PUtilityText : public PUtility {
public:
    PUtilityText() : PUtility("Text", kDefaultPriority) {}
    PResult initialize() override;
    // Positions 0 to 6: "RenderText_AlphaBlend" ... "RenderText_SoftEdgesAndGlow".
    std::span<PRendering::PSceneRenderPassType* const> getRenderPassTypes() const;

    static void setClassStep(PModuleClassStep step);
};
} // namespace PText

namespace PScene {
// Its start completes the scene-node class.
class PUtilityScene : public PUtility {
public:
    PUtilityScene() : PUtility("Scene", kDefaultPriority) {}
    PResult initialize() override;

    static void setClassStep(PModuleClassStep step);
};
} // namespace PScene

namespace PGeometry {
// Registers the type "PRenderDataType" and 32 of its 33 built-in values.
class PUtilityGeometry : public PUtility {
public:
    PUtilityGeometry() : PUtility("Geometry", kDefaultPriority) {}
    PResult initialize() override;
    PResult terminate() override;
};
} // namespace PGeometry

namespace PRendering {
// Registers the rendering semantic types and the texture formats and numbers the scene render-pass types.
class PUtilityRendering : public PUtility {
public:
    using PSceneWideStart = PResult (*)(uint32_t blockCount);
    using PSceneWideStop = void (*)();
    static constexpr uint32_t kSceneWideBlockCount = 16;

    PUtilityRendering() : PUtility("Rendering", kDefaultPriority) {}
    PResult initialize() override;
    PResult terminate() override;

    // The scene-wide parameter set lives in the rendering library, which installs how to start and stop it; a
    // program without that library has none.
    static void setSceneWideParameterSteps(PSceneWideStart start, PSceneWideStop stop);
};
} // namespace PRendering

} // namespace Quelm
