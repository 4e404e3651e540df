// The controls a level's hint names by what they do: "{jump}" in a hint's text
// becomes the control of the device the player used last ("Space", "A"). The level
// reader checks the names, the hint overlay fills them in when it draws.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/Actions.h"

enum class PromptAction : uint8_t { Walk, Look, Jump, Grab, Throw, Respawn, Pause, Count };

// The names a hint writes in braces and in its <done>, in PromptAction order.
inline constexpr const char* kPromptActionNames[] = {"walk", "look", "jump", "grab", "throw", "respawn", "pause"};
static_assert(sizeof kPromptActionNames / sizeof kPromptActionNames[0] == static_cast<int>(PromptAction::Count),
              "one name per prompt action");

std::optional<PromptAction> promptActionFromName(const std::string& name);
const char* promptActionName(PromptAction action);

// What the player presses for the action on that device, as bound now: "W A S D", "the left
// mouse button", "RT".
std::string controlPrompt(PromptAction action, InputDevice device);

// The device whose controls the prompts name now: the one used last, unless the
// prompts setting fixes one.
InputDevice promptDevice();

// The line under a menu that names its controls on that device; changesValues: the
// screen's rows take left and right (the settings).
const char* menuFooterPrompt(InputDevice device, bool changesValues);

// The text with every "{name}" of an action replaced by its control on that device; a line
// that begins with a small letter gets a capital.
std::string fillPrompts(const std::string& text, InputDevice device);

// The first brace in the text that is not a known "{name}" (an unknown name, or a brace
// without its partner), shown as written; none when every placeholder is known.
std::optional<std::string> firstUnknownPrompt(const std::string& text);
