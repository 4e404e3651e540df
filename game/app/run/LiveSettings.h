// Settings changed while the game runs (the settings screen, Alt+Enter) reach the
// systems that copied them at start-up: the cameras, the projection, the sound
// volumes, the window. Some cannot change under a running level. The level run calls
// them; the render scale, which the run owns, it applies itself.
#pragma once
#include <string>
#include <vector>

class GameObject;

// The cameras take mouse_sensitivity again; with retakeCursor they also take the next
// cursor report as their reference instead of turning by the distance to it.
void refreshCameras(const std::vector<GameObject*>& objects, bool retakeCursor);
// The projection (and the culling frustum) with field_of_view, for the window's shape.
void applyFieldOfView();
// The pointer free over the window (paused) or hidden and captured for mouse look.
void releasePointer();
void capturePointer();

// Applies the current value of a setting where it matters (not render_scale and
// target_fps). False when the running game cannot take it and the next start will.
bool applySetting(const std::string& key);
