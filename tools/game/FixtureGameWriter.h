#pragma once

#include <string>

namespace GameTool {

// Writes a small game the program can start and play: the archive "TarvockZelbo_GL.wad" in the working folder
// (the resource tables with two rooms of placed objects that have no event handlers, the host's effects taken
// from effectsFolder, the splash image, the saving animation, a sprite atlas, a background, a font and a sound)
// and a windowed 1280 x 720 "tarvock.cfg" in the per-user folder. The engine's rendering classes must be installed
// (InstallFixtureClasses). False with a message on failure.
bool WriteFixtureGame(const std::string& workFolder, const std::string& userFolder, const std::string& effectsFolder,
                      std::string& error);

// The rendering and sprite classes as engine start leaves them, for writing clusters; once per process.
void InstallFixtureClasses();

} // namespace GameTool
