// Level volumes the player passes through (death zones, checkpoints): their body
// reports contacts but pushes nothing, never sleeps and does not fall.
#pragma once

class GameObject;

// Turns the owner's body into such a volume. False when the object has no body, so
// that nothing could ever touch it.
bool makeSensorVolume(GameObject& owner);

// Whether a partner of a contact is such a volume (or the player's own ground sensor):
// touching it is no standing on it.
bool isSensorVolume(const GameObject& partner);
