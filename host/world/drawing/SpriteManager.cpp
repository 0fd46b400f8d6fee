/*
 * Keeps the sprites in use in a table of slots and gathers their quads into batches. Table sprites
 * are looked up on first use, which loads their texture atlas; dynamic sprites own a texture in
 * the manager's container and are destroyed through a removal queue. To draw, BeginItem starts a
 * quad, the SetItem methods fill it and CommitItem adds it to the batch. Flush sends the batch to
 * the renderer when the texture changes, when the batch is full, or when outside code asks for it.
 * ResetFrame switches to the other half of the segment pool for the next frame.
 */
#include "host/world/drawing/SpriteManager.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PSubTextureInfo.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/files/PlatformFolder.h"
#include "host/world/drawing/SpriteBatchRenderer.h"
#include "host/world/drawing/SpriteVertices.h"
#include "host/world/objects/WorldHooks.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using namespace Quelm::PSprite;

namespace {

// The hook lambdas capture nothing and reach the manager through this pointer, so it must stay
// valid while they are installed.
SpriteManager* g_installed = nullptr;

// Finds the format by name among the registered ones; null when none matches.
PTextureFormatBase* rgba8()
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            return format;
    return nullptr;
}

// Reads a little-endian value byte by byte, so neither alignment nor the machine's byte order
// matters. The bytes 01 02 00 00 give 513. Widening to unsigned first keeps a high top byte from
// overflowing a signed shift.
int32_t readInt(const uint8_t* at)
{
    return int32_t(uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24);
}

} // namespace

// The item array gets its full size here and does not grow; BeginItem flushes once that many items
// are waiting.
SpriteManager::SpriteManager(ClusterManager& clusters, const GMKDataManager& data, SpriteBatchRenderer& renderer,
                             FrameScratch& scratch)
    : m_clusters(clusters), m_data(data), m_renderer(renderer), m_scratch(scratch), m_items(kBatchCapacity)
{
}

SpriteManager::~SpriteManager()
{
    // Only the installed manager empties the hooks, so one that was replaced leaves its
    // successor's in place.
    if (g_installed == this)
        InstallHooks(nullptr);
    for (AtlasEntry& atlas : m_atlases)
        if (atlas.cluster)
            m_clusters.UnloadCluster(atlas.cluster);
    // Dynamic textures go with the container; entries only point at them.
    for (auto& slot : m_slots)
        slot.reset();
    m_container.clear();
}

// The table is an atlas count, that many fixed-size names, a sprite count, then one atlas index
// per sprite. With 2 atlases and 3 sprites the sprite count lies at 4 + 2 * kAtlasNameSize and the
// indices take the 12 bytes after it. False means the counts do not fit the data, and the lists
// then stay empty. Doubtful contents still return true and are described in damage, if the caller
// passed one.
bool SpriteManager::ReadAtlasTable(const uint8_t* bytes, size_t size, std::string* damage)
{
    m_atlases.clear();
    m_atlasNames.clear();
    m_spriteAtlas.clear();
    if (size < 4)
        return false;
    const int32_t atlasCount = readInt(bytes);
    // Dividing the remaining size, instead of multiplying the count, keeps a huge count from
    // overflowing past the check.
    if (atlasCount < 0 || size_t(atlasCount) > (size - 4) / kAtlasNameSize)
        return false;
    size_t at = 4 + size_t(atlasCount) * kAtlasNameSize;
    if (size - at < 4)
        return false;
    const int32_t spriteCount = readInt(bytes + at);
    at += 4;
    if (spriteCount < 0 || size_t(spriteCount) > (size - at) / 4)
        return false;
    m_atlases.resize(size_t(atlasCount));
    for (int32_t i = 0; i < atlasCount; ++i) {
        // The record's terminator may be missing: the name stops at its last byte.
        const char* record = reinterpret_cast<const char*>(bytes + 4 + size_t(i) * kAtlasNameSize);
        const size_t length = strnlen(record, kAtlasNameSize - 1);
        std::memcpy(m_atlases[size_t(i)].name, record, length);
        // If a name occurs twice, the later atlas is the one found by name.
        m_atlasNames[std::string(record, length)] = i;
    }
    m_spriteAtlas.resize(size_t(spriteCount));
    for (int32_t i = 0; i < spriteCount; ++i)
        m_spriteAtlas[size_t(i)] = readInt(bytes + at + size_t(i) * 4);
    // What a whole table cannot hold: a sprite's atlas outside the list (a sprite without one is -1), bytes after
    // the list.
    if (damage) {
        // Only the first problem is described: the loop stops once the text is filled, and
        // trailing bytes are mentioned only if every sprite index was good.
        damage->clear();
        for (int32_t i = 0; i < spriteCount && damage->empty(); ++i) {
            if (m_spriteAtlas[size_t(i)] < -1 || m_spriteAtlas[size_t(i)] >= atlasCount)
                *damage = "sprite " + std::to_string(i) + " names atlas " + std::to_string(m_spriteAtlas[size_t(i)]) +
                          " of " + std::to_string(atlasCount);
        }
        if (const size_t left = size - at - size_t(spriteCount) * 4; damage->empty() && left > 0)
            *damage = std::to_string(left) + " bytes follow its last sprite";
    }
    return true;
}

