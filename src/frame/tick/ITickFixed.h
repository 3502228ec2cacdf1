#pragma once

namespace Framework::Interfaces {

// Called by the tick dispatcher once per physics step.
class ITickFixed {
public:
    virtual ~ITickFixed() = default;
    virtual void TickFixed() = 0;
};

}  // namespace Framework::Interfaces
