#pragma once
// The switchable debug log of the shooter: error lines go to the engine log only while
// DEBUG is on (it is on from creation).

#include <string_view>

#include "engine/log/Log.h"
#include "foundation/Singleton.h"

namespace engine {
class Log;
}

namespace foundation {

class DebugManager : public Singleton<DebugManager> {
public:
    explicit DebugManager(engine::Engine& engine);

    bool DEBUG = true;

    /// The line is told where its caller wrote it.
    void LogError(std::string_view message, const engine::Log::Where& where = engine::Log::Where::current());

private:
    engine::Log& log_;
};

}  // namespace foundation