// Reads the whole file into memory, then parses it. A failed read ends the loop early, and the
// parser judges the bytes that did arrive.
void SpriteManager::LoadAtlases(const char* fileName)
{
    const std::string path = GetPlatformPath(fileName);
    FileReader file;
    file.Open(path.c_str(), false, false, nullptr, 0, true);
    std::vector<uint8_t> bytes;
    uint8_t piece[4096];
    for (;;) {
        // Counts down what is still to be read: a file of 10000 bytes comes in pieces of 4096,
        // 4096 and 1808.
        const int32_t left = int32_t(file.GetSize()) - int32_t(bytes.size());
        if (left <= 0)
            break;
        const int32_t count = left < int32_t(sizeof piece) ? left : int32_t(sizeof piece);
        if (!file.Read(piece, count))
            break;
        bytes.insert(bytes.end(), piece, piece + count);
    }
    const bool missing = file.IsMissing(); // already named by the reader
    file.Close();
    std::string damage;
    // The first message means nothing could be used, the second that the table was kept despite a
    // flaw. An absent file is not reported again here.
    if (!ReadAtlasTable(bytes.data(), bytes.size(), &damage) && !missing)
        ttyPrintf(0, "The atlas table %s is damaged\n", FileReader::DescribeSource(path.c_str()).c_str());
    else if (!damage.empty())
        ttyPrintf(0, "The atlas table %s is damaged: %s; what it holds is kept\n",
                  FileReader::DescribeSource(path.c_str()).c_str(), damage.c_str());
}

// The index is not checked here; callers pass one that lies within m_atlases.
std::string SpriteManager::clusterName(int32_t atlas) const
{
    return std::string("AssetScripts/") + m_atlases[size_t(atlas)].name + ".qvx";
}

// The handler is optional, and callers carry on to return null after this, so they must not rely
// on it ending the program.
void SpriteManager::quit(const std::string& message)
{
    ttyPrintf(0, "%s\n", message.c_str());
    if (m_quit)
        m_quit(message.c_str());
}

// Loads the atlas's cluster and takes the first texture in it. Success sets the reference count to
// 0, so a caller adds its own reference afterwards. Failure marks the atlas as missing, and
// neither GetSprite nor AcquireAtlas tries to load it again.
void SpriteManager::loadAtlasTexture(int32_t atlas)
{
    AtlasEntry& entry = m_atlases[size_t(atlas)];
    PCluster* cluster = m_clusters.GetCluster(clusterName(atlas).c_str(), true);
    PTexture2D* texture = nullptr;
    if (cluster) {
        PClusterIterator<PTexture2D> it(*cluster);
        texture = it.isAtEnd() ? nullptr : it.get();
    }
    if (!texture) {
        // A cluster without its texture is as good as missing: nothing may bind a null texture.
        if (cluster)
            m_clusters.UnloadCluster(cluster);
        entry.cluster = nullptr;
        entry.texture = nullptr;
        entry.missing = true;
        return;
    }
    entry.cluster = cluster;
    entry.texture = texture;
    entry.referenceCount = 0;
}

// Looks for an animation with the sprite's name first, and for a single named sub-texture second.
// If neither is found the entry keeps its texture but has no frame, and SetItemFrame then changes
// nothing. The atlas's cluster must be loaded already.
void SpriteManager::findSpriteFrames(SpriteEntry& entry, int32_t atlas, const char* spriteName)
{
    PCluster& cluster = *m_atlases[size_t(atlas)].cluster;
    for (PClusterIterator<PSpriteAnimationInfo> it(cluster); !it.isAtEnd(); ++it) {
        const PSpriteAnimationInfo* animation = it.get();
        const char* name = animation->m_name.c_str();
        // Animation names may start with a slash that the sprite's name lacks.
        if (name && *name == '/')
            ++name;
        if (!name || std::strcmp(name, spriteName) != 0)
            continue;
        const PTextureAtlasInfo* info = animation->m_textureAtlasInfo;
        if (info && animation->getSubTextureCount() > 0 &&
            animation->m_subTextureIDs[0] < info->m_subTextures.getCount()) {
            entry.m_animation = animation;
            entry.m_subTexture = &info->m_subTextures[animation->m_subTextureIDs[0]];
            return;
        }
        // The name matched but its first frame cannot be used, so the search goes on among the
        // sub-textures.
        break;
    }
    PClusterIterator<PTextureAtlasInfo> it(cluster);
    if (it.isAtEnd())
        return;
    const PTextureAtlasInfo* info = it.get();
    char name[kAtlasNameSize + 64];
    for (uint32_t i = 0; i < info->m_subTextures.getCount(); ++i) {
        const char* full = info->m_subTextures[i].m_name.c_str();
        SubTextureSpriteName(full ? full : "", sizeof name, name);
        if (std::strcmp(name, spriteName) == 0) {
            entry.m_subTexture = &info->m_subTextures[i];
            return;
        }
    }
}

