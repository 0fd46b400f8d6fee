/*
 * Checks how a bitmap font is built, grows its arrays, copies them and describes its glyphs. The
 * suite registers the classes once, since the descriptor lookups of the tests depend on it. The
 * array tests cover both kinds of storage: owned, which resize() allocates, and external, which
 * the font merely borrows.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/PEngineModules.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/rendering/PBitmapFont.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PText;

namespace {

class BitmapFont : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        registerModule<PUtilityText>().initialize();
    }
};

TEST_F(BitmapFont, AFontBuiltByItsDescriptorPointsAtTheDefaultTexture)
{
    // Raw bytes, aligned for the font, so that the descriptor alone constructs the object.
    alignas(PBitmapFont) uint8_t storage[sizeof(PBitmapFont)];
    ASSERT_TRUE(getTypeDescriptor<PBitmapFont>()->constructInPlace(storage));
    auto* font = reinterpret_cast<PBitmapFont*>(storage);
    PBase* texture = getTypeDescriptor<PRendering::PTexture2D>()->getDefaultObject();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(font->m_bitmapFontTexture, objectFromReflected<PRendering::PTexture2D>(texture));
    EXPECT_EQ(font->m_characterInfo.getCount(), 0u);
    EXPECT_EQ(font->m_kerningInfo.getCount(), 0u);
    EXPECT_FALSE(font->m_isSDF);
    EXPECT_EQ(font->m_fontSize, 0u);
    EXPECT_EQ(font->m_lineSpacing, 0.0f);
    // The storage is a plain byte array, so nothing else would run the destructor.
    font->~PBitmapFont();
}

TEST_F(BitmapFont, GrowingAGlyphArrayKeepsTheFirstAndZeroesTheRest)
{
    PBitmapFont font(nullptr);
    ASSERT_EQ(font.m_characterInfo.resize(1), PRESULT_OK);
    font.m_characterInfo[0].m_characterCode = 'x';
    font.m_characterInfo[0].m_offset[1] = 2.5f;
    ASSERT_EQ(font.m_characterInfo.resize(3), PRESULT_OK);
    EXPECT_EQ(font.m_characterInfo[0].m_characterCode, 'x');
    EXPECT_EQ(font.m_characterInfo[0].m_offset[1], 2.5f);
    // Every byte, the padding too: glyphs are written out byte for byte. (A zero glyph on the stack would not do
    // as the reference: its padding is whatever the stack held.)
    const uint8_t zeroBytes[sizeof(PBitmapFontCharInfo)] = {};
    for (uint32_t i = 1; i < 3; ++i)
        EXPECT_EQ(std::memcmp(&font.m_characterInfo[i], zeroBytes, sizeof(zeroBytes)), 0) << i;

    // Makes the allocation inside the next resize fail; -1 ends the injection before later code
    // needs memory.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(font.m_characterInfo.resize(5), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(font.m_characterInfo.getCount(), 3u) << "unchanged without memory";
}

TEST_F(BitmapFont, ArraysItDoesNotOwnAreFreedByNobody)
{
    // Both arrays outlive the inner scope, so the kerning values can be read after the font is
    // gone.
    PBitmapFontCharInfo glyphs[2];
    int32_t kerning[4] = {1, 2, 3, 4};
    {
        PBitmapFont font(nullptr);
        font.m_characterInfo.setExternal(glyphs, 2);
        font.m_kerningInfo.setExternal(kerning, 4);
    } // freeing storage on the stack would abort
    EXPECT_EQ(kerning[3], 4);

    PBitmapFont owner(nullptr);
    owner.m_kerningInfo.setExternal(kerning, 4);
    // The source only borrows its array, yet the copy must own one: a different address with the
    // same values, such as 3 at index 2.
    PBitmapFont copy(owner);
    EXPECT_TRUE(copy.m_kerningInfo.isOwned()) << "copies get storage of their own";
    EXPECT_NE(copy.m_kerningInfo.data(), kerning);
    EXPECT_EQ(copy.m_kerningInfo[2], 3);
}

TEST_F(BitmapFont, AllNineGlyphMembersCarryTheirFlags)
{
    const PClassDescriptor* d = getTypeDescriptor<PBitmapFontCharInfo>();
    uint32_t count = 0;
    // Compares just the low byte of the flags, so higher bits may differ between members. The loop
    // header counts the members.
    for (const PClassMember* m = d->getDataMembers().first(); m; m = d->getDataMembers().next(m), ++count)
        EXPECT_EQ(m->m_flags & 0xFFu, 16u) << m->m_name;
    EXPECT_EQ(count, 9u);
}

} // namespace
