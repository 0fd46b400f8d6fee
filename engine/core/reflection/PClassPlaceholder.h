#pragma once

#include "engine/core/reflection/PClassDescriptor.h"

namespace Quelm {

// Stands at the place of a class whose code does not exist yet, so that every later class keeps the index it
// will have once the real class is registered there. A placeholder has no size, parent or members and never
// completes its registration: lookups by name, clusters included, do not find it.
class PClassPlaceholder final : public PClassDescriptor {
public:
    explicit PClassPlaceholder(const char* name);

    bool constructInPlace(void*) override { return false; }
    bool destructInPlace(PBase*) override { return false; }
    void registerMembers() override {}
    bool endianSwap(void*, bool) override { return false; }
};

// Builds the placeholder of that name (once per name); the registration list calls it at the class's place.
PClassPlaceholder* registerPlaceholderClass(const char* name);
// The placeholder of that name, or null.
PClassPlaceholder* findPlaceholderClass(const char* name);

} // namespace Quelm
