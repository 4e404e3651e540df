// Game controllers through GLFW's gamepad API: the mapping database and the player's
// own mappings, plugging in and out, and once per frame the state of the pad that was
// used last. A scripted pad (the test driver's) is read through the same path as a
// real one. The frame loop calls readGamepads after the event poll.
#pragma once
#include <string>

#include "core/Input.h"

namespace platform {

// After glfwInit. Loads the mapping file (one mapping a line; a line GLFW refuses, or
// one of 1,024 characters or more, which GLFW passes over, is skipped with a warning),
// then the mappings in SDL_GAMECONTROLLERCONFIG, which win, and watches pads coming and
// going. Pads that SDL_GAMECONTROLLER_IGNORE_DEVICES names, or that
// SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT leaves out, never play (core/ControllerFilter.h).
// Returns how many lines were refused.
int startGamepads(const std::string& mappingFile);

// Feeds mapping text line by line; returns how many lines were refused. `origin` names
// the text in the warnings.
int addGamepadMappings(const std::string& text, const std::string& origin);

// The test driver's pad: one more pad beside the real ones while connected.
void setScriptedPad(const PadState& state);

// The pad used last (a button went down or a stick left its rest); not connected when no
// pad is plugged in. Once per frame.
PadState readGamepads();

// Whether any pad (a real one or the script's) is plugged in now.
bool gamepadConnected();

// Whether the south button (A) or Start was pressed on any pad since the last call; for
// waits outside the frame loop.
bool gamepadConfirmPressed();

}  // namespace platform
