#pragma once
// A folder beside src/ that builds on the lower layer and includes the upper one.
#include "high/High.h"
