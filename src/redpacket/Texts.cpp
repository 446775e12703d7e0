/*
 * Writes localized text through a LocalizationLable component on the label, and measures UTF-8 by
 * counting the bytes that begin a character. ShowBalanceLine formats its amount with MoneyText and
 * ends in the same ShowSaid as other texts.
 */
#include "redpacket/Texts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/util/Format.h"
#include "localization/LocalizationLable.h"

namespace redpacket {

namespace {
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

void ShowSaid(engine::Text& label, std::string_view key, std::string value) {
    // The component is added once and then reused, so repeated calls update one text.
    auto* said = label.gameObject().GetComponent<localization::LocalizationLable>();
    if (said == nullptr) {
        said = &label.gameObject().AddComponent<localization::LocalizationLable>();
    }
    said->key = key;
    said->value = std::move(value);
    said->sheetIndex = kSheet;
    said->Refresh();
}

void ShowSaid(const engine::Ref<engine::Text>& label, std::string_view key, std::string value) {
    if (engine::Text* text = label.Get()) {
        ShowSaid(*text, key, std::move(value));
    }
}

void ShowBalanceLine(const engine::Ref<engine::Text>& label, float balance) {
    ShowSaid(label, "Balance", MoneyText(balance));
}

std::string MoneyText(float yuan) {
    return engine::Format("{0}", yuan);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // seen counts the characters begun before i. For "aéb" and count 2 the cut falls at byte
        // 3, before b, so no character is split.
        if (!IsContinuation(utf8[i]) && seen++ == count) {
            return std::string(utf8.substr(0, i));
        }
    }
    return std::string(utf8);
}

}  // namespace redpacket
