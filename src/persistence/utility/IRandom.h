#pragma once
// An element of a weighted random pick.
namespace Framework::Utility {

class IRandom {
public:
    virtual ~IRandom() = default;
    // Weight of this element in Extensions::Select.
    virtual float returnChance() const = 0;
};

}  // namespace Framework::Utility
