#pragma once
// The host-side reads the game asks of the device itself.

#include <string>

namespace engine {
class Log;
}

namespace foundation {

class GamePlugin {
public:
    GamePlugin() = delete;

    /// The device id of the telephony service (IMEI). A desktop has no telephony service:
    /// the value is empty, and a debug line says why.
    [[nodiscard]] static std::string GetIMEI(engine::Log& log);
};

}  // namespace foundation
