/*
 * Picks the sprite of an image by name from the stored language. Enabling subscribes and refreshes
 * at once, a language change refreshes again, and disabling or destroying ends the subscription.
 */
#include "localization/LocalizationImage.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace localization {

LocalizationImage::LocalizationImage(const LocalizationImage& other)
    : Cloneable(other), path(other.path), spriteName(other.spriteName) {}

void LocalizationImage::OnEnable() {
    subscription_ = Localization::Instance(engine()).SubscribeChangeLanguage([this] { Refresh(); });
    // Catches up with a language change made while this was disabled and not subscribed.
    Refresh();
}

void LocalizationImage::OnDisable() {
    subscription_.Reset();
}

void LocalizationImage::OnDestroy() {
    subscription_.Reset();
}

void LocalizationImage::Refresh() {
    engine::Image* image = gameObject().GetComponent<engine::Image>();
    if (image == nullptr) {
        return;
    }
    const LanguageEnum language = Localization::Instance(engine()).CurrentLanguage();
    // With path "Shop" and spriteName "buy", English gives "Shop/buy_English".
    const std::string sprite = (path.empty() ? std::string("UI") : path) + "/" + spriteName + "_" +
                               std::string(LanguageName(language));
    image->sprite = engine().resources().Exists(sprite) ? sprite : std::string();
}

}  // namespace localization
