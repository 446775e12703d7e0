// The red-packet manager's withdrawal: the withdraw button's tips below the threshold or the
// form at it, the form's checks and its submission, the submitted notice and the record panel
// of the last withdrawal, with the threshold texts they state.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {

// The three texts that state the threshold, in the order of views.cashMaxNumTexts: "满{0}元可以提现",
// "提现金额：{0}元", "红包金额达到{0}.00元方可提现".
constexpr const char* kThresholdTexts[] = {"ThresholdTitle", "ThresholdAmount", "ThresholdBody"};

std::string TextOf(const engine::Ref<engine::InputField>& field) {
    const engine::InputField* f = field.Get();
    return f != nullptr ? f->text : std::string{};
}

}  // namespace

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
    client_.SendWithdrawal(engine(), {name, account, phone}, static_cast<float>(canGetCashLimit),
                           [self = engine::Ref<RedPacketManager>(this)](int status) {
                               if (RedPacketManager* manager = self.Get()) {
                                   manager->WithdrawalUnanswered(status);
                               }
                           });
}

void RedPacketManager::WithdrawalUnanswered(int status) {
    // Released, or every later submission would be blocked. A refusal (an entry the server
    // cannot take) is told and the form keeps what was typed; otherwise the server may have
    // taken it all the same, so the balance is asked for again first.
    isHaveSub = false;
    if (status >= 400 && status < 500) {
        client_.WithdrawalSettled();  // answered: nothing was taken
        ShowTip(Said(engine(), "WithdrawRefused"));
        return;
    }
    withdrawalUnsettled_ = true;
    Login();
}

void RedPacketManager::ReceiveSubResult(const GCCashTrigger& record) {
    isHaveSub = false;
    client_.WithdrawalSettled();  // answered: the next submission is another withdrawal
    if (record.isCash) {
        if (engine::GameObject* panel = views.SubInfo.Get()) {
            ObjShowAnim(*panel, true);
        }
        ShowSaid(views.acountText, "Bound", submittedAccount_);
        SetText(views.idText, FirstCharacters(record.uuid, 8) + std::to_string(playerId));
    } else {
        ShowTip(record.TIP);
    }
    RefreshState();
    // The balance this answer left, which the floating button shows too.
    ShowBalanceLine(views.allRedNum, playerMoney);
    ShowSaid(views.cashNum, "Yuan", MoneyText(playerMoney));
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
    ShowSaid(views.recordID, "OrderId", lastCashRecord->cashID);
    ShowSaid(views.recordDate, "Date", lastCashRecord->cashDate);
    ShowSaid(views.recordCashNum, "Amount", std::to_string(canGetCashLimit));
}

void RedPacketManager::CloseCashRecord() {
    PopOutAndHide(views.cashRecord, false);
}

void RedPacketManager::SetMaxCashLimit(int num) {
    canGetCashLimit = num;
    if (views.cashMaxNumTexts.size() < std::size(kThresholdTexts)) {
        engine().log().Error("RedPacketManager.SetMaxCashLimit: the three threshold texts are not all there");
        return;
    }
    for (std::size_t i = 0; i < std::size(kThresholdTexts); ++i) {
        ShowSaid(views.cashMaxNumTexts[i], kThresholdTexts[i], std::to_string(num));
    }
}

}  // namespace redpacket
