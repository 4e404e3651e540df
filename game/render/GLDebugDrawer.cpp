/*
 * Implements Bullet's debug drawer by drawing each reported line as a cube shaped by
 * debugLineMatrix, using the debug-line program. Contact points and 3D text draw nothing, warnings
 * go to standard error, and the debug mode is only stored for Bullet to read back.
 */
#include "render/GLDebugDrawer.h"

#include <GL/glew.h>

#include <iostream>

#include "render/ModelCube.h"
#include "render/Shader.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"
#include "world/VectorConversion.h"

GLDebugDrawer::GLDebugDrawer() {
    // The program and the cube live until exit, like every GL resource of the game.
    cube = new ModelCube(new Shader(kDebugLineVertPath, kDebugLineFragPath));
}

GLDebugDrawer::~GLDebugDrawer() = default;

void GLDebugDrawer::drawLine(const btVector3& from, const btVector3& to, const btVector3& color) {
    const glm::mat4 model = debugLineMatrix(toGlm(from), toGlm(to));
    const GLuint id = cube->shader->programId;
    // The program and the colour are set for every line, so each line costs its own draw.
    glUseProgram(id);
    setUniformVec3(id, uniform::kOurColor, toGlm(color));
    cube->draw(model);
}

void GLDebugDrawer::drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) {}

void GLDebugDrawer::reportErrorWarning(const char* warningString) {
    std::cerr << kBulletErrorPrefix << warningString << std::endl;
}

void GLDebugDrawer::draw3dText(const btVector3&, const char*) {}

void GLDebugDrawer::setDebugMode(int mode) { debugMode = mode; }

int GLDebugDrawer::getDebugMode() const { return debugMode; }