// Maps a sprite index to its slot. Indices from kTableSlots upwards are dynamic sprites and are
// their own slot; lower ones are translated by the game data. Anything out of range, or translated
// to a slot outside the table part, gives -1.
int32_t SpriteManager::slotOf(int32_t spriteIndex) const
{
    if (spriteIndex < 0 || spriteIndex >= kSlotCount)
        return -1;
    if (spriteIndex >= kTableSlots)
        return spriteIndex;
    const int32_t slot = m_data.GetSpriteSlot(spriteIndex);
    return slot >= 0 && slot < kTableSlots ? slot : -1;
}

// A handler that names a sprite the data lacks (or one without frames) sees nothing drawn; the name is printed
// the first time only, as its entry may be dropped and made again at every room change.
void SpriteManager::reportLack(int32_t spriteIndex, const SpriteRecord* record)
{
    // Dynamic indices are passed over in silence, as the flags are used for table sprites only.
    if (spriteIndex < 0 || spriteIndex >= kTableSlots || m_lackReported[size_t(spriteIndex)])
        return;
    m_lackReported[size_t(spriteIndex)] = true;
    if (record)
        ttyPrintf(PTTY_ERROR, "Sprite %.*s (%d) has no atlas and draws nothing\n",
                  int(strnlen(record->name, sizeof record->name)), record->name, spriteIndex);
    else
        ttyPrintf(PTTY_ERROR, "Sprite %d is not in the data and draws nothing\n", spriteIndex);
}

// A part that reaches past its frame draws what lies beside the frame in the atlas: data drawn for another size.
// It is still drawn, and named the first time only (a pixel's rounding of the frame's size aside).
void SpriteManager::reportPartPastFrame(const SpriteEntry* entry, int32_t frame, const std::array<float, 4>& part,
                                        float frameWidth, float frameHeight)
{
    constexpr float kRounding = 0.5f;
    const auto [left, top, width, height] = part;
    const int32_t index = entry->m_spriteIndex;
    // Half a pixel is forgiven at the right and bottom edges, none at the left and top. In a frame
    // 32 wide, a part from 16 with width 16.4 ends at 32.4 and passes, while width 17 ends at 33
    // and is reported.
    if (!(left < 0.0f || top < 0.0f || left + width > frameWidth + kRounding ||
          top + height > frameHeight + kRounding) ||
        index < 0 || index >= kSlotCount || m_partReported[size_t(index)])
        return;
    m_partReported[size_t(index)] = true;
    const SpriteRecord* record = entry->m_record;
    const std::string named = record ? std::string(record->name, strnlen(record->name, sizeof record->name)) + " (" +
                                           std::to_string(index) + ")"
                                     : std::to_string(index);
    ttyPrintf(PTTY_ERROR,
              "Sprite %s: the part (%g, %g, %g, %g) of frame %d reaches past its %g x %g frame and draws what lies "
              "beside it\n",
              named.c_str(), double(left), double(top), double(width), double(height), frame,
              double(std::round(frameWidth)), double(std::round(frameHeight)));
}

// Returns the cached entry, or makes it on first use. A new entry starts with one reference, the
// cache's own, and addReference puts the caller's on top; ReleaseUnusedSprites drops entries that
// are back at one. The result is null for an index without a slot, an empty dynamic slot or a
// missing atlas. A sprite without an atlas still gets an entry, but one that draws nothing.
SpriteEntry* SpriteManager::GetSprite(int32_t spriteIndex, bool addReference)
{
    const int32_t slot = slotOf(spriteIndex);
    if (slot < 0) {
        reportLack(spriteIndex, nullptr);
        return nullptr;
    }
    if (!m_slots[slot]) {
        // Dynamic slots are filled by AddDynamicSprite alone, so an empty one has nothing to load.
        if (slot >= kTableSlots)
            return nullptr;
        auto entry = std::make_unique<SpriteEntry>();
        const SpriteRecord* record = m_data.GetSprite(spriteIndex);
        // The atlas table may be shorter than the sprite list; sprites beyond its end count as
        // having no atlas.
        const int32_t atlas = size_t(spriteIndex) < m_spriteAtlas.size() ? m_spriteAtlas[size_t(spriteIndex)] : -1;
        if (record && atlas >= 0 && atlas < GetAtlasCount()) {
            AtlasEntry& atlasEntry = m_atlases[size_t(atlas)];
            if (atlasEntry.missing) {
                // The quit request goes out once per atlas, however many of its sprites are asked
                // for.
                if (!atlasEntry.missingReported) {
                    atlasEntry.missingReported = true;
                    quit("The texture atlas " + std::string(atlasEntry.name) + " is missing");
                }
                return nullptr;
            }
            PCluster* cluster = m_clusters.GetCluster(clusterName(atlas).c_str(), true);
            // Loads on first use, and again if the cluster manager now returns another cluster,
            // since the stored texture pointer would belong to the old one.
            if (!atlasEntry.texture || !atlasEntry.cluster || atlasEntry.cluster != cluster)
                loadAtlasTexture(atlas);
            if (!atlasEntry.cluster) {
                atlasEntry.missing = true;
                atlasEntry.missingReported = true;
                quit("The texture atlas " + std::string(atlasEntry.name) + " is missing");
                return nullptr;
            }
            // Has to follow the load, which sets the count to 0. Every entry made with this
            // atlas's texture holds one reference until releaseSlot gives it back.
            ++atlasEntry.referenceCount;
            // The record's name may fill its array with no terminator; the extra zeroed byte
            // supplies one.
            char name[sizeof record->name + 1] = {};
            std::memcpy(name, record->name, sizeof record->name);
            findSpriteFrames(*entry, atlas, name);
            entry->m_spriteIndex = record->index;
            entry->m_record = record;
            entry->m_texture = atlasEntry.texture;
        } else if (record) {
            // No atlas: an entry without frames or texture, which draws nothing.
            entry->m_spriteIndex = spriteIndex;
            entry->m_record = record;
            reportLack(spriteIndex, record);
        } else {
            reportLack(spriteIndex, nullptr);
        }
        m_slots[slot] = std::move(entry);
    }
    SpriteEntry* entry = m_slots[slot].get();
    if (addReference)
        ++entry->m_referenceCount;
    return entry;
}

