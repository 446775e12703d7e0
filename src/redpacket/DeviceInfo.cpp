/*
 * Gathers the device's details into one record when it is first asked for, and hands out that same
 * record afterwards.
 */
#include "redpacket/DeviceInfo.h"

#include "config/AppConfig.h"
#include "foundation/DeviceUtils.h"
#include "foundation/Singleton.h"

namespace redpacket {

namespace {
struct SharedDeviceInfo : foundation::Singleton<SharedDeviceInfo> {
    explicit SharedDeviceInfo(engine::Engine& engine) {
        // Device is not set here and keeps its default, "android". Values that change after this
        // are not picked up.
        info.DeviceType = foundation::DeviceUtils::deviceModel();
        info.DeviceVersion = foundation::DeviceUtils::operatingSystem();
        info.DeviceUDID = foundation::DeviceUtils::deviceUniqueIdentifier(engine);
        info.DeviceIdfa = foundation::DeviceUtils::getDeviceIdfa();
        info.AppVersion = config::AppConfig::Instance(engine)->version;
    }
    DeviceInfo info;
};
}  // namespace

const DeviceInfo& DeviceInfo::Shared(engine::Engine& engine) {
    return SharedDeviceInfo::Make(engine).info;
}

}  // namespace redpacket
