// The decoder entry of the cluster fuzz target: the whole reading side over arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "engine/core/PBasicTypes.h"
#include "engine/core/PClusterFileReader.h"
#include "engine/core/PLoadedNamespace.h"
#include "engine/core/PNamespace.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/PStreamMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Quelm;
    using namespace Quelm::PSerialization;
    static bool registered = [] {
        runStaticRegistrations();
        registerBasicTypes();
        return true;
    }();
    (void)registered;
    if (size > 0x7FFFFFFF)
        return 0;
    PStreamReaderMemory reader(data, uint32_t(size));
    PBinary::PClusterFileContents contents;
    if (PBinary::readClusterFile(reader, contents) == PRESULT_OK) {
        PBinary::PLoadedNamespace loaded(contents.m_namespace, PNamespace::GetGlobalNamespace(), false);
        loaded.computeNestedConversionFlags();
    }
    return 0;
}
