#pragma once
// The switchable debug log of the shooter: error lines go to the engine log only while
// DEBUG is on (it is on from creation).

#include <string_view>

#include "foundation/Singleton.h"

namespace engine {
class Log;
}

namespace foundation {

class DebugManager : public Singleton<DebugManager> {
public:
    explicit DebugManager(engine::Engine& engine);

    bool DEBUG = true;

    void LogError(std::string_view message);

private:
    engine::Log& log_;
};

}  // namespace foundation
