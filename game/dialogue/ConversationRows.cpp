// Written by tools/dialogue/make_conversation_table.py from tools/dialogue/conversations.txt: edit the list
// and run the script again.
#include "game/dialogue/ConversationTable.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {
namespace conversation_rows {

// room, second room, key kind, key, object key, portrait, pairs, first id, last, global, frozen, frame,
// fade colour, pickup mode, scale, controller portrait, tutorial, room-wide
const ConversationRow kRows[] = {
    {&rm_12, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 1, 5, kGlobal_room_flag_588, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_12, nullptr, ConversationKey::Object, 0, &obj_scene_84, &spr_200, 3, 13, 2, kGlobal_room_flag_597, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_24, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 8, 19, 7, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_24, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1384, 4, 35, 3, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_137, nullptr, ConversationKey::Integer, 0, nullptr, &spr_172, 7, 43, 6, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_137, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1384, 4, 57, 3, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_138, nullptr, ConversationKey::None, 0, nullptr, &spr_172, 7, 65, 6, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_134, nullptr, ConversationKey::None, 0, nullptr, &spr_172, 7, 79, 6, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_149, nullptr, ConversationKey::None, 0, nullptr, &spr_1371, 6, 93, 5, kGlobal_level_active, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_65, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1471, 1, 105, 0, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_65, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1176, 2, 107, 1, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_65, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1471, 1, 111, 0, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_166, nullptr, ConversationKey::None, 0, nullptr, &spr_1401, 6, 113, 5, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_145, nullptr, ConversationKey::Integer, 0, nullptr, &spr_741, 1, 125, 0, -1, true, -1, nullptr, false, true, nullptr, false, false},
    {&rm_145, nullptr, ConversationKey::Integer, 1, nullptr, &spr_374, 3, 127, 2, -1, true, -1, nullptr, false, true, nullptr, false, false},
    {&rm_145, nullptr, ConversationKey::Integer, 2, nullptr, &spr_374, 8, 133, 7, -1, true, -1, nullptr, false, true, nullptr, false, false},
    {&rm_133, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1216, 4, 149, 3, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_133, nullptr, ConversationKey::Integer, 1, nullptr, &spr_374, 3, 157, 2, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_133, nullptr, ConversationKey::Integer, 2, nullptr, &spr_374, 4, 163, 3, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_133, nullptr, ConversationKey::Integer, 3, nullptr, &spr_374, 1, 171, 0, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_146, nullptr, ConversationKey::Integer, 0, nullptr, &spr_374, 7, 173, 6, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_146, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1210, 7, 187, 6, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_3, nullptr, ConversationKey::Integer, 0, nullptr, &spr_374, 5, 201, 4, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_3, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1214, 10, 211, 9, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_104, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 231, 5, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_26, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 5, 243, 4, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_26, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 2, 253, 1, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_37, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 7, 257, 6, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_37, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 3, 271, 2, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_70, nullptr, ConversationKey::None, 0, nullptr, &spr_741, 1, 277, 0, -1, true, -1, nullptr, false, true, nullptr, false, false},
    {&rm_119, nullptr, ConversationKey::None, 0, nullptr, &spr_823, 1, 279, 0, -1, true, -1, nullptr, false, true, nullptr, false, false},
    {&rm_38, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 281, 5, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_38, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 3, 293, 2, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_69, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 299, 5, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_69, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 3, 311, 2, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_69, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1391, 2, 317, 1, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_71, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 321, 5, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_71, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 4, 333, 3, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_25, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 6, 341, 5, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_25, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1391, 2, 353, 1, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_25, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1391, 1, 357, 0, -1, false, -1, nullptr, false, true, nullptr, false, false},
    {&rm_105, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 5, 359, 4, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_103, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 5, 369, 4, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_75, nullptr, ConversationKey::Object, 0, &obj_npc_66, &spr_172, 10, 379, 9, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_75, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1255, 2, 399, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_110, nullptr, ConversationKey::Integer, 0, nullptr, &spr_732, 3, 403, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_110, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1253, 1, 409, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_45, nullptr, ConversationKey::Integer, 0, nullptr, &spr_850, 1, 411, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_42, nullptr, ConversationKey::Integer, 0, nullptr, &spr_300, 3, 413, 2, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_42, nullptr, ConversationKey::Integer, 1, nullptr, &spr_300, 3, 419, 2, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_42, nullptr, ConversationKey::Integer, 2, nullptr, &spr_300, 3, 425, 2, -1, false, 2, &c_red, false, true, nullptr, false, false},
    {&rm_42, nullptr, ConversationKey::Integer, 3, nullptr, &spr_300, 3, 431, 2, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_42, nullptr, ConversationKey::Integer, 4, nullptr, &spr_300, 5, 437, 4, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_43, nullptr, ConversationKey::Integer, 0, nullptr, &spr_300, 2, 447, 1, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_43, nullptr, ConversationKey::Integer, 1, nullptr, &spr_300, 3, 451, 2, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_43, nullptr, ConversationKey::Integer, 2, nullptr, &spr_300, 3, 457, 2, -1, false, 2, &c_red, false, true, nullptr, false, false},
    {&rm_43, nullptr, ConversationKey::Integer, 3, nullptr, &spr_300, 4, 463, 3, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_43, nullptr, ConversationKey::Integer, 4, nullptr, &spr_300, 11, 471, 10, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_96, nullptr, ConversationKey::Integer, 0, nullptr, &spr_300, 3, 493, 2, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_96, nullptr, ConversationKey::Integer, 1, nullptr, &spr_300, 3, 499, 2, -1, false, 2, &c_red, false, true, nullptr, false, false},
    {&rm_96, nullptr, ConversationKey::Integer, 2, nullptr, &spr_300, 3, 505, 2, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_96, nullptr, ConversationKey::Integer, 3, nullptr, &spr_300, 4, 511, 3, -1, false, 1, &c_aqua, false, true, nullptr, false, false},
    {&rm_96, nullptr, ConversationKey::Integer, 4, nullptr, &spr_300, 7, 519, 6, -1, false, 0, &c_yellow, false, true, nullptr, false, false},
    {&rm_112, nullptr, ConversationKey::Integer, 0, nullptr, &spr_300, 10, 533, 9, -1, true, 3, nullptr, false, true, nullptr, false, false},
    {&rm_63, nullptr, ConversationKey::Integer, 0, nullptr, &spr_172, 6, 553, 5, -1, false, 0, nullptr, false, false, nullptr, false, false},
    {&rm_78, nullptr, ConversationKey::Integer, 0, nullptr, &spr_374, 1, 565, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_78, nullptr, ConversationKey::Integer, 1, nullptr, &spr_463, 3, 567, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_61, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1139, 5, 573, 4, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_61, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1270, 3, 583, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_81, nullptr, ConversationKey::Integer, 0, nullptr, &spr_506, 9, 589, 8, -1, false, 0, nullptr, false, true, &spr_1265, false, false},
    {&rm_82, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1266, 5, 607, 4, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_83, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1267, 8, 617, 7, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_89, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1268, 6, 633, 5, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_131, nullptr, ConversationKey::None, 0, nullptr, nullptr, 0, 0, -1, -1, false, -1, nullptr, false, false, nullptr, true, false},
    {&rm_56, nullptr, ConversationKey::Integer, 0, nullptr, &spr_656, 4, 781, 3, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_56, nullptr, ConversationKey::Integer, 1, nullptr, &spr_665, 6, 789, 5, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_56, nullptr, ConversationKey::Integer, 2, nullptr, &spr_665, 9, 801, 8, -1, false, 1, nullptr, true, true, &spr_1276, false, false},
    {&rm_56, nullptr, ConversationKey::Integer, 3, nullptr, &spr_665, 9, 819, 8, -1, false, 2, nullptr, true, true, nullptr, false, false},
    {&rm_86, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1265, 6, 837, 5, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_87, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1266, 8, 849, 7, -1, false, 1, nullptr, false, true, nullptr, false, false},
    {&rm_23, nullptr, ConversationKey::Integer, 0, nullptr, &spr_548, 1, 865, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_90, &rm_91, ConversationKey::Integer, 0, nullptr, &spr_558, 2, 867, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_90, &rm_91, ConversationKey::Integer, 1, nullptr, &spr_557, 2, 871, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 0, nullptr, &spr_557, 1, 875, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 1, nullptr, &spr_558, 1, 877, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 2, nullptr, &spr_557, 2, 879, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 3, nullptr, &spr_558, 3, 883, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 4, nullptr, &spr_557, 4, 889, 3, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_92, nullptr, ConversationKey::Integer, 5, nullptr, &spr_558, 1, 897, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_88, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1267, 11, 899, 10, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_84, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1268, 9, 921, 8, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_98, nullptr, ConversationKey::Integer, 0, nullptr, &spr_1265, 3, 939, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_98, nullptr, ConversationKey::Integer, 1, nullptr, &spr_698, 1, 945, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_98, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1265, 3, 947, 2, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_98, nullptr, ConversationKey::Integer, 3, nullptr, &spr_1265, 4, 953, 3, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_99, nullptr, ConversationKey::Integer, 0, nullptr, &spr_695, 2, 961, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_99, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1250, 2, 965, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_99, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1452, 1, 969, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_127, nullptr, ConversationKey::Integer, 0, nullptr, &spr_695, 3, 971, 2, -1, false, -1, nullptr, false, false, nullptr, false, true},
    {&rm_143, nullptr, ConversationKey::Integer, 0, nullptr, &spr_695, 2, 977, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_143, nullptr, ConversationKey::Integer, 1, nullptr, &spr_1121, 2, 981, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_124, nullptr, ConversationKey::Integer, 0, nullptr, &spr_979, 4, 985, 3, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_124, nullptr, ConversationKey::Integer, 1, nullptr, &spr_979, 5, 993, 4, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_124, nullptr, ConversationKey::Integer, 2, nullptr, &spr_970, 1, 1003, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_124, nullptr, ConversationKey::Integer, 3, nullptr, &spr_980, 2, 1005, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_124, nullptr, ConversationKey::Integer, 4, nullptr, &spr_172, 7, 1009, 6, kGlobal_level_active, false, -1, nullptr, false, false, nullptr, false, false},
    {&rm_128, nullptr, ConversationKey::Integer, 0, nullptr, &spr_982, 7, 1023, 6, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_21, nullptr, ConversationKey::Integer, 0, nullptr, &spr_391, 1, 1037, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_21, nullptr, ConversationKey::Integer, 1, nullptr, &spr_435, 1, 1039, 0, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_21, nullptr, ConversationKey::Integer, 2, nullptr, &spr_1269, 4, 1041, 3, -1, false, 0, nullptr, false, true, nullptr, false, false},
    {&rm_21, nullptr, ConversationKey::Integer, 3, nullptr, &spr_1269, 2, 1049, 1, -1, false, 0, nullptr, false, true, nullptr, false, false},
};

// room, frozen, portrait, frame, scale
const RoomWideStatements kBefore[] = {
    {&rm_42, true, nullptr, -1, false},
    {&rm_43, true, nullptr, -1, false},
    {&rm_96, true, nullptr, -1, false},
    {&rm_127, false, &spr_695, 0, true},
};

} // namespace conversation_rows
} // namespace

// The span views the static array itself and takes its length from it, so nothing is copied, the
// view stays valid for the whole run, and a row added to the list needs no count changed. Rows of
// one room stand together. Each pair takes two consecutive text ids: the first row has 6 pairs
// from id 1, so it uses 1 to 12 and the next row starts at 13. The last index is pairs - 1, here
// 5. The rm_131 row is the exception a reader must allow for: it has the tutorial mark, no pairs,
// last -1 and a null portrait, which must not be dereferenced.
std::span<const ConversationRow> ConversationRows() { return conversation_rows::kRows; }
// These are steps that belong to a room and not to one key, kept apart so that they need not be
// repeated in its rows. For rm_42, rm_43 and rm_96 only the frame hold is set; their own
// conversation rows have frozen false, so the hold is recorded only here. The null portrait there
// means there is no portrait step, and the -1 and false after it carry nothing. For rm_127 it is
// the other way round: the portrait, frame 0 and the scale stand here, and its conversation row is
// marked room-wide with frame -1 and no scale. A change to one table must keep the other in step.
std::span<const RoomWideStatements> RoomWideRows() { return conversation_rows::kBefore; }

} // namespace gml
