/*
 * Gathers facts about the device from Linux system files and calls, with a fallback or a fixed
 * answer where a read fails. Two identifiers come out of it: one is recomputed from the machine id
 * and user id at each call, the other is random and kept in the data folder. The random one is
 * settled in the constructor of DeviceIdentifier, which reads the file, checks it, and writes a
 * new one if needed; deviceUniqueIdentifier then only copies the text out.
 */
#include "foundation/DeviceUtils.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/Sha256.h"
#include "foundation/Singleton.h"

namespace foundation {

namespace {

constexpr const char* kDeviceIdFile = "device-id";
constexpr std::size_t kDeviceIdDigits = 32;

std::string Trimmed(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char of non-ASCII text can hold.
    const auto notSpace = [](unsigned char c) { return std::isspace(c) == 0; };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() of the reverse iterator points just past the last character kept. A text of spaces
    // only is already empty here, and nothing more is erased.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

/// The first line of a small system file, trimmed; empty when it cannot be read.
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    // A file that did not open leaves line empty, so a missing file and a blank first line look
    // the same to callers.
    std::getline(in, line);
    return Trimmed(line);
}

bool IsHexId(const std::string& text) {
    return text.size() == kDeviceIdDigits &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

std::string RandomHexId() {
    std::random_device device;
    std::string out;
    static constexpr char kDigits[] = "0123456789abcdef";
    while (out.size() < kDeviceIdDigits) {
        std::uint32_t bits = device();
        // Each 32-bit draw yields eight digits, lowest four bits first, so 32 digits take four
        // draws.
        for (int i = 0; i < 8 && out.size() < kDeviceIdDigits; ++i, bits >>= 4) {
            out += kDigits[bits & 0x0f];
        }
    }
    return out;
}

/// Keeps the engine's device identifier for the engine's life.
struct DeviceIdentifier {
    explicit DeviceIdentifier(engine::Engine& engine) {
        // Without a folder the identifier lives in memory only, and nothing is read or written.
        if (engine.dataDir().empty()) {
            id = RandomHexId();
            return;
        }
        const std::filesystem::path file = engine.dataDir() / kDeviceIdFile;
        // Whatever the file held stays in id only if it passes the check; otherwise it is replaced
        // below.
        id = FirstLine(file);
        if (IsHexId(id)) {
            return;
        }
        std::error_code unreadable;  // a folder that cannot be looked into is no identifier either
        // A file that does not exist is the normal first run and gets no warning; only one that
        // exists with unusable content does.
        if (std::filesystem::exists(file, unreadable)) {
            engine.log().Warning("The device identifier in " + file.string() +
                                 " is unreadable; a new one is made");
        }
        id = RandomHexId();
        // Written beside and renamed, so a crash never leaves half an identifier.
        const std::filesystem::path partial = file.string() + ".partial";
        std::error_code error;
        {
            std::ofstream out(partial, std::ios::trunc);
            out << id << '\n';
            // Flushing here brings write errors out while they can still be noted; the end of the
            // block then closes the file before it is renamed.
            if (!out.flush()) {
                error = std::make_error_code(std::errc::io_error);
            }
        }
        if (!error) {
            std::filesystem::rename(partial, file, error);
        }
        // Reached by a failed write as well as a failed rename. The new id still serves this run;
        // removing the partial file reuses error, whose value is not needed any more.
        if (error) {
            std::filesystem::remove(partial, error);
            engine.log().Warning("The device identifier cannot be kept in " + file.string() +
                                 "; the next run gets another one");
        }
    }
    std::string id;
};

}  // namespace

std::string DeviceUtils::getDeviceIdfa() {
    std::string machineId = FirstLine("/etc/machine-id");
    if (machineId.empty()) {
        machineId = FirstLine("/var/lib/dbus/machine-id");
    }
    return machineId.empty() ? std::string{} : AndroidIdFor(machineId, getuid());
}

std::string DeviceUtils::AndroidIdFor(std::string_view machineId, std::uint64_t userId) {
    std::string input = "twofold android id";
    // The zero characters keep the parts apart: without them, machine "a1" with user 23 and
    // machine "a" with user 123 would hash the same text. Changing any part of this input changes
    // every device's ID.
    input += '\0';
    input += machineId;
    input += '\0';
    input += std::to_string(userId);
    return ToHex(Sha256(input), 8);
}

std::string DeviceUtils::deviceUniqueIdentifier(engine::Engine& engine) {
    return Singleton<DeviceIdentifier>::Make(engine).id;
}

std::string DeviceUtils::deviceModel() {
    const std::string product = FirstLine("/sys/class/dmi/id/product_name");
    const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
    // The firmware's product name comes first, with the vendor added when known; the processor
    // kind from uname is used only when there is no product name.
    if (!product.empty()) {
        return vendor.empty() ? product : product + " (" + vendor + ")";
    }
    utsname system{};
    return uname(&system) == 0 ? std::string(system.machine) : std::string{};
}

std::string DeviceUtils::operatingSystem() {
    std::string out;
    if (utsname system{}; uname(&system) == 0) {
        out = std::string(system.sysname) + " " + system.release;
    }
    std::ifstream release("/etc/os-release");
    for (std::string line; std::getline(release, line);) {
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=". The value is usually quoted, so the quotes are
            // dropped next.
            std::string name = line.substr(12);
            std::erase(name, '"');
            out += out.empty() ? name : " " + name;
            break;
        }
    }
    return out;
}

std::string DeviceUtils::internetReachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return "NotReachable";
    }
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // Loopback is left out because it is up even on a machine with no network.
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0 &&
                        (entry->ifa_flags & IFF_LOOPBACK) == 0;
        // ifa_addr can be null for an interface without an address, so it is tested before the
        // family is read.
        const bool addressed = entry->ifa_addr != nullptr && (entry->ifa_addr->sa_family == AF_INET ||
                                                              entry->ifa_addr->sa_family == AF_INET6);
        reachable = up && addressed;
    }
    // The loop moves only entry, so list still points at the head that getifaddrs allocated and is
    // freed whole, even after an early stop.
    freeifaddrs(list);
    return reachable ? "ReachableViaLocalAreaNetwork" : "NotReachable";
}

}  // namespace foundation
