#pragma once
// The device as the cash server is told about it: one shared record, made on first use.

#include <string>

namespace engine {
class Engine;
}

namespace redpacket {

struct DeviceInfo {
    std::string Device = "android";
    std::string DeviceType;     ///< the device model
    std::string DeviceVersion;  ///< the operating system
    std::string DeviceUDID;     ///< the engine's unique device identifier
    std::string DeviceIdfa;     ///< the Android ID
    std::string AppVersion;     ///< the application's version

    /// The engine's one record (main thread).
    [[nodiscard]] static const DeviceInfo& Shared(engine::Engine& engine);
};

}  // namespace redpacket
