// What the player can ask for, whatever the device (Actions.h reads the devices into
// these; Bindings.h says which keys and buttons drive which).
#pragma once
#include <cstdint>

// The rebindable ones come first (Bindings::kRebindable of them): quit and pause stay on
// their fixed keys and buttons, so no binding can lock a player out of the menus.
enum class Action : uint8_t { WalkForward, WalkBack, WalkLeft, WalkRight, Jump, Throw, Grab, Respawn, Quit, Pause, Count };
