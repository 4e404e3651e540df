// The object names now live with the objects, in world/ObjectNames.h.
#pragma once
#include "world/ObjectNames.h"
