#pragma once

#include <string>

namespace Platform {

// A library loaded at run time. Only by absolute path: the search path is never consulted, so a library of the
// same name elsewhere cannot be picked up instead.
class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // False with error set for a relative path or a library that does not load.
    bool open(const std::string& absolutePath, std::string& error);
    void close();
    bool isOpen() const { return m_handle != nullptr; }
    // The address of an exported symbol, or null.
    void* symbol(const char* name) const;

private:
    void* m_handle = nullptr;
};

// The folder of the running program (no trailing '/'), where its plug-ins live; empty when unknown.
std::string programFolder();

} // namespace Platform