void SpriteManager::ReleaseSprite(int32_t spriteIndex)
{
    releaseSlot(slotOf(spriteIndex), spriteIndex);
}

// Drops one reference and, at zero, lets the sprite go. A table sprite leaves its slot at once,
// while a dynamic one is only queued and stays in place until ProcessRemovals.
void SpriteManager::releaseSlot(int32_t slot, int32_t spriteIndex)
{
    if (slot < 0 || !m_slots[slot])
        return;
    SpriteEntry& entry = *m_slots[slot];
    if (--entry.m_referenceCount > 0)
        return;
    if (slot >= kTableSlots) {
        QueueRemoveSprite(slot);
        return;
    }
    const int32_t atlas =
        spriteIndex >= 0 && spriteIndex < int32_t(m_spriteAtlas.size()) ? m_spriteAtlas[size_t(spriteIndex)] : -1;
    // Only an entry with a texture took an atlas reference in GetSprite, so only such an entry
    // returns one. The atlas itself stays loaded until ReleaseUnusedSprites.
    if (entry.m_texture && atlas >= 0 && atlas < GetAtlasCount() && m_atlases[size_t(atlas)].referenceCount > 0)
        --m_atlases[size_t(atlas)].referenceCount;
    m_slots[slot].reset();
}

// Looks without loading. An entry that has no frames counts as loaded too.
bool SpriteManager::IsSpriteLoaded(int32_t spriteIndex) const
{
    const int32_t slot = slotOf(spriteIndex);
    return slot >= 0 && m_slots[slot] != nullptr;
}

int32_t SpriteManager::FindAtlas(const char* atlasName) const
{
    auto it = m_atlasNames.find(atlasName);
    return it == m_atlasNames.end() ? -1 : it->second;
}

// Keeps an atlas loaded independently of its sprites. The reference is counted even if the atlas
// turned out to be missing, so that a matching ReleaseAtlas balances; an unknown name is ignored.
void SpriteManager::AcquireAtlas(const char* atlasName)
{
    const int32_t atlas = FindAtlas(atlasName);
    if (atlas < 0)
        return;
    if (!m_atlases[size_t(atlas)].cluster && !m_atlases[size_t(atlas)].missing)
        loadAtlasTexture(atlas);
    ++m_atlases[size_t(atlas)].referenceCount;
}

// Lowers the count, but not below 0, and unloads nothing itself.
void SpriteManager::ReleaseAtlas(const char* atlasName)
{
    const int32_t atlas = FindAtlas(atlasName);
    if (atlas >= 0 && m_atlases[size_t(atlas)].referenceCount > 0)
        --m_atlases[size_t(atlas)].referenceCount;
}

// Sprites go before atlases, because releasing a sprite gives back its atlas reference. An atlas
// held by one unused sprite drops from 1 to 0 in the first loop and is unloaded in the second.
void SpriteManager::ReleaseUnusedSprites()
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        if (m_slots[slot] && m_slots[slot]->m_referenceCount == 1)
            releaseSlot(slot, m_slots[slot]->m_spriteIndex);
    for (AtlasEntry& atlas : m_atlases)
        if (atlas.texture && atlas.referenceCount < 1) {
            m_clusters.UnloadCluster(atlas.cluster);
            atlas.cluster = nullptr;
            atlas.texture = nullptr;
        }
}

