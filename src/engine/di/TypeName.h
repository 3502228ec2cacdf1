#pragma once
// Readable type names for container messages and for the scene objects the container creates.
#include <string>
#include <typeinfo>

namespace engine::di {

// The registered component name when the type is registered, else the demangled C++ name.
std::string TypeNameOf(const std::type_info& type);

template <typename T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

}  // namespace engine::di
