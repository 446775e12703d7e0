#include "redpacket/RedPacketManager.h"

namespace redpacket {

void RedPacketManager::Show() {
    widgetShown_ = true;
    if (engine::GameObject* widget = m_Widget.Get()) {
        widget->SetActive(true);
    }
}

void RedPacketManager::Hide() {
    widgetShown_ = false;
    if (engine::GameObject* widget = m_Widget.Get()) {
        widget->SetActive(false);
    }
}

bool RedPacketManager::MaskActiveself() const {
    const engine::GameObject* mask = m_Mask.Get();
    return mask != nullptr && mask->activeSelf();
}

void RedPacketManager::CheckRedPacket() {
    // Not initialised with a server group: there is nothing to grant, so the check is ignored.
}

}  // namespace redpacket