// Takes the first free dynamic slot and returns its index, or -1 when the slots are full or the
// texture cannot be made. A width or height below 1 makes a texture of one pixel in that
// direction, while the record keeps the number as given.
int32_t SpriteManager::AddDynamicSprite(int32_t width, int32_t height, int32_t flag)
{
    int32_t slot = kTableSlots;
    while (slot < kSlotCount && m_slots[slot])
        ++slot;
    if (slot == kSlotCount)
        return -1;
    PTypedObject object = m_container.create(*getTypeDescriptor<PTexture2D>());
    PTexture2D* texture = object.m_object ? objectFromReflected<PTexture2D>(object.m_object) : nullptr;
    if (!texture || texture->setDimensions(uint32_t(width > 0 ? width : 1), uint32_t(height > 0 ? height : 1),
                                           rgba8(), 0) != PRESULT_OK) {
        // A texture that could not be given its size is returned to the container here, since no
        // entry will own it.
        if (texture)
            m_container.destroyObject(reflectedFromObject(texture));
        return -1;
    }
    texture->m_textureFlags &= ~2u;
    texture->updateMipLevelCount();

    ttyPrintf(2, "Creating dynamic sprite %i\n", slot);
    auto entry = std::make_unique<SpriteEntry>();
    // Starting at two keeps a fresh sprite out of ReleaseUnusedSprites, which picks entries with
    // exactly one reference. It takes two releases to queue it for removal.
    entry->m_referenceCount = 2;
    entry->m_spriteIndex = slot;
    entry->m_ownRecord = std::make_unique<SpriteRecord>();
    entry->m_ownRecord->index = slot;
    entry->m_ownRecord->width = width;
    entry->m_ownRecord->height = height;
    // Keeps the low byte only: 257 becomes 1, and -1 becomes 255.
    entry->m_ownRecord->dynamicFlag = int32_t(uint8_t(flag));
    std::strcpy(entry->m_ownRecord->name, "DYNAMICSPRITE");
    // The shared pointers refer to the entry's own objects, so drawing code treats dynamic and
    // table sprites alike.
    entry->m_record = entry->m_ownRecord.get();
    entry->m_ownSubTexture = std::make_unique<PSubTextureInfo>();
    entry->m_ownSubTexture->m_name.set("DYNAMICSPRITE");
    entry->m_subTexture = entry->m_ownSubTexture.get();
    entry->m_texture = texture;
    m_slots[slot] = std::move(entry);
    return slot;
}

// The new sprite is made before the old one of that name is queued, so a failure leaves the old
// one in place and findable. The name moves to the new index at once; when the old sprite is
// removed later, its index no longer matches the name and the name survives.
int32_t SpriteManager::CreateNamedDynamicSprite(const char* name, int32_t width, int32_t height, int32_t flag)
{
    const int32_t index = AddDynamicSprite(width, height, flag);
    if (index < 0)
        return -1;
    auto it = m_dynamicNames.find(name);
    if (it != m_dynamicNames.end())
        QueueRemoveSprite(it->second);
    m_dynamicNames[name] = index;
    return index;
}

// A sprite queued for removal is still found until ProcessRemovals destroys it, unless its name
// was given to another.
int32_t SpriteManager::FindDynamicSprite(const char* name) const
{
    auto it = m_dynamicNames.find(name);
    return it == m_dynamicNames.end() ? -1 : it->second;
}

// Takes a slot number, not a sprite index; for dynamic sprites the two are the same.
PTexture2D* SpriteManager::GetSpriteTexture(int32_t slot) const
{
    return slot >= 0 && slot < kSlotCount && m_slots[slot] ? m_slots[slot]->m_texture : nullptr;
}

void SpriteManager::QueueRemoveSprite(int32_t index)
{
    // Table sprites belong to the cache, not to the removals.
    if (index < kTableSlots || index >= kSlotCount)
        return;
    // Several releases or requests for one sprite leave a single entry in the queue.
    for (int32_t queued : m_removals)
        if (queued == index)
            return;
    m_removals.push_back(index);
}

void SpriteManager::QueueRemoveAllDynamicSprites()
{
    // Starting from an empty list avoids duplicates, as the loop adds every occupied dynamic slot
    // anyway.
    m_removals.clear();
    for (int32_t slot = kTableSlots; slot < kSlotCount; ++slot)
        if (m_slots[slot])
            m_removals.push_back(slot);
}

void SpriteManager::RemoveDynamicSprite(int32_t index)
{
    if (index < kTableSlots || index >= kSlotCount)
        return;
    ttyPrintf(2, "Removing dynamic sprite %i\n", index);
    if (!m_slots[index])
        return;
    // A later texture could be created at the same address, and BeginItem would then take it for
    // the bound one and skip the binding.
    if (m_slots[index]->m_texture == m_currentTexture)
        m_currentTexture = nullptr;
    // The texture is destroyed first, as the slot holds the pointer to it.
    m_container.destroyObject(reflectedFromObject(m_slots[index]->m_texture));
    m_slots[index].reset();
    for (auto it = m_dynamicNames.begin(); it != m_dynamicNames.end();)
        it = it->second == index ? m_dynamicNames.erase(it) : std::next(it);
}

