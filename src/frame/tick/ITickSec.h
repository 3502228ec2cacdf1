#pragma once

namespace Framework::Interfaces {

// Called by the tick dispatcher about once per second of scaled game time.
class ITickSec {
public:
    virtual ~ITickSec() = default;
    virtual void TickSec() = 0;
};

}  // namespace Framework::Interfaces
