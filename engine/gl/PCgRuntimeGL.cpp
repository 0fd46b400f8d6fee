/*
 * Turns a shader source into a compiled program and feeds vertex data to its inputs. Compiler
 * arguments come from one linked list of option nodes per profile: countProfileArguments sizes the
 * array, buildProfileArguments fills it from both ends, and createCgProgram appends the source's
 * own options. Vertex streams take one of two paths, chosen by the stream's render data type: an
 * attribute array, or a node moved from the device's free list to its active list.
 * disableStreamParameter undoes either path and needs the same parameter.
 */
#include "engine/gl/PCgRuntimeGL.h"

#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/gl/PCgBindingFpGL.h"
#include "engine/gl/PCgBindingVpGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PVertexAttributeFormatGL.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderSource.h"
#include "engine/rendering/PVertexStream.h"

namespace Quelm::PRendering {

namespace Cg = Platform::Cg;

namespace {

constexpr uint32_t kProfiles[] = {6146, 6148, 6150, 6147, 6149, 7000};
constexpr uint32_t kProfileCount = sizeof(kProfiles) / sizeof(kProfiles[0]);
PCgProfileOption* g_profileOptions[kProfileCount] = {};

PCgProfileOption g_maxLocalParams{nullptr, "MaxLocalParams=256", 1, 1};

const char* const kDepthDefines[] = {"-DtexDepth2Dproj_precise=tex2Dproj", "-DtexDepth2D_precise=tex2D",
                                     "-DtexDepth2Dproj=tex2Dproj", "-DtexDepth2D=tex2D"};

int32_t profileIndex(uint32_t profile)
{
    for (uint32_t i = 0; i < kProfileCount; ++i)
        if (kProfiles[i] == profile)
            return int32_t(i);
    return -1;
}

} // namespace

PResult addProfileOption(uint32_t profile, PCgProfileOption* option)
{
    const int32_t index = profileIndex(profile);
    if (index < 0)
        return PRESULT_NOT_FOUND;
    // The walk goes by the address of the link, so appending to an empty list and to a filled one
    // is the same store. A node has a single m_next and can therefore be in one profile's list
    // only.
    PCgProfileOption** link = &g_profileOptions[index];
    for (; *link; link = &(*link)->m_next)
        if (*link == option)
            return PRESULT_OK;
    // A node may still hold the link it had before clearProfileOptions dropped the heads; as the
    // new tail it must end the list.
    option->m_next = nullptr;
    *link = option;
    return PRESULT_OK;
}

uint32_t countProfileArguments(uint32_t profile)
{
    const int32_t index = profileIndex(profile);
    if (index < 0)
        return 5;
    // Four defines and the closing null. One enabled profile option makes the total 7, as its text
    // and the "-profileopts" before it add two; further options add one each.
    uint32_t count = 4 + 1;
    bool profileOption = false;
    for (const PCgProfileOption* node = g_profileOptions[index]; node; node = node->m_next)
        if (node->m_enabled) {
            ++count;
            profileOption = profileOption || node->m_isProfileOption;
        }
    return count + (profileOption ? 1 : 0);
}

PResult buildProfileArguments(uint32_t profile, const char** arguments, uint32_t count)
{
    if (count <= 4 || !arguments)
        return PRESULT_INSUFFICIENT_DATA;
    // The free slots run from front up to, but not including, back. With a count of 7 the null
    // goes to 6 and the defines to 2 through 5, which leaves 0 and 1 for the nodes.
    uint32_t back = count - 1;
    arguments[back] = nullptr;
    for (uint32_t i = 0; i < 4; ++i)
        arguments[--back] = kDepthDefines[3 - i];
    const int32_t index = profileIndex(profile);
    if (index < 0)
        return PRESULT_OK;
    uint32_t front = 0;
    bool optionsOpened = false;
    for (const PCgProfileOption* node = g_profileOptions[index]; node; node = node->m_next) {
        if (!node->m_enabled)
            continue;
        if (node->m_isProfileOption) {
            // The first profile option also needs the slot for "-profileopts"; checking both at
            // once avoids writing the switch without its value.
            const uint32_t needed = optionsOpened ? 1 : 2;
            if (front + needed > back)
                return PRESULT_INSUFFICIENT_DATA;
            if (!optionsOpened)
                arguments[front++] = "-profileopts";
            optionsOpened = true;
            arguments[front++] = node->m_text;
        } else {
            if (back <= front)
                return PRESULT_INSUFFICIENT_DATA;
            arguments[--back] = node->m_text;
        }
    }
    return PRESULT_OK;
}

void registerDefaultProfileOptions()
{
    g_maxLocalParams.m_enabled = 1;
    addProfileOption(6150, &g_maxLocalParams);
}

void clearProfileOptions()
{
    for (PCgProfileOption*& head : g_profileOptions)
        head = nullptr;
}

PResult createCgProgram(const PShaderSource& description, Cg::CGcontext context, Cg::CGprogram* out, uint32_t kind,
                        void* effect)
{
    *out = nullptr;
    const char* text = description.getText();
    if (!text)
        return PRESULT_NULL_POINTER;
    uint32_t profile = description.m_profile;
    if (profile == Cg::CG_PROFILE_UNKNOWN) {
        if (kind == kCgProgramVertex)
            profile = Cg::CG_PROFILE_VERTEX_3;
        else if (kind == kCgProgramFragment)
            profile = Cg::CG_PROFILE_FRAGMENT_3;
        else
            return PRESULT_INSUFFICIENT_INFORMATION;
    }
    // With n = 7 and m = 2 the array has 9 slots: the source's options overwrite the null at 6 and
    // fill 7, and the new null goes to 8. With m = 0 the null from buildProfileArguments stays.
    const uint32_t n = countProfileArguments(profile);
    const uint32_t m = description.m_compileOptions.getCount();
    std::vector<const char*> arguments;
    try {
        arguments.resize(n + m);
    } catch (const std::bad_alloc&) {
        return PRESULT_OUT_OF_MEMORY;
    }
    if (const PResult result = buildProfileArguments(profile, arguments.data(), n))
        return result;
    // The profile's arguments without their closing null when the source brings its own, then those, then null.
    uint32_t at = m ? n - 1 : n;
    for (uint32_t i = 0; i < m; ++i)
        arguments[at++] = description.m_compileOptions[i].c_str();
    if (m)
        arguments[at] = nullptr;
    (void)effect; // programs never come from effects here
    // A refusal by the runtime still returns PRESULT_OK with a null *out, so the caller has to
    // look at the program and not at the result alone.
    const char* entry = description.m_entry.c_str();
    *out = Cg::cgCreateProgram(context, Cg::CG_SOURCE, text, Cg::CGprofile(profile), entry ? entry : "main",
                               arguments.data());
    return PRESULT_OK;
}

bool takeCgError()
{
    Cg::CGerror last = Cg::CG_NO_ERROR;
    // cgGetError clears the error it returns, so the loop ends once none is pending. An error left
    // uncollected by an earlier call is reported here as well.
    for (Cg::CGerror error = Cg::cgGetError(); error != Cg::CG_NO_ERROR; error = Cg::cgGetError())
        last = error;
    if (last != Cg::CG_NO_ERROR)
        glDeviceFacts().m_lastCgError = last;
    return last == Cg::CG_NO_ERROR;
}

void bindStreamParameter(PRenderInterface& device, Cg::CGparameter parameter,
                         const PShaderParameterCaptureBufferStream& record)
{
    auto* block = static_cast<PGeometry::PDataBlockGL*>(record.m_dataBlock);
    const PGeometry::PVertexStream* stream = record.m_vertexStream;
    if (!block || !stream)
        return;
    const bool haveBuffer = block->areBuffersCreated() && record.m_slotIndex < block->m_buffers.getCount();
    const uint32_t buffer = haveBuffer ? block->m_buffers[record.m_slotIndex].m_glBuffer : 0;

    if (stream->m_renderDataType && stream->m_renderDataType->m_perInstance) {
        PInstancedParameterNode* node = device.m_freeNodes;
        if (!node) {
            // All nodes carry streams of this draw already: this one stays unbound.
            ttyPrintf(PTTY_WARNING, "No instanced parameter node is free: a per-instance stream stays unbound\n");
            return;
        }
        device.m_freeNodes = node->m_next;
        node->m_next = device.m_activeNodes;
        device.m_activeNodes = node;
        node->m_cgParameter = parameter;
        const uint8_t* mapping = nullptr;
        bool shared = false;
        for (const PInstancedParameterNode* other = node->m_next; other && buffer; other = other->m_next)
            if (other->m_glBuffer == buffer) {
                mapping = other->m_base;
                shared = true;
                break;
            }
        if (!shared && buffer) {
            device.bindVertexBuffer(buffer);
            mapping = static_cast<const uint8_t*>(gl().m_glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
        }
        // The name stays with the one node that mapped the buffer. If streams A, B and C use
        // buffer 5, A keeps 5 while B and C store 0 and copy A's m_base, so disableStreamParameter
        // unmaps the buffer once.
        node->m_glBuffer = shared ? 0 : buffer;
        node->m_base = node->m_current = mapping;
        node->m_stride = block->m_stride;
        node->m_offset = block->dataOffset() + stream->m_offset;
        node->m_dataType = stream->m_type;
        return;
    }

    const Cg::CGresource resource = Cg::cgGetParameterResource(parameter);
    PVertexAttributeFormatGL format = getVertexAttributeFormat(stream->m_type);
    if (resource == Cg::CG_NORMAL0)
        format.m_components = 3;
    // The buffer is bound before the pointer is set because GL ties an attribute pointer to the
    // buffer bound at that moment and reads the pointer as a byte offset into it.
    device.bindVertexBuffer(buffer);
    const uintptr_t offset = (buffer ? block->dataOffset() : 0) + stream->m_offset;
    const void* pointer = reinterpret_cast<const void*>(offset);
    // The secondary colour goes through GL's own pointer call, with three components whatever the
    // stream's format says.
    if (resource == Cg::CG_COLOR1) {
        gl().m_glSecondaryColorPointer(3, format.m_glType, GLsizei(block->m_stride), pointer);
        gl().m_glEnableClientState(GL_SECONDARY_COLOR_ARRAY);
        return;
    }
    Cg::cgGLSetParameterPointer(parameter, int32_t(format.m_components), Cg::CGGLenum(format.m_glType),
                                int32_t(block->m_stride), pointer);
    Cg::cgGLEnableClientState(parameter);
}

void disableStreamParameter(PRenderInterface& device, Cg::CGparameter parameter)
{
    bool removed = false;
    // The walk covers the whole list, so a parameter with several nodes gives them all back. After
    // a removal link stays where it is, as it already leads to the next node.
    for (PInstancedParameterNode** link = &device.m_activeNodes; *link;) {
        PInstancedParameterNode* node = *link;
        if (node->m_cgParameter != parameter) {
            link = &node->m_next;
            continue;
        }
        *link = node->m_next;
        if (node->m_glBuffer) {
            device.bindVertexBuffer(node->m_glBuffer);
            gl().m_glUnmapBuffer(GL_ARRAY_BUFFER);
        }
        *node = PInstancedParameterNode{};
        node->m_next = device.m_freeNodes;
        device.m_freeNodes = node;
        removed = true;
    }
    if (removed)
        return;
    if (Cg::cgGetParameterResource(parameter) == Cg::CG_COLOR1)
        gl().m_glDisableClientState(GL_SECONDARY_COLOR_ARRAY);
    else
        Cg::cgGLDisableClientState(parameter);
}

PResult unbindPrograms(PDrawContext& context)
{
    for (PCgBindingGL* binding :
         {static_cast<PCgBindingGL*>(context.m_vertexBinding), static_cast<PCgBindingGL*>(context.m_fragmentBinding)})
        if (binding) {
            Cg::cgGLUnbindProgram(Cg::CGprofile(binding->m_cgProfile));
            Cg::cgGLDisableProfile(Cg::CGprofile(binding->m_cgProfile));
        }
    // The context merely refers to the bindings; clearing the pointers leaves their compiled
    // programs loaded for a later bind.
    context.m_vertexBinding = nullptr;
    context.m_fragmentBinding = nullptr;
    context.m_pass = nullptr;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
