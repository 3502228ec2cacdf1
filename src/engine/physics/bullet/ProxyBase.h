#pragma once
// What a Bullet collision object's user pointer points at. Private to the physics back-end.
namespace engine {

class ProxyBase {
public:
    enum class Kind { Collider, Body };
    explicit ProxyBase(Kind kind) : kind(kind) {}
    virtual ~ProxyBase() = default;
    const Kind kind;
};

}  // namespace engine
