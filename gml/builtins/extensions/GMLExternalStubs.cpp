/*
 * Extension calls here touch no library: some print their name through one helper and answer 1,
 * the others do nothing or answer a fixed value. The status text, the message and the save commit
 * go on to ExtensionHooks. Each hook is read anew at every call, so one left null makes that call
 * do nothing.
 */
#include "gml/builtins/extensions/GMLExternalStubs.h"

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/extensions/GMLExtensionHooks.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

int32_t printName(const char* text)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "%s", text);
    return 1;
}

} // namespace

void external_define(GMLVarHandle& result, std::initializer_list<GMLVarHandle> /*description*/)
{
    // Overwrites whatever the caller's handle held, so no earlier value can pass for a definition.
    result = GMLVarHandle();
}

void external_free(const GMLVarHandle& /*file*/) {}

int32_t ext_steam_init() { return printName("ext_SteamInit\n"); }
int32_t ext_steam_run_callbacks() { return printName("ext_SteamRunCallbacks\n"); }

int32_t ext_vcapture_begin(const GMLVarHandle& /*a*/, const GMLVarHandle& /*b*/, const GMLVarHandle& /*c*/)
{
    return printName("ext_vcapture_begin\n");
}

int32_t ext_vcapture_frame() { return printName("ext_vcapture_frame\n"); }
int32_t ext_vcapture_save() { return printName("ext_vcapture_save\n"); }

double builtin_stub_zero() { return 0.0; }

void platform_set_status_text(const std::u16string& text)
{
    if (auto convert = ExtensionHooks().setStatusText)
        convert(text);
}

void show_message(const std::u16string& text)
{
    if (auto show = ExtensionHooks().showMessage)
        show(text);
}

void surface_save(GMLResourceRef* /*surface*/, const std::u16string& /*file*/)
{
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "Not implemented");
}

void save_data_commit()
{
    if (auto commit = ExtensionHooks().commitSaveData)
        commit();
}

} // namespace gml
