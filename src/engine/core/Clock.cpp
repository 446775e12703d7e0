/*
 * Reads the standard clocks: the steady one for frame timing, unmoved by changes of the system
 * time, and the system one for dates.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::Seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::WallMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace engine
