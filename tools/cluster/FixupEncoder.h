#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/cluster/PClusterFormat.h"

namespace ClusterTool {

using Quelm::PSerialization::PBinary::PArrayFixup;
using Quelm::PSerialization::PBinary::PPointerFixup;

// How the encoder writes the object indices of a group: Auto picks "all" when the group covers every object in
// order and "explicit" otherwise; the other choices force one kind (tests and seed corpora use them all).
enum class GroupForm { Auto, All, Subgroups, List, AllBut, Bitmask, Explicit, Run };

// Packs one list's records (n objects) of a table into the byte encoding, grouping consecutive records that
// share their member reference (and, for pointers, their target list).
void encodePointerFixups(std::vector<uint8_t>& out, const std::vector<PPointerFixup>& records, uint32_t n,
                         GroupForm form = GroupForm::Auto);
void encodeArrayFixups(std::vector<uint8_t>& out, const std::vector<PArrayFixup>& records, uint32_t n,
                       GroupForm form = GroupForm::Auto);

void putVarint(std::vector<uint8_t>& out, uint32_t value);

} // namespace ClusterTool
