#pragma once
// Marks the water surface of a level; it has no behaviour of its own.
#include "engine/core/Component.h"

class WaterPlane : public engine::Component {};
