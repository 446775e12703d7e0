#pragma once
// The order of the game's every-frame steps, in one list: the engine runs the behaviours by
// their UpdateOrder (lower first, then in creation order), and every behaviour that needs a
// place names it here. The rest run at Default.
//
//   [[nodiscard]] int UpdateOrder() const override { return Order(UpdatePriority::Flow); }

namespace foundation {

enum class UpdatePriority : int {
    /// The configuration manager: its start covers the screen before any scene's first frame.
    Configuration = -20,
    /// The shooter's play controller: the frame's shot, descent and resolution passes.
    Play = -10,
    Default = 0,
    /// The flow controller, after the play controller: it answers what play decided this frame.
    Flow = 10,
    /// The red-packet manager, after the flow controller: one answer of the cash server a frame.
    RedPacket = 20,
    /// The autoplayer, after every other behaviour: it reacts to the frame's outcome as a player would.
    Autoplay = 1000,
};

/// The engine's number for a place in the list.
[[nodiscard]] constexpr int Order(UpdatePriority priority) {
    return static_cast<int>(priority);
}

}  // namespace foundation
