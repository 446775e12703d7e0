#include "redpacket/RedPacketAutoplay.h"

#include <typeinfo>

#include "ads/AdPlatform.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "redpacket/RedPacketManager.h"

namespace redpacket {

namespace {

RedPacketManager* Manager(engine::Engine& engine) {
    return RedPacketManager::Registered(engine);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o != nullptr && o->activeInHierarchy();
}

}  // namespace

int RedPacketAutoplay::Opened(engine::Engine& engine) {
    const RedPacketManager* manager = Manager(engine);
    return manager != nullptr ? manager->redPacketsOpened() : 0;
}

float RedPacketAutoplay::Balance(engine::Engine& engine) {
    const RedPacketManager* manager = Manager(engine);
    return manager != nullptr ? manager->playerMoney : 0;
}

RedPacketAutoplay::Turn RedPacketAutoplay::TapAt(const engine::Button* button, long long frame) {
    if (button == nullptr || !button->isActiveAndEnabled()) {
        return {true, std::nullopt};
    }
    settleUntil_ = frame + kSettleFrames;
    return {true, button->gameObject().WorldPosition().xy()};
}

RedPacketAutoplay::Turn RedPacketAutoplay::Next(engine::Engine& engine) {
    const long long frame = engine.time().frameCount;
    if (ads::AdvertCoversScreen(engine)) {
        waitingSince_ = frame;  // a video comes before the open; the advert's own player closes it
        return {true, std::nullopt};
    }
    RedPacketManager* manager = Manager(engine);
    if (manager == nullptr || !Shown(manager->views.RedEnvelope)) {
        return {};
    }
    const RedPacketViews& v = manager->views;
    if (!Shown(v.waitOpen)) {
        waitingSince_ = -1;  // the next waiting dialog is a new offer
    }
    if (!manager->DialogUp()) {
        return {};
    }
    if (frame < settleUntil_) {
        return {true, std::nullopt};
    }
    // The dialogs above the waiting one first, by their close controls.
    const std::optional<RedPacketManager::DialogOnTop> top = manager->TopDialog();
    if (!top) {
        return {true, std::nullopt};  // a dialog on its way out
    }
    if (top->dialog != v.waitOpen.Get()) {
        return TapAt(top->close, frame);
    }
    if (waitingSince_ < 0) {
        waitingSince_ = frame;
        return TapAt(v.waitOpenClickButton.Get(), frame);
    }
    if (frame - waitingSince_ > kOpenPatienceFrames) {
        return TapAt(v.waitOpenCloseButton.Get(), frame);  // it could not be opened now: it waits
    }
    return {true, std::nullopt};
}

}  // namespace redpacket
