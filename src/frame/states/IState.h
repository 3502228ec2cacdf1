#pragma once

namespace Framework::Interfaces {

// Something that can be loaded and unloaded as a whole (the loading view shows and hides).
class IState {
public:
    virtual ~IState() = default;
    virtual void Load() = 0;
    virtual void Unload() = 0;
};

}  // namespace Framework::Interfaces
