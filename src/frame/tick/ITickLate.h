#pragma once

namespace Framework::Interfaces {

// Called by the tick dispatcher once per frame, after all per-frame work.
class ITickLate {
public:
    virtual ~ITickLate() = default;
    virtual void TickLate() = 0;
};

}  // namespace Framework::Interfaces
