#pragma once
// The red-packet manager as the games see it: the widget over the play screen (shown and
// hidden with the play state), the overlay that interrupts play while it is open, and the
// check a big merge asks for. Before the manager is initialised with its server group there
// is no red packet to grant: checks are ignored.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/RedPacketSingleton.h"

namespace redpacket {

class RedPacketManager final
    : public engine::Cloneable<RedPacketManager, foundation::RedPacketSingleton<RedPacketManager>> {
public:
    static constexpr const char* TypeName() { return "RedPacketManager"; }

    /// The widget (its buttons) and the overlay that covers a game; either may be unset.
    engine::Ref<engine::GameObject> m_Widget;
    engine::Ref<engine::GameObject> m_Mask;

    void Show();
    void Hide();
    /// True while the red-packet overlay covers the game.
    [[nodiscard]] bool MaskActiveself() const;
    /// A big merge happened: maybe grant a red packet (ignored until initialised).
    void CheckRedPacket();

    [[nodiscard]] bool IsInitialized() const { return initialized_; }
    /// Whether the widget is meant to be visible (kept also when no widget object is set).
    [[nodiscard]] bool WidgetShown() const { return widgetShown_; }

private:
    bool initialized_ = false;
    bool widgetShown_ = false;
};

}  // namespace redpacket
