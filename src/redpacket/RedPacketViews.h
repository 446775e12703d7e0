#pragma once
// The scene objects of the red-packet layer that the manager drives, grouped by panel, as the
// layer's builder hands them to the manager. Any may be missing: what is not there is skipped.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace redpacket {

struct RedPacketViews {
    /// Everything of the feature; shown and hidden by Show and Hide.
    engine::Ref<engine::GameObject> RedEnvelope;

    // The floating buttons: a red packet is waiting (its child "Icon" shakes), or the balance.
    engine::Ref<engine::GameObject> getAD;
    engine::Ref<engine::Button> getAdButton;
    engine::Ref<engine::GameObject> getCash;
    engine::Ref<engine::Button> getCashButton;
    engine::Ref<engine::Text> cashNum;
    /// What floats over the screen the player is on (the two buttons, the marquee): drawn under
    /// any panel, so hidden, and out of reach, while one covers the screen.
    std::vector<engine::Ref<engine::GameObject>> floating;

    /// The layer behind every dialog; while it is up the shooter pauses.
    engine::Ref<engine::GameObject> mask;

    // The waiting dialog.
    engine::Ref<engine::GameObject> waitOpen;
    engine::Ref<engine::Button> waitOpenClickButton;
    engine::Ref<engine::Button> waitOpenCloseButton;
    engine::Ref<engine::Text> waitOpenDesc;
    engine::Ref<engine::Text> getRedPacketTip1;
    engine::Ref<engine::Text> getRedPacketTip2;

    // The opened dialog (also the balance dialog).
    engine::Ref<engine::GameObject> haveOpen;
    engine::Ref<engine::Text> currRedNum;
    engine::Ref<engine::Text> allRedNum;
    engine::Ref<engine::Button> haveOpenCloseButton;
    engine::Ref<engine::Button> getCashRecordButton;
    engine::Ref<engine::GameObject> cashRecordBtn;
    engine::Ref<engine::Button> haveOpenGetCashButton;

    // The tips panel (its first child pops) and the three texts that state the threshold.
    engine::Ref<engine::GameObject> cashTips;
    engine::Ref<engine::Button> closeCashTipsButton;
    std::vector<engine::Ref<engine::Text>> cashMaxNumTexts;

    // The withdrawal form.
    engine::Ref<engine::GameObject> fillInfo;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::InputField> acountInput;
    engine::Ref<engine::InputField> phoneInput;
    engine::Ref<engine::Button> subFillInfoButton;
    engine::Ref<engine::Button> closeFillInfoButton;

    // The submitted panel.
    engine::Ref<engine::GameObject> SubInfo;
    engine::Ref<engine::Text> acountText;
    engine::Ref<engine::Text> idText;
    engine::Ref<engine::Button> closeSubInfoButton;

    // The record panel.
    engine::Ref<engine::GameObject> cashRecord;
    engine::Ref<engine::Text> recordID;
    engine::Ref<engine::Text> recordDate;
    engine::Ref<engine::Text> recordCashNum;
    engine::Ref<engine::Button> closeCashRecordButton;
};

/// Whether the object is there and shown.
[[nodiscard]] inline bool Active(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o != nullptr && o->activeSelf();
}

inline void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->text = value;
    }
}

}  // namespace redpacket
