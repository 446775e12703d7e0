/*
 * Fits two canvases to the screen shape and puts the red-packet buttons on an anchor inside the
 * game canvas. Start looks up the red canvas if none was assigned, fits both, and leaves the
 * buttons to a routine that first waits kPlacementDelay. After that, Update compares the screen
 * size with fittedTo_ and repeats both steps when it differs. A missing canvas, manager or anchor
 * is passed over without an error.
 */
#include "classic/TileStyleHolder.h"

#include <string>

#include "classic/OldGameManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "redpacket/RedPacketLayer.h"
#include "redpacket/RedPacketManager.h"

namespace classic {

namespace {

constexpr const char* kAnchorPath = "MainPanel/GameFieldParent/RedPacketAnchor";

std::string Describe(engine::Vec3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

// A missing manager, a manager without a parent, or a parent without a scaler all fall through to
// the tag lookup; the result is null when that fails too.
engine::CanvasScaler* TileStyleHolder::FindRedCanvas() const {
    const redpacket::RedPacketManager* manager = redpacket::RedPacketManager::Instance(engine());
    if (engine::GameObject* layer = manager != nullptr ? manager->gameObject().parent() : nullptr) {
        if (auto* scaler = layer->GetComponent<engine::CanvasScaler>()) {
            return scaler;
        }
    }
    engine::GameObject* tagged = engine().FindWithTag(redpacket::kRedCanvasTag);
    return tagged != nullptr ? tagged->GetComponent<engine::CanvasScaler>() : nullptr;
}

engine::GameObject* TileStyleHolder::Anchor() const {
    engine::CanvasScaler* game = gameCanvas.Get();
    return game != nullptr ? game->gameObject().Find(kAnchorPath) : nullptr;
}

void TileStyleHolder::Start() {
    if (engine::GameObject* anchor = Anchor()) {
        engine().log().Debug("anchorrrrrr" + Describe(anchor->WorldPosition()));
    }
    // Has to come before FitCanvases, which skips a null redCanvas yet still records the size, so
    // a canvas set later would wait for the next resize.
    if (!redCanvas) {
        redCanvas = FindRedCanvas();
    }
    FitCanvases();
    gm = OldGameManager::Instance(engine());
    engine().routines().Start(*this, PlaceRedPacketButtonsLater());
}

engine::Routine TileStyleHolder::PlaceRedPacketButtonsLater() {
    co_await engine::Wait(kPlacementDelay);
    PlaceRedPacketButtons();
}

void TileStyleHolder::Update() {
    if (engine().input().screenSize() != fittedTo_) {
        FitCanvases();
        PlaceRedPacketButtons();
    }
}

void TileStyleHolder::FitCanvases() {
    const engine::Vec2 screen = engine().input().screenSize();
    fittedTo_ = screen;
    // Testing the width first avoids dividing by zero, and a zero width counts as a phone. For
    // example, 1536x2048 gives 1.33 and is a pad, while 1080x1920 gives 1.78 and is not.
    const bool pad = screen.x > 0 && screen.y / screen.x <= kPadAspect;
    engine().log().Debug(pad ? "isPad" : "isNotPad");
    for (engine::CanvasScaler* scaler : {redCanvas.Get(), gameCanvas.Get()}) {
        if (scaler != nullptr) {
            scaler->matchWidthOrHeight = pad ? 1.0f : 0.0f;
        }
    }
    if (!pad) {
        if (engine::CanvasScaler* red = redCanvas.Get()) {
            // The game canvas keeps its own reference width; just the red one is changed.
            red->referenceResolution.x = kPhoneRedCanvasWidth;
        }
    }
}

void TileStyleHolder::PlaceRedPacketButtons() {
    redpacket::RedPacketManager* manager = redpacket::RedPacketManager::Instance(engine());
    engine::GameObject* anchor = Anchor();
    if (manager == nullptr || anchor == nullptr) {
        return;
    }
    if (manager->PlaceButtons(*anchor, kRedButtonScale)) {
        engine().log().Debug("redAnchor" + Describe(anchor->WorldPosition()));
    }
}

}  // namespace classic
