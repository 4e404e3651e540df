// Names of the uniforms the C++ side sets, in one place for the drawing code,
// the frame pipeline and the tests. The GLSL under data/shader declares them.
#pragma once

namespace uniform {
// Object drawing, both passes
inline constexpr const char* kModel = "model";
inline constexpr const char* kView = "view";
inline constexpr const char* kProjection = "projection";
// Shadow pass
inline constexpr const char* kViewMatrix = "viewMatrix";
inline constexpr const char* kShadowMatricesPrefix = "shadowMatrices[";
inline constexpr const char* kShadowFarPlane = "far_plane";
inline constexpr const char* kLightPos = "lightPos";
// Scene pass
inline constexpr const char* kFarPlane = "farPlane";
inline constexpr const char* kAmbientTerm = "ambientTerm";
inline constexpr const char* kUseNormalMap = "useNormalMap";
inline constexpr const char* kPointLightsPrefix = "pointlights[";
inline constexpr const char* kLightPosition = "].position";
inline constexpr const char* kLightDiffuse = "].diffuse";
inline constexpr const char* kLightConstant = "].constant";
inline constexpr const char* kLightLinear = "].linear";
inline constexpr const char* kLightQuadratic = "].quadratic";
inline constexpr const char* kLightCount = "lightCount";
inline constexpr const char* kDepthMap = "depthMap";
inline constexpr const char* kTextureLodBias = "textureLodBias";
// Debug lines
inline constexpr const char* kOurColor = "ourColor";
// Ambient-occlusion pass
inline constexpr const char* kGPosition = "gPosition";
inline constexpr const char* kGNormal = "gNormal";
inline constexpr const char* kTexNoise = "texNoise";
inline constexpr const char* kSampleSize = "sampleSize";
inline constexpr const char* kRadius = "radius";
inline constexpr const char* kBias = "bias";
inline constexpr const char* kNoiseScaleVec = "noiseScaleVec";
inline constexpr const char* kSamples = "samples[0]";
// The view, for occlusion programs that work in view space (the shipped one reads
// view-space positions and does not declare it; setting it then does nothing).
inline constexpr const char* kCamera = "camera";
// Sky pass (reads gPosition too)
inline constexpr const char* kInverseRotationProjection = "inverseRotationProjection";
inline constexpr const char* kZenith = "zenith";
inline constexpr const char* kHorizon = "horizon";
inline constexpr const char* kGround = "ground";
// Screen overlays (aiming mark, text, fade)
inline constexpr const char* kScreenSize = "screenSize";
inline constexpr const char* kGlyphs = "glyphs";
inline constexpr const char* kOverlayColour = "colour";
// Composition pass
inline constexpr const char* kAlbedoInput = "albedoInput";
inline constexpr const char* kSsaoInput = "ssaoInput";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kSharpening = "sharpening";
// Render scale: viewport size over target size, read by every pass that samples the
// G-buffer or the scene; and the upscale pass's picture.
inline constexpr const char* kViewportScale = "viewportScale";
inline constexpr const char* kSceneInput = "sceneInput";
inline constexpr const char* kSceneTexScale = "sceneTexScale";
inline constexpr const char* kSceneTexOffset = "sceneTexOffset";
}  // namespace uniform
