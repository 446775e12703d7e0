#pragma once
// The lower layer reaching up: the include the layer map forbids.

#include "high/High.h"
