#pragma once

#include "host/world/rooms/LoadedRoom.h"

// Where the room change finds the creation code of rooms and of placed instances. The program tables live above
// the world, so they fill these at start (InstallCreationCodeHooks, before the world is made), as the program's
// entry sets the application's world maker. A room manager takes the lookups it finds when it is made; a null
// lookup runs no creation code of its kind.
struct CreationCodeHooks {
    LoadedRoom::RoomCodeLookup roomCode = nullptr;
    LoadedRoom::InstanceCodeLookup instanceCode = nullptr;
};

// The installed hooks; assign members directly.
CreationCodeHooks& GetCreationCodeHooks();
