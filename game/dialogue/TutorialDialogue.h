#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// One conversation of the tutorial room in one wording: pair i holds the text ids firstId + 2i and firstId + 2i + 1.
struct TutorialConversation {
    bool gamepad;              // the wording for global.gamepad_mode == 1, else for keyboard and mouse
    int32_t number;            // the conversation number the script is called with
    int32_t firstId;
    int32_t pairs;             // dialogue_amount_73 is pairs - 1
    bool shoulderPairs;        // some pairs take other ids under global.pad_shoulder_layout
    int32_t movementKeysPair;  // the pair whose second line names the bound movement keys, or -1
};

// A pair that the shoulder layout words differently. The layout is read anew at a pair that reads it, and the
// answer holds for the pairs after it up to the next read.
struct TutorialShoulderPair {
    int32_t pair;
    int32_t firstId;  // its two ids under the shoulder layout
    bool readsLayout;
};

// The tables, in the script's order.
std::span<const TutorialConversation> TutorialConversations();
std::span<const TutorialShoulderPair> TutorialShoulderPairs();

// Fills the dialogue box `box` (an instance value or id) with the lines of the tutorial conversation of that
// number, in the wording of the current input device; sets the box's and every level controller's portrait and
// the controllers' scale. Any other number writes nothing. Run on an open box it rewrites its lines in place.
void scr_fill_tutorial_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation,
                                const GMLVarHandle& box);

} // namespace gml
