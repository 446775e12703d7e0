/*
 * Writes a sheet text, formatted with its value, into the text component of the same object. This
 * happens on enabling and after each language change, until disabling or destruction drops the
 * subscription.
 */
#include "localization/LocalizationLable.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"

namespace localization {

namespace {

std::string WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The four characters a, backslash, n, b come out as three: a, a line break, b. A
        // backslash at the very end or before another character is copied unchanged.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

LocalizationLable::LocalizationLable(const LocalizationLable& other)
    : Cloneable(other),
      key(other.key),
      value(other.value),
      sheetIndex(other.sheetIndex),
      isFontModefy(other.isFontModefy),
      EnFontSize(other.EnFontSize) {}

void LocalizationLable::OnEnable() {
    subscription_ = Localization::Instance(engine()).SubscribeChangeLanguage([this] { Refresh(); });
    Refresh();
}

void LocalizationLable::OnDisable() {
    subscription_.Reset();
}

void LocalizationLable::OnDestroy() {
    subscription_.Reset();
}

void LocalizationLable::Refresh() {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    if (text == nullptr) {
        return;
    }
    Localization& sheets = Localization::Instance(engine());
    // Breaks are made after formatting, so a backslash and n that come from value break the line
    // too.
    text->text = WithLineBreaks(sheets.GetLable(key, value, sheetIndex));
    if (isFontModefy && !IsChinese(sheets.CurrentLanguage())) {
        text->fontSize = EnFontSize;
    }
}

}  // namespace localization
