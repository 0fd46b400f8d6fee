/*
 * Turns draw calls into lines of text and then hands the call to the matching renderer in
 * m_onward, if one is set. Some calls only set state that a later line needs: BindTexture and
 * BeginTextRun write nothing themselves, but DrawBatch and DrawTextMesh read what they stored.
 * That state is kept up even while m_writing is off, so switching the log on midway gives right
 * names. Text meshes are wrapped, so a mesh from CreateTextMesh has to come back to this log and
 * not go straight to the other renderer. Lines gather in m_lines until Take empties it.
 */
#include "tests/support/DrawLog.h"

#include <cstdio>
#include <utility>

#include "host/world/drawing/SpriteVertices.h"
#include "host/world/fonts/TextMesh.h"

namespace kit {

namespace {

// The stride in floats rather than bytes, so that pointer steps over the vertices can be counted
// in floats.
constexpr uint32_t kSpriteFloats = kSpriteVertexStride / sizeof(float);

// The mesh callers hold. It keeps the quad count for the log line, and the other renderer's mesh
// stays null when there was no text renderer to make one.
struct LoggedMesh : TextMesh {
    uint32_t quads = 0;
    TextMesh* onward = nullptr; // the passed-on renderer's mesh
};

// Joins the values with single spaces and no space at either end; a count of zero gives an empty
// string.
std::string Floats(const float* values, size_t count)
{
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? " " : "") + FormatNumber(values[i]);
    return text;
}

} // namespace

std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A high surrogate followed by a low one makes one code point, and ++i skips the second
        // half. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bounds test comes
        // before text[i + 1], so a high surrogate at the end falls to the next branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00u);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        // The lead byte tells the length and each further byte carries six bits. U+20AC takes the
        // three-byte branch and becomes E2 82 AC.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string FormatNumber(double value)
{
    char buffer[32];
    // Nine significant digits are enough to tell any two floats apart, so 0.1f prints as
    // 0.100000001 while 0.5 stays 0.5. The longest result, with sign and exponent, fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

std::string DrawLog::TextureName(const Quelm::PRendering::PTexture2D* texture) const
{
    // The namer is asked about a null texture too, so it can name that case itself; "none" appears
    // only when it gives no name.
    std::string name = m_namer ? m_namer(texture) : std::string();
    return name.empty() ? std::string(texture ? "texture" : "none") : name;
}

void DrawLog::BindTexture(Quelm::PRendering::PTexture2D* texture)
{
    // DrawBatch is not told its texture, so the last one bound is kept for its line.
    m_bound = texture;
    if (m_onward.sprites)
        m_onward.sprites->BindTexture(texture);
}

void DrawLog::DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                        uint32_t indexCount)
{
    const float* v = static_cast<const float*>(vertices);
    // Four vertices make an item, so 8 vertices are 2 items. The indices are not looked at, only
    // passed on.
    const uint32_t items = vertexCount / 4;
    if (m_writing)
        m_lines.push_back("sprites " + TextureName(m_bound) + " segment " + std::to_string(segment) + " items " +
                          std::to_string(items));
    // Per item its corners top-left and bottom-right, its z, texture corners and the top-left colour.
    for (uint32_t i = 0; m_writing && i < items; ++i) {
        // The corners lie in the order top-left, bottom-left, top-right, bottom-right, so the
        // opposite corner is three vertices on. Within a vertex the texture corner starts at float
        // 3 and the colour at float 5.
        const float* topLeft = v + size_t(i) * 4 * kSpriteFloats;
        const float* bottomRight = topLeft + 3 * kSpriteFloats;
        m_lines.push_back("  item " + Floats(topLeft, 2) + " to " + Floats(bottomRight, 2) + " z " +
                          FormatNumber(topLeft[2]) + " uv " + Floats(topLeft + 3, 2) + " to " +
                          Floats(bottomRight + 3, 2) + " rgba " + Floats(topLeft + 5, 4));
        for (int corner = 0; m_spriteCorners && corner < 4; ++corner)
            m_lines.push_back("    corner " + Floats(topLeft + size_t(corner) * kSpriteFloats, kSpriteFloats));
    }
    if (m_onward.sprites)
        m_onward.sprites->DrawBatch(segment, vertices, vertexCount, indices, indexCount);
}

void DrawLog::SetPassType(const char* passType)
{
    // Only a change is written, by comparing the text and not the pointer. The type is stored even
    // with writing off, so a change made then gets no line later.
    if (m_writing && m_passType != passType)
        m_lines.push_back(std::string("pass type ") + passType);
    m_passType = passType;
    if (m_onward.shapes)
        m_onward.shapes->SetPassType(passType);
}

void DrawLog::DrawShape(Pool pool, int32_t segment, const void* vertices, uint32_t vertexCount)
{
    const float* v = static_cast<const float*>(vertices);
    if (m_writing)
        m_lines.push_back(std::string(pool == Pool::Quads ? "quads" : "triangles") + " segment " +
                          std::to_string(segment) + " vertices " + std::to_string(vertexCount));
    // A shape vertex is seven floats, a different layout from the sprites' vertices.
    for (uint32_t i = 0; m_writing && i < vertexCount; ++i)
        m_lines.push_back("  vertex " + Floats(v + size_t(i) * 7, 7));
    if (m_onward.shapes)
        m_onward.shapes->DrawShape(pool, segment, vertices, vertexCount);
}

void DrawLog::SetCircleMesh(const float* vertices, uint32_t vertexCount)
{
    if (m_onward.shapes)
        m_onward.shapes->SetCircleMesh(vertices, vertexCount);
}

