// The layer that takes a frame's input: the topmost one up as the frame begins, whatever the
// frame then does; a piece whose owner is gone counts no more.

#include "engine/input/InputLayers.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using engine::InputLayer;
using engine::Key;

/// A piece of a layer: up while `up`, and it reads Escape in its Update when its layer has the input.
struct Piece : engine::Cloneable<Piece> {
    InputLayer layer = InputLayer::Game;
    bool up = false;
    int backs = 0;
    std::function<void()> onBack;

protected:
    void Awake() override {
        engine().inputLayers().Add(layer, *this, [this] { return up; });
    }
    void Update() override {
        if (engine().inputLayers().Takes(layer) && engine().input().GetKeyDown(Key::Escape)) {
            ++backs;
            if (onBack) {
                onBack();
            }
        }
    }
};

class InputLayersTest : public support::EngineTest {
protected:
    Piece& Add(InputLayer layer, bool up) {
        Piece piece;
        piece.layer = layer;
        piece.up = up;
        return engine().CreateObject("piece").AddComponent<Piece>(piece);
    }
    void Back() {
        engine().input().KeyDown(Key::Escape);
        engine().RunFrame();
        engine().input().KeyUp(Key::Escape);
        engine().RunFrame();
    }
};

TEST_F(InputLayersTest, TheTopLayerUpTakesTheKeyAndWhatGoesDownMidFrameKeepsIt) {
    Piece& game = Add(InputLayer::Game, true);
    Piece& panel = Add(InputLayer::Panels, false);
    Piece& advert = Add(InputLayer::Advert, true);
    engine().RunFrame();
    advert.onBack = [&advert] { advert.up = false; };  // the advert closes on the key
    Back();
    EXPECT_EQ(advert.backs, 1);
    EXPECT_EQ(game.backs, 0) << "the game beneath saw nothing of that press";
    EXPECT_EQ(engine().inputLayers().top(), InputLayer::Game);
    panel.up = true;
    Back();
    EXPECT_EQ(panel.backs, 1);
    EXPECT_EQ(game.backs, 0);
    EXPECT_TRUE(engine().inputLayers().IsUp(InputLayer::Panels));
    EXPECT_FALSE(engine().inputLayers().IsUp(InputLayer::Advert));

    engine().Destroy(&panel.gameObject());
    engine().RunFrame();
    Back();
    EXPECT_EQ(game.backs, 1) << "a gone panel covers nothing";
}

}  // namespace
