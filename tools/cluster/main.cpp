// quelm_cluster: checks a cluster file or writes a sample one.
//   quelm_cluster check <file.quelm>             reads every section and prints the counts
//   quelm_cluster sample <file.quelm> [--swapped] writes a small cluster of engine objects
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
#include "tools/cluster/ClusterWriter.h"

using namespace Quelm;
using namespace Quelm::PSerialization;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: quelm_cluster check <file.quelm>\n"
                         "       quelm_cluster sample <file.quelm> [--swapped]\n");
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

int sample(const char* path, bool swapped)
{
    PWorldMatrix matrices[2];
    ClusterTool::ClusterWriter writer;
    for (PWorldMatrix& m : matrices)
        writer.addObject(*getTypeDescriptor<PWorldMatrix>(), reflectedFromObject(&m));
    std::vector<uint8_t> file = writer.write({swapped, ClusterTool::GroupForm::Auto});
    if (file.empty()) {
        std::fprintf(stderr, "quelm_cluster: %s\n", writer.getError().c_str());
        return 1;
    }
    // Replaced whole or not at all; a failure has printed its message.
    return PStreamWriterFileAtomic::writeWhole(path, file.data(), file.size()) == PRESULT_OK ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    runStaticRegistrations();
    registerBasicTypes();
    if (argc >= 3 && std::strcmp(argv[1], "check") == 0)
        return check(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "sample") == 0)
        return sample(argv[2], argc >= 4 && std::strcmp(argv[3], "--swapped") == 0);
    return usage();
}
