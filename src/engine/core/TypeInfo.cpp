/*
 * Looks up registered component types and uses their entries to find operations, make components
 * and copy fields. Lookups on a type start at its own entry and follow the base links, so a
 * derived type's operation hides one of the same name in a base. The registry owns the entries by
 * name and keeps plain pointers to them by C++ type.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

const std::function<void(Component&)>* TypeInfo::FindMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(methodName);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

const ArgMethod* TypeInfo::FindArgMethod(const std::string& methodName) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->argMethods.find(methodName);
        if (it != t->argMethods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    if (!factory) return nullptr;
    std::unique_ptr<Component> c = factory();
    // The mask is set on the new component here, so one made by calling the factory directly would
    // lack it.
    if (c) c->callbackMask = callbackMask;
    return c;
}

// Copies own fields first, then those of each base. Both components must be of this type.
void TypeInfo::CopyFields(const Component& src, Component& dst, const CloneContext& clone) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& copy : t->fieldCopies) copy(src, dst, clone);
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Slot(const std::string& name, std::type_index type) {
    auto it = byName.find(name);
    if (it == byName.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = type;
        it = byName.emplace(name, std::move(info)).first;
    } else {
        // The entry is emptied in place rather than replaced, so pointers to it, such as the base
        // links of derived types, stay valid.
        it->second->fieldCopies.clear();
        it->second->methods.clear();
        it->second->argMethods.clear();
        it->second->type = type;
    }
    byType[type] = it->second.get();
    return *it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName) out.push_back(info.get());
    // The map has no fixed order; sorting makes the result the same on each call.
    std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

}  // namespace engine
