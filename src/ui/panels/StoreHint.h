#pragma once
// When the home and game-over screens draw attention to the store: a skin that has just
// become affordable starts the store button's wiggle; buying a skin stops it until the next
// new chance. Shared by both screens.

namespace ui {

struct StoreHint {
    /// A locked skin was affordable when the panel last closed.
    bool m_CloseCondition = false;
    /// A skin has been bought since the hint last started.
    bool m_BuyState = false;
};

}  // namespace ui
