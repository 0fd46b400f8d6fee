#pragma once

#include <vector>

#include "tools/rooms/RoomsStateSeeds.h"

class GameStateWorld;

// Seeds of the whole-game state fuzz target: game_save's output of several worlds (globals of many kinds,
// instances that refer to each other, kept rooms), every kind of value record as a global written by hand
// (including forms our writer never makes: an undefined entry, a negative text length, a text with a zero inside,
// an instance met again by reference or never met, a sprite outside the table), built-in globals of another
// kind, every form of the rooms state behind them, and damaged states of each section. The world is left in its
// first room without globals.
std::vector<RoomsStateSeed> GameStateSeeds(GameStateWorld& world);
