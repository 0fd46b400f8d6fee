#pragma once

#include <string>

namespace gml {

// The completion handler of a cloud synchronisation: (changed, close the system message).
using GMLCloudSyncHandler = void (*)(bool changed, bool closeMessage);

// What the cloud synchronisation, the lighting bridge and the extension stubs reach of the host, which fills
// these in at start-up. A member left null stands for an operation that does nothing (the lighting flag: clear).
struct GMLExtensionHooks {
    // GameConfig::GetAlienware: the lighting plug-in may be used.
    bool (*getAlienware)() = nullptr;
    // SaveDevice::RequestCloudSync and SaveDevice::CompleteCloudSync, on the synchronisation thread. The device
    // completes each request once, posting the handler to the main-thread queue.
    void (*requestCloudSync)(GMLCloudSyncHandler handler) = nullptr;
    void (*completeCloudSync)() = nullptr;
    // The system message's open mark cleared.
    void (*clearSystemMessage)() = nullptr;
    // SaveImage::Commit of the virtual file store into the save device.
    void (*commitSaveData)() = nullptr;
    // ConvertStatusText: the status text, dropped.
    void (*setStatusText)(const std::u16string& text) = nullptr;
    // The host's message operation, which shows nothing.
    void (*showMessage)(const std::u16string& text) = nullptr;
};

// The installed hooks; assign members directly.
GMLExtensionHooks& ExtensionHooks();

} // namespace gml
