#pragma once
// The builders of the shell's screens, one per screen (or group of small screens), each in
// its own file beside this one. Every builder adds its screen below the given parent and
// hands back the panel, and through the Texts structs the captions the theme recolours.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/scene/ShellBuilder.h"

namespace ui {
class AchievementPanel;
class ContinuePanel;
class GameOverPanel;
class GameOverWatch;
class GameShow;
class HomePanel;
class LoadingPanel;
class PausePanel;
class SettingBtns;
class StartCover;
class StorePanel;
}  // namespace ui

namespace ui::scene {

// TopBar.cpp: the bar along the top of the home and game-over screens.

/// The money bar; returns its total text, and its coin icon through coinIcon when asked.
engine::Text& BuildMoneyBar(Builder& b, engine::GameObject& top, engine::GameObject** coinIcon);
/// The settings fold-out: sound, vibration and language beside the settings button.
SettingBtns& BuildSettings(Builder& b, engine::GameObject& top);

// HomeScreen.cpp

HomePanel& BuildHome(Builder& b, engine::GameObject& parent, GameManager& flow);

// GameOverScreen.cpp

struct GameOverTexts {
    engine::Text* share = nullptr;
    engine::Text* restart = nullptr;
    engine::Text* watch = nullptr;
};
GameOverPanel& BuildGameOver(Builder& b, engine::GameObject& parent, GameOverTexts& texts);

// ContinueScreen.cpp

struct ContinueTexts {
    engine::Text* title = nullptr;
    engine::Text* watch = nullptr;
    engine::Text* noThanks = nullptr;
    engine::Text* count = nullptr;
};
ContinuePanel& BuildContinue(Builder& b, engine::GameObject& parent, GameManager& flow, ContinueTexts& texts);

// PauseScreen.cpp

struct PauseTexts {
    engine::Text* head = nullptr;
    engine::Text* resume = nullptr;
    engine::Text* restart = nullptr;
    engine::Text* home = nullptr;
};
PausePanel& BuildPause(Builder& b, engine::GameObject& parent, PauseTexts& texts);

// SmallScreens.cpp: achievement, coin-video wait, loading cover, rating, pop-up and load.

AchievementPanel& BuildAchievement(Builder& b, engine::GameObject& parent);
GameOverWatch& BuildWatch(Builder& b, engine::GameObject& parent, engine::Text*& fetchTip);
LoadingPanel& BuildLoading(Builder& b, engine::GameObject& parent, engine::Text*& text, engine::Image*& dot);
GameShow& BuildGrade(Builder& b, engine::GameObject& parent, engine::Text*& title);
GameShow& BuildPop(Builder& b, engine::GameObject& parent, engine::Text*& resume, engine::Text*& fresh);
GameShow& BuildLoad(Builder& b, engine::GameObject& parent);

// StartCoverScreen.cpp

/// The cover shown while the configuration loads.
StartCover& BuildStartCover(Builder& b, engine::GameObject& parent);

// StoreScreen.cpp

/// The store; its skin entries are copies of a template kept below templates.
StorePanel& BuildStore(Builder& b, engine::GameObject& parent, engine::GameObject& templates);

// Overlays.cpp

/// The coins that fly to the home screen's coin icon.
engine::GameObject& BuildFlyingCoins(Builder& b, engine::GameObject& parent);
/// The "coming soon" note.
engine::GameObject& BuildComingTips(Builder& b, engine::GameObject& parent, engine::Text*& text);

}  // namespace ui::scene
