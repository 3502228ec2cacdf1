#pragma once
// A scene object that stands in the way until a requirement is met.
namespace Framework::Gates {

class IGate {
public:
    virtual ~IGate() = default;
    virtual bool IsUnlocked() = 0;
    virtual void TryUnlock() = 0;
};

}  // namespace Framework::Gates
