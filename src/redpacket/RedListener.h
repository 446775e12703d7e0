#pragma once
// The game's way to open a waiting red packet: at once while the balance is at most 0.5 yuan,
// otherwise after a rewarded video ("OpenRedPacket"). A video closed early opens nothing (the
// waiting dialog stays); without a video the bubble says so.

#include "redpacket/RedPacketListener.h"

namespace redpacket {

class RedListener final : public engine::Cloneable<RedListener, RedPacketListener> {
public:
    static constexpr float kFreeBalance = 0.5f;
    static constexpr const char* kPosition = "OpenRedPacket";

    void onOpen() override;
    void onInitSuccess() override {}
};

}  // namespace redpacket
