#pragma once

#include <cstdint>
#include <span>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/core/semantics/PModifierDescriptor.h"
#include "engine/core/semantics/PModifierNetworkContext.h"
#include "engine/core/semantics/PModifierStreamDesc.h"
#include "engine/core/semantics/PNamedSemantic.h"

namespace Quelm::PDynamicGeometry {

// A registered vertex modifier: a plain record (no virtual table) in one global list of unique names. Networks
// refer to modifiers by name through the "PModifier" named-semantic type.
class PModifier {
public:
    using PSemanticDescriptor = PModifierDescriptor;
    static const char* getSemanticTypeName() { return "PModifier"; }

    // Fills the parameter block (or, given null, only sizes it); the result is the block's byte count.
    using StateFunction = uint32_t (*)(void* destination, PModifierNetworkContext* context);
    // The same, and it fills the 16-byte header the network reserves in front of the block.
    using StateFunctionWithHeader = uint32_t (*)(void* destination, PModifierNetworkContext* context, void* header);
    // Processes count vertices: one pointer per input and per output description, and the address of a word that
    // holds the address of the modifier's persistent state.
    using CodeFunction = void (*)(const void* parameters, uint32_t count, void* const* inputs, void* const* outputs,
                                  void** persistentState);

    // The tables stay the caller's: both arrays are marked not owned.
    PModifier(const char* name, StateFunction stateFunction, CodeFunction codeFunction,
              std::span<PModifierStreamDesc> inputs, std::span<PModifierStreamDesc> outputs, uint32_t word0 = 0,
              uint32_t word1 = 0);
    PModifier(const PModifier&) = delete;
    PModifier& operator=(const PModifier&) = delete;
    // Leaves the list, then releases the output and input tables when owned.
    ~PModifier();

    const char* getName() const { return m_name; }

    // The first record of that name, compared byte for byte; null for a null name or when none has it.
    static PModifier* find(const char* name);
    // 17 without a name, 18 when a record of that name is listed (this one included); else links it at the front.
    static PResult registerModifier(PModifier* modifier);
    // Unlinks the record when listed (by identity); always 0.
    static PResult unregisterModifier(PModifier* modifier);
    // The list runs from the newest record to the oldest.
    static PModifier* first() { return s_head; }
    static uint32_t count();

    const char* m_name;
    PModifier* m_next = nullptr;
    PArray<PModifierStreamDesc> m_inputDescs;
    PArray<PModifierStreamDesc> m_outputDescs;
    uint32_t m_reserved = 0;
    StateFunctionWithHeader m_stateFunctionWithHeader = nullptr;
    StateFunction m_stateFunction;
    CodeFunction m_codeFunction;
    // Read by nothing here; kept with their initial values.
    uint32_t m_words[10];

private:
    inline static constinit PModifier* s_head = nullptr;
};

} // namespace Quelm::PDynamicGeometry
