/*
 * Maps C++ field types to codecs, each with a NAME, a Read from JSON and a Copy into a clone. Read
 * reports a mismatch through LoadContext::Fail, which throws with a JSON path that grows by one
 * part per nested element. Values are written at once, except for "ref" pointers: these are queued
 * with LoadContext::Defer and filled when ResolveDeferred runs. Copy assigns plain values, while
 * pointers to engine objects go through CloneContext::Map. The vector codec hands both steps on to
 * the codec of its element type.
 */
#pragma once
// How a field type reads from JSON and copies into an instantiated copy.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Coordinates.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Asset.h"
#include "engine/data/LoadContext.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

std::string JsonTypeName(const nlohmann::json& j);
GameObject* LoadTemplateForField(const std::string& path, LoadContext& ctx, const std::string& jsonPath);
Asset* LoadAssetForField(const std::type_info& type, const std::string& path, LoadContext& ctx,
                         const std::string& jsonPath);
// The first component of `go` that is of `typeName` (any registered name, or empty for any).
std::vector<Component*> ComponentsNamed(GameObject* go, const std::string& typeName, LoadContext& ctx,
                                        const std::string& jsonPath);

// Declared without a body, so a field type with no specialisation fails to compile. Enable serves
// specialisations chosen by a condition, such as the one for enumerations.
template <typename T, typename Enable = void>
struct FieldCodec;

// bool counts as arithmetic in C++; it is left out because its own codec takes JSON booleans and
// refuses 0 and 1.
template <typename T>
concept Arithmetic = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;

template <>
struct FieldCodec<bool> {
    static constexpr const char* NAME = "bool";
    static void Read(bool& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_boolean()) ctx.Fail(p, "expected a boolean, got " + JsonTypeName(j));
        out = j.get<bool>();
    }
    static void Copy(const bool& s, bool& d, const CloneContext&) { d = s; }
};

// A JSON number as a float; one beyond the float range is refused, not read as infinity.
float ReadFloat(const nlohmann::json& j, LoadContext& ctx, const std::string& p);

// Integers have one case for each way the JSON library stores a number, and each checks the range
// before the narrowing cast: for an int8_t, 127 passes and 128 fails.
template <Arithmetic T>
struct FieldCodec<T> {
    static constexpr const char* NAME = std::is_integral_v<T> ? "integer" : "number";
    static void Read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if constexpr (std::is_integral_v<T>) {
            using Limits = std::numeric_limits<T>;
            auto outOfRange = [&] { ctx.Fail(p, "integer " + j.dump() + " out of range of its type"); };
            if (j.is_number_unsigned()) {
                uint64_t v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(Limits::max())) outOfRange();
                out = static_cast<T>(v);
            } else if (j.is_number_integer()) {
                int64_t v = j.get<int64_t>();
                // The sign is tested before the cast to uint64_t, which would turn a negative v
                // into a huge number. For a uint8_t, -1 fails on v < 0 and 256 on the upper bound.
                if ((Limits::is_signed ? v < static_cast<int64_t>(Limits::lowest()) : v < 0) ||
                    (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max())))
                    outOfRange();
                out = static_cast<T>(v);
            } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
                // 3.0 is an integer; the bounds are powers of two, exact as doubles.
                double v = j.get<double>();
                // The upper bound is exclusive: a 32-bit int has 31 digits, so 2147483648.0 fails
                // and 2147483647.0 passes. A test against Limits::max() of int64_t would let 2^63
                // through, as that maximum rounds up to it as a double.
                if (v < static_cast<double>(Limits::lowest()) || v >= std::ldexp(1.0, Limits::digits)) outOfRange();
                out = static_cast<T>(v);
            } else {
                ctx.Fail(p, "expected an integer, got " + JsonTypeName(j));
            }
        } else if constexpr (std::is_same_v<T, float>) {
            out = ReadFloat(j, ctx, p);
        } else {
            if (!j.is_number()) ctx.Fail(p, "expected a number, got " + JsonTypeName(j));
            out = static_cast<T>(j.get<double>());
        }
    }
    static void Copy(const T& s, T& d, const CloneContext&) { d = s; }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* NAME = "integer (enumeration)";
    static void Read(E& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        // Stricter than a plain integer field: 3.0 is refused here, although the integer codec
        // would take it.
        if (!j.is_number_integer()) ctx.Fail(p, "expected an integer, got " + JsonTypeName(j));
        std::underlying_type_t<E> v{};
        FieldCodec<std::underlying_type_t<E>>::Read(v, j, ctx, p);
        out = static_cast<E>(v);
    }
    static void Copy(const E& s, E& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* NAME = "text";
    static void Read(std::string& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_string()) ctx.Fail(p, "expected a text, got " + JsonTypeName(j));
        out = j.get<std::string>();
    }
    static void Copy(const std::string& s, std::string& d, const CloneContext&) { d = s; }
};

// Vectors are JSON arrays of numbers.
template <int N>
inline void ReadFloats(float* out, const nlohmann::json& j, LoadContext& ctx, const std::string& p, int minCount) {
    // The size is checked before any write, since out has room for N floats. A colour has N = 4
    // and minCount = 3, so the message says "3 to 4"; elements that are not given keep the
    // caller's values.
    if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N)
        ctx.Fail(p, "expected an array of " + std::to_string(minCount == N ? N : minCount) +
                        (minCount == N ? "" : " to " + std::to_string(N)) + " numbers, got " + JsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i) {
        out[i] = ReadFloat(j[i], ctx, p + "/" + std::to_string(i));
    }
}

