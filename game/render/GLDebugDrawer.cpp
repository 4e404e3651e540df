#include "render/GLDebugDrawer.h"

#include <GL/glew.h>

#include <iostream>

#include "render/ModelCube.h"
#include "render/Shader.h"
#include "render/UniformNames.h"

namespace {
glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
}  // namespace

GLDebugDrawer::GLDebugDrawer() {
    // The program and the cube live until exit, like every GL resource of the game.
    cube = new ModelCube(new Shader(kDebugLineVertPath, kDebugLineFragPath));
}

GLDebugDrawer::~GLDebugDrawer() = default;

void GLDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    const glm::mat4 model = debugLineMatrix(toGlm(from), toGlm(to));
    const GLuint id = cube->shader->programId;
    glUseProgram(id);
    glUniform3f(glGetUniformLocation(id, uniform::kOurColor), color.x(), color.y(), color.z());
    cube->draw(model);
}

void GLDebugDrawer::drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) {}

void GLDebugDrawer::reportErrorWarning(const char* warningString) {
    std::cerr << kBulletErrorPrefix << warningString << std::endl;
}

void GLDebugDrawer::draw3dText(const btVector3&, const char*) {}

void GLDebugDrawer::setDebugMode(int mode) { debugMode = mode; }

int GLDebugDrawer::getDebugMode() const { return debugMode; }
