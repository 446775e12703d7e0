#pragma once
// Texts by key from the packaged sheets "Json/LocalizationData<n>" (records Key, Zh, En),
// in the player's language. The language is kept in the preferences under "Localization_Key":
// the player's choice once made; until then English where the system's language is English,
// else Simplified Chinese.
//
//   localization::Localization::Instance(engine).GetLable("SPEEDLEVELUPTIP")

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/util/Format.h"
#include "foundation/Singleton.h"
#include "localization/LanguageEnum.h"

namespace engine {
class Engine;
}

namespace localization {

struct LocalizationData {
    std::string Key;
    std::string En;
    std::string Zh;
};

struct LocalizationSheet {
    std::vector<LocalizationData> Data;
};

void FromJson(const nlohmann::json& json, LocalizationData& record);
void FromJson(const nlohmann::json& json, LocalizationSheet& sheet);

class Localization : public foundation::SingleInstance<Localization> {
public:
    static constexpr std::string_view kLanguageKey = "Localization_Key";

    explicit Localization(engine::Engine& engine);

    /// The text of key in the sheet, or key itself when the sheet lacks it.
    [[nodiscard]] std::string GetLable(std::string_view key, int sheetIndex = 0);
    /// The text with {0} replaced by obj, or key itself (unformatted) when missing. The sheet
    /// is not optional here, so that GetLable(key, 5) can only mean sheet 5.
    [[nodiscard]] std::string GetLable(std::string_view key, const engine::FormatArg& obj, int sheetIndex);

    /// The stored language; when none is stored, English for a system language of English and
    /// Simplified Chinese otherwise. A stored value the game does not name is kept as it is and
    /// reads the English column.
    [[nodiscard]] LanguageEnum CurrentLanguage() const;
    /// Whether a system language setting (LANG's form: "en_GB.UTF-8") names English.
    [[nodiscard]] static bool SpeaksEnglish(std::string_view systemLanguage);
    /// (Re)loads one sheet in the language.
    void SetLanguage(LanguageEnum systemLanguage, int sheetIndex);
    /// Stores the language, reloads every loaded sheet in it and tells the subscribers.
    void ResetLanguage(LanguageEnum systemLanguage);
    void ReleaseLanguageSheet(int sheetIndex);

    /// A subscriber to OnChangeLanguage; it is removed when the subscription is reset or ends,
    /// safely also after the sheet table itself has gone.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Reset(); }
        void Reset();
        [[nodiscard]] bool active() const { return id_ != 0 && !listeners_.expired(); }

    private:
        friend class Localization;
        struct Listeners;
        std::weak_ptr<Listeners> listeners_;
        int id_ = 0;
    };
    /// Subscribers are told, in subscription order, when the language changed.
    [[nodiscard]] Subscription SubscribeChangeLanguage(std::function<void()> listener);

    std::map<int, std::map<std::string, std::string, std::less<>>> languageDic;

private:
    [[nodiscard]] const std::map<std::string, std::string, std::less<>>& Sheet(int sheetIndex);

    engine::Engine& engine_;
    std::shared_ptr<Subscription::Listeners> listeners_;
};

}  // namespace localization
