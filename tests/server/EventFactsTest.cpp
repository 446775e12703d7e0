// What the game's event reports tell the console: device, clock, sessions, first-run steps,
// the detail that splits a count, and the load errors an error event counts.
#include "server/analytics/EventFacts.h"

#include <gtest/gtest.h>

#include "server/analytics/AdFormats.h"

namespace server {
namespace {

// Parsing throws on a malformed document, so a mistake in a test's text fails that test instead of
// passing as an event without facts.
EventFacts Facts(const char* document) {
    return ReadEventFacts(nlohmann::json::parse(document));
}

TEST(EventFactsTest, TheGamesEvents) {
    // An event that neither starts nor ends a session continues it. The step can depend on a
    // parameter: the same rewarded video is ContinueTaken at WatchAD and no step at OpenRedPacket.
    // The tally is 1 except for the error event that carries counts: "3" adds 3 and the unreadable
    // "x" adds 1, which makes 4. An error event without parameters still counts once.
    const struct {
        const char* document;
        SessionMark session;
        FunnelStep step;
        const char* detail;
        std::int64_t tally;
    } cases[] = {
        {R"({"eventName":"DuvoDataTracker_Init","userInfo":{"idfa":"a","udid":"u"}})", SessionMark::Starts,
         FunnelStep::ConfigLoaded, "", 1},
        {R"({"eventName":"Base_Reception"})", SessionMark::Starts, FunnelStep::None, "", 1},
        {R"({"eventName":"Base_Backstage"})", SessionMark::Ends, FunnelStep::None, "", 1},
        {R"({"eventName":"ChooseGame","parameters":{"game":"1"}})", SessionMark::Continues,
         FunnelStep::FirstGame, "1", 1},
        {R"({"eventName":"CanShowInterstitial","parameters":{"canShow":"False","numCount":"4"}})",
         SessionMark::Continues, FunnelStep::TutorialFinished, "False", 1},
        {R"({"eventName":"Uparpu_RewardedVideo_Show","parameters":{"position":"WatchAD"}})",
         SessionMark::Continues, FunnelStep::ContinueTaken, "WatchAD", 1},
        {R"({"eventName":"Uparpu_RewardedVideo_Show","parameters":{"position":"OpenRedPacket"}})",
         SessionMark::Continues, FunnelStep::None, "OpenRedPacket", 1},
        {R"({"eventName":"RewardError","parameters":{"unit:no fill":"3","unit:timeout":"x"}})",
         SessionMark::Continues, FunnelStep::None, "", 4},
        {R"({"eventName":"InterstitialError","parameters":{}})", SessionMark::Continues, FunnelStep::None, "",
         1},
        {R"({"eventName":"LoadConfig_Success","parameters":{"time":"2"}})", SessionMark::Continues,
         FunnelStep::None, "", 1},
    };
    for (const auto& c : cases) {
        const EventFacts facts = Facts(c.document);
        EXPECT_EQ(facts.session, c.session) << c.document;
        EXPECT_EQ(facts.step, c.step) << c.document;
        EXPECT_EQ(facts.detail, c.detail) << c.document;
        EXPECT_EQ(facts.tally, c.tally) << c.document;
    }
}

TEST(EventFactsTest, TheDeviceAndItsClock) {
    const EventFacts facts =
        Facts(R"({"eventName":"X","userInfo":{"idfa":"a12700fc","currentTimeMillis":"1714568700000"}})");
    EXPECT_EQ(facts.device, "a12700fc");
    EXPECT_EQ(facts.deviceMs, 1'714'568'700'000);
    // An unreadable clock gives no value rather than 0, which would place the event in 1970.
    EXPECT_FALSE(Facts(R"({"eventName":"X","userInfo":{"currentTimeMillis":"soon"}})").deviceMs.has_value());
    EXPECT_TRUE(Facts(R"({"eventName":"X"})").device.empty());
    // A detail is cut to its length at a character, never inside one.
    const EventFacts place =
        Facts((std::string(R"({"eventName":"Uparpu_Banner_Show","parameters":{"position":")") +
               std::string(63, 'p') + "网络\"}}")
                  .c_str());
    // The text is 63 bytes of p followed by characters of 3 bytes each. The first of them does not
    // fit any more and is dropped whole, since half of it would not be valid UTF-8.
    EXPECT_EQ(place.detail, std::string(63, 'p'));
}

TEST(EventFactsTest, AdvertPricesForTheRevenueEstimate) {
    std::string error;
    const std::optional<AdPrices> prices = ParseAdPrices("rewarded=12,interstitial=8.5,splash=0.25", error);
    ASSERT_TRUE(prices) << error;
    // Yuan become whole fen: 12 is 1200, 8.5 is 850 and 0.25 is 25. The format that is not named
    // keeps the price 0, and the order of the result is fixed, whatever the text names.
    EXPECT_EQ(*prices, (AdPrices{1200, 850, 0, 25}));
    // In turn: no amount, an unknown format, a fraction smaller than a fen, a format named twice,
    // and a negative price.
    for (const char* bad : {"rewarded", "video=3", "rewarded=1.234", "banner=1,banner=2", "rewarded=-1"}) {
        EXPECT_FALSE(ParseAdPrices(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace server
