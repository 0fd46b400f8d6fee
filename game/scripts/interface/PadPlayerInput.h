#pragma once

#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadPlayerActions.h"
#include "game/scripts/interface/PadPlayerMovement.h"
#include "game/scripts/interface/PadReading.h"
// The execution strikes and the vehicle's movement of the pad, for the objects that call them.
#include "game/scripts/interface/pad_world/PadExecutionStrikes.h"
#include "game/scripts/interface/pad_world/PadSpecialScenes.h"
#include "gml/runtime/values/GMLVarHandle.h"