// Destroys the queued sprites; an index whose slot is empty by now does no harm.
void SpriteManager::ProcessRemovals()
{
    for (int32_t index : m_removals)
        RemoveDynamicSprite(index);
    m_removals.clear();
}

// Starts a quad with default values and the sprite's origin, unscaled. False means there is
// nothing to draw, and the caller must then neither fill nor commit an item. A batch has one
// texture, so a change of texture sends the waiting quads first, as does a full item array.
bool SpriteManager::BeginItem(SpriteEntry* entry)
{
    if (!entry || !entry->m_texture)
        return false;
    const bool changed = entry->m_texture != m_currentTexture;
    if (changed || m_itemCount == kBatchCapacity)
        Flush();
    // Fetched after the flush, because the flush sets the item count back to 0.
    SpriteBatchItem& item = CurrentItem();
    item = SpriteBatchItem{};
    item.originX = entry->m_record ? float(entry->m_record->originX) : 0.0f;
    item.originY = entry->m_record ? float(entry->m_record->originY) : 0.0f;
    item.z = GetCurrentZ();
    if (changed) {
        // Bound after the flush as well, so the waiting quads are still drawn with the old
        // texture.
        m_renderer.BindTexture(entry->m_texture);
        m_currentTexture = entry->m_texture;
    }
    return true;
}

void SpriteManager::SetItemPosition(float x, float y)
{
    CurrentItem().x = x;
    // GML's y grows downwards and the world's upwards.
    CurrentItem().y = -y;
}

// Negative frames are mirrored, not wrapped: with 3 frames, 7 gives 1 and -4 also gives 1. The
// step through 64 bits lets the lowest int32_t lose its sign without overflow.
uint32_t SpriteManager::AnimationFrameIndex(int32_t frame, uint32_t frameCount)
{
    if (frameCount == 0)
        return 0;
    return uint32_t(std::llabs(int64_t(frame))) % frameCount;
}

// Without an animation each frame number gives the same single frame. Null means the entry has no
// usable frame, including an animation id beyond the atlas's sub-textures.
const PSubTextureInfo* SpriteManager::FrameSubTexture(const SpriteEntry* entry, int32_t frame)
{
    if (!entry)
        return nullptr;
    const PSpriteAnimationInfo* animation = entry->m_animation;
    if (!animation)
        return entry->m_subTexture;
    const PTextureAtlasInfo* info = animation->m_textureAtlasInfo;
    const uint32_t count = animation->getSubTextureCount();
    if (!info || count == 0)
        return nullptr;
    const uint32_t id = animation->m_subTextureIDs[AnimationFrameIndex(frame, count)];
    return id < info->m_subTextures.getCount() ? &info->m_subTextures[id] : nullptr;
}

// An animation's count wins over the single frame; an entry with neither has 0 frames.
int32_t SpriteManager::FrameCount(const SpriteEntry* entry)
{
    if (!entry)
        return 0;
    if (entry->m_animation)
        return int32_t(entry->m_animation->getSubTextureCount());
    return entry->m_subTexture ? 1 : 0;
}

// Without a frame the texture coordinates stay as they were, which is zero just after BeginItem.
void SpriteManager::SetItemFrame(const SpriteEntry* entry, int32_t frame)
{
    const PSubTextureInfo* sub = FrameSubTexture(entry, frame);
    if (!sub)
        return;
    SpriteBatchItem& item = CurrentItem();
    item.u = sub->m_uOrigin;
    item.v = sub->m_vOrigin;
    item.uSize = sub->m_textureSizeX;
    item.vSize = sub->m_textureSizeY;
}

// Selects a rectangle in pixels, measured from the frame's top-left corner, and leaves the drawn
// size to the caller. With a texture 1024 wide and a frame starting at u 0.25, left 16 and width
// 32 give u 0.265625 and uSize 0.03125.
void SpriteManager::SetItemPart(const SpriteEntry* entry, int32_t frame, float left, float top, float width,
                                float height)
{
    const PSubTextureInfo* sub = FrameSubTexture(entry, frame);
    if (!sub || !entry->m_texture || entry->m_texture->m_width == 0 || entry->m_texture->m_height == 0)
        return;
    const float tw = float(entry->m_texture->m_width), th = float(entry->m_texture->m_height);
    reportPartPastFrame(entry, frame, {left, top, width, height}, sub->m_textureSizeX * tw,
                        sub->m_textureSizeY * th);
    SpriteBatchItem& item = CurrentItem();
    item.u = sub->m_uOrigin + left / tw;
    item.v = sub->m_vOrigin + top / th;
    item.uSize = width / tw;
    item.vSize = height / th;
}

