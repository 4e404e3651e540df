// Bullet's debug drawer: every line the physics world reports is drawn at once
// as a thin coloured bar into whatever framebuffer is bound (the G-buffer).
// Created by Physics::initialize and installed in the dynamics world.
#pragma once
#include <LinearMath/btIDebugDraw.h>

class ModelCube;

inline constexpr const char* kDebugLineVertPath = "shader/debugLineVert.glsl";
inline constexpr const char* kDebugLineFragPath = "shader/debugLineFrag.glsl";
// Bullet's warnings go to standard error behind this, with no separator.
inline constexpr const char* kBulletErrorPrefix = "Bullet error";

class GLDebugDrawer : public btIDebugDraw {
public:
    // Builds the debug-line program and the cube; needs a current GL context.
    GLDebugDrawer();
    ~GLDebugDrawer() override;

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    void drawContactPoint(const btVector3& pointOnB, const btVector3& normalOnB, btScalar distance, int lifeTime,
                          const btVector3& color) override;
    void reportErrorWarning(const char* warningString) override;
    void draw3dText(const btVector3& location, const char* textString) override;
    void setDebugMode(int mode) override;
    int getDebugMode() const override;

    int debugMode = 0;
    ModelCube* cube = nullptr;  // never freed
};
