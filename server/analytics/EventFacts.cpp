/*
 * Reduces one tracker document to the few facts that the statistics count. The name decides
 * everything else: the session mark, the parameter kept as detail, the first-run step and how much
 * the event counts for. Each document is read on its own, so the order of steps across events is
 * not checked here. Missing or wrongly typed fields give empty values instead of errors.
 */
#include "server/analytics/EventFacts.h"

#include <charconv>

namespace server {

namespace {

std::string TextOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) {
        return {};
    }
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string{};
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    std::int64_t value = 0;
    // The whole text must be digits with an optional minus: "12x", " 12", "+12", empty text and
    // values beyond 64 bits all give nullopt.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

/// At most kMaxDetailBytes of UTF-8, cut before a character that would not fit.
std::string Detail(std::string text) {
    if (text.size() <= kMaxDetailBytes) {
        return text;
    }
    std::size_t cut = kMaxDetailBytes;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to a lead byte. A
    // three-byte character at 63 to 65 puts the cut at 63, and the whole character is dropped.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.resize(cut);
    return text;
}

/// The parameter whose value splits an event's counts.
const char* DetailKey(std::string_view name) {
    using namespace events;
    if (name == kCanShowReward || name == kCanShowInterstitial) {
        return "canShow";
    }
    if (name == kChooseGame) {
        return "game";
    }
    if (name.starts_with("Uparpu_")) {
        return "position";
    }
    return nullptr;
}

}  // namespace

EventFacts ReadEventFacts(const nlohmann::json& document) {
    using namespace events;
    EventFacts facts;
    facts.name = TextOf(document, "eventName");
    // Stands in for absent sections and must outlive the references user and parameters, which may
    // be bound to it.
    const nlohmann::json empty = nlohmann::json::object();
    const auto userInfo = document.find("userInfo");
    const nlohmann::json& user = userInfo != document.end() ? *userInfo : empty;
    const auto found = document.find("parameters");
    const nlohmann::json& parameters = found != document.end() ? *found : empty;
    facts.device = TextOf(user, "idfa");
    // The time is expected as a string of digits; a JSON number gives nullopt, since TextOf reads
    // strings only.
    facts.deviceMs = WholeNumber(TextOf(user, "currentTimeMillis"));

    const std::string_view name = facts.name;
    if (name == kTrackerInit || name == kStartGame || name == kReception) {
        facts.session = SessionMark::Starts;
    } else if (name == kBackstage) {
        facts.session = SessionMark::Ends;
    }
    // Must come before the steps below, because ContinueTaken compares the detail.
    if (const char* key = DetailKey(name)) {
        facts.detail = Detail(TextOf(parameters, key));
    }
    if (name == kTrackerInit) {
        facts.step = FunnelStep::ConfigLoaded;
    } else if (name == kChooseGame) {
        facts.step = FunnelStep::FirstGame;
    } else if (name == kCanShowInterstitial) {
        facts.step = FunnelStep::TutorialFinished;
    } else if (name == kRewardShow && facts.detail == kContinuePosition) {
        facts.step = FunnelStep::ContinueTaken;
    }
    if ((name == kRewardError || name == kInterstitialError) && parameters.is_object()) {
        // One parameter per unit and message, its value the errors counted since the last report.
        std::int64_t errors = 0;
        for (const auto& [key, value] : parameters.items()) {
            const std::optional<std::int64_t> count =
                value.is_string() ? WholeNumber(value.get<std::string>()) : std::nullopt;
            // A value that is no usable count still stands for one error, which also bounds what
            // one parameter can add. Values "3", "x" and "1000000" sum to 3 + 1 + 1 = 5.
            errors += count && *count > 0 && *count < 1'000'000 ? *count : 1;
        }
        // An empty parameters object sums to 0, yet the event itself still counts as one.
        facts.tally = std::max<std::int64_t>(errors, 1);
    }
    return facts;
}

}  // namespace server
