#pragma once
// The red-packet layer that every scene has: a canvas tagged "RedCanvas" above the game's
// screens, with the manager's object "RedPacket" holding the widget "Parent" (the floating
// buttons GetAD and GetCash, the marquee, the mask and the dialogs), the floating tip and the
// bubble. The layer is kept across scenes, so a scene opened later finds it and builds none.

namespace engine {
class Engine;
}

namespace redpacket {

class RedPacketManager;

inline constexpr const char* kRedCanvasTag = "RedCanvas";

/// Builds the layer in the running scene unless one is already kept; the manager either way.
RedPacketManager& BuildRedPacketLayer(engine::Engine& engine);

}  // namespace redpacket
