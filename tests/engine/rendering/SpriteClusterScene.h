#pragma once

#include "engine/rendering/PBitmapFont.h"
#include "engine/rendering/PNode.h"
#include "engine/rendering/PSpriteAnimationInfo.h"
#include "engine/rendering/PSpriteAttributes.h"
#include "engine/rendering/PSpriteCollection.h"
#include "engine/rendering/PTextureAtlasInfo.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/cluster/ClusterWriter.h"

// A sprite collection of capacity 3 with its index map, a sprite record, an atlas of two named sub-textures and an
// animation over it, a font of two glyphs with kerning data, and a root node with two children: ready for the
// cluster writer. Also a seed of the cluster fuzz target. The sprite, text and scene modules must have started.
struct SpriteClusterScene {
    SpriteClusterScene()
    {
        using namespace Quelm;
        m_collection.m_maxSpriteCount = 3;
        m_collection.m_nextAvailableSpriteID = 3;
        m_complete = m_collection.m_indexMap.resize(3) == PRESULT_OK;
        for (uint32_t i = 0; m_complete && i < 3; ++i)
            m_collection.m_indexMap[i] = i;
        m_attributes.m_posX = 12.5f;
        m_attributes.m_depth = 4.0f;

        m_complete = m_complete && m_atlas.m_subTextures.resize(2) == PRESULT_OK &&
                     m_atlas.m_subTextures[0].m_name.set("idle") == PRESULT_OK &&
                     m_atlas.m_subTextures[1].m_name.set("walk") == PRESULT_OK;
        if (m_complete)
            m_atlas.m_subTextures[1].m_uOrigin = 0.5f;
        m_animation.setName("walkCycle");
        m_animation.m_textureAtlasInfo = &m_atlas;
        for (uint32_t id : {1u, 0u, 1u})
            m_complete = m_complete && m_animation.addSubTextureID(id) == PRESULT_OK;

        m_font.m_fontSize = 24;
        m_font.m_isSDF = true;
        m_font.m_lineSpacing = 30.0f;
        m_complete = m_complete && m_font.m_characterInfo.resize(2) == PRESULT_OK &&
                     m_font.m_kerningInfo.resize(3) == PRESULT_OK;
        if (m_complete) {
            m_font.m_characterInfo[1].m_characterCode = 'A';
            m_font.m_characterInfo[1].m_uv[1] = 0.75f;
            m_font.m_characterInfo[1].m_advance[0] = 11.0f;
            m_font.m_characterInfo[1].m_rotated = true;
            m_font.m_kerningInfo[2] = -3;
        }

        m_root.setName("root");
        m_root.addChild(m_first);
        m_root.addChild(m_second);
        m_second.setName("second");
        m_second.m_localMatrix.m_elements[12] = 5.0f;
    }

    void addTo(ClusterTool::ClusterWriter& writer)
    {
        add(writer, m_collection);
        add(writer, m_attributes);
        add(writer, m_atlas);
        add(writer, m_animation);
        add(writer, m_font);
        add(writer, m_root);
        add(writer, m_first);
        add(writer, m_second);
    }

    bool m_complete = false;
    Quelm::PSprite::PSpriteCollection m_collection;
    Quelm::PSprite::PSpriteAttributes m_attributes;
    Quelm::PSprite::PTextureAtlasInfo m_atlas;
    Quelm::PSprite::PSpriteAnimationInfo m_animation;
    Quelm::PText::PBitmapFont m_font{nullptr};
    Quelm::PScene::PNode m_root;
    Quelm::PScene::PNode m_first;
    Quelm::PScene::PNode m_second;
};
