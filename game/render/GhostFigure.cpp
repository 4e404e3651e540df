/*
 * Builds a translucent figure from a capsule and a box, stored back to back in one vertex buffer.
 * Both parts are drawn at a pose into the window with blending on and depth testing off; the
 * shader receives the G-buffer's positions instead of a depth test. createGhostFigure runs once (a
 * second call returns at once) and must come before drawGhostFigure, which draws nothing until
 * then. The program, the vertex array and the body and visor ranges are file-scope state shared by
 * the two.
 */
#include "render/GhostFigure.h"

#include <GL/glew.h>

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/GameState.h"
#include "render/RenderTargets.h"
#include "render/Shader.h"
#include "render/UniformNames.h"
#include "render/UniformUpload.h"

namespace {
constexpr const char* kGhostVertPath = "shader/ghostVert.glsl";
constexpr const char* kGhostFragPath = "shader/ghostFrag.glsl";
constexpr const char* kSceneUvPerPixel = "sceneUvPerPixel";
constexpr const char* kColour = "colour";
constexpr int kUnitScenePositions = 0;

// The player's capsule is 2 units tall around its centre with the eye 0.55 above it;
// the figure is slimmer than the capsule so that it reads as a person.
constexpr float kRadius = 0.35f;
constexpr float kTopCentre = 0.45f, kBottomCentre = -0.65f;  // the hemispheres' centres
constexpr float kEyeHeight = 0.55f;
// Each ring has kSegments + 1 = 17 vertices, the last repeating the first at longitude 2π. With 12
// rings and the collapsed pole triangles dropped, the body has 11 * 16 * 2 - 32 = 320 triangles
// (960 vertices), and the box adds 36 vertices.
constexpr int kSegments = 16, kRingsPerHalf = 5;
const glm::vec4 kBodyColour(0.55f, 0.8f, 1.0f, 0.35f);
const glm::vec4 kVisorColour(1.0f, 0.95f, 0.6f, 0.8f);

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct Part {
    GLint first = 0;
    GLsizei count = 0;
};

Shader* program = nullptr;
GLuint vertexArray = 0;
Part body, visor;

// Triangles wound so that their front faces outwards (the figure is drawn with its back
// faces culled, so a camera inside it sees nothing of it).
void addTriangle(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c) {
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The face's normal is compared with the summed vertex normals; when they point apart, b and c
    // are swapped to turn the winding round.
    if (glm::dot(face, a.normal + b.normal + c.normal) >= 0.0f) {
        out.insert(out.end(), {a, b, c});
    } else {
        out.insert(out.end(), {a, c, b});
    }
}

void addCapsule(std::vector<Vertex>& out) {
    // Rings from the top pole to the bottom one; the equator appears twice, once per
    // hemisphere, and the straight side joins the two.
    std::vector<std::vector<Vertex>> rings;
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= kRingsPerHalf; ++i) {
            // Latitude runs from π/2 down to 0 on the top half and from 0 down to -π/2 on the
            // bottom half, each in kRingsPerHalf steps.
            const float latitude = half == 0 ? glm::half_pi<float>() * (1.0f - static_cast<float>(i) / kRingsPerHalf)
                                             : -glm::half_pi<float>() * static_cast<float>(i) / kRingsPerHalf;
            const float centre = half == 0 ? kTopCentre : kBottomCentre;
            std::vector<Vertex> ring;
            for (int s = 0; s <= kSegments; ++s) {
                const float longitude = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
                const glm::vec3 normal(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                       std::cos(latitude) * std::sin(longitude));
                // The unit normal scaled by the radius and lifted to the hemisphere's centre gives
                // the position; the normal itself stays unit length.
                ring.push_back({normal * kRadius + glm::vec3(0.0f, centre, 0.0f), normal});
            }
            rings.push_back(ring);
        }
    }
    // Consecutive rings are joined by two triangles per segment; the pair of equator rings, 1.1
    // apart, forms the straight side.
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int s = 0; s < kSegments; ++s) {
            const Vertex& a = rings[r][s];
            const Vertex& b = rings[r][s + 1];
            const Vertex& c = rings[r + 1][s];
            const Vertex& d = rings[r + 1][s + 1];
            // The poles' rings are single points: skip the triangles that collapse there.
            if (glm::length(a.position - b.position) > 1e-5f) addTriangle(out, a, b, c);
            if (glm::length(c.position - d.position) > 1e-5f) addTriangle(out, b, d, c);
        }
    }
}

