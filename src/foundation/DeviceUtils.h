#pragma once
// What the game tells its servers and analytics about the device: the Android ID (here a
// stand-in derived from the machine and the user), the engine's device identifier, the
// model, the operating system and the network reachability. Reads that fail give empty
// texts; no caller treats an empty value as an error.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace foundation {

class DeviceUtils {
public:
    DeviceUtils() = delete;

    /// The Android ID: 16 hex digits hashed from the machine's id and the user's id, so it is
    /// the same for one user on one machine and reveals neither. Empty without a machine id.
    [[nodiscard]] static std::string getDeviceIdfa();
    /// The Android ID for that machine id and user id.
    [[nodiscard]] static std::string AndroidIdFor(std::string_view machineId, std::uint64_t userId);

    /// The engine's unique device identifier: 32 hex digits made once and kept in the data
    /// folder ("device-id"), so it lasts as long as the player's data. An engine without a
    /// data folder gets one of its own. Main thread.
    [[nodiscard]] static std::string deviceUniqueIdentifier(engine::Engine& engine);

    /// The device model ("product (vendor)" from the firmware tables, else the processor kind).
    [[nodiscard]] static std::string deviceModel();
    /// The operating system ("Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)").
    [[nodiscard]] static std::string operatingSystem();
    /// "ReachableViaLocalAreaNetwork" when a network interface other than loopback is up with
    /// an address, else "NotReachable" (a desktop has no carrier data network).
    [[nodiscard]] static std::string internetReachability();
};

}  // namespace foundation