void SpriteManager::SetItemRotation(float degrees)
{
    // Over the shared sine table, in floats where the game's own chain is, so that an angle and that angle plus
    // 360 give the same item and right angles give exact table values.
    SpriteBatchItem& item = CurrentItem();
    // 450 becomes 90 here, then about 1.5708 radians and step 1024, a quarter of the table.
    const float turned = std::fmod(degrees, 360.0f);
    const float radians = float(double(turned) * 0.017453292519943295);
    const double step = double(radians) * 4096.0 * 0.15915494309189535;
    const std::array<double, gml::kSineTableSize>& table = gml::SineTable();
    // The mask also wraps negative steps: -90 degrees gives step -1024, which becomes 3072, three
    // quarters of a turn. The cosine reads the same table 1024 steps further on, here at step 0.
    item.sine = float(table[size_t(int32_t(std::trunc(step)) & 4095)]);
    item.cosine = float(table[size_t(int32_t(std::trunc(step + 1024.0)) & 4095)]);
    item.angle = radians;
}

void SpriteManager::SetItemColour(float red, float green, float blue, float alpha)
{
    const float colour[4] = {red, green, blue, alpha};
    SetItemCornerColours(colour, colour, colour, colour);
}

// The arguments run around the quad: top-left, bottom-left, bottom-right, top-right. The last two
// are therefore swapped on the way into the item. Each pointer must lead to four floats.
void SpriteManager::SetItemCornerColours(const float c1[4], const float c2[4], const float c3[4], const float c4[4])
{
    // The item's corners run top-left, bottom-left, top-right, bottom-right.
    SpriteBatchItem& item = CurrentItem();
    std::memcpy(item.colours[0], c1, sizeof item.colours[0]);
    std::memcpy(item.colours[1], c2, sizeof item.colours[1]);
    std::memcpy(item.colours[2], c4, sizeof item.colours[2]);
    std::memcpy(item.colours[3], c3, sizeof item.colours[3]);
}

// Reads the depth again, so a change made since BeginItem still counts. There is no capacity check
// here; BeginItem has made the room.
void SpriteManager::CommitItem()
{
    CurrentItem().z = GetCurrentZ();
    ++m_itemCount;
}

// Two triangles per quad over its four vertices; quad 2 gets 8, 9, 10 and 10, 9, 11. The table
// only grows, and since a quad's indices do not depend on the count, a smaller batch uses the
// front of it. The pointer holds until a call that needs more quads. Indices of 16 bits reach at
// most 16384 quads.
const uint16_t* SpriteManager::GetQuadIndices(int32_t quadCount)
{
    if (quadCount > 0 && m_quadIndices.size() < size_t(quadCount) * 6) {
        m_quadIndices.resize(size_t(quadCount) * 6);
        for (int32_t k = 0; k < quadCount; ++k) {
            const uint16_t base = uint16_t(4 * k);
            uint16_t* out = &m_quadIndices[size_t(k) * 6];
            out[0] = base;
            out[1] = uint16_t(base + 1);
            out[2] = uint16_t(base + 2);
            out[3] = uint16_t(base + 2);
            out[4] = uint16_t(base + 1);
            out[5] = uint16_t(base + 3);
        }
    }
    return m_quadIndices.data();
}

void SpriteManager::Flush()
{
    const int32_t count = m_itemCount;
    if (count == 0)
        return;
    // Cleared before the early returns below, so a batch that cannot be drawn is dropped and not
    // tried again.
    m_itemCount = 0;
    if (m_batchCounter >= kBatchCapacity) {
        // This frame's half of the segment pool is used up: the other half may still be read by the render thread.
        if (!m_poolExhaustedReported)
            ttyPrintf(0, "Sprite batches: more than %d in one frame, the rest are not drawn\n", kBatchCapacity);
        m_poolExhaustedReported = true;
        return;
    }
    const int32_t segment = m_poolHalf + m_batchCounter++;
    // Ten items need 40 vertices and 60 indices. If either allocation fails the batch is lost,
    // though its segment is already used up.
    void* vertices = m_scratch.Allocate(uint32_t(count) * 4 * kSpriteVertexStride);
    void* indices = vertices ? m_scratch.Allocate(uint32_t(count) * 6 * sizeof(uint16_t)) : nullptr;
    if (!indices)
        return;
    BuildSpriteVertices(m_items.data(), count, vertices);
    // Copied into scratch memory, so that the renderer's indices do not move when the shared table
    // grows.
    std::memcpy(indices, GetQuadIndices(count), size_t(count) * 6 * sizeof(uint16_t));
    m_renderer.DrawBatch(segment, vertices, uint32_t(count) * 4, static_cast<const uint16_t*>(indices),
                         uint32_t(count) * 6);
}

// Switches the pool half and forgets the bound texture, so the first item of the frame binds its
// own again.
void SpriteManager::ResetFrame()
{
    m_poolHalf = kBatchCapacity - m_poolHalf;
    m_batchCounter = 0;
    m_currentTexture = nullptr;
    m_poolExhaustedReported = false;
}

