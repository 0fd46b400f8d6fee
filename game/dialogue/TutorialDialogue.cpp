#include "game/dialogue/TutorialDialogue.h"

#include <string>

#include "game/scripts/interface/ControlNames.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace tutorial_dialogue {

// gamepad, number, first id, pairs, shoulder pairs, movement-keys pair
constexpr TutorialConversation kConversations[] = {
    {true, 0, 645, 7, false, -1},
    {true, 2, 659, 7, false, -1},
    {true, 4, 673, 11, true, -1},
    {true, 7, 695, 9, false, -1},
    {false, 0, 713, 7, false, 1},
    {false, 2, 727, 7, false, -1},
    {false, 4, 741, 11, false, -1},
    {false, 7, 763, 9, false, -1},
};

// pair, first id under the shoulder layout, reads the layout
constexpr TutorialShoulderPair kShoulderPairs[] = {
    {4, 1848, true}, {6, 1850, true}, {7, 1852, false}, {8, 1854, true}, {9, 1856, false},
};

constexpr double kPortraitScale = 1.5;
constexpr int32_t kArrowKeysText = 1623;
constexpr const char16_t* kMovementKeysPlaceholder = u"%MOVEMENT_KEYS%";

// The bindings hold a key as its one-character text; the arrow keys are the characters of these codes, taken out
// of the labels in this order.
constexpr int32_t kUpArrow = 38;
constexpr int32_t kArrowCodes[] = {kUpArrow, 37, 39, 40};

struct MovementLabel {
    int32_t slot;
    int32_t binding;
};
// Copied and rewritten in this order...
constexpr MovementLabel kMovementLabels[] = {{kSlot_key_up_label, kGlobal_key_up},
                                             {kSlot_key_down_label, kGlobal_key_down},
                                             {kSlot_key_left_label, kGlobal_key_left},
                                             {kSlot_key_right_label, kGlobal_key_right}};
// ...and joined in this one.
constexpr int32_t kJoinedLabels[] = {kSlot_key_up_label, kSlot_key_left_label, kSlot_key_down_label,
                                     kSlot_key_right_label};

const TutorialShoulderPair* ShoulderPairAt(int32_t pair)
{
    for (const TutorialShoulderPair& row : kShoulderPairs) {
        if (row.pair == pair)
            return &row;
    }
    return nullptr;
}

// A value as text; an undefined value becomes the empty text in place.
std::u16string AsText(const GMLVarHandle& value)
{
    const std::u16string* text = value.ToString();
    return text ? *text : string(value);
}

GMLVarHandle ControlLine(GMLObjectInstance* self, GMLObjectInstance* other, int32_t id)
{
    return scr_fill_control_placeholders(self, other, GMLVarHandle(GameText(id)));
}

// Self's labels: the bindings copied, the arrow keys' characters taken out (the up arrow, on the up label only,
// becomes the one text that names all four), then joined as up, left, down, right.
std::u16string MovementKeys(GMLObjectInstance* self)
{
    for (const MovementLabel& label : kMovementLabels)
        Var(self, label.slot) = Global(label.binding);
    for (const MovementLabel& label : kMovementLabels) {
        GMLVarHandle& held = Var(self, label.slot);
        for (int32_t code : kArrowCodes) {
            const bool named = label.slot == kSlot_key_up_label && code == kUpArrow;
            held = string_replace_all(AsText(held), chr(code), named ? GameText(kArrowKeysText) : std::u16string());
        }
    }
    std::u16string joined;
    for (int32_t slot : kJoinedLabels)
        joined += AsText(Var(self, slot));
    return joined;
}

// One conversation's block: the box's portrait and progress, the controllers, the pairs from 0 up, the last index.
// The box is reached through the caller's value each time, as member access does.
void FillConversation(GMLObjectInstance* self, GMLObjectInstance* other, const TutorialConversation& row,
                      const GMLVarHandle& box)
{
    box.Member(kSlot_portrait_sprite) = spr_548;
    box.Member(kSlot_line_count) = 0;
    With(obj_level_controller, [](GMLObjectInstance* controller) {
        Var(controller, kSlot_image_xscale) = kPortraitScale;
        Var(controller, kSlot_image_yscale) = kPortraitScale;
        Var(controller, kSlot_portrait_sprite) = spr_548;
    });
    bool shoulder = false;
    for (int32_t i = 0; i < row.pairs; ++i) {
        int32_t id = row.firstId + 2 * i;
        if (const TutorialShoulderPair* variant = row.shoulderPairs ? ShoulderPairAt(i) : nullptr) {
            if (variant->readsLayout)
                shoulder = Global(kGlobal_pad_shoulder_layout).ToBool();
            if (shoulder)
                id = variant->firstId;
        }
        box.Member(kSlot_dialogue_lines).Index(i) = ControlLine(self, other, id);
        if (i == row.movementKeysPair) {
            // Not passed through the control placeholders.
            const std::u16string keys = MovementKeys(self);
            box.Member(kSlot_dialogue_lines_second).Index(i) =
                string_replace_all(GameText(id + 1), kMovementKeysPlaceholder, keys);
        } else {
            box.Member(kSlot_dialogue_lines_second).Index(i) = ControlLine(self, other, id + 1);
        }
    }
    box.Member(kSlot_dialogue_amount_73) = row.pairs - 1;
}

} // namespace tutorial_dialogue
} // namespace

using namespace tutorial_dialogue;

std::span<const TutorialConversation> TutorialConversations() { return kConversations; }
std::span<const TutorialShoulderPair> TutorialShoulderPairs() { return kShoulderPairs; }

void scr_fill_tutorial_dialogue(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& conversation,
                                const GMLVarHandle& box)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_fill_tutorial_dialogue")) {
        (*fake)(self, other, {conversation, box});
        return;
    }
    // A copy of the value, not of the variable: an undefined box becomes a table of its own here, which nothing
    // else sees, and the caller's variable stays as it was.
    GMLVarHandle target;
    target = box;
    const bool gamepad = Global(kGlobal_gamepad_mode) == 1;
    for (const TutorialConversation& row : kConversations) {
        if (row.gamepad == gamepad && conversation == row.number)
            FillConversation(self, other, row, target);
    }
}

} // namespace gml
