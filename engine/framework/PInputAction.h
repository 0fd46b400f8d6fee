#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/framework/PInputSource.h"

namespace Quelm::PFramework {

// A named action: its value is the value of largest magnitude among its sources, which it owns. Entries may be
// null.
class PInputAction : public PBase, public PMemoryBase {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PInputAction>;
    static void registerMembers(PClassDescriptor& d);

    explicit PInputAction(const char* name);
    PInputAction(const PInputAction&) = delete;
    PInputAction& operator=(const PInputAction&) = delete;
    virtual ~PInputAction();

    // Appends a source (null gives a null entry) and takes it; 13 when the list cannot grow, 23 when the list is a
    // cluster's (the source is then deleted).
    PResult addSource(std::unique_ptr<PInputSource> source);
    // A new action of the same name with clones of the sources (null entries stay null); null without memory.
    std::unique_ptr<PInputAction> clone() const;

    // The index-th source: null for a null entry and for an index past the last.
    PInputSource* getSource(uint32_t index) const;
    // Script methods: the index-th source as an engine object, and its class; null as above.
    PBase* getInputAt(uint32_t index) const;
    const PClassDescriptor* getInputType(uint32_t index) const;

    PString m_name;
    PArray<PInputSource*> m_inputSources;
    uint32_t m_arraySize = 0; // carried for data that names it; nothing reads it
};

} // namespace Quelm::PFramework
