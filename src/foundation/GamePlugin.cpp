/*
 * Answers the telephony id request with an empty text and a debug line.
 */
#include "foundation/GamePlugin.h"

#include "engine/log/Log.h"

namespace foundation {

std::string GamePlugin::GetIMEI(engine::Log& log) {
    log.Debug("GetIMEI: no telephony service on this device; the device id is empty");
    return {};
}

}  // namespace foundation