template <>
struct FieldCodec<glm::vec2> {
    static constexpr const char* NAME = "vector2";
    static void Read(glm::vec2& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        ReadFloats<2>(&out.x, j, ctx, p, 2);
    }
    static void Copy(const glm::vec2& s, glm::vec2& d, const CloneContext&) { d = s; }
};
template <>
struct FieldCodec<glm::vec3> {
    static constexpr const char* NAME = "vector3";
    static void Read(glm::vec3& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        ReadFloats<3>(&out.x, j, ctx, p, 3);
    }
    static void Copy(const glm::vec3& s, glm::vec3& d, const CloneContext&) { d = s; }
};
template <>
struct FieldCodec<glm::vec4> {
    static constexpr const char* NAME = "vector4";
    static void Read(glm::vec4& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        ReadFloats<4>(&out.x, j, ctx, p, 4);
    }
    static void Copy(const glm::vec4& s, glm::vec4& d, const CloneContext&) { d = s; }
};
// Rotations are Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* NAME = "rotation (Euler degrees)";
    static void Read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        glm::vec3 e;
        ReadFloats<3>(&e.x, j, ctx, p, 3);
        out = EulerToQuat(e);
    }
    static void Copy(const glm::quat& s, glm::quat& d, const CloneContext&) { d = s; }
};
// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out);
template <>
struct FieldCodec<Color> {
    static constexpr const char* NAME = "colour";
    static void Read(Color& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (j.is_string()) {
            if (!ParseHexColor(j.get<std::string>(), out)) ctx.Fail(p, "bad colour text \"" + j.get<std::string>() + "\"");
            return;
        }
        // Preset to 1 so that a three-element array gets an opaque alpha: [1, 0, 0] becomes (1, 0,
        // 0, 1).
        float v[4] = {1, 1, 1, 1};
        ReadFloats<4>(v, j, ctx, p, 3);
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Copy(const Color& s, Color& d, const CloneContext&) { d = s; }
};

// Pointers: {"ref": "Path/To/Object", "component": "Type"} for scene objects and components,
// {"asset": "Prefabs/Rocket"} for templates and assets, null for none.
template <typename T>
struct FieldCodec<T*> {
    static constexpr const char* NAME = "reference";
    static void Read(T*& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_object() || (!j.contains("ref") && !j.contains("asset")))
            ctx.Fail(p, "expected {\"ref\": ...} or {\"asset\": ...}, got " + JsonTypeName(j));
        // Without this a misspelt "component" would be ignored, and the first fitting component
        // taken instead of the named one.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "ref" && it.key() != "asset" && it.key() != "component")
                ctx.Fail(p + "/" + it.key(), "unknown key in a reference");
        // Checked here so that the get<std::string>() calls below cannot throw a JSON library
        // error that lacks the file and path.
        for (const char* key : {"ref", "asset", "component"})
            if (j.contains(key) && !j[key].is_string()) ctx.Fail(p + "/" + key, "expected a text");
        std::string component = j.contains("component") ? j["component"].get<std::string>() : "";
        if constexpr (std::is_base_of_v<Asset, T>) {
            if (!j.contains("asset")) ctx.Fail(p, "an asset field takes {\"asset\": path}");
            Asset* a = LoadAssetForField(typeid(T), j["asset"].get<std::string>(), ctx, p + "/asset");
            out = dynamic_cast<T*>(a);
            if (!out) ctx.Fail(p + "/asset", "asset is not of the field's type");
        } else if (j.contains("asset")) {
            GameObject* go = LoadTemplateForField(j["asset"].get<std::string>(), ctx, p + "/asset");
            out = Pick(go, component, ctx, p);
        } else {
            std::string path = j["ref"].get<std::string>();
            // A ref may name an object that comes later in the file, so the search waits. The
            // field's address and ctx are held until then: neither may move or be destroyed before
            // ResolveDeferred has run. The texts are copied, as j may be gone by that time.
            T** slot = &out;
            ctx.Defer([slot, path, component, &ctx, p]() {
                GameObject* go = ctx.ResolvePath(path);
                if (!go) ctx.Fail(p + "/ref", "reference \"" + path + "\" resolves to nothing");
                *slot = Pick(go, component, ctx, p);
            });
        }
    }
    // Turns the found object into the field's pointer: the object itself for a GameObject field,
    // else its first component that casts to T. A component name narrows the search before the
    // cast, so a field of a base class can ask for one derived type. A missing component ends in
    // Fail, not in a null result.
    static T* Pick(GameObject* go, const std::string& component, LoadContext& ctx, const std::string& p) {
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!component.empty()) ctx.Fail(p + "/component", "a scene-object field takes no component");
            return go;
        } else {
            for (Component* c : ComponentsNamed(go, component, ctx, p + "/component"))
                if (T* t = dynamic_cast<T*>(c)) return t;
            ctx.Fail(p, "\"" + go->Name() + "\" has no component of the field's type" +
                            (component.empty() ? "" : " named " + component));
        }
    }
    static void Copy(T* const& s, T*& d, const CloneContext& clone) {
        if constexpr (std::is_base_of_v<Asset, T>) {
            d = s;
        } else if constexpr (std::is_polymorphic_v<T>) {
            // The cast to Object works even when T is an interface that does not derive from it. A
            // null pointer, or one to something that is no Object, gives a null o and is copied
            // unchanged.
            auto* o = dynamic_cast<const Object*>(s);
            d = o ? dynamic_cast<T*>(clone.Map(o)) : s;
        } else {
            d = s;
        }
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* NAME = "array";
    static void Read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_array()) ctx.Fail(p, "expected an array, got " + JsonTypeName(j));
        // Cleared first so that resize makes every element anew and no old value survives a second
        // Read. The size is set once, before the elements are read, because deferred refs keep the
        // address of out[i] and later growth would move it.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(out[i], j[i], ctx, p + "/" + std::to_string(i));
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, const CloneContext& clone) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(s[i], d[i], clone);
    }
};

}  // namespace engine
