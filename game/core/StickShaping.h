// How a thumb stick's raw position becomes a walk or a look: a radial dead zone (the
// stick never rests exactly at its centre) and a response curve (fine aim near the
// centre, full speed at full tilt). Pure functions; the pad's reader applies them.
#pragma once
#include <glm/vec2.hpp>

// raw: both axes as the pad reports them (-1..1). Inside the dead zone (a length of at
// most deadZone) the result is zero; past it the length rises from 0 at the zone's edge to
// 1 at full tilt, raised to `exponent`, in the stick's own direction. The result's length
// never exceeds 1 (a stick's corners report more).
glm::vec2 shapeStick(glm::vec2 raw, float deadZone, float exponent);
