/*
 * Declares the receivers that hear how loads, showings and taps turn out. They hold no state: the
 * network keeps a receiver by shared_ptr and calls it from a queued notice, so a call comes after
 * the request that caused it has returned. For banner and native loads the references passed in
 * point into that notice, which is destroyed after delivery, so a receiver copies whatever it
 * wants to keep.
 */
#pragma once
// The notices of the ad network, one receiver interface per advert format. Every notice
// arrives on the network's own thread and names the placement it is about.

#include <map>
#include <string>

namespace platform_admediation {

/// Extra load parameters by name (the game passes none).
using Extras = std::map<std::string, std::string>;

// The code is text, not a number: an unfilled load carries "4001". Compare the code, since the
// message is wording for people.
struct AdError {
    std::string code;
    std::string message;
};

class InitListener {
public:
    virtual ~InitListener() = default;
    virtual void onSuccess() = 0;
    // AdNetwork::Init reports an empty id or key here with a message alone, not an AdError.
    virtual void onFail(const std::string& message) = 0;
};

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void onRewardedVideoAdLoaded(const std::string& placementId) = 0;
    virtual void onRewardedVideoAdFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onRewardedVideoAdPlayStart(const std::string& placementId) = 0;
    virtual void onRewardedVideoAdPlayEnd(const std::string& placementId) = 0;
    virtual void onRewardedVideoAdPlayFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onReward(const std::string& placementId) = 0;
    // The flag comes with the close itself, so a receiver can settle the outcome here without
    // remembering an earlier onReward.
    virtual void onRewardedVideoAdPlayClosed(const std::string& placementId, bool isRewarded) = 0;
    virtual void onRewardedVideoAdPlayClicked(const std::string& placementId) = 0;
};

class InterstitialListener {
public:
    virtual ~InterstitialListener() = default;
    virtual void onInterstitialAdLoaded(const std::string& placementId) = 0;
    virtual void onInterstitialAdLoadFail(const std::string& placementId, const AdError& error) = 0;
    virtual void onInterstitialAdShow(const std::string& placementId) = 0;
    // Unlike a failed load, this carries no AdError, so the receiver learns that the showing
    // failed but not why.
    virtual void onInterstitialAdFailedToShow(const std::string& placementId) = 0;
    virtual void onInterstitialAdClose(const std::string& placementId) = 0;
    virtual void onInterstitialAdClick(const std::string& placementId) = 0;
    virtual void onInterstitialAdVideoStart(const std::string& placementId) = 0;
    virtual void onInterstitialAdVideoEnd(const std::string& placementId) = 0;
};

class BannerListener {
public:
    virtual ~BannerListener() = default;
    // ListenerSlot::LoadAnswer takes pointers to this method and the next, so their parameter
    // lists must keep matching the ones it declares.
    virtual void onBannerLoaded(const std::string& placementId) = 0;
    virtual void onBannerFailed(const std::string& placementId, const AdError& error) = 0;
    /// The banner was seen (an impression).
    virtual void onBannerShow(const std::string& placementId) = 0;
    virtual void onBannerClicked(const std::string& placementId) = 0;
};

// Covers load answers only. NativeAds::Show reports its result as a return value.
class NativeListener {
public:
    virtual ~NativeListener() = default;
    virtual void onNativeAdLoaded(const std::string& placementId) = 0;
    virtual void onNativeAdLoadFail(const std::string& placementId, const AdError& error) = 0;
};

class SplashListener {
public:
    virtual ~SplashListener() = default;
    virtual void onSplashAdShow(const std::string& placementId) = 0;
    virtual void onSplashAdFailed(const std::string& placementId, const AdError& error) = 0;
    virtual void onSplashAdDismiss(const std::string& placementId) = 0;
};

}  // namespace platform_admediation
