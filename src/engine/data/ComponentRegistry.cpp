/*
 * Keeps the readable fields of each type beside the core's type entries, keyed by the entry's
 * address, and searches them from a type up through its bases.
 */
#include "engine/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

TypeInfo& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
    TypeInfo& info = TypeRegistry::Get().Slot(name, type);
    // Drops the old fields so that registering again doesn't list them twice.
    schemas[&info].clear();
    return info;
}

const FieldInfo* ComponentRegistry::FindField(const TypeInfo* type, const std::string& fieldName) const {
    for (const TypeInfo* t = type; t; t = t->base) {
        auto it = schemas.find(t);
        if (it == schemas.end()) continue;
        for (auto& f : it->second)
            if (f.name == fieldName) return &f;
    }
    return nullptr;
}

}  // namespace engine
