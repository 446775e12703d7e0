#include "redpacket/RedListener.h"

#include "ads/AdListeners.h"
#include "ads/AdUtils.h"
#include "engine/core/Engine.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/TipsManager.h"

namespace redpacket {

namespace {
void Open(engine::Engine& engine) {
    if (RedPacketManager* manager = RedPacketManager::Instance(engine)) {
        manager->OpenRedPacket();
    }
}
}  // namespace

void RedListener::onOpen() {
    engine::Engine& e = engine();
    RedPacketManager* manager = RedPacketManager::Instance(e);
    if (manager == nullptr) {
        return;
    }
    if (manager->GetPlayerMoney() <= kFreeBalance) {
        manager->OpenRedPacket();
        return;
    }
    auto listener = ads::AdShowListener::Create(e, this);
    listener->onCloseListener = [&e](const std::string&) { Open(e); };
    ads::AdUtils::ShowAD(e, listener, kPosition, false, [&e] {
        if (TipsManager* bubble = TipsManager::Instance(e)) {
            bubble->Show();
        }
    });
}

}  // namespace redpacket
