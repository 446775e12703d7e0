/*
 * Looks up texts by key in per-sheet tables that are filled on first use and hold one language at
 * a time. A lookup goes through Sheet, which has SetLanguage parse the JSON and keep just the
 * Chinese or the English column. ResetLanguage therefore has to read each loaded sheet again
 * before it calls the listeners, so that they already find the new texts. The listener list is
 * shared: Localization owns it, while each Subscription holds a weak pointer and the id of its
 * entry.
 */
#include "localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"

namespace localization {

void FromJson(const nlohmann::json& json, LocalizationData& record) {
    engine::ReadField(json, "Key", record.Key);
    engine::ReadField(json, "En", record.En);
    engine::ReadField(json, "Zh", record.Zh);
}

void FromJson(const nlohmann::json& json, LocalizationSheet& sheet) {
    engine::ReadField(json, "Data", sheet.Data);
}

struct Localization::Subscription::Listeners {
    std::vector<std::pair<int, std::function<void()>>> entries;
    int nextId = 1;
};

Localization::Localization(engine::Engine& engine)
    : engine_(engine), listeners_(std::make_shared<Subscription::Listeners>()) {}

// Nothing is reset at creation: a player who chose English keeps it after a restart.
LanguageEnum Localization::CurrentLanguage() const {
    if (engine_.prefs().HasKey(kLanguageKey)) {
        return static_cast<LanguageEnum>(engine_.prefs().GetInt(kLanguageKey, 0));
    }
    return SpeaksEnglish(engine_.systemLanguage()) ? LanguageEnum::English : LanguageEnum::ChineseSimplified;
}

bool Localization::SpeaksEnglish(std::string_view systemLanguage) {
    // The size test comes first, so an empty or one-letter setting never reaches the indexing.
    // Just two letters count: "en_GB.UTF-8" and "EN" pass, "zh_CN" does not.
    return systemLanguage.size() >= 2 && std::tolower(static_cast<unsigned char>(systemLanguage[0])) == 'e' &&
           std::tolower(static_cast<unsigned char>(systemLanguage[1])) == 'n';
}

void Localization::SetLanguage(LanguageEnum systemLanguage, int sheetIndex) {
    // Creates the entry even if loading fails below, so a missing sheet stays as an empty table
    // and Sheet does not try the file again at every lookup.
    auto& texts = languageDic[sheetIndex];
    texts.clear();
    const std::string name = "Json/LocalizationData" + std::to_string(sheetIndex);
    const std::optional<nlohmann::json> document = engine_.resources().LoadJson(name);
    LocalizationSheet sheet;
    if (!document || !engine::ReadRecord(*document, sheet)) {
        return;  // a missing sheet has no texts
    }
    const bool chinese = IsChinese(systemLanguage);
    for (LocalizationData& record : sheet.Data) {
        // The first record of a key wins; a later duplicate is logged and its text dropped.
        const auto [at, added] =
            texts.try_emplace(record.Key, chinese ? std::move(record.Zh) : std::move(record.En));
        if (!added) {
            engine_.log().Error("Localization Same Key : " + record.Key);
        }
    }
}

void Localization::ResetLanguage(LanguageEnum systemLanguage) {
    engine_.prefs().SetInt(kLanguageKey, static_cast<int>(systemLanguage));
    // SetLanguage finds each of these keys present and inserts nothing, so the iteration stays
    // valid.
    for (auto& [sheet, texts] : languageDic) {
        SetLanguage(systemLanguage, sheet);
    }
    // Over a copy, so that a subscriber may subscribe or unsubscribe.
    const auto listeners = listeners_->entries;
    // A listener removed during this round is still called once from the copy; one added waits for
    // the next change.
    for (const auto& [id, listener] : listeners) {
        listener();
    }
}

// A later lookup in this sheet loads it again, in the language current by then.
void Localization::ReleaseLanguageSheet(int sheetIndex) {
    languageDic.erase(sheetIndex);
}

const std::map<std::string, std::string, std::less<>>& Localization::Sheet(int sheetIndex) {
    if (!languageDic.contains(sheetIndex)) {
        SetLanguage(CurrentLanguage(), sheetIndex);
    }
    return languageDic[sheetIndex];
}

std::string Localization::GetLable(std::string_view key, int sheetIndex) {
    const auto& texts = Sheet(sheetIndex);
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : std::string(key);
}

std::string Localization::GetLable(std::string_view key, const engine::FormatArg& obj, int sheetIndex) {
    const auto& texts = Sheet(sheetIndex);
    const auto found = texts.find(key);
    if (found == texts.end()) {
        return std::string(key);
    }
    return engine::FormatList(found->second, std::span<const engine::FormatArg>(&obj, 1));
}

Localization::Subscription Localization::SubscribeChangeLanguage(std::function<void()> listener) {
    Subscription subscription;
    // Ids start at 1, which leaves 0 to mean no subscription.
    subscription.id_ = listeners_->nextId++;
    subscription.listeners_ = listeners_;
    listeners_->entries.emplace_back(subscription.id_, std::move(listener));
    return subscription;
}

Localization::Subscription::Subscription(Subscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), id_(std::exchange(other.id_, 0)) {}

Localization::Subscription& Localization::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Drops the entry held so far; once its id is overwritten, nothing could remove it.
        Reset();
        listeners_ = std::move(other.listeners_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Localization::Subscription::Reset() {
    // The lock fails after a move or once Localization is gone, and then there is no entry to
    // erase.
    if (const auto listeners = listeners_.lock()) {
        std::erase_if(listeners->entries, [this](const auto& entry) { return entry.first == id_; });
    }
    listeners_.reset();
    id_ = 0;
}

}  // namespace localization
