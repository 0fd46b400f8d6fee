/*
 * Starts and stops the text, scene, geometry and rendering modules. The font, node and scene-wide
 * parameter code is reached through function pointers that are null until a setter fills them, so
 * a set step must be in place before initialize runs, and a null one is skipped. Geometry and
 * rendering also keep value tables, filled at start and emptied by terminate.
 */
#include "engine/core/PEngineModules.h"

#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

namespace PText {

namespace {
PModuleClassStep g_textClasses = nullptr;
} // namespace

void PUtilityText::setClassStep(PModuleClassStep step) { g_textClasses = step; }

PResult PUtilityText::initialize()
{
    if (g_textClasses)
        g_textClasses();
    return PRESULT_OK;
}

std::span<PRendering::PSceneRenderPassType* const> PUtilityText::getRenderPassTypes() const
{
    return PRendering::getTextRenderPassTypes();
}

} // namespace PText

namespace PScene {

namespace {
PModuleClassStep g_sceneClasses = nullptr;
} // namespace

void PUtilityScene::setClassStep(PModuleClassStep step) { g_sceneClasses = step; }

PResult PUtilityScene::initialize()
{
    if (g_sceneClasses)
        g_sceneClasses();
    return PRESULT_OK;
}

} // namespace PScene

namespace PGeometry {

PResult PUtilityGeometry::initialize()
{
    PType::registerType(getTypeDescriptor<PRenderDataType>());
    // Results are ignored: a value already listed stays as it is.
    for (const char* name : getRegisteredRenderDataTypeNames())
        registerRenderDataType(getBuiltInRenderDataType(name));
    return PRESULT_OK;
}

PResult PUtilityGeometry::terminate()
{
    for (const char* name : getRegisteredRenderDataTypeNames())
        unregisterRenderDataType(getBuiltInRenderDataType(name));
    return PRESULT_OK;
}

} // namespace PGeometry

namespace PRendering {

namespace {
PUtilityRendering::PSceneWideStart g_sceneWideStart = nullptr;
PUtilityRendering::PSceneWideStop g_sceneWideStop = nullptr;
} // namespace

// Each pointer is tested on its own before its call, so either may be null.
void PUtilityRendering::setSceneWideParameterSteps(PSceneWideStart start, PSceneWideStop stop)
{
    g_sceneWideStart = start;
    g_sceneWideStop = stop;
}

PResult PUtilityRendering::initialize()
{
    PType::registerType(getTypeDescriptor<PSceneRenderPassType>());
    PType::registerType(getTypeDescriptor<PContextSwitch>());
    PType::registerType(getTypeDescriptor<PTextureFormatBase>());
    PType::registerType(getTypeDescriptor<PShadowCasterType>());
    PType::registerType(getTypeDescriptor<PLightType>());
    if (PResult result = registerTextureFormats(); result != PRESULT_OK) {
        // The engine start terminates only the modules before the one that failed, so this module
        // must undo its own work here.
        unregisterTextureFormats(); // a failed start leaves no format listed
        return result;
    }
    if (g_sceneWideStart) {
        if (PResult result = g_sceneWideStart(kSceneWideBlockCount); result != PRESULT_OK) {
            // The formats were listed before this step failed, so they are taken back too; the
            // stop step is not called for a start that failed.
            unregisterTextureFormats();
            return result;
        }
    }
    // The render context lock lives in the GL back end and is made ready on its first use.
    return PSceneRenderPassType::assignIndices();
}

// Undoes the start from its end: the scene-wide step began after the formats were listed, so it
// stops before they go.
PResult PUtilityRendering::terminate()
{
    PSceneRenderPassType::removeDynamicTypes();
    if (g_sceneWideStop)
        g_sceneWideStop();
    unregisterTextureFormats();
    return PRESULT_OK;
}

} // namespace PRendering

} // namespace Quelm
