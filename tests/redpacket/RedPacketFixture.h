#pragma once
// The red-packet layer in an empty scene, its manager set up with a scripted cash server on
// this machine (support::CashServer), driven like a player: taps on its controls by path, text
// typed into the focused field, game time and the wall clock run on. Answers are waited for
// between frames, as the game's headless loop does.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/Services.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Text.h"
#include "foundation/Services.h"
#include "localization/Localization.h"
#include "redpacket/RedPacketLayer.h"
#include "redpacket/RedPacketManager.h"
#include "support/CashServer.h"
#include "support/EngineFixture.h"
#include "support/RedPacketScreen.h"
#include "tracking/Services.h"

namespace redpacket::testing {

/// A listener that opens the red packet at once and counts how often it was asked.
class OpeningListener final : public engine::Cloneable<OpeningListener, RedPacketListener> {
public:
    int opens = 0;
    int inits = 0;
    void onOpen() override {
        ++opens;
        RedPacketManager::Instance(engine())->OpenRedPacket();
    }
    void onInitSuccess() override { ++inits; }
};

using support::redpackets::kLayer;
inline constexpr const char* kLogin =
    R"({"id":7,"hasRedPacket":false,"sumCash":0,"maxPassedID":0,"surplusTurntableNum":3})";

class RedPacketTest : public support::EngineFixture {
protected:
    RedPacketTest() : EngineFixture({.dataFolder = true, .makeServices = MakeServices}) {
        server.Reply("login", kLogin);
        server.Reply("look/ad/v2", R"({"hasRedPacket":false})");
        OpenLayer();
    }

    /// What the start order makes of the services the red packets use.
    static void MakeServices(engine::Engine& engine) {
        foundation::MakeServices(engine);
        (void)localization::Localization::Make(engine);
        tracking::MakeServices(engine);
        ads::MakeServices(engine);
    }

    /// A new engine on the same data (the player closes and reopens the game).
    void Restart() {
        engine().RunFrame();
        engine().Quit();
        MakeEngine();
        OpenLayer();
    }

    RedPacketManager& manager() { return *RedPacketManager::Instance(engine()); }
    engine::Preferences& prefs() { return engine().prefs(); }
    engine::ManualClock& clock() { return dynamic_cast<engine::ManualClock&>(engine().clock()); }

    /// Sets the manager up as the game does, with this listener (none: the test's opening one),
    /// against the scripted server or another address.
    void Init(RedPacketListener* with = nullptr, const std::string& cashServer = {}) {
        manager().SetMaxCashLimit(100);
        manager().fakerPackName = "com.example.presented";
        manager().Init(std::vector<std::string>{cashServer.empty() ? server.Url() : cashServer},
                       with != nullptr ? with : listener, 50, 30);
        manager().Show();
        Settle();
    }

    /// Lets the requests sent so far be answered and their answers be taken, one a frame.
    void Settle(int frames = 8) {
        for (int i = 0; i < frames; ++i) {
            engine().http().WaitIdle(std::chrono::seconds(5));
            engine().RunFrame();
        }
    }
    /// Only the wall clock moves (the red-packet intervals are wall-clock times; RunSeconds moves
    /// game time and the wall clock together).
    void Later(int seconds) { clock().AdvanceWall(seconds * 1000LL); }

    /// A tap on a control of the layer ("WaitOpen/Open"), then time for its pop and its answers.
    void TapLayer(const std::string& path) {
        Tap(kLayer + path);
        Settle();
        RunSeconds(0.6f);
    }
    /// Taps a field of the form and types into it.
    void TypeInto(const std::string& field, const std::string& text) {
        Tap(std::string(kLayer) + "FillInfo/Window/" + field + "Input");
        engine().input().TypeText(text);
        engine().RunFrame();
    }

    [[nodiscard]] bool Shown(const std::string& path) { return support::redpackets::Shown(engine(), path); }
    [[nodiscard]] std::string TextAt(const std::string& path) {
        return support::redpackets::TextAt(engine(), path);
    }
    [[nodiscard]] std::string Tip() { return support::redpackets::Tip(engine()); }

    support::CashServer server;
    OpeningListener* listener = nullptr;

private:
    void OpenLayer() {
        engine().RegisterScene("test", [](engine::Engine& e, engine::Scene&) { BuildRedPacketLayer(e); });
        engine().LoadScene("test");
        listener = &engine().CreateObject("Listener").AddComponent<OpeningListener>();
        engine().RunFrame();
    }
};

}  // namespace redpacket::testing
