// tarvock_atlas: writes atlas clusters and the atlas table.
//   tarvock_atlas cluster <out.qvx.quelm> <sprite>:<frames>:<width>x<height> ...
//                        an atlas cluster of the sprites, each a row of frames of one size, pixels drawn here
//   tarvock_atlas table <out.bin> <atlas>[,<atlas>...] <atlas index> ...
//                        tarvock_atlases.bin: the atlas names, then per GML sprite index its atlas (-1 for none)
// Bad input names the problem, exits 1 and writes nothing.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/io/PStreamWriterFileAtomic.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/rendering/PRenderingClasses.h"
#include "engine/rendering/PUtilitySprite.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/cluster/ToolRenderingClasses.h"

using namespace Quelm;
using Quelm::PSerialization::PStreamWriterFileAtomic;

namespace {

// Exit status 2 marks a command line of the wrong shape (unknown mode, too few arguments),
// distinct from the 1 that fail() gives for bad values.
int usage()
{
    std::fprintf(stderr, "usage: tarvock_atlas cluster <out.qvx.quelm> <sprite>:<frames>:<width>x<height> ...\n"
                         "       tarvock_atlas table <out.bin> <atlas>[,<atlas>...] <atlas index> ...\n");
    return 2;
}

// Returns the exit status as well as printing, so a caller can report and leave with one `return
// fail(...)`.
int fail(const std::string& message)
{
    std::fprintf(stderr, "tarvock_atlas: %s\n", message.c_str());
    return 1;
}

// A whole decimal number within [low, high]; false for anything else (empty, signs where none fit, trailing text).
bool parseNumber(const std::string& text, long low, long high, long& value)
{
    // strtol reads an empty text as 0 and leaves end on the terminator, so without this test it
    // would pass wherever the range holds 0, as it does for atlas indices.
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success; a value left from an earlier
    // call would reject a good number.
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    // The end test refuses trailing text such as "12a". value is written even when the result is
    // false, so callers use it only after true.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

// "<name>:<frames>:<width>x<height>"; the problem otherwise.
bool parseSprite(const std::string& text, AtlasTool::AtlasSprite& sprite, std::string& problem)
{
    // A failed search hands its npos on to the next, so testing cross alone covers a missing
    // separator of either kind. The 'x' is sought only after the second colon, which lets a name
    // contain one: "box:4:16x8" gives first 3, second 5, cross 8, hence "box", "4", "16" and "8".
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    const size_t cross = second == std::string::npos ? second : text.find('x', second + 1);
    if (cross == std::string::npos) {
        problem = "sprite '" + text + "' is not <sprite>:<frames>:<width>x<height>";
        return false;
    }
    long frames = 0, width = 0, height = 0;
    sprite.m_name = text.substr(0, first);
    if (sprite.m_name.empty()) {
        problem = "sprite '" + text + "' has no name";
        return false;
    }
    if (!parseNumber(text.substr(first + 1, second - first - 1), 1, 4096, frames)) {
        problem = "sprite '" + text + "': the frame count is not a number from 1 to 4096";
        return false;
    }
    // Each side is checked alone here; whether all the frames fit one texture is left to
    // AtlasClusterWriter::Write.
    if (!parseNumber(text.substr(second + 1, cross - second - 1), 1, AtlasTool::AtlasClusterWriter::kMaxTextureSide,
                     width) ||
        !parseNumber(text.substr(cross + 1), 1, AtlasTool::AtlasClusterWriter::kMaxTextureSide, height)) {
        problem = "sprite '" + text + "': the frame size is not two numbers from 1 to " +
                  std::to_string(AtlasTool::AtlasClusterWriter::kMaxTextureSide);
        return false;
    }
    // The ranges checked above start at 1, so these casts lose nothing.
    sprite.m_frameCount = uint32_t(frames);
    sprite.m_frameWidth = uint32_t(width);
    sprite.m_frameHeight = uint32_t(height);
    return true;
}

int writeFile(const char* path, const std::vector<uint8_t>& bytes)
{
    if (PStreamWriterFileAtomic::writeWhole(path, bytes.data(), bytes.size()) != PRESULT_OK)
        return fail(std::string("cannot write ") + path);
    return 0;
}

int cluster(const char* path, int count, char** specs)
{
    AtlasTool::AtlasSource source;
    // All specs are parsed before the engine is set up, so a bad one can return at once with
    // nothing to terminate.
    for (int i = 0; i < count; ++i) {
        AtlasTool::AtlasSprite sprite;
        std::string problem;
        if (!parseSprite(specs[i], sprite, problem))
            return fail(problem);
        source.m_sprites.push_back(sprite);
    }
    // The rendering classes and the texture formats by name, as engine start leaves them.
    ClusterTool::InstallToolRenderingClasses();
    PRendering::PUtilityRendering rendering;
    rendering.initialize();
    PSprite::PUtilitySprite sprites;
    sprites.initialize();
    PNamespace::GetGlobalNamespace()->initializeClasses();
    std::string error;
    const std::vector<uint8_t> file = AtlasTool::AtlasClusterWriter::Write(source, error);
    // An empty result is how Write reports failure, with the reason in error. The status is kept
    // rather than returned here so that terminate() runs on success and failure alike.
    const int status = file.empty() ? fail(error) : writeFile(path, file);
    rendering.terminate();
    return status;
}

int table(const char* path, const char* names, int count, char** indices)
{
    std::vector<std::string> atlases;
    // Takes one name per pass and stops after the one with no comma behind it: "a,b" gives "a"
    // then "b". A trailing comma or an empty list yields an empty name, which is refused, so
    // atlases holds at least one name afterwards.
    for (const char* at = names;;) {
        const char* comma = std::strchr(at, ',');
        const std::string name = comma ? std::string(at, comma) : std::string(at);
        if (name.empty())
            return fail(std::string("the atlas list '") + names + "' has an empty name");
        // A name must leave at least one byte of its record free, hence >= and the limit of one
        // less in the message.
        if (name.size() >= kAtlasRecordSize)
            return fail("the atlas name '" + name + "' is longer than " + std::to_string(kAtlasRecordSize - 1) +
                        " characters");
        atlases.push_back(name);
        if (!comma)
            break;
        at = comma + 1;
    }
    std::vector<int32_t> spriteAtlas;
    // An argument's position is its sprite index. No indices at all is accepted and gives a table
    // without sprites.
    for (int i = 0; i < count; ++i) {
        long index = 0;
        // The size is made signed before the subtraction to match the signed range; with two
        // atlases, -1, 0 and 1 pass and 2 is refused.
        if (!parseNumber(indices[i], -1, long(atlases.size()) - 1, index))
            return fail(std::string("sprite ") + std::to_string(i) + ": the atlas index '" + indices[i] +
                        "' is not -1 or an index below " + std::to_string(atlases.size()));
        spriteAtlas.push_back(int32_t(index));
    }
    return writeFile(path, WriteAtlasTable(atlases, spriteAtlas));
}

} // namespace

int main(int argc, char** argv)
{
    // Four arguments, the program's name included, mean at least one sprite here, but for a table
    // only the path and the names, so its index count may be 0.
    if (argc >= 4 && std::strcmp(argv[1], "cluster") == 0)
        return cluster(argv[2], argc - 3, argv + 3);
    if (argc >= 4 && std::strcmp(argv[1], "table") == 0)
        return table(argv[2], argv[3], argc - 4, argv + 4);
    return usage();
}
