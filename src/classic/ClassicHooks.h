#pragma once
// What the classic scene needs from the rest of the application, handed in when the
// scene is registered. An empty hook is done without, except the red-packet ones.

#include <functional>
#include <memory>

namespace config {
class GameConfig;
}
namespace engine {
class GameObject;
}

namespace classic {

struct ClassicHooks {
    /// The running configuration (empty: the published one; none published: the built-in defaults).
    std::function<std::shared_ptr<const config::GameConfig>()> config;
    /// The configuration manager hears that the classic mode is entered (its loading cover goes).
    std::function<void()> onEnterReal2048;
    /// The red-packet widget: show, hide, and a big merge that may earn a red packet
    /// (empty: the red-packet manager's Show, Hide and CheckRedPacket).
    std::function<void()> showRedPacket;
    std::function<void()> hideRedPacket;
    std::function<void()> checkRedPacket;
    /// The red-packet manager's object; its parent's canvas is fitted with the game's, and its
    /// buttons are put on the board (empty: the red-packet manager's object). Without a canvas
    /// there, the canvas tagged "RedCanvas" is used.
    std::function<engine::GameObject*()> redPacketObject;
};

}  // namespace classic
