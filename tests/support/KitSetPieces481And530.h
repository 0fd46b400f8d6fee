#pragma once

#include "host/shell/data/GMKDataManager.h"
#include "tests/support/HandlerTable.h"

namespace kit {

// Set piece 481 (its trigger 495, its arrival and fight, the closing scene 491 to 493) and set piece 530 (with the
// parts 531 and 532) are neighbours other worlds place as plain records: a world's Build leaves their events
// unbuilt (only the objects the world has; 481's collisions with doors and windows stay built) unless the test
// asks for them, before Build, with UseSetPieces481And530 (which holds for that one Build).
void UseSetPieces481And530();
bool& SetPieces481And530Live();
void SetPieces481And530AsPlaceholders(HandlerTable& handlers, const GMKDataManager& data);

} // namespace kit
