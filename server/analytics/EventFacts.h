#pragma once
// What one event document of the game's tracker tells the operator's numbers: which device sent
// it and by its own clock when, whether it starts or ends a session, what part of the game's
// first run it marks, and the parameter that splits its counts (a "can show" check's answer, an
// advert's place, the mode chosen).
//
// The game's events, as the numbers read them:
//   sessions   start: "DuvoDataTracker_Init" (the tracker's first event once the configuration
//              is in), "Base_StartGame", "Base_Reception" (back in the foreground);
//              end: "Base_Backstage" (into the background)
//   first run  1 configuration loaded ("DuvoDataTracker_Init"), 2 first game started
//              ("ChooseGame"), 3 tutorial finished: the first game has ended (its first shot is
//              the tutorial's, and every way out of a game asks for an interstitial:
//              "CanShowInterstitial"), 4 a continue taken (the continue offer's video,
//              "Uparpu_RewardedVideo_Show" at "WatchAD"); 5, a red packet opened, comes from the
//              cash protocol
//   adverts    impressions "Uparpu_RewardedVideo_Show", "Uparpu_Interstitial_Show",
//              "Uparpu_Banner_Show"; checks "CanShowReward", "CanShowInterstitial" by canShow;
//              busy time-outs "RewardBusyTimeout", "InterstitialBusyTimeout"; load errors
//              "RewardError", "InterstitialError", whose parameters count the errors

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace server {

namespace events {
inline constexpr std::string_view kTrackerInit = "DuvoDataTracker_Init";
inline constexpr std::string_view kStartGame = "Base_StartGame";
inline constexpr std::string_view kReception = "Base_Reception";
inline constexpr std::string_view kBackstage = "Base_Backstage";
inline constexpr std::string_view kChooseGame = "ChooseGame";
inline constexpr std::string_view kCanShowReward = "CanShowReward";
inline constexpr std::string_view kCanShowInterstitial = "CanShowInterstitial";
inline constexpr std::string_view kRewardShow = "Uparpu_RewardedVideo_Show";
inline constexpr std::string_view kInterstitialShow = "Uparpu_Interstitial_Show";
inline constexpr std::string_view kBannerShow = "Uparpu_Banner_Show";
inline constexpr std::string_view kRewardBusyTimeout = "RewardBusyTimeout";
inline constexpr std::string_view kInterstitialBusyTimeout = "InterstitialBusyTimeout";
inline constexpr std::string_view kRewardError = "RewardError";
inline constexpr std::string_view kInterstitialError = "InterstitialError";
/// The place of the continue offer's rewarded video.
inline constexpr std::string_view kContinuePosition = "WatchAD";
}  // namespace events

/// The steps of a device's first run, in order; each counts only after the one before it.
enum class FunnelStep : int {
    None = 0,
    ConfigLoaded = 1,
    FirstGame = 2,
    TutorialFinished = 3,
    ContinueTaken = 4,
    RedPacketOpened = 5,
};
inline constexpr int kFunnelSteps = 5;

enum class SessionMark : int { Continues = 0, Starts = 1, Ends = 2 };

/// The longest detail kept (longer ones are cut at a character).
inline constexpr std::size_t kMaxDetailBytes = 64;

struct EventFacts {
    std::string name;
    std::string device;                    ///< userInfo "idfa"; empty when the event names none
    std::optional<std::int64_t> deviceMs;  ///< userInfo "currentTimeMillis"
    SessionMark session = SessionMark::Continues;
    FunnelStep step = FunnelStep::None;
    std::string detail;      ///< the parameter that splits the counts; empty for most events
    std::int64_t tally = 1;  ///< what the event counts: itself, or the load errors it reports
};

/// The facts of a document {"eventName", "userInfo", "parameters"} already checked to be one.
[[nodiscard]] EventFacts ReadEventFacts(const nlohmann::json& document);

}  // namespace server
