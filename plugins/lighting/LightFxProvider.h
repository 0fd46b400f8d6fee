#pragma once

namespace Lighting {

// Where the lighting library comes from: the real one is a shared library beside the plug-in, tests give a table.
class LightFxProvider {
public:
    virtual ~LightFxProvider() = default;
    // False when the library is not there.
    virtual bool open() = 0;
    // The address of a function of the open library, or null.
    virtual void* symbol(const char* name) = 0;
    virtual void close() = 0;
};

} // namespace Lighting
