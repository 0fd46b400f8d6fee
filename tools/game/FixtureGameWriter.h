#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"

namespace GameTool {

// Writes a small game the program can start and play: the archive "TarvockZelbo_GL.wad" in the working folder
// (the resource tables with two rooms of placed objects that have no event handlers, the host's effects taken
// from effectsFolder, the splash image, the saving animation, a sprite atlas, a background, a font and a sound)
// and a windowed 1280 x 720 "tarvock.cfg" in the per-user folder. The engine's rendering classes must be installed
// (InstallFixtureClasses). False with a message on failure.
bool WriteFixtureGame(const std::string& workFolder, const std::string& userFolder, const std::string& effectsFolder,
                      std::string& error);

// The host's eight effect clusters "GL/Shaders/<Name>.cgfx.quelm" read from effectsFolder as archive entries;
// false with a message when one cannot be read.
bool AddHostEffects(const std::string& effectsFolder, std::vector<ArchiveSource>& entries, std::string& error);

// An atlas cluster of one sprite of frames side by side: its texture stands in for any picture the game loads as
// a texture cluster (a splash, a background). False with a message on failure.
bool AddPicture(const std::string& archiveName, const std::string& sprite, uint32_t frames, uint32_t width,
                uint32_t height, std::vector<ArchiveSource>& entries, std::string& error);

// The rendering and sprite classes as engine start leaves them, for writing clusters; once per process.
void InstallFixtureClasses();

} // namespace GameTool
