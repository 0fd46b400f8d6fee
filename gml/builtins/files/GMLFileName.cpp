/*
 * Drops at most one leading backslash before narrowing, so two leave one.
 */
#include "gml/builtins/files/GMLFileName.h"

#include "gml/runtime/values/GMLText.h"

namespace gml {

std::string StripFileName(std::u16string_view name)
{
    if (!name.empty() && name.front() == u'\\')
        name.remove_prefix(1);
    return NarrowText(name);
}

} // namespace gml
