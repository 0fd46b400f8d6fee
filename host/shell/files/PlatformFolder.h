#pragma once

#include <string>

// The folder in front of every data table, cluster and splash path.
inline const char* GetPlatformFolder() { return "GL"; }

// "<platform folder>/<name>", the path by which tables are looked up in the archive and on disk.
inline std::string GetPlatformPath(const char* name) { return std::string(GetPlatformFolder()) + "/" + name; }
