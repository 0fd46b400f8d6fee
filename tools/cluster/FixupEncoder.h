#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/cluster/PPackedFixups.h"

namespace ClusterTool {

using Quelm::PSerialization::PBinary::PArrayFixup;
using Quelm::PSerialization::PBinary::PPointerFixup;

// How the encoder writes the object indices of a group: Auto picks "all" when the group covers every object in
// order and "explicit" otherwise; the other choices force one kind (tests and seed corpora use them all).
enum class GroupForm { Auto, All, Subgroups, List, AllBut, Bitmask, Explicit, Run };

// Packs one list's records (n objects) of a table into the byte encoding, grouping consecutive records that
// share their member reference (and, for pointers, their target list). `options` are the group option bits
// (PFIXUP_OPTION_*) the encoder may use: a group gets each of them that every one of its records allows (a
// shared target list; no target offset, no user fix-up, no count where those are 0 or none), and a run of
// records is split where that changes, so the records keep their order. Without options groups carry none.
// Subgroups write their objects in `subgroupForm` (List, AllBut, Bitmask or Run).
void encodePointerFixups(std::vector<uint8_t>& out, const std::vector<PPointerFixup>& records, uint32_t n,
                         GroupForm form = GroupForm::Auto, uint8_t options = 0, GroupForm subgroupForm = GroupForm::Run);
void encodeArrayFixups(std::vector<uint8_t>& out, const std::vector<PArrayFixup>& records, uint32_t n,
                       GroupForm form = GroupForm::Auto, uint8_t options = 0, GroupForm subgroupForm = GroupForm::Run);

// Every group option bit of the packed fix-up tables.
inline constexpr uint8_t kAllFixupOptions =
    Quelm::PSerialization::PBinary::PFIXUP_OPTION_NO_COUNT | Quelm::PSerialization::PBinary::PFIXUP_OPTION_NO_USER_FIXUP |
    Quelm::PSerialization::PBinary::PFIXUP_OPTION_SHARED_LIST |
    Quelm::PSerialization::PBinary::PFIXUP_OPTION_NO_TARGET_OFFSET;

void putVarint(std::vector<uint8_t>& out, uint32_t value);

} // namespace ClusterTool
