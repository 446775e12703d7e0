// The red-packet manager's screens up to the opened red packet: the widget and its floating
// buttons, the waiting, opened and balance dialogs with the mask behind them, the hints and the
// floating tip; the back key on the dialog on top. The withdrawal's are in RedPacketWithdrawal.cpp.

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/ui/AnchorFollower.h"
#include "engine/ui/Canvas.h"
#include "localization/LocalizationLable.h"
#include "redpacket/BubbleManager.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {

constexpr engine::Vec3 kOpenedBalanceAt{0, 280, 0};
constexpr engine::Vec3 kBalanceAt{0, 200, 0};

}  // namespace

// --- the widget ------------------------------------------------------------------------------

void RedPacketManager::Show() {
    widgetShown_ = true;
    engine::SetShown(views.RedEnvelope, true);
}

void RedPacketManager::Hide() {
    widgetShown_ = false;
    engine::SetShown(views.RedEnvelope, false);
}

bool RedPacketManager::PlaceButtons(engine::GameObject& anchor, std::optional<float> scale) {
    bool placed = false;
    for (const auto* button : {&views.getAD, &views.getCash}) {
        if (engine::GameObject* b = button->Get()) {
            auto* follower = b->GetComponent<engine::AnchorFollower>();
            if (follower == nullptr) {
                follower = &b->AddComponent<engine::AnchorFollower>();
            }
            follower->anchor = &anchor;
            b->SetWorldPosition(anchor.WorldPosition());
            if (scale) {
                b->transform.localScale = {*scale, *scale, *scale};
            }
            placed = true;
        }
    }
    return placed;
}

bool RedPacketManager::MaskActiveself() const {
    return Active(views.mask);
}

// --- the layer on the screen ---------------------------------------------------------------------

bool RedPacketManager::DialogUp() const {
    const engine::GameObject* widget = views.RedEnvelope.Get();
    if (widget == nullptr || !widget->activeInHierarchy()) {
        return false;
    }
    return MaskActiveself() || Active(views.cashTips) || Active(views.fillInfo) || Active(views.SubInfo) ||
           Active(views.cashRecord);
}

std::optional<RedPacketManager::DialogOnTop> RedPacketManager::TopDialog() const {
    if (!DialogUp()) {
        return std::nullopt;
    }
    // In drawing order, the last first.
    const std::pair<const engine::Ref<engine::GameObject>*, const engine::Ref<engine::Button>*> topFirst[] = {
        {&views.cashRecord, &views.closeCashRecordButton}, {&views.SubInfo, &views.closeSubInfoButton},
        {&views.fillInfo, &views.closeFillInfoButton},     {&views.cashTips, &views.closeCashTipsButton},
        {&views.haveOpen, &views.haveOpenCloseButton},     {&views.waitOpen, &views.waitOpenCloseButton},
    };
    for (const auto& [dialog, close] : topFirst) {
        if (Active(*dialog) && !pops_.IsLeaving(**dialog)) {
            return DialogOnTop{dialog->Get(), close->Get()};
        }
    }
    return std::nullopt;
}

void RedPacketManager::UpdateScreen() {
    const engine::InputLayers& layers = engine().inputLayers();
    if (layers.Takes(engine::InputLayer::Dialogs) && engine().input().GetKeyDown(engine::Key::Escape)) {
        // The back key is the close control of the dialog on top.
        if (const auto top = TopDialog(); top && top->close != nullptr) {
            top->close->Click();
        }
    }
    const bool covered = layers.IsUp(engine::InputLayer::Panels);
    for (const auto& piece : views.floating) {
        if (auto* group = piece ? piece->GetComponent<engine::CanvasGroup>() : nullptr) {
            group->alpha = covered ? 0.f : 1.f;
            group->blocksRaycasts = !covered;
            group->interactable = !covered;
        }
    }
}

void RedPacketManager::RefreshState() {
    if (!isInit) {
        return;
    }
    engine::SetShown(views.getAD, isHaveRedCash);
    engine::SetShown(views.getCash, !isHaveRedCash);
    if (isHaveRedCash && getADAnim) {
        getADAnim->Play();
    }
    engine::SetShown(views.cashRecordBtn, lastCashRecord.has_value());
}

