// quelm_cluster: checks a cluster file or writes a sample one.
//   quelm_cluster check <file.quelm>             reads every section and prints the counts
//   quelm_cluster sample <file.quelm> [--swapped] writes a small cluster of engine objects
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/cluster/PAssetReferenceImport.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/io/PStreamMemory.h"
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

int check(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        std::fprintf(stderr, "quelm_cluster: cannot read %s\n", path);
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
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return out ? 0 : 1;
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
