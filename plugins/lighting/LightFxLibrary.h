#pragma once

#include <string>

#include "platform/DynamicLibrary.h"
#include "plugins/lighting/LightFxProvider.h"

namespace Lighting {

// libLightFX.so in a given folder, opened by absolute path only.
class LightFxLibrary final : public LightFxProvider {
public:
    explicit LightFxLibrary(std::string folder) : m_folder(std::move(folder)) {}
    bool open() override;
    void* symbol(const char* name) override;
    void close() override;

    // The folder of the shared object that holds the given address (no trailing '/'), or empty when unknown.
    static std::string folderOf(const void* address);

private:
    std::string m_folder;
    Platform::DynamicLibrary m_library;
};

} // namespace Lighting
