#pragma once
// Marks a bonus cube; no data and no behaviour.
#include "engine/core/Component.h"

class BonusCubeController : public engine::Component {};
