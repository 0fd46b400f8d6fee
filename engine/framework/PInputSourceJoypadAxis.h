#pragma once

#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// One stick axis of a pad slot (the "JoypadAxis" kind). A null semantic reads as no input (code 0).
class PInputSourceJoypadAxis : public PInputSource {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputSourceJoypadAxis>;
    using PReflectedParent = PInputSource;
    static void registerMembers(PClassDescriptor& d);

    explicit PInputSourceJoypadAxis(const PInputAxisSemantic* semantic);
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_axis;
    const PInputAxisSemantic* m_joypadAxisSemantic;
};

} // namespace Quelm::PFramework
