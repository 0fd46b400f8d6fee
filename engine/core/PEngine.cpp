#include "engine/core/PEngine.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/cluster/PAssetReference.h"
#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PCameraPerspective.h"
#include "engine/core/cluster/PClassDataMemberDynamic.h"
#include "engine/core/cluster/PClassDescriptorDynamic.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterDependencyList.h"
#include "engine/core/objects/PComponent.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/objects/PEntity.h"
#include "engine/core/objects/PInstancesComponent.h"
#include "engine/core/reflection/PMathTypeDescriptors.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/core/objects/PRandomGenerator.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/threads/PThreadPool.h"
#include "engine/core/threads/PTimer.h"
#include "engine/core/cluster/PTypeConverters.h"
#include "engine/core/reflection/PTypedObject.h"
#include "engine/core/base/PUtility.h"
#include "engine/core/objects/PWorldMatrix.h"

namespace Quelm {

namespace {

bool g_started = false;
std::atomic<uint32_t> g_workerThreadCount{0};
// Fills the class-layout converter registry at start, so the loading thread never fills it without a lock.
PResult fillTypeConverters()
{
    PSerialization::PBinary::registerTypeConverters();
    return PRESULT_OK;
}

PLayoutConverterRegistryFiller g_layoutConverterFiller = &fillTypeConverters;

// Completes a class whose static registration ran (members, methods, namespace membership).
template <typename T>
void completeClass()
{
    getTypeDescriptor<T>()->ensureMembersRegistered();
}

// The core classes in their order.
void registerCoreClasses()
{
    PClassDescriptorBase* base = PClassDescriptorBase::getInstance();
    base->installImages();
    base->completeRegistration();
    completeClass<PNamespace>();
    completeClass<PClassMember>();
    completeClass<PClassDataMemberDynamic>();
    completeClass<PClassDescriptor>();
    completeClass<PClassDescriptorDynamic>();
    completeClass<PCluster>();
    completeClass<PEntity>();
    completeClass<PComponent>();
    completeClass<PWorldMatrix>();
    completeClass<PCamera>();
    completeClass<PCameraPerspective>();
    completeClass<PCameraOrthographic>();
    completeClass<PString>();
    completeClass<PAssetReference>();
    completeClass<PAssetReferenceImport>();
    completeClass<PTypedObject>();
    completeClass<PClusterDependencyList>();
    completeClass<PInstancesComponent>();
    completeClass<PRandom::PRandomGenerator>();
}

void registerWrapperTypes()
{
    using namespace kvo::Vectormath::Scalar::Aos;
    PType::registerType(getTypeDescriptor<PTimer>());
    PType::registerType(getTypeDescriptor<Vector3>());
    PType::registerType(getTypeDescriptor<Vector4>());
    PType::registerType(getTypeDescriptor<Quat>());
    PType::registerType(getTypeDescriptor<Point3>());
    PType::registerType(getTypeDescriptor<Matrix3>());
    PType::registerType(getTypeDescriptor<Matrix4>());
    PType::registerType(getTypeDescriptor<PMatrix4>());
    PType::registerType(getTypeDescriptor<PMatrix4x3>());
}

// Terminates the modules from `last` back to the head: the undo of a start that failed after them.
void terminateModulesBackFrom(PUtility* last)
{
    PUtility* done[64];
    uint32_t count = 0;
    for (PUtility* module = PUtility::getFirst(); module && count < 64; module = module->getNext()) {
        done[count++] = module;
        if (module == last)
            break;
    }
    while (count > 0)
        done[--count]->terminate();
}

void terminateAtExit() { terminateEngine(); }

} // namespace

PResult registerGLClasses()
{
    // The back end's classes (installed by their library before the registrations ran) join here, and with them
    // its shader compiler option.
    completeInstalledRegistrations();
    return PRESULT_OK;
}

PLayoutConverterRegistryFiller setLayoutConverterRegistryFiller(PLayoutConverterRegistryFiller filler)
{
    PLayoutConverterRegistryFiller previous = g_layoutConverterFiller;
    g_layoutConverterFiller = filler;
    return previous;
}

void setWorkerThreadCount(uint32_t count) { g_workerThreadCount = count; }
uint32_t getWorkerThreadCount() { return g_workerThreadCount; }
bool isEngineStarted() { return g_started; }

PResult initializeEngine()
{
    if (g_started)
        return PRESULT_OK;
    runStaticRegistrations();
    PAssetReference::initializeRegistry(); // 22 when it was made ready before: ignored
    registerCoreClasses();
    registerWrapperTypes();

    PUtility* lastInitialized = nullptr;
    // Every failure below undoes what was done before it, so a failed start leaves nothing running.
    auto fail = [&](PResult result, bool timerStarted) {
        if (timerStarted)
            PTimer::terminate();
        if (lastInitialized)
            terminateModulesBackFrom(lastInitialized);
        PNamespace::GetGlobalNamespace()->removeAllClasses();
        PAssetReference::terminateRegistry();
        return result;
    };

    for (PUtility* module = PUtility::getFirst(); module; module = module->getNext()) {
        if (PResult result = module->initialize(); result != PRESULT_OK) {
            // The failing module undoes its own partial work; the ones before it are terminated.
            return fail(result, false);
        }
        lastInitialized = module;
    }
    // Filled now, on the main thread, rather than by the loading thread on its first cluster.
    if (g_layoutConverterFiller) {
        if (PResult result = g_layoutConverterFiller(); result != PRESULT_OK)
            return fail(result, false);
    }
    if (PResult result = registerGLClasses(); result != PRESULT_OK)
        return fail(result, false);
    if (PResult result = PTimer::initialize(); result != PRESULT_OK)
        return fail(result, false);
    PTimer::markStartTime();

    PThreadPool::setScratchBytesPerThread(0x40000);
    PThreadPool::setWorkerStackSize(0x8000);
    PThreadPool::setJobCapacity(2048);
    PThreadPool* pool = PThreadPool::getDefault(getWorkerThreadCount());
    if (PResult result = pool->start(); result != PRESULT_OK) {
        pool->stop(); // ends the workers that did start
        return fail(result, true);
    }

    registerBasicTypes();
    PType::registerType(PClassDescriptorBase::getInstance());
    PNamespace::GetGlobalNamespace()->initializeClasses();

    static bool s_exitHandlerInstalled = false;
    if (!s_exitHandlerInstalled) {
        s_exitHandlerInstalled = true;
        std::atexit(&terminateAtExit);
    }
    g_started = true;
    return PRESULT_OK;
}

void terminateEngine()
{
    if (!g_started)
        return;
    // List order, as at start.
    for (PUtility* module = PUtility::getFirst(); module; module = module->getNext())
        module->terminate();
    PTimer::terminate();
    PThreadPool::getDefault(getWorkerThreadCount())->stop();
    PNamespace::GetGlobalNamespace()->removeAllClasses();
    PAssetReference::terminateRegistry(); // 21 when it was never made ready: ignored
    g_started = false;
}

} // namespace Quelm
