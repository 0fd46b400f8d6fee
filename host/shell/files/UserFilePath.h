#pragma once

#include <string>

// The path of a file in the per-user folder (created when missing); empty when the folder cannot be had.
std::string GetUserFilePath(const std::string& name);
