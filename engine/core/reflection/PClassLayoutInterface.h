#pragma once

#include <cstdint>

namespace Quelm {

class PType;

// Size questions of the cluster layout code, answered for this build's own layout.
class PClassLayoutInterface {
public:
    virtual ~PClassLayoutInterface() = default;
    virtual uint32_t getPointerSize() const;
    virtual uint32_t getSize(const PType& type) const;
    virtual uint32_t getAlignment(const PType& type) const;
    // Two further queries that this layout answers with zeros.
    virtual void getFirstExtra(const PType& type, uint32_t* first, uint32_t* second) const;
    virtual void getSecondExtra(const PType& type, uint32_t* first, uint32_t* second) const;

    static PClassLayoutInterface* getInstance();
};

} // namespace Quelm
