/*
 * Fans advert requests out to the network adapters built from the configuration. The list init
 * fills is the only state, and its order is the priority. Each request filters that list by a
 * switch in the adapter's record, then takes one of three routes: preloads and hiding the banner
 * go to every match, banner, native and splash go to the first match, and rewarded videos and
 * interstitials go to the first match that is ready. When nothing matches, the request is dropped
 * silently.
 */
#include "ads/adapters/CompositeAdAdapter.h"

#include <functional>
#include <map>

#include "ads/adapters/UparpuAdAdapter.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "foundation/GameUtils.h"

namespace ads {

namespace {

using AdapterFactory = std::function<std::shared_ptr<IAdAdapter>(engine::Engine&)>;

// The network adapters by class name, as a configuration's adID names them.
const std::map<std::string, AdapterFactory, std::less<>>& AdapterClasses() {
    // Built on the first call and shared by all later ones. A new network needs an entry here, or
    // its records are logged and left out by init.
    static const std::map<std::string, AdapterFactory, std::less<>> classes = {
        {"UparpuAdAdapter", [](engine::Engine& engine) { return UparpuAdAdapter::Create(engine); }},
    };
    return classes;
}

}  // namespace

void CompositeAdAdapter::init(const std::vector<config::AdConfig>& adConfigs) {
    for (const config::AdConfig& record : adConfigs) {
        engine_.log().Debug("Initialize Ad:" + record.adID);
        // The lookup is exact, so letter case matters: an adID of "uparpu" must come back from
        // Capitialize as "Uparpu" to form the key "UparpuAdAdapter".
        const auto found =
            AdapterClasses().find(foundation::GameUtils::Capitialize(record.adID) + "AdAdapter");
        if (found == AdapterClasses().end()) {
            engine_.log().Error("AdAdapter is Null![adID=" + record.adID + "]");
            continue;
        }
        std::shared_ptr<IAdAdapter> adapter = found->second(engine_);
        if (!adapter) {
            engine_.log().Error("AdAdapter could not be made![adID=" + record.adID + "]");
            continue;
        }
        // The adapter joins the list even if its own init gave up early. An adapter that then has
        // no record is passed over by the lookups below, which all test getConfig for null.
        adapter->init(record.appID, record.appKey, record);
        _adAdapters.push_back(std::move(adapter));
    }
}

IAdAdapter* CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
    for (const auto& adapter : _adAdapters) {
        if (const config::AdConfig* record = adapter->getConfig();
            record != nullptr && record->adID == adID) {
            // With two records of the same adID the earlier one wins. The list still owns the
            // adapter, so the pointer is good only while this composite lives.
            return adapter.get();
        }
    }
    return nullptr;
}

template <class Enabled>
std::vector<IAdAdapter*> CompositeAdAdapter::With(Enabled enabled) const {
    // Built afresh for each request from the current records. The pointers are borrowed from
    // _adAdapters and serve only for the length of the call.
    std::vector<IAdAdapter*> out;
    for (const auto& adapter : _adAdapters) {
        if (const config::AdConfig* record = adapter->getConfig(); record != nullptr && enabled(*record)) {
            out.push_back(adapter.get());
        }
    }
    return out;
}

template <class Enabled>
IAdAdapter* CompositeAdAdapter::FirstWith(Enabled enabled) const {
    // Looks at the record's switch alone and not at readiness, so a first network with nothing to
    // show still gets the request and the second is not tried.
    const auto all = With(enabled);
    return all.empty() ? nullptr : all.front();
}

namespace {
// These switches are the filters for With, FirstWith and FirstReady. Each reads one flag, so a
// network can serve rewarded videos and stay out of banners.
const auto kReward = [](const config::AdConfig& r) { return r.enableReward; };
const auto kInterstitial = [](const config::AdConfig& r) { return r.enableInterstitial; };
const auto kBanner = [](const config::AdConfig& r) { return r.enableBanner; };
const auto kNative = [](const config::AdConfig& r) { return r.enableNative; };
const auto kSplash = [](const config::AdConfig& r) { return r.enableSplash; };
}  // namespace

// Does nothing, since the interface asks for this overload but a composite has no single record;
// the overload taking the list of records does the work.
void CompositeAdAdapter::init(const std::string& /*appID*/, const std::string& /*appKey*/,
                              const config::AdConfig& /*config*/) {}

void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                                              bool isIgnoreReady) {
    // Every enabled network starts its own load and all get the same listener object, so one
    // listener can hear from several networks.
    for (IAdAdapter* adapter : With(kReward)) {
        adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady);
    }
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady) {
    for (IAdAdapter* adapter : With(kInterstitial)) {
        adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
    }
}

void CompositeAdAdapter::hideBanner() {
    // Goes to every banner network, although showBannerAd uses only the first, so none is left
    // with a banner still wanted.
    for (IAdAdapter* adapter : With(kBanner)) {
        adapter->hideBanner();
    }
}

void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop,
                                      std::shared_ptr<AdShowListener> listener) {
    if (IAdAdapter* adapter = FirstWith(kBanner)) {
        adapter->showBannerAd(width, height, showAtTop, std::move(listener));
    }
}

template <class Enabled>
IAdAdapter* CompositeAdAdapter::FirstReady(Enabled enabled, bool (IAdAdapter::*ready)()) const {
    // Readiness is asked in list order and the loop stops at the first yes. With three networks
    // answering no, yes, yes, the second is returned and the third is never asked.
    for (IAdAdapter* adapter : With(enabled)) {
        if ((adapter->*ready)()) {
            return adapter;
        }
    }
    return nullptr;
}

void CompositeAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener,
                                            const std::string& position) {
    // Readiness is asked again here, even if the caller has just checked it. If no network is
    // ready, the listener is released without being told, so callers that need a fallback must
    // check canShowInterstitialAd first.
    if (IAdAdapter* adapter = FirstReady(kInterstitial, &IAdAdapter::canShowInterstitialAd)) {
        adapter->showInterstitialAd(std::move(listener), position);
    }
}

void CompositeAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener,
                                         const std::string& position) {
    if (IAdAdapter* adapter = FirstReady(kReward, &IAdAdapter::canShowRewardAd)) {
        adapter->showRewardVideo(std::move(listener), position);
    }
}

// Uses the same search as showRewardVideo, so a yes here means the show would find a network if
// asked at once.
bool CompositeAdAdapter::canShowRewardAd() {
    return FirstReady(kReward, &IAdAdapter::canShowRewardAd) != nullptr;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
    return FirstReady(kInterstitial, &IAdAdapter::canShowInterstitialAd) != nullptr;
}

void CompositeAdAdapter::showNative(float x, float y, float width, float height,
                                    const std::string& position) {
    if (IAdAdapter* adapter = FirstWith(kNative)) {
        adapter->showNative(x, y, width, height, position);
    }
}

void CompositeAdAdapter::hideNative() {
    // Picks by the same rule as showNative, so it reaches the adapter that was asked to show.
    if (IAdAdapter* adapter = FirstWith(kNative)) {
        adapter->hideNative();
    }
}

void CompositeAdAdapter::showSplash() {
    if (IAdAdapter* adapter = FirstWith(kSplash)) {
        adapter->showSplash();
    }
}

}  // namespace ads
