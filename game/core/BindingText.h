// The bindings as the player reads and writes them: "bind_jump = Space, pad:A" in a settings
// file, "Jump: Space, A" on the Controls page. Names are matched without regard to letter
// case, blanks, hyphens or underscores ("left shift" is "Left Shift"); the README lists them.
#pragma once
#include <optional>
#include <string>

#include "core/Bindings.h"

inline constexpr const char* kBindingKeyPrefix = "bind_";
inline constexpr const char* kPadPrefix = "pad:";

// "bind_jump"; empty for an action that cannot be rebound.
std::string bindingKey(Action action);
// The action a settings key binds ("bind_jump"), if it names one.
std::optional<Action> actionOfBindingKey(const std::string& key);
// What the player reads for the action: "Jump", "Walk forward".
const char* actionLabel(Action action);

// "Space", "J", "Left mouse"; "key 161" for a key without a name.
std::string keyName(int code);
// "A", "LT", "D-pad up".
std::string padInputName(int input);
std::optional<int> keyFromName(const std::string& name);
std::optional<int> padInputFromName(const std::string& name);

// A binding as a settings line writes it: "Space, pad:A"; as the Controls page shows one
// device's part: "Space", "LT, RB".
std::string bindingValueText(const Bindings& bindings, Action action);
std::string inputsText(const InputList& list, BindDevice device);

// A "bind_" line of a settings file applied to the bindings: the keys it names replace the
// action's keys, the pad inputs ("pad:A") its pad inputs; a device it names nothing of keeps
// what it had. The text of the problem when it was refused (the bindings are then unchanged).
std::string applyBindingLine(Bindings& bindings, const std::string& key, const std::string& value);