void SpriteManager::DrawSprite(const gml::GMLSpriteDraw& draw)
{
    SpriteEntry* entry = GetSprite(draw.spriteIndex, false);
    if (!BeginItem(entry))
        return;
    SetItemPosition(draw.x, draw.y);
    SetItemFrame(entry, draw.subimage);
    SpriteBatchItem& item = CurrentItem();
    const float width = entry->m_record ? float(entry->m_record->width) : 0.0f;
    const float height = entry->m_record ? float(entry->m_record->height) : 0.0f;
    // The origin is measured in scaled pixels, so it is scaled along with the size: a sprite 32
    // wide with origin 16 at scale 2 becomes 64 wide with origin 32.
    item.width = width * draw.xscale;
    item.height = height * draw.yscale;
    item.originX *= draw.xscale;
    item.originY *= draw.yscale;
    SetItemRotation(draw.rotation);
    SetItemColour(draw.red, draw.green, draw.blue, draw.alpha);
    CommitItem();
}

// Connects the script drawing hooks and the world's sprite hooks to this manager, or empties them
// for null. Hooks that take a sprite index go through GetSprite without adding a reference, so a
// first use there may load an atlas.
void SpriteManager::InstallHooks(SpriteManager* manager)
{
    g_installed = manager;
    WorldHooks& world = GetWorldHooks();
    gml::GMLSpriteDrawHooks& drawing = gml::SpriteDrawHooks();
    if (!manager) {
        drawing = gml::GMLSpriteDrawHooks();
        world.getSprite = nullptr;
        world.releaseSprite = nullptr;
        world.spriteIndexOf = nullptr;
        world.spriteFrameCount = nullptr;
        return;
    }
    drawing.drawSprite = [](const gml::GMLSpriteDraw& draw) { g_installed->DrawSprite(draw); };
    drawing.spriteInfo = [](int32_t index, gml::GMLSpriteInfo* info) {
        const SpriteEntry* entry = g_installed->GetSprite(index, false);
        // The caller's info is left untouched when there is no entry.
        if (!entry)
            return false;
        info->width = entry->m_record ? float(entry->m_record->width) : 0.0f;
        info->height = entry->m_record ? float(entry->m_record->height) : 0.0f;
        info->frameCount = FrameCount(entry);
        return true;
    };
    drawing.hasSprite = [](int32_t index) { return g_installed->IsSpriteLoaded(index); };
    drawing.findDynamicSprite = [](const char* name) { return g_installed->FindDynamicSprite(name); };
    drawing.queueRemoveSprite = [](int32_t index) { g_installed->QueueRemoveSprite(index); };
    drawing.queueRemoveAllDynamicSprites = [] { g_installed->QueueRemoveAllDynamicSprites(); };
    drawing.viewScale = [] { return g_installed->m_data.GetViewScale(); };
    // Scripts must stop at false, just as DrawSprite does, since the hooks after it write to the
    // current item unchecked.
    drawing.beginItem = [](int32_t index) { return g_installed->BeginItem(g_installed->GetSprite(index, false)); };
    drawing.setItemPosition = [](float x, float y) { g_installed->SetItemPosition(x, y); };
    drawing.setItemFrame = [](int32_t index, int32_t frame) {
        g_installed->SetItemFrame(g_installed->GetSprite(index, false), frame);
    };
    drawing.setItemPart = [](int32_t index, int32_t frame, float left, float top, float width, float height) {
        g_installed->SetItemPart(g_installed->GetSprite(index, false), frame, left, top, width, height);
    };
    // The size is taken as final; no scale is applied as in DrawSprite.
    drawing.setItemSize = [](float width, float height) {
        SpriteBatchItem& item = g_installed->CurrentItem();
        item.width = width;
        item.height = height;
    };
    // Replaces the origin that BeginItem took from the sprite's record, and must already be in
    // scaled pixels.
    drawing.setItemOrigin = [](float x, float y) {
        SpriteBatchItem& item = g_installed->CurrentItem();
        item.originX = x;
        item.originY = y;
    };
    drawing.setItemRotation = [](float degrees) { g_installed->SetItemRotation(degrees); };
    drawing.setItemColour = [](float r, float g, float b, float a) { g_installed->SetItemColour(r, g, b, a); };
    drawing.setItemCornerColours = [](const float* c1, const float* c2, const float* c3, const float* c4) {
        g_installed->SetItemCornerColours(c1, c2, c3, c4);
    };
    drawing.commitItem = [] { g_installed->CommitItem(); };
    // A reference added here is given back through releaseSprite.
    world.getSprite = [](int32_t index, bool addReference) { return g_installed->GetSprite(index, addReference); };
    world.releaseSprite = [](int32_t index) { g_installed->ReleaseSprite(index); };
    world.spriteIndexOf = [](const SpriteEntry* entry) { return entry ? entry->m_spriteIndex : -1; };
    world.spriteFrameCount = [](const SpriteEntry* entry) { return FrameCount(entry); };
}
