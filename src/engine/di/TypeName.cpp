/*
 * Gives a C++ type a readable name: the one it is registered under as a component, else its
 * demangled name, else the raw one.
 */
#include "engine/di/TypeName.h"

#include "engine/data/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di {

std::string TypeNameOf(const std::type_info& type) {
    if (const TypeInfo* info = ComponentRegistry::Get().Find(std::type_index(type))) return info->name;
    int status = 0;
    // The demangler allocates this buffer with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine::di
