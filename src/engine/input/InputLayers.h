#pragma once
// Who takes the player's input in a frame: the topmost layer of the screen that is up. A key
// press, a swipe or a touch belongs to that layer alone, and nothing beneath it sees it in that
// frame, as a button under a panel sees no tap. The layers, bottom to top:
//
//   Game     the board of either mode (and the screen it lies on)
//   Panels   the screens that cover the game: pause, game over, the store, settings …
//   Dialogs  the red-packet dialogs and their mask
//   Advert   a full-screen advert
//
// A part of the game tells whether its piece of a layer is up by a probe; the engine settles the
// top layer once a frame, right after the frame's input, so a layer that goes down during the
// frame (an advert closed by Escape) still holds that frame's input.
//
//   engine.inputLayers().Add(InputLayer::Dialogs, *this, [this] { return MaskActiveself(); });
//   if (engine.inputLayers().Takes(InputLayer::Dialogs) && input.GetKeyDown(Key::Escape)) { ... }

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

enum class InputLayer { Game = 0, Panels = 1, Dialogs = 2, Advert = 3 };

class InputLayers {
public:
    /// The owner's piece of a layer is up while the probe says so; it counts while the owner lives.
    void Add(InputLayer layer, const Component& owner, std::function<bool()> isUp);
    /// Settles this frame's top layer (the engine calls it after the frame's input).
    void Settle();

    /// The layer that takes this frame's input.
    [[nodiscard]] InputLayer top() const { return top_; }
    /// Whether this frame's input is the layer's.
    [[nodiscard]] bool Takes(InputLayer layer) const { return top_ == layer; }
    /// Whether some piece of the layer is up now (not as the frame began).
    [[nodiscard]] bool IsUp(InputLayer layer) const;

private:
    struct Piece {
        InputLayer layer;
        Ref<const Component> owner;
        std::function<bool()> isUp;
    };
    std::vector<Piece> pieces_;
    InputLayer top_ = InputLayer::Game;
};

}  // namespace engine
