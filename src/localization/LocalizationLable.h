#pragma once
// A text label that shows the sheet text of its key in the player's language, and follows a
// change of language while its object is active.

#include <string>

#include "engine/core/Component.h"
#include "localization/Localization.h"

namespace localization {

class LocalizationLable : public engine::Cloneable<LocalizationLable> {
public:
    std::string key;
    /// The argument {0} of the text.
    std::string value;
    int sheetIndex = 0;
    /// English texts run longer: in English the label takes EnFontSize.
    bool isFontModefy = false;
    int EnFontSize = 57;

    /// Writes the text (a backslash followed by n in the sheet breaks the line).
    void Refresh();

    /// A copy belongs to its own object, subscribed on its own.
    LocalizationLable(const LocalizationLable& other);
    LocalizationLable() = default;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Localization::Subscription subscription_;
};

}  // namespace localization
