// quelm_cluster: checks a cluster file or writes a sample one.
//   quelm_cluster check <file.quelm>             reads every section and prints the counts
//   quelm_cluster sample <file.quelm> [--swapped] writes a small cluster of engine objects
//   quelm_cluster texture <file.quelm>            writes a 2x2 RGBA8 texture (red, green / blue, white, rows top
//                                                 first) and a nearest, clamping sampler, for drawing tests
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/io/PStreamWriterFileAtomic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/rendering/PRenderingClasses.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "tools/cluster/ClusterWriter.h"
#include "tools/cluster/ToolRenderingClasses.h"

using namespace Quelm;
using namespace Quelm::PSerialization;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: quelm_cluster check <file.quelm>\n"
                         "       quelm_cluster sample <file.quelm> [--swapped]\n"
                         "       quelm_cluster texture <file.quelm>\n");
    return 2;
}

// The whole of a regular file; false with a message for anything else (a folder, a device, a read error).
bool readInput(const char* path, std::vector<uint8_t>& bytes)
{
    struct stat info;
    if (::stat(path, &info) != 0) {
        std::fprintf(stderr, "quelm_cluster: cannot read %s: %s\n", path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        std::fprintf(stderr, "quelm_cluster: cannot read %s: not a regular file\n", path);
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::fprintf(stderr, "quelm_cluster: cannot read %s: %s\n", path, std::strerror(errno));
        return false;
    }
    bytes.reserve(size_t(info.st_size));
    uint8_t piece[65536];
    size_t got = 0;
    while ((got = std::fread(piece, 1, sizeof piece, file)) > 0)
        bytes.insert(bytes.end(), piece, piece + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        std::fprintf(stderr, "quelm_cluster: cannot read %s: read error\n", path);
    return !failed;
}

int check(const char* path)
{
    std::vector<uint8_t> bytes;
    if (!readInput(path, bytes))
        return 1;
    if (bytes.size() > UINT32_MAX) {
        std::fprintf(stderr, "quelm_cluster: %s is too large for a cluster\n", path);
        return 1;
    }
    PStreamReaderMemory reader(bytes.data(), uint32_t(bytes.size()));
    PBinary::PClusterFileContents contents;
    PResult result = PBinary::readClusterFile(reader, contents);
    if (result != PRESULT_OK) {
        std::fprintf(stderr, "quelm_cluster: %s is not a valid cluster (result %d)\n", path, int(result));
        return 1;
    }
    const PBinary::PClusterHeader& h = contents.m_header;
    std::printf("%s: %s byte order, %u classes, %u lists, %u pointer fix-ups, %u array fix-ups, %u user fix-ups\n",
                path, contents.m_byteSwapped ? "other" : "native", contents.m_namespace.classCount(),
                h.m_instanceListCount, h.m_pointerFixupCount, h.m_arrayFixupCount, h.m_userFixupCount);
    return 0;
}

// Writes the file whole or not at all; a failure has printed its message.
int writeFile(const char* path, const ClusterTool::ClusterWriter& writer, bool swapped)
{
    std::vector<uint8_t> file = writer.write({swapped, ClusterTool::GroupForm::Auto});
    if (file.empty()) {
        std::fprintf(stderr, "quelm_cluster: %s\n", writer.getError().c_str());
        return 1;
    }
    return PStreamWriterFileAtomic::writeWhole(path, file.data(), file.size()) == PRESULT_OK ? 0 : 1;
}

int sample(const char* path, bool swapped)
{
    PWorldMatrix matrices[2];
    ClusterTool::ClusterWriter writer;
    for (PWorldMatrix& m : matrices)
        writer.addObject(*getTypeDescriptor<PWorldMatrix>(), reflectedFromObject(&m));
    return writeFile(path, writer, swapped);
}

int texture(const char* path)
{
    // The rendering classes and the texture formats by name, as engine start leaves them.
    ClusterTool::InstallToolRenderingClasses();
    PRendering::PUtilityRendering rendering;
    rendering.initialize();
    PNamespace::GetGlobalNamespace()->initializeClasses();

    PRendering::PTexture2D texture;
    for (PRendering::PTextureFormatGL* format : PRendering::getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            texture.m_format = format;
    texture.m_width = 2;
    texture.m_height = 2;
    texture.m_textureFlags = 0; // the one stored level, no generated ones
    PRendering::PSamplerState sampler;
    sampler.m_minFilter = PRendering::PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_magFilter = PRendering::PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_wrapS = sampler.m_wrapT = PRendering::PSamplerState::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE;
    ClusterTool::ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PRendering::PTexture2D>(), reflectedFromObject(&texture));
    writer.addObject(*getTypeDescriptor<PRendering::PSamplerState>(), reflectedFromObject(&sampler));
    // GL's first row is the bottom one: blue, white, then red, green.
    writer.setPlatformData({}, {}, {{0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255}});
    const int status = writeFile(path, writer, false);
    rendering.terminate();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // The rendering classes join the registrations before they run.
    if (argc >= 3 && std::strcmp(argv[1], "texture") == 0)
        return texture(argv[2]);
    runStaticRegistrations();
    registerBasicTypes();
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "sample") == 0)
        return sample(argv[2], argc >= 4 && std::strcmp(argv[3], "--swapped") == 0);
    return usage();
}
