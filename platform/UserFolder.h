#pragma once

#include <string>

namespace Platform {

// The per-user folder from the three settings that decide it (each null or empty when unset):
// $TARVOCK_USER_DIR, else $XDG_DATA_HOME/TarvockZelbo, else $HOME/.local/share/TarvockZelbo.
// Empty when none of them is set.
std::string resolveUserFolder(const char* tarvockUserDir, const char* xdgDataHome, const char* home);

// The per-user folder this process's environment names, not made; empty when it names none.
std::string userFolderPath();

// The per-user folder of this process's environment, created (with its parents) when missing.
// False with error set when it cannot be decided or created.
bool userFolder(std::string& path, std::string& error);

} // namespace Platform