// --- the red packet's dialogs ------------------------------------------------------------------

engine::TweenPtr RedPacketManager::ObjShowAnim(engine::GameObject& object, bool state) {
    return pops_.Pop(engine().tweens(), object, state);
}

void RedPacketManager::PopOutAndHide(const engine::Ref<engine::GameObject>& dialog, bool thenMask) {
    pops_.PopOutAndHide(engine().tweens(), dialog, dialog, [this, thenMask] {
        if (thenMask) {
            HideMaskUnlessDialog();
        }
    });
}

void RedPacketManager::HideMaskUnlessDialog() {
    // A dialog that opened while this one closed keeps the mask.
    if (!Active(views.waitOpen) && !Active(views.haveOpen)) {
        engine::SetShown(views.mask, false);
    }
}

void RedPacketManager::ShowWaitOpen() {
    engine::SetShown(views.mask, true);
    if (engine::GameObject* dialog = views.waitOpen.Get()) {
        ObjShowAnim(*dialog, true);
    }
    engine::SetShown(views.haveOpen, false);
    if (getADAnim) {
        getADAnim->Play();
    }
    RefreshState();
}

void RedPacketManager::WaitOpenHandler() {
    if (lastQequestRedTime > lastReceiveRedTime) {
        OpenRedPacket();  // the last open has had no answer: ask again, without the listener
        return;
    }
    if (RedPacketListener* listener = redPacketListener.Get()) {
        listener->onOpen();
    }
}

void RedPacketManager::ShowHaveOpen(float moneyNum) {
    if (getADAnim) {
        getADAnim->Pause();
    }
    engine::SetShown(views.mask, true);
    PopOutAndHide(views.waitOpen, false);
    if (engine::GameObject* dialog = views.haveOpen.Get()) {
        ObjShowAnim(*dialog, true);
    }
    ShowSaid(views.currRedNum, "Yuan", MoneyText(moneyNum));
    ShowBalanceLine(views.allRedNum, playerMoney);
    if (engine::Text* line = views.allRedNum.Get()) {
        line->gameObject().transform.localPosition = kOpenedBalanceAt;
    }
    if (engine::Text* amount = views.currRedNum.Get()) {
        amount->gameObject().SetActive(true);
    }
    RefreshState();
}

void RedPacketManager::GetCashHandler() {
    engine::SetShown(views.mask, true);
    if (engine::GameObject* dialog = views.haveOpen.Get()) {
        ObjShowAnim(*dialog, true);
    }
    if (engine::Text* amount = views.currRedNum.Get()) {
        amount->gameObject().SetActive(false);
    }
    ShowBalanceLine(views.allRedNum, playerMoney);
    if (engine::Text* line = views.allRedNum.Get()) {
        line->gameObject().transform.localPosition = kBalanceAt;
    }
}

void RedPacketManager::CloseRedEnvelope() {
    if (Active(views.haveOpen)) {
        PopOutAndHide(views.haveOpen, true);
    }
    if (Active(views.waitOpen)) {
        PopOutAndHide(views.waitOpen, true);
    }
    RefreshState();
}

// --- texts -------------------------------------------------------------------------------------

void RedPacketManager::SetGetRedPacketTips(const std::string& desc) {
    if (!views.getRedPacketTip1 || !views.getRedPacketTip2) {
        engine().log().Error("RedPacketManager.SetGetRedPacketTips: the hint texts are not there");
        return;
    }
    for (const auto* tip : {&views.getRedPacketTip1, &views.getRedPacketTip2}) {
        if (auto* said = (*tip)->gameObject().GetComponent<localization::LocalizationLable>()) {
            said->SetEnabled(false);  // the given text stays, in every language
        }
        SetText(*tip, desc);
    }
}

void RedPacketManager::ShowTip(const std::string& text) {
    if (BubbleManager* tips = BubbleManager::Instance(engine())) {
        tips->ShowTips(text);
    } else {
        engine().log().Warning("RedPacketManager: no floating tip in the scene for \"" + text + "\"");
    }
}

}  // namespace redpacket
