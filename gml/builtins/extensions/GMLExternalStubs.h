#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace gml {

class GMLResourceRef;
class GMLVarHandle;

// Extension functions that the game names but this program never loads, and built-ins that do nothing here. The
// extension calls print their own name at message level 2 and report success; save_data_commit is the one that
// forwards to real work.

// The codes a description gives external_define: the call convention and the argument and result types.
constexpr int32_t dll_cdecl = 0;
constexpr int32_t ty_real = 0;
constexpr int32_t ty_string = 1;

// Defines nothing: the result is undefined, whatever the description.
void external_define(GMLVarHandle& result, std::initializer_list<GMLVarHandle> description);
void external_free(const GMLVarHandle& file);

int32_t ext_steam_init();
int32_t ext_steam_run_callbacks();
int32_t ext_vcapture_begin(const GMLVarHandle& a, const GMLVarHandle& b, const GMLVarHandle& c);
int32_t ext_vcapture_frame();
int32_t ext_vcapture_save();

// The end credits' phase: 0.
double builtin_stub_zero();

// The platform's status text: converted and dropped.
void platform_set_status_text(const std::u16string& text);
// Handed to the host, which shows nothing.
void show_message(const std::u16string& text);
// Prints "Not implemented"; no file is written.
void surface_save(GMLResourceRef* surface, const std::u16string& file);
// The virtual file store into the save image, and a write of "SaveData.sav" asked of the save device.
void save_data_commit();

} // namespace gml
