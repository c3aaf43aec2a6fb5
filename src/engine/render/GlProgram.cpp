/*
 * Compiles a vertex and a fragment source, links them into one GL program and passes typed values
 * to its uniforms. The constructor compiles both stages before it links, so an object that exists
 * holds a linked program. Use has to come before Set, because Set writes to whichever program is
 * current rather than to a particular object.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// The length GL reports counts the terminating zero and is 0 when there is no log, so the buffer
// is kept at one byte or more.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(const char* name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // Deleting an attached shader only marks it; GL keeps it until the program goes too.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(m_program, true);
        // The destructor does not run when the constructor throws, so the program is released
        // here.
        glDeleteProgram(m_program);
        throw std::runtime_error(std::string(name) + " program does not link: " + log);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(m_program);
}

void GlProgram::Use() const {
    glUseProgram(m_program);
}

int GlProgram::Location(const char* uniform) const {
    return glGetUniformLocation(m_program, uniform);
}

void GlProgram::Set(int location, float value) {
    glUniform1f(location, value);
}
void GlProgram::Set(int location, int value) {
    glUniform1i(location, value);
}
void GlProgram::Set(int location, Vector2 value) {
    glUniform2f(location, value.x, value.y);
}
void GlProgram::Set(int location, Vector3 value) {
    glUniform3f(location, value.x, value.y, value.z);
}
void GlProgram::Set(int location, Color value) {
    glUniform4f(location, value.r, value.g, value.b, value.a);
}
void GlProgram::Set(int location, const Matrix4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::SetNormalMatrix(int location, const Matrix4& model) {
    // The inverse transpose keeps normals perpendicular under uneven scale: a model scaled by (2,
    // 1, 1) scales them by (0.5, 1, 1). The 3x3 part must be invertible, and the shader normalises
    // the result.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(normal));
}

} // namespace engine
