/*
 * Defines the constructor and destructor where PSubTextureInfo is complete, which the unique_ptr
 * to it needs for deletion.
 */
#include "host/world/drawing/SpriteEntry.h"

#include "engine/rendering/PSubTextureInfo.h"

SpriteEntry::SpriteEntry() = default;
SpriteEntry::~SpriteEntry() = default;
