#pragma once

namespace Framework::Interfaces {

// Called by the tick dispatcher once per rendered frame.
class ITick {
public:
    virtual ~ITick() = default;
    virtual void Tick() = 0;
};

}  // namespace Framework::Interfaces
