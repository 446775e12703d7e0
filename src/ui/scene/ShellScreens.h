#pragma once
// The builders of the shell's screens, one per screen (or group of small screens), each in
// its own file beside this one. Every builder adds its screen below the given parent and
// registers its panel and its themed texts with the panel registry.
//
// Layout: the shell's canvas always holds the whole 1080 × 1920 reference (it expands along
// the longer side of the window), so the screens' windows are placed from the centre; the
// bars along the top are pinned to the screen's corners.

#include "engine/core/GameObject.h"
#include "ui/scene/ShellBuilder.h"

namespace ui {
class SettingBtns;
class StartCover;
}  // namespace ui

namespace ui::scene {

// TopBar.cpp: the bar along the top of the home and game-over screens.

/// The money bar in the top right corner; returns its total text.
engine::Text& BuildMoneyBar(Builder& b, engine::GameObject& top);
/// The settings fold-out in the top left corner: sound, vibration and language beside the
/// settings button.
SettingBtns& BuildSettings(Builder& b, engine::GameObject& top);

// StartCoverScreen.cpp

/// The cover shown while the configuration loads; the configuration manager builds it.
StartCover& BuildStartCover(const engine::UiKit& kit, engine::GameObject& parent);

// One file each.

void BuildHome(Builder& b, engine::GameObject& parent);
void BuildGameOver(Builder& b, engine::GameObject& parent);
void BuildContinue(Builder& b, engine::GameObject& parent);
void BuildPause(Builder& b, engine::GameObject& parent);
/// The store; its skin entries are copies of a template kept below templates.
void BuildStore(Builder& b, engine::GameObject& parent, engine::GameObject& templates);
void BuildGrade(Builder& b, engine::GameObject& parent);

// SmallScreens.cpp: achievement, coin-video wait, loading cover, pop-up and load.

void BuildAchievement(Builder& b, engine::GameObject& parent);
void BuildWatch(Builder& b, engine::GameObject& parent);
void BuildLoading(Builder& b, engine::GameObject& parent);
void BuildPop(Builder& b, engine::GameObject& parent);
void BuildLoad(Builder& b, engine::GameObject& parent);

// Overlays.cpp

/// The coins that fly to the home screen's coin icon.
void BuildFlyingCoins(Builder& b, engine::GameObject& parent);
/// The "coming soon" note, above the screens' windows.
void BuildComingTips(Builder& b, engine::GameObject& parent);

}  // namespace ui::scene
