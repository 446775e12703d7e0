/*
 * Brings the red-packet manager's widget up on request and, in a routine, puts its floating
 * buttons on an anchor object. Both functions look the manager up at the moment of use and leave
 * it alone when the lookup gives null.
 */
#include "ui/flow/RedPacketWidget.h"

#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/util/Format.h"
#include "redpacket/RedPacketManager.h"

namespace ui {

void ShowRedPacketWidget(engine::Engine& engine, bool afresh) {
    if (redpacket::RedPacketManager* red = redpacket::RedPacketManager::Instance(engine)) {
        if (afresh) {
            red->Hide();
        }
        red->Show();
    }
}

engine::Routine PlaceRedPacketButtons(engine::Engine& engine, engine::Ref<engine::GameObject> anchorRef) {
    co_await engine::Wait(0.001f);
    // Resolved only after the wait: the anchor may be destroyed while the routine sleeps, and then
    // nothing is placed.
    if (engine::GameObject* anchor = anchorRef.Get()) {
        anchor->SetActive(config::RunningConfig(engine)->openCashRed);
        const engine::Vec3 at = anchor->WorldPosition();
        redpacket::RedPacketManager* red = redpacket::RedPacketManager::Instance(engine);
        if (red != nullptr && red->PlaceButtons(*anchor, 0.7f)) {
            engine.log().Debug("redAnchor" + engine::Format("({0}, {1}, {2})", at.x, at.y, at.z));
        }
    }
    co_await engine::NextFrame();
}

}  // namespace ui
