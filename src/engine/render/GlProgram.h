#pragma once

#include "engine/math/Types.h"

namespace engine {

// A linked vertex + fragment shader pair. Needs a current OpenGL context; throws std::runtime_error
// with the driver's log when a stage does not compile or link.
class GlProgram {
public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 for a uniform the driver optimised away; setting it is then a no-op.
    int Location(const char* uniform) const;

    static void Set(int location, float value);
    static void Set(int location, int value);
    static void Set(int location, Vector2 value);
    static void Set(int location, Vector3 value);
    static void Set(int location, Color value);
    static void Set(int location, const Matrix4& value);
    static void SetNormalMatrix(int location, const Matrix4& model);

private:
    unsigned int m_program = 0;
};

} // namespace engine
