#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The two constant tables between the virtual-key numbers that the GML program uses (65 for A, 37 for the left
// arrow ...) and the engine's key semantics (Key_A 27 ... Key_AccentGrave 122, Empty 0). Both are kept as the game
// has them, oddities included: only a few codes map to a semantic (the digits read Empty), Home, End and Page Up
// send -1, and Key_Period sends 46.
namespace InputKeyTables {

constexpr int32_t kVirtualKeyCount = 98;  // codes 0..97
constexpr int32_t kFirstSemantic = 27;    // Key_A
constexpr int32_t kSemanticCount = 96;    // Key_A .. Key_AccentGrave
constexpr int32_t kEmpty = 0;

extern const std::array<int32_t, kVirtualKeyCount> VirtualKeyToKeySemantic;
// Entry s - 27 for semantic s.
extern const std::array<int32_t, kSemanticCount> KeySemanticToVirtualKey;

// The semantic of a virtual key; Empty for a code outside 0..97.
int32_t SemanticOfVirtualKey(int32_t virtualKey);
// The virtual key of a semantic 27..122; -1 for any other semantic.
int32_t VirtualKeyOfSemantic(int32_t semantic);

} // namespace InputKeyTables
