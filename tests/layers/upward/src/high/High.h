#pragma once
// The upper layer may include the lower one.

#include "low/Low.h"
