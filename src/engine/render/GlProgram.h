#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links `prefix` + each source; false with `error` naming the stage and log.
    bool Build(const std::string& name, const std::string& prefix, const char* vertex, const char* fragment,
               std::string& error);
    void Use() const;
    // Location of a uniform (-1 when the program has none of that name).
    int Uniform(const char* name);
    uint32_t Id() const { return program; }

private:
    uint32_t program = 0;
    // Looked up by the caller's text itself, so a known name costs no string.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations;
};

}  // namespace engine