void addBox(std::vector<Vertex>& out) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            // u is an axis not parallel to the normal ((0,1,0) for the X faces, (1,0,0)
            // otherwise), and v = normal × u completes the face's frame; for the +Y face v is
            // (0,0,-1).
            const glm::vec3 u(axis == 0 ? 0.0f : 1.0f, axis == 0 ? 1.0f : 0.0f, 0.0f);
            const glm::vec3 v = glm::cross(normal, u);
            // Each face lies 0.5 from the origin, so the box is a unit cube centred there, scaled
            // to size when drawn.
            const glm::vec3 centre = 0.5f * normal;
            const Vertex corners[4] = {{centre + 0.5f * (-u - v), normal}, {centre + 0.5f * (u - v), normal},
                                       {centre + 0.5f * (u + v), normal}, {centre + 0.5f * (-u + v), normal}};
            addTriangle(out, corners[0], corners[1], corners[2]);
            addTriangle(out, corners[0], corners[2], corners[3]);
        }
    }
}

void drawPart(const Part& part, const glm::mat4& model, const glm::vec4& colour) {
    setUniformMatrix(program->programId, uniform::kModel, model);
    setUniformVec4(program->programId, kColour, colour);
    glDrawArrays(GL_TRIANGLES, part.first, part.count);
}
}  // namespace

void createGhostFigure() {
    if (program) return;
    program = new Shader(kGhostVertPath, kGhostFragPath);
    std::vector<Vertex> vertices;
    addCapsule(vertices);
    // The body's range is taken before the box is appended, so visor.first equals body.count
    // (960).
    body = {0, static_cast<GLsizei>(vertices.size())};
    addBox(vertices);
    visor = {body.count, static_cast<GLsizei>(vertices.size()) - body.count};
    // The buffer's name is not kept, because the vertex array records it for both attributes.
    GLuint buffer = 0;
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // Attribute 0 is the position and attribute 1 the normal right after it in Vertex, both read
    // with Vertex's stride.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(sizeof(glm::vec3)));
    glBindVertexArray(0);
}

void drawGhostFigure(const GhostPose& pose) {
    if (!program) return;
    const GameState& state = GameState::getInstance();
    const RenderTargets& t = renderTargets;
    const GLuint id = program->programId;
    // The three switches are saved so they can be put back: depth testing is turned on again only
    // if it was on, and blending and culling are turned off again only if they were off.
    const bool depthTestWas = glIsEnabled(GL_DEPTH_TEST);
    const bool blendWas = glIsEnabled(GL_BLEND);
    const bool cullWas = glIsEnabled(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, t.width, t.height);
    glDisable(GL_DEPTH_TEST);  // the scene's depth is read from its positions instead
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    glUseProgram(id);
    setUniformMatrix(id, uniform::kView, state.view);
    setUniformMatrix(id, uniform::kProjection, state.projection);
    setUniformInt(id, uniform::kGPosition, kUnitScenePositions);
    const glm::vec2 scale = viewportScale();
    // This is the step from one window pixel to the next in the position texture's coordinates;
    // for a 1600-pixel-wide window and a viewport scale of 0.5 in x it is 0.5 / 1600 = 0.0003125.
    setUniformVec2(id, kSceneUvPerPixel, glm::vec2(scale.x / static_cast<float>(t.width), scale.y / static_cast<float>(t.height)));
    glActiveTexture(GL_TEXTURE0 + kUnitScenePositions);
    glBindTexture(GL_TEXTURE_2D, t.gPositionTexture);
    glBindVertexArray(vertexArray);

    // The figure turns with the run's heading only; the visor also tilts with its pitch.
    const glm::mat4 placed = glm::translate(glm::mat4(1.0f), pose.position);
    // The body turns about the vertical axis by -yaw, and pitch is left to the visor.
    const glm::mat4 heading = glm::rotate(placed, glm::radians(-pose.yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    drawPart(body, heading, kBodyColour);
    glm::mat4 visorModel = glm::translate(heading, glm::vec3(0.0f, kEyeHeight, 0.0f));
    visorModel = glm::rotate(visorModel, glm::radians(pose.pitch), glm::vec3(0.0f, 0.0f, 1.0f));
    // The visor sits at eye height, tilted by pitch about the figure's z axis and pushed 0.85
    // radius (about 0.30) along its forward x axis. Its 0.16-wide box then spans about 0.22 to
    // 0.38 in x, so it pokes out of the capsule.
    visorModel = glm::translate(visorModel, glm::vec3(kRadius * 0.85f, 0.0f, 0.0f));
    drawPart(visor, glm::scale(visorModel, glm::vec3(0.16f, 0.1f, 0.4f)), kVisorColour);

    glBindVertexArray(0);
    if (depthTestWas) glEnable(GL_DEPTH_TEST);
    if (!blendWas) glDisable(GL_BLEND);
    if (!cullWas) glDisable(GL_CULL_FACE);
}
