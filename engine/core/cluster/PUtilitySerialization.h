#pragma once

#include "engine/core/base/PUtility.h"

namespace Quelm {

namespace PSerialization {
// Sets the serialisation-ready flag, without which the cluster reader refuses to read.
class PUtilitySerialization : public PUtility {
public:
    PUtilitySerialization() : PUtility("Serialization", kDefaultPriority) {}
    PResult initialize() override;
    PResult terminate() override;
    static bool isSerializationReady();
};
} // namespace PSerialization

} // namespace Quelm
