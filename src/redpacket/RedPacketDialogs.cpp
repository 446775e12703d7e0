// The red-packet manager's screens: the floating buttons, the waiting, opened and balance
// dialogs with the mask behind them, the tips, the withdrawal form, the submitted notice and the
// record panel, each popping in and out; the back key on the dialog on top.

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/ui/AnchorFollower.h"
#include "engine/ui/Canvas.h"
#include "engine/util/Format.h"
#include "localization/LocalizationLable.h"
#include "redpacket/BubbleManager.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {

constexpr engine::Vec3 kOpenedBalanceAt{0, 280, 0};
constexpr engine::Vec3 kBalanceAt{0, 200, 0};
// The three texts that state the threshold, in the order of views.cashMaxNumTexts: "满{0}元可以提现",
// "提现金额：{0}元", "红包金额达到{0}.00元方可提现".
constexpr const char* kThresholdTexts[] = {"ThresholdTitle", "ThresholdAmount", "ThresholdBody"};

bool Active(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o != nullptr && o->activeSelf();
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) {
        t->text = value;
    }
}

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* f = field.Get();
    return f != nullptr ? f->text : std::string{};
}

/// "余额：" + balance + "元", in the player's language.
void ShowBalanceLine(const engine::Ref<engine::Text>& text, float balance) {
    if (engine::Text* t = text.Get()) {
        ShowSaid(*t, "Balance", MoneyText(balance));
    }
}

void ShowSaidAt(const engine::Ref<engine::Text>& text, std::string_view key, std::string value) {
    if (engine::Text* t = text.Get()) {
        ShowSaid(*t, key, std::move(value));
    }
}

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
    ShowSaidAt(views.currRedNum, "Yuan", MoneyText(moneyNum));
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

// --- withdrawal ----------------------------------------------------------------------------------

void RedPacketManager::OpenCashTips() {
    if (playerMoney >= static_cast<float>(canGetCashLimit)) {
        if (engine::GameObject* form = views.fillInfo.Get()) {
            ObjShowAnim(*form, true);
        }
        return;
    }
    engine::SetShown(views.cashTips, true);
    if (engine::GameObject* tips = cashTipsObj.Get()) {
        ObjShowAnim(*tips, true);
    }
}

void RedPacketManager::CloseCashTips() {
    pops_.PopOutAndHide(engine().tweens(), cashTipsObj, views.cashTips);
}

void RedPacketManager::OnSubInfoHandle() {
    if (isHaveSub) {
        return;
    }
    if (withdrawalUnsettled_) {
        // The last withdrawal's answer was lost: it may have been taken. The balance is asked
        // for again (a login) before the form sends anything more.
        Login();
        return;
    }
    const std::string name = TextOf(views.nameInput);
    const std::string account = TextOf(views.acountInput);
    const std::string phone = TextOf(views.phoneInput);
    // "请输入姓名", "请输入支付宝账号", "请输入手机号", "请输入正确的手机号".
    const char* problem = name.empty()                            ? "NeedName"
                          : account.empty()                       ? "NeedAccount"
                          : phone.empty()                         ? "NeedPhone"
                          : CharacterCount(phone) != kPhoneLength ? "BadPhone"
                                                                  : nullptr;
    if (problem != nullptr) {
        ShowTip(Said(engine(), problem));
        return;
    }
    isHaveSub = true;
    submittedAccount_ = account;
    // Released when this withdrawal brings no answer (no connection, a time-out, an error
    // status), which would otherwise block every later submission. A refusal (an entry the
    // server cannot take) is told and the form keeps what was typed; otherwise the server may
    // have taken it all the same, so the balance is asked for again first.
    client_.SendWithdrawal(engine(), {name, account, phone}, static_cast<float>(canGetCashLimit),
                           [self = engine::Ref<RedPacketManager>(this)](int status) {
                               if (RedPacketManager* manager = self.Get()) {
                                   manager->isHaveSub = false;
                                   if (status >= 400 && status < 500) {
                                       manager->client_.WithdrawalSettled();  // answered: nothing was taken
                                       manager->ShowTip(Said(manager->engine(), "WithdrawRefused"));
                                       return;
                                   }
                                   manager->withdrawalUnsettled_ = true;
                                   manager->Login();
                               }
                           });
}

void RedPacketManager::ReceiveSubResult(const GCCashTrigger& record) {
    isHaveSub = false;
    client_.WithdrawalSettled();  // answered: the next submission is another withdrawal
    if (record.isCash) {
        if (engine::GameObject* panel = views.SubInfo.Get()) {
            ObjShowAnim(*panel, true);
        }
        ShowSaidAt(views.acountText, "Bound", submittedAccount_);
        SetText(views.idText, FirstCharacters(record.uuid, 8) + std::to_string(playerId));
    } else {
        ShowTip(record.TIP);
    }
    RefreshState();
    // The balance this answer left, which the floating button shows too.
    ShowBalanceLine(views.allRedNum, playerMoney);
    ShowSaidAt(views.cashNum, "Yuan", MoneyText(playerMoney));
    RequestCashRecord();
}

void RedPacketManager::CloseInfo() {
    if (Active(views.fillInfo)) {
        PopOutAndHide(views.fillInfo, false);
    }
    if (Active(views.SubInfo)) {
        PopOutAndHide(views.SubInfo, false);
    }
    if (Active(views.cashRecord)) {
        CloseCashRecord();
    }
}

void RedPacketManager::OpenCashRecord() {
    if (!lastCashRecord) {
        return;
    }
    if (engine::GameObject* panel = views.cashRecord.Get()) {
        ObjShowAnim(*panel, true);
    }
    ShowSaidAt(views.recordID, "OrderId", lastCashRecord->cashID);
    ShowSaidAt(views.recordDate, "Date", lastCashRecord->cashDate);
    ShowSaidAt(views.recordCashNum, "Amount", std::to_string(canGetCashLimit));
}

void RedPacketManager::CloseCashRecord() {
    PopOutAndHide(views.cashRecord, false);
}

// --- texts -------------------------------------------------------------------------------------

void RedPacketManager::SetMaxCashLimit(int num) {
    canGetCashLimit = num;
    if (views.cashMaxNumTexts.size() < std::size(kThresholdTexts)) {
        engine().log().Error("RedPacketManager.SetMaxCashLimit: the three threshold texts are not all there");
        return;
    }
    for (std::size_t i = 0; i < std::size(kThresholdTexts); ++i) {
        ShowSaidAt(views.cashMaxNumTexts[i], kThresholdTexts[i], std::to_string(num));
    }
}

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
