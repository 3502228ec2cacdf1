/*
 * Non-template helpers behind the field codecs: they check JSON values, parse colour texts, load
 * templates and assets, and pick components of an object. Bad input ends in LoadContext::Fail,
 * which throws a DataError with the file and JSON path. ParseHexColor instead returns false and
 * leaves the failure to its caller.
 */
#include "engine/data/FieldCodec.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"

#include <cctype>

namespace engine {

std::string JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "a value";
    }
}

float ReadFloat(const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    if (!j.is_number()) ctx.Fail(p, "expected a number, got " + JsonTypeName(j));
    double v = j.get<double>();
    // Compared as a double, before the cast: 1e39 is a valid double but exceeds the float maximum
    // of about 3.4e38.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        ctx.Fail(p, "number " + j.dump() + " is outside the range of a float");
    return static_cast<float>(v);
}

bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    // Each digit is checked because std::stoi would accept a sign or a space, and would read "1G"
    // as 1.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto byte = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.f; };
    // "#FF8000" gives 255, 128 and 0, so about (1, 0.5, 0), with alpha 1 as its two digits are
    // absent.
    out = {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 1.f};
    return true;
}

GameObject* LoadTemplateForField(const std::string& path, LoadContext& ctx, const std::string& jsonPath) {
    try {
        return Resources::LoadOrThrow(path);
    } catch (const std::exception& err) {
        ctx.Fail(jsonPath, "template \"" + path + "\" cannot be loaded (" + err.what() + ")");
    }
}

Asset* LoadAssetForField(const std::type_info& type, const std::string& path, LoadContext& ctx,
                         const std::string& jsonPath) {
    Asset* a = nullptr;
    try {
        a = Resources::LoadAssetOfType(type, path);
    } catch (const std::exception& err) {
        ctx.Fail(jsonPath, "asset \"" + path + "\" cannot be loaded (" + err.what() + ")");
    }
    // Outside the try: thrown inside it, this DataError would be caught above and reworded as a
    // failed load.
    if (!a) ctx.Fail(jsonPath, "asset \"" + path + "\" not found");
    return a;
}

std::vector<Component*> ComponentsNamed(GameObject* go, const std::string& typeName, LoadContext& ctx,
                                        const std::string& jsonPath) {
    std::vector<Component*> out;
    const TypeInfo* wanted = nullptr;
    if (!typeName.empty()) {
        wanted = ComponentRegistry::Get().Find(typeName);
        if (!wanted) ctx.Fail(jsonPath, "unknown component type \"" + typeName + "\"");
    }
    for (auto& c : go->Components()) {
        // A named search skips components without type info and accepts derived types; without a
        // name every component passes.
        if (wanted) {
            const TypeInfo* t = c->GetTypeInfo();
            if (!t || !t->IsA(wanted)) continue;
        }
        out.push_back(c.get());
    }
    return out;
}

}  // namespace engine
