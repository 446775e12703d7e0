/*
 * Loads caption and name tables for the current language and writes the captions into text
 * components. Lang loads in its constructor and again on each language change; LangText reads from
 * it whenever it refreshes. The order of subscriptions matters: a caption that refreshed before
 * Lang had reloaded would show the old language.
 */
#include "ui/lang/Lang.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/util/Json.h"

namespace ui {

void FromJson(const nlohmann::json& j, LocalizationItem& item) {
    engine::ReadField(j, "key", item.key);
    engine::ReadField(j, "value", item.value);
}

void FromJson(const nlohmann::json& j, LangFile& file) {
    engine::ReadField(j, "fontPath", file.fontPath);
    engine::ReadField(j, "items", file.items);
}

void FromJson(const nlohmann::json& j, LangNames& names) {
    engine::ReadField(j, "names", names.names);
}

namespace {

template <class T>
std::optional<T> ReadResource(engine::Engine& engine, const std::string& path) {
    const std::optional<nlohmann::json> document = engine.resources().LoadJson(path);
    T record{};
    // A missing document and one that does not fit the record both give nullopt, so callers handle
    // a single kind of failure.
    if (!document || !engine::ReadRecord(*document, record)) {
        return std::nullopt;
    }
    return record;
}

}  // namespace

Lang::Lang(engine::Engine& engine) : engine_(engine) {
    Load();
    subscription_ = localization::Localization::Instance(engine).SubscribeChangeLanguage([this] { Load(); });
}

void Lang::Load() {
    const localization::LanguageEnum chosen = localization::Localization::Instance(engine_).CurrentLanguage();
    language_ = localization::IsChinese(chosen) ? "cn" : "en";
    // Cleared before the file is read, so a failed load leaves no captions of the previous
    // language and translate falls back to the keys.
    localizedText_.clear();
    if (auto file = ReadResource<LangFile>(engine_, "Lang/" + language_)) {
        for (const LocalizationItem& item : file->items) {
            // emplace keeps the first entry, so a later item with the same key is ignored.
            localizedText_.emplace(item.key, item.value);
        }
    } else {
        engine_.log().Warning("No language file Lang/" + language_);
    }
    auto names = ReadResource<LangNames>(engine_, "Lang/name/" + language_);
    if (!names) {
        names = ReadResource<LangNames>(engine_, "Lang/name/en");
    }
    names_ = names.value_or(LangNames{});
}

std::string Lang::translate(std::string_view key) const {
    const auto found = localizedText_.find(key);
    return found != localizedText_.end() ? found->second : std::string(key);
}

void LangText::OnEnable() {
    // Subscribed before the first refresh, so that Lang (made on first use) reloads first.
    Lang& lang = Lang::Instance(engine());
    (void)lang;
    subscription_ =
        localization::Localization::Instance(engine()).SubscribeChangeLanguage([this] { Refresh(); });
    Refresh();
}

void LangText::Refresh() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (text == nullptr) {
        return;
    }
    const Lang& lang = Lang::Instance(engine());
    text->text = lang.translate(key);
    engine::Transform& rect = gameObject().transform;
    // Taken once, before the first write below. Taken again later, it would record one language's
    // settings as the authored look.
    if (!authored_) {
        authored_ = Authored{text->bestFit, text->fontSize, rect.sizeDelta.y};
    }
    const auto config = std::ranges::find(langConfigs, lang.Language(), &LangTextConfig::langName);
    const bool configured = config != langConfigs.end();
    // bestFit has no value for "as authored", so a matching entry decides it even when it names
    // only a size. With authored size 40 and height 50, an entry with fontSize 0 and height 60
    // gives size 40 and height 60.
    text->bestFit = configured ? config->bestFit : authored_->bestFit;
    text->fontSize = configured && config->fontSize != 0 ? config->fontSize : authored_->fontSize;
    rect.sizeDelta.y =
        configured && config->height != 0 ? static_cast<float>(config->height) : authored_->height;
}

}  // namespace ui
