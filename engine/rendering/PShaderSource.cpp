/*
 * Builds, copies and reads shader sources, and finds the default PString that reflection builds
 * them on. A source only points at its code string, so that string must outlive the source and
 * each copy of it.
 */
#include "engine/rendering/PShaderSource.h"

#include <new>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

const PString* getDefaultCodeString()
{
    PBase* object = getTypeDescriptor<PString>()->getDefaultObject();
    return object ? objectFromReflected<PString>(object) : nullptr;
}

bool PShaderSourceDescriptor::constructInPlace(void* memory)
{
    const PString* code = getDefaultCodeString();
    // Fails before anything is built in the memory, so the caller has no object to destroy.
    if (!code)
        return false;
    ::new (memory) PShaderSource(*code);
    return true;
}

PShaderSource& PShaderSource::operator=(const PShaderSource& other)
{
    if (this == &other)
        return *this;
    m_code = other.m_code;
    if (m_entry.set(other.m_entry.c_str()) != PRESULT_OK)
        m_entry.set(nullptr);
    // The result is not passed on; a failed copy shows only as an empty option list.
    copyArrayOwned(m_compileOptions, other.m_compileOptions);
    m_profile = other.m_profile;
    return *this;
}

PShaderSource::~PShaderSource() { m_profile = 0; }

const char* PShaderSource::getText() const
{
    // A cluster may carry a null code pointer; that is a source without text, never something to read.
    if (!m_code)
        return nullptr;
    const char* text = m_code->c_str();
    // An empty string becomes null too, so callers need just one test for having no text.
    return text && *text ? text : nullptr;
}

void PShaderSource::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderSource::m_code>(d, "m_code", 0x10); // the pointer flag makes it 0x12
    addMember<&PShaderSource::m_entry>(d, "m_entry", 0x10);
    addMember<&PShaderSource::m_compileOptions>(d, "m_compileOptions", 0x10);
    addMember<&PShaderSource::m_profile>(d, "m_profile", 0x10);
}

} // namespace Quelm::PRendering
