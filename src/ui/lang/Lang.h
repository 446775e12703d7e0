#pragma once
// The language files of the screens' captions: "Lang/cn" and "Lang/en" (key → text, with a
// font path), and the language names "Lang/name/<code>". The files follow the player's
// language choice (the sheet table's stored language): "cn" for Chinese, "en" otherwise,
// so that the settings' language switch turns every caption at once.
//
//   {"fontPath": "", "items": [{"key": "PLAY", "value": "开始游戏"}]}

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "foundation/Singleton.h"
#include "localization/Localization.h"

namespace engine {
class Engine;
}

namespace ui {

struct LocalizationItem {
    std::string key;
    std::string value;
};

struct LangFile {
    std::string fontPath;
    std::vector<LocalizationItem> items;
};

struct LangNames {
    std::vector<std::string> names;
};

void FromJson(const nlohmann::json& json, LocalizationItem& item);
void FromJson(const nlohmann::json& json, LangFile& file);
void FromJson(const nlohmann::json& json, LangNames& names);

class Lang : public foundation::SingleInstance<Lang> {
public:
    explicit Lang(engine::Engine& engine);

    /// The caption of key, or key itself when the file lacks it.
    [[nodiscard]] std::string translate(std::string_view key) const;
    /// "cn" or "en".
    [[nodiscard]] const std::string& Language() const { return language_; }
    [[nodiscard]] const LangNames& Names() const { return names_; }

private:
    /// Reads the files of the language the player chose.
    void Load();

    engine::Engine& engine_;
    std::map<std::string, std::string, std::less<>> localizedText_;
    LangNames names_;
    std::string language_;
    localization::Localization::Subscription subscription_;
};

/// How a caption is set in one language: shrunk to fit, another font size or box height
/// (0: as authored).
struct LangTextConfig {
    std::string langName;
    bool bestFit = false;
    int fontSize = 0;
    int height = 0;
};

/// A caption whose authored text is its key; it follows a change of language while active,
/// with the settings its langConfigs give the language ("cn" or "en"); in a language they do
/// not name it keeps its authored look.
class LangText : public engine::Cloneable<LangText> {
public:
    std::string key;
    std::vector<LangTextConfig> langConfigs;

    LangText() = default;
    /// A copy belongs to its own object, subscribed on its own.
    LangText(const LangText& other) : Cloneable(other), key(other.key), langConfigs(other.langConfigs) {}
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override { subscription_.Reset(); }

private:
    struct Authored {
        bool bestFit = false;
        int fontSize = 0;
        float height = 0;
    };
    localization::Localization::Subscription subscription_;
    std::optional<Authored> authored_;
};

}  // namespace ui
