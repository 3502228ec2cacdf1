#pragma once
#include <stdexcept>
#include <string>

namespace engine::di {

// A binding the container refuses: a completion type that does not derive from the bound type,
// a missing instance, a type bound twice, or a completion the container cannot make.
class BindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::di
