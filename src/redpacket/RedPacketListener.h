#pragma once
// How a waiting red packet is opened: the player asked to open it (the listener decides
// whether a rewarded video comes first, and eventually calls RedPacketManager::OpenRedPacket),
// and the login answer arrived. A component, so that the manager's reference to it ends with
// its object.

#include "engine/core/Component.h"

namespace redpacket {

class RedPacketListener : public engine::Component {
public:
    virtual void onOpen() = 0;
    virtual void onInitSuccess() = 0;
};

}  // namespace redpacket
