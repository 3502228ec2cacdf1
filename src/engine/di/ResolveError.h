#pragma once
#include <stdexcept>
#include <string>

namespace engine::di {

// A request the container cannot answer (an unbound abstract type, a cycle of fresh instances,
// a disposed container), or an injection that left fields unfilled.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::di