void DrawLog::DrawCircle(const float posSize[4], const float inner[4], const float outer[4])
{
    if (m_writing)
        m_lines.push_back("circle " + Floats(posSize, 4) + " inner " + Floats(inner, 4) + " outer " +
                          Floats(outer, 4));
    if (m_onward.shapes)
        m_onward.shapes->DrawCircle(posSize, inner, outer);
}

TextMesh* DrawLog::CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount)
{
    auto* mesh = new LoggedMesh;
    mesh->quads = quadCount;
    // The vertices and indices are not kept here; only the other renderer gets them.
    if (m_onward.text)
        mesh->onward = m_onward.text->CreateTextMesh(vertices, indices, quadCount);
    ++m_liveMeshes;
    return mesh;
}

void DrawLog::DestroyTextMesh(TextMesh* mesh)
{
    --m_liveMeshes;
    // The wrapped mesh goes first, while the wrapper that holds its pointer still exists. It is
    // given to the text renderer set now, so that renderer must not be swapped while meshes are
    // alive.
    if (m_onward.text && static_cast<LoggedMesh*>(mesh)->onward)
        m_onward.text->DestroyTextMesh(static_cast<LoggedMesh*>(mesh)->onward);
    delete static_cast<LoggedMesh*>(mesh);
}

bool DrawLog::CreateFontMaterial(int32_t slot, Quelm::PRendering::PTexture2D* page, Quelm::PCluster* effect)
{
    // A material the renderer passed on to cannot make is no material here either.
    if (m_onward.text && !m_onward.text->CreateFontMaterial(slot, page, effect))
        return false;
    m_fontMaterials.insert(slot);
    return true;
}

void DrawLog::ReleaseFontMaterial(int32_t slot)
{
    // Erasing by iterator takes out one record; erasing by value would drop every record of a slot
    // whose material was made twice.
    if (const auto it = m_fontMaterials.find(slot); it != m_fontMaterials.end())
        m_fontMaterials.erase(it);
    if (m_onward.text)
        m_onward.text->ReleaseFontMaterial(slot);
}

void DrawLog::BeginTextRun(const std::u16string& text, int32_t hAlign, int32_t vAlign)
{
    // The trailing space lets DrawTextMesh put this straight before "quads", and an empty run
    // leaves no gap: text font 3 "Hi" align 0 1 quads 2.
    m_textRun = "\"" + Utf8(text) + "\" align " + std::to_string(hAlign) + " " + std::to_string(vAlign) + " ";
}

void DrawLog::DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement, const float colour[4])
{
    const float position[2] = {placement.x, placement.y};
    const float scale[2] = {placement.xScale, placement.yScale};
    // A null mesh still gets its line, with 0 quads, but is not passed on.
    if (m_writing)
        m_lines.push_back("text font " + std::to_string(slot) + " " + m_textRun + "quads " +
                          std::to_string(mesh ? static_cast<LoggedMesh*>(mesh)->quads : 0) + " at " +
                          Floats(position, 2) + " z " + FormatNumber(placement.z) + " scale " + Floats(scale, 2) +
                          " angle " + FormatNumber(placement.angle) + " rgba " + Floats(colour, 4));
    if (m_onward.text && mesh && static_cast<LoggedMesh*>(mesh)->onward)
        m_onward.text->DrawTextMesh(slot, static_cast<LoggedMesh*>(mesh)->onward, placement, colour);
}

void DrawLog::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (m_writing)
        m_lines.push_back("viewport " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                          " " + std::to_string(height));
    if (m_onward.stack)
        m_onward.stack->SetViewport(x, y, width, height);
}

void DrawLog::SetScissor(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The scissor, like the camera and Submit, leaves no line in the log.
    if (m_onward.stack)
        m_onward.stack->SetScissor(x, y, width, height);
}

void DrawLog::SetCamera(Quelm::PCamera* camera)
{
    if (m_onward.stack)
        m_onward.stack->SetCamera(camera);
}

void DrawLog::Submit()
{
    if (m_onward.stack)
        m_onward.stack->Submit();
}

void DrawLog::SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding)
{
    // Targets are told apart by address, so SetImageBinding has to come before the image is bound
    // for it to be called "image".
    if (m_writing)
        m_lines.push_back(std::string("target ") +
                          (!binding ? "back buffer" : binding == m_image ? "image" : "surface"));
    if (m_onward.stack)
        m_onward.stack->SetColorTarget(binding);
}

void DrawLog::SetClearColor(float red, float green, float blue, float alpha)
{
    const float colour[4] = {red, green, blue, alpha};
    if (m_writing)
        m_lines.push_back("clear colour " + Floats(colour, 4));
    if (m_onward.stack)
        m_onward.stack->SetClearColor(red, green, blue, alpha);
}

Quelm::PResult DrawLog::BeginRendering(uint32_t clearFlags)
{
    if (m_writing)
        m_lines.push_back("begin pass clear " + std::to_string(clearFlags));
    // With no stack renderer the pass counts as begun, so the caller goes on to draw.
    return m_onward.stack ? m_onward.stack->BeginRendering(clearFlags) : Quelm::PRESULT_OK;
}

Quelm::PResult DrawLog::EndRendering()
{
    if (m_writing)
        m_lines.push_back("end pass");
    return m_onward.stack ? m_onward.stack->EndRendering() : Quelm::PRESULT_OK;
}

// The exchange leaves an empty list behind; the bound texture, pass type and text run carry on
// into the next lines.
std::vector<std::string> DrawLog::Take() { return std::exchange(m_lines, {}); }

} // namespace kit
