#pragma once
// A picture in the player's language: "<path>/<spriteName>_<language name>", path "UI" when
// empty (for Simplified Chinese "UI/title_ChineseSimplified"). Follows a change of language
// while its object is active; a missing picture leaves the image without a sprite.

#include <string>

#include "engine/core/Component.h"
#include "localization/Localization.h"

namespace localization {

class LocalizationImage : public engine::Cloneable<LocalizationImage> {
public:
    std::string path;
    std::string spriteName;

    void Refresh();

    LocalizationImage() = default;
    /// A copy belongs to its own object, subscribed on its own.
    LocalizationImage(const LocalizationImage& other);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Localization::Subscription subscription_;
};

/// The same for a sprite drawn in the world rather than on a canvas: in this engine both are
/// an image, so it behaves as LocalizationImage does, under the name world sprites use.
class LocalizationSpriteRenderer : public engine::Cloneable<LocalizationSpriteRenderer, LocalizationImage> {};

}  // namespace localization
