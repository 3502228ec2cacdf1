/*
 * Compiles a vertex and a fragment shader, each from a shared prefix plus its own text, links them
 * into one GL program and passes the driver's log back as text when a stage fails. Build has to
 * succeed before Use and Uniform are of any use, and every step down to the destructor needs a
 * current GL context.
 */
#include "engine/render/GlProgram.h"

#include "engine/render/GlApi.h"

#include <vector>

namespace engine {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero and is 0 when there is no log; the extra zeroed byte
    // keeps the buffer non-empty and terminated either way.
    std::vector<char> log(static_cast<size_t>(length) + 1, 0);
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const std::string& name, const std::string& prefix, const char* vertex, const char* fragment,
                      std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex, log);
    if (!vs) {
        error = "shader \"" + name + "\", vertex stage: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader \"" + name + "\", fragment stage: " + log;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here: GL frees them together with the program, so this
    // holds for a failed link too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader \"" + name + "\", link: " + InfoLog(program, true);
        glDeleteProgram(program);
        program = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Uniform(const char* name) {
    auto it = locations.find(std::string_view(name));
    if (it != locations.end()) return it->second;
    // A missing name is stored as -1 as well, so GL is asked once per name; glUniform calls ignore
    // location -1.
    int loc = glGetUniformLocation(program, name);
    locations.emplace(name, loc);
    return loc;
}

}  // namespace engine
