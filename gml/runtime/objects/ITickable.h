#pragma once

namespace gml {

// What the host's tick manager can tick. Alarms implement it but are ticked by their instance's begin step.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;

protected:
    ITickable() = default;
    ITickable(const ITickable&) = default;
    ITickable& operator=(const ITickable&) = default;
};

} // namespace gml
