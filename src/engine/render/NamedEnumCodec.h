#pragma once
// Enumerations that scene files spell by name ("Cube", "Additive"); an integer still works.
// A type opts in by specialising EnumNames<E> and FieldCodec<E>:
//   template <> struct EnumNames<PrimitiveType> { static constexpr std::array NAMES{"Cube", ...}; };
//   template <> struct FieldCodec<PrimitiveType> : NamedEnumCodec<PrimitiveType> {};
#include "engine/data/FieldCodec.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {

template <typename E>
struct EnumNames;

// Case-insensitive lookup of `text` among the names of E; false when it names none.
template <typename E>
bool ParseEnumName(const std::string& text, E& out) {
    const auto& names = EnumNames<E>::NAMES;
    for (size_t i = 0; i < names.size(); ++i) {
        std::string name = names[i];
        if (name.size() != text.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(name[k])) == std::tolower(static_cast<unsigned char>(text[k]));
        if (same) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <typename E>
std::string EnumNameList() {
    std::string list;
    for (const char* n : EnumNames<E>::NAMES) list += (list.empty() ? "" : ", ") + std::string(n);
    return list;
}

template <typename E>
const char* EnumName(E value) {
    const auto& names = EnumNames<E>::NAMES;
    size_t i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "?";
}

template <typename E>
struct NamedEnumCodec {
    static constexpr const char* NAME = "name";
    static void Read(E& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (j.is_string()) {
            if (!ParseEnumName(j.get<std::string>(), out))
                ctx.Fail(p, "unknown value \"" + j.get<std::string>() + "\"; expected one of " + EnumNameList<E>());
            return;
        }
        if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            if (v < 0 || v >= static_cast<int64_t>(EnumNames<E>::NAMES.size()))
                ctx.Fail(p, "value " + j.dump() + " names none of " + EnumNameList<E>());
            out = static_cast<E>(v);
            return;
        }
        ctx.Fail(p, "expected one of " + EnumNameList<E>() + ", got " + JsonTypeName(j));
    }
    static void Copy(const E& s, E& d, const CloneContext&) { d = s; }
};

}  // namespace engine
