#include "core/LevelRun.h"

#include <GL/glew.h>

void levelRunSetup() {}

void levelRunFrame() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void levelRunShutdown() {}
