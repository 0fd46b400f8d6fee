#include "engine/core/reflection/PContainerReflection.h"

#include <lua.hpp>

namespace Quelm {

void PClassDescriptorString::getValueFromScriptContext(PScriptContext& context, void* value)
{
    if (context.getType(-1) == LUA_TSTRING) {
        static_cast<PString*>(value)->set(context.toString(-1));
        context.pop(1);
        return;
    }
    PClassDescriptorConcrete<PString>::getValueFromScriptContext(context, value);
}

void PClassTraits<PString>::registerMembers(PClassDescriptor& d)
{
    addBufferMember<&PString::m_buffer>(
        d, "m_buffer", getTypeDescriptor<char>(), 2,
        {// Elements of the text: its length and the terminator, none without text.
         [](const PString& s) -> uint32_t { return s.c_str() ? uint32_t(std::strlen(s.c_str()) + 1) : 0; },
         [](PString& s) { return static_cast<void*>(const_cast<char*>(s.c_str())); },
         // An odd address cannot carry the not-owned mark: refused with 5.
         [](PString& s, void* buffer, int32_t) { return s.setNotOwned(static_cast<const char*>(buffer)); }},
        PMEMBER_TOOL_10);
    addMethod<&PString::c_str>(d, "c_str");
}

} // namespace Quelm
