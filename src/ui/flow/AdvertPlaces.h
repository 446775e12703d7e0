#pragma once
// Where the flow controller shows adverts: each place in the player's journeys with the position
// key the advertising configuration knows it by (and the tip's position), and the one call each
// kind of advert goes through. Apart from the flow so the positions are one table to read.

#include <functional>

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace ui {

struct AdvertPlace {
    const char* position;
    const char* tipPos = "";
};

namespace advert_places {
// Interstitials, when one can be shown.
inline constexpr AdvertPlace kHomeFromPause{"PopGameHome"};
inline constexpr AdvertPlace kRestart{"PopNewGame"};
inline constexpr AdvertPlace kResume{"PopContinueGame"};
inline constexpr AdvertPlace kGameOver{"GameOver", "pos2"};
inline constexpr AdvertPlace kGameOverAfterOffer{"ContinueToGameOver", "pos2"};
inline constexpr AdvertPlace kAchievement{"AchievementContinue", "pos2"};
inline constexpr AdvertPlace kLoadingCover{"ShowVideo"};  // on the way home from game over
// Rewarded videos.
inline constexpr AdvertPlace kContinueVideo{"WatchAD"};
inline constexpr AdvertPlace kCoinVideo{"OnClickOpenWatch"};
}  // namespace advert_places

/// An interstitial at that place, when one can be shown; its callbacks are owner's.
void ShowInterstitial(engine::Engine& engine, const engine::Object* owner, AdvertPlace place);
/// A rewarded video at that place (nothing while advertising is not set up): closed runs once it
/// has been closed, failed when it could not play (when given); both are owner's.
void ShowRewardedVideo(engine::Engine& engine, const engine::Object* owner, AdvertPlace place,
                       std::function<void()> closed, std::function<void()> failed = {});

}  // namespace ui
