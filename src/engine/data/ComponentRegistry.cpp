#include "engine/data/ComponentRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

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

std::unique_ptr<Component> TypeInfo::Create() const { return factory ? factory() : nullptr; }

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry registry;
    return registry;
}

TypeInfo& ComponentRegistry::Slot(const std::string& name, std::type_index type) {
    auto it = byName.find(name);
    if (it == byName.end()) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = type;
        it = byName.emplace(name, std::move(info)).first;
    } else {
        // Registering again (each test registers what it needs) starts the schema afresh.
        it->second->fields.clear();
        it->second->methods.clear();
        it->second->argMethods.clear();
        it->second->type = type;
    }
    byType[type] = it->second.get();
    return *it->second;
}

const TypeInfo* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> ComponentRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName) out.push_back(info.get());
    return out;
}

}  // namespace engine
