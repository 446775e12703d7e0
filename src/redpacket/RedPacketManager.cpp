// The red-packet manager: creation, the check a big merge asks for, the requests, the cash
// server's answers and the balance. The initialisations are in RedPacketInit.cpp, the dialogs
// in RedPacketDialogs.cpp and RedPacketWithdrawal.cpp.

#include "redpacket/RedPacketManager.h"

#include "config/AppConfig.h"
#include "config/Deployment.h"
#include "engine/core/Engine.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/StoredBalance.h"
#include "redpacket/Texts.h"

namespace redpacket {

// --- creation --------------------------------------------------------------------------------

void RedPacketManager::Awake() {
    // The base settles whether this object is a duplicate, so it goes first; a duplicate then
    // leaves without registering buttons or an input layer.
    RedPacketSingleton::Awake();
    if (isDuplicate()) {
        return;
    }
    RegisterButtons();
    deviceInfo = DeviceInfo::Shared(engine());
    // The document and the servers of its local copy are on the player's server.
    const config::Deployment& deployment = config::Deployment::Get(engine());
    // The default for the Init that is given no address; the one that takes a configUrl overwrites
    // it.
    remoteConfigUrl = deployment.Packaged(deployment.redPacketDocument);
    // The list LoadRemoteConfig falls back on while the remote document cannot be had.
    localConfig = PackagedRemoteConfig(engine());
    for (const auto* hidden : {&views.fillInfo, &views.SubInfo, &views.cashTips}) {
        engine::SetShown(*hidden, false);
    }
    // Found before BuildIconShake, which needs it and builds nothing when the icon is missing.
    getADIcon = views.getAD ? views.getAD->Find("Icon") : nullptr;
    // The count is tested first because an object without children has no child 0.
    cashTipsObj = views.cashTips && views.cashTips->ChildCount() > 0 ? views.cashTips->Child(0) : nullptr;
    if (engine::Text* desc = views.waitOpenDesc.Get()) {
        // "<size=100>恭喜!</size>\n\n<size=50><color=#FBB554>您获得了一个现金红包</color></size>"
        ShowSaid(*desc, "WaitOpenTitle");
    }
    for (const auto* hidden :
         {&views.mask, &views.waitOpen, &views.haveOpen, &views.getAD, &views.getCash, &views.cashRecord}) {
        engine::SetShown(*hidden, false);
    }
    BuildIconShake();
    // Zero does not clear the balance: it makes SetPlayerMoney show the stored one until the
    // server sends its own.
    SetPlayerMoney(0);
    Hide();
    // The layer asks DialogUp through this function, so whether a dialog is up is decided when
    // asked and not stored here.
    engine().inputLayers().Add(engine::InputLayer::Dialogs, *this, [this] { return DialogUp(); });
    // Makes sure each floating piece that exists has a CanvasGroup, without adding a second one.
    for (const auto& piece : views.floating) {
        if (engine::GameObject* o = piece.Get();
            o != nullptr && o->GetComponent<engine::CanvasGroup>() == nullptr) {
            o->AddComponent<engine::CanvasGroup>();
        }
    }
}

// Connects buttons to methods through one table, so a new button needs only a row. Entries are
// pointers to the references in views, and a button missing from the scene is passed over.
void RedPacketManager::RegisterButtons() {
    const std::pair<const engine::Ref<engine::Button>*, void (RedPacketManager::*)()> handlers[] = {
        {&views.getAdButton, &RedPacketManager::GetADHandler},
        {&views.getCashButton, &RedPacketManager::GetCashHandler},
        {&views.waitOpenClickButton, &RedPacketManager::WaitOpenHandler},
        {&views.waitOpenCloseButton, &RedPacketManager::CloseRedEnvelope},
        {&views.haveOpenCloseButton, &RedPacketManager::CloseRedEnvelope},
        {&views.getCashRecordButton, &RedPacketManager::OpenCashRecord},
        {&views.haveOpenGetCashButton, &RedPacketManager::OpenCashTips},
        {&views.subFillInfoButton, &RedPacketManager::OnSubInfoHandle},
        {&views.closeFillInfoButton, &RedPacketManager::CloseInfo},
        {&views.closeSubInfoButton, &RedPacketManager::CloseInfo},
        {&views.closeCashRecordButton, &RedPacketManager::CloseCashRecord},
        {&views.closeCashTipsButton, &RedPacketManager::CloseCashTips},
    };
    for (const auto& [button, handler] : handlers) {
        if (engine::Button* b = button->Get()) {
            // The handler is copied into the listener because the table is gone when the click
            // comes, and the Ref turns a click after the manager's end into nothing.
            b->AddListener([self = engine::Ref<RedPacketManager>(this), handler = handler] {
                if (RedPacketManager* manager = self.Get()) {
                    (manager->*handler)();
                }
            });
        }
    }
    // Return in any field of the form submits it.
    for (const auto* field : {&views.nameInput, &views.acountInput, &views.phoneInput}) {
        if (engine::InputField* f = field->Get()) {
            f->onSubmit = [self = engine::Ref<RedPacketManager>(this)](const std::string&) {
                if (RedPacketManager* manager = self.Get()) {
                    manager->OnSubInfoHandle();
                }
            };
        }
    }
}

// Builds the shake of the GetAD icon as a looping sequence: seven turns of 0.05 s, 0.35 s
// together, then a rest.
void RedPacketManager::BuildIconShake() {
    engine::GameObject* icon = getADIcon.Get();
    if (icon == nullptr) {
        return;
    }
    constexpr float kStep = 0.05f;
    constexpr float kAngles[] = {-30, 15, -30, 15, -30, 15, -11};
    engine::TweenManager& tweens = engine().tweens();
    getADAnim = tweens.Sequence();
    for (float angle : kAngles) {
        getADAnim->Append(tweens.RotateLocal(*icon, {0, 0, angle}, kStep));
    }
    getADAnim->AppendInterval(1)->SetLoops(-1, engine::LoopType::Yoyo)->SetTarget(*icon);
    // Left paused, so that building the animation does not set the icon shaking.
    getADAnim->Pause();
}

// --- requests --------------------------------------------------------------------------------

void RedPacketManager::SendLoginMsg() {
    if (AsksAllowed()) {
        Login();
    }  // else the server failed: it is asked again after the pause
}

void RedPacketManager::Login() {
    client_.SendLogin(engine(), deviceInfo, GetFakerPackName());
}

// Does not ask AsksAllowed itself; CheckRedPacket has done so before it calls.
void RedPacketManager::RequestAD() {
    client_.SendLookAd(engine());
}

// Skipped without a retry of its own while the server is being spared; the next login answer asks
// again.
void RedPacketManager::RequestCashRecord() {
    if (AsksAllowed()) {
        client_.SendCashRecord(engine());
    }
}

// Unlike the login and the record, this does not ask AsksAllowed first.
void RedPacketManager::OpenRedPacket() {
    client_.SendOpen(engine());
    lastQequestRedTime = Now();
}

// Either reminds the player of a packet that is waiting or asks the server for a new one, never
// both in one call. Each case has its own clock, and a new request restarts the reminder's clock
// too.
void RedPacketManager::CheckRedPacket() {
    if (!isInit) {
        return;
    }
    LogDebug("CheckRedEnvelope");
    const std::int64_t now = Now();
    if (isHaveRedCash) {
        // Clocks are in milliseconds and intervals in seconds: with an interval of 60 the dialog
        // returns only once more than 60000 ms have passed. Until then the call does nothing,
        // since a waiting packet also bars a new request.
        if (static_cast<double>(now - currRedTriggerTimer) > waitOpenTriggerInterval * 1000.0) {
            ShowWaitOpen();
            currRedTriggerTimer = now;
        }
        return;
    }
    // With an interval of 30, a call 29 s after the last request stops at 29000 < 30000.
    // AsksAllowed comes second, so its log line is written only when a request was really due.
    if (static_cast<double>(now - LastCashADTime) < currRedPacketInterval * 1000.0 || !AsksAllowed()) {
        return;
    }
    currRedTriggerTimer = now;
    // Taken at sending and not at the answer, so a request that fails still uses up its interval.
    LastCashADTime = now;
    RequestAD();
}

// --- answers ---------------------------------------------------------------------------------

void RedPacketManager::Update() {
    // Comes before the isInit test, so the screen is kept up even when no initialisation has taken
    // place.
    UpdateScreen();
    if (!isInit) {
        return;
    }
    if (const std::optional<Message> message = NetworkManager::GetBufferedMessage(engine())) {
        HandleMessage(*message);
    }
}

void RedPacketManager::HandleMessage(const Message& message) {
    LogDebug("收到服务器消息" + message.mType);
    LogDebug("收到服务器消息" + message.mPayload);
    // A message the client cannot read gives no answer and is dropped here, with no state changed.
    if (const std::optional<CashAnswer> answer = client_.Read(engine(), message, Now())) {
        std::visit(
            [this](const auto& read) {
                using Answer = std::decay_t<decltype(read)>;
                // Chosen at compile time by the answer's type. The last branch takes whatever is
                // left, now the cash record, so a type added to CashAnswer needs a branch of its
                // own before it.
                if constexpr (std::is_same_v<Answer, GCLogin>) {
                    ReceiveLogin(read);
                } else if constexpr (std::is_same_v<Answer, GCLookAd>) {
                    ReceiveLookAd(read);
                } else if constexpr (std::is_same_v<Answer, GCCash>) {
                    ReceiveCash(read);
                } else if constexpr (std::is_same_v<Answer, GCCashTrigger>) {
                    ReceiveCashTrigger(read);
                } else {
                    ReceiveCashRecord(read);
                }
            },
            *answer);
    }
}

// Called by the error handler from InitCommon; the client is told the time so that Allows can
// refuse requests for a while.
void RedPacketManager::RequestFailed() {
    client_.Failed(Now());
}

bool RedPacketManager::AsksAllowed() {
    if (client_.Allows(Now())) {
        return true;
    }
    // Whole seconds, rounded down: a pause of 4500 ms is logged as 4 s.
    LogDebug("The cash server failed; it is asked again in at most " +
             std::to_string(client_.pauseMs() / 1000) + " s");
    return false;
}

void RedPacketManager::ReceiveLogin(const GCLogin& answer) {
    withdrawalUnsettled_ = false;  // the balance below is the server's, whatever a lost withdrawal did
    playerId = answer.id;
    isHaveRedCash = answer.hasRedPacket;
    // The interval after a refusal applies until a look-ad answer brings a packet.
    currRedPacketInterval = failedRedPacketInterval;
    // The player's id first: the balance is kept under it.
    StoredBalance::RememberPlayer(engine().prefs(), answer.id);
    TakeServerBalance(answer, "sumCash", answer.sumCash);
    LogDebug("用户ID:" + std::to_string(answer.id));
    // Sent after playerId is set, because the record's cashID ends with it.
    RequestCashRecord();
    RefreshState();
    // Told last, so the listener finds the player's id and balance already in place.
    if (RedPacketListener* listener = redPacketListener.Get()) {
        listener->onInitSuccess();
    }
}

// Sets the pace of later requests: a granted packet selects the success interval, a refusal the
// failed one. The flag also makes CheckRedPacket remind instead of ask until another answer clears
// it.
void RedPacketManager::ReceiveLookAd(const GCLookAd& answer) {
    isHaveRedCash = answer.hasRedPacket;
    if (answer.hasRedPacket) {
        currRedPacketInterval = successRedPacketInterval;
        ShowWaitOpen();
    } else {
        currRedPacketInterval = failedRedPacketInterval;
    }
}

void RedPacketManager::ReceiveCash(const GCCash& answer) {
    isHaveRedCash = answer.hasRedPacket;
    // The balance first, so that the opened dialog shows the balance the server now holds, as
    // the floating button beside it does.
    TakeServerBalance(answer, "sumCash", answer.sumCash);
    ShowHaveOpen(answer.redMoney);
    lastReceiveRedTime = Now();
    ++redPacketsOpened_;
}

void RedPacketManager::ReceiveCashTrigger(const GCCashTrigger& answer) {
    // The balance left first: the submission's handler then shows what the server holds.
    TakeServerBalance(answer, "surplusCash", answer.surplusCash);
    // With no listener for the path only the balance is updated.
    if (const auto handler = msgHandleDic.find("cash/trigger/v2"); handler != msgHandleDic.end()) {
        const auto callback = handler->second;  // a copy: the handler may change the table
        callback(answer);
    }
}

void RedPacketManager::ReceiveCashRecord(const GCCashRecord& answer) {
    // Made at the first record and overwritten by later ones, so after an unreadable createTime
    // the date of the earlier record stays beside the new amount.
    if (!lastCashRecord) {
        lastCashRecord.emplace();
    }
    if (const std::optional<std::string> date = CashDateText(answer.createTime)) {
        lastCashRecord->cashDate = *date;
    } else {
        engine().log().Error("The cash server's withdrawal record has a createTime that is not a time: \"" +
                             answer.createTime + "\"; its date is left as it was");
    }
    lastCashRecord->cashNum = answer.cashNum;
    lastCashRecord->cashID = FirstCharacters(answer.uuid, 8) + std::to_string(playerId);
    RefreshState();
}

// One callback for each path: adding another replaces the first.
void RedPacketManager::AddListener(const std::string& msgPath, std::function<void(const GCBase&)> callback) {
    msgHandleDic[msgPath] = std::move(callback);
}

void RedPacketManager::RemoveListener(const std::string& msgPath) {
    msgHandleDic.erase(msgPath);
}

// --- balance ---------------------------------------------------------------------------------

void RedPacketManager::SetPlayerMoney(float num) {
    // Zero or less means that no amount is known, so the stored balance is shown and nothing is
    // written.
    if (num <= 0) {
        ShowBalance(StoredBalance::Read(engine().prefs()));
        return;
    }
    ShowBalance(num);
    StoredBalance::Write(engine().prefs(), num);
}

// Tells a balance of zero from one the answer left out. With 12.5 stored, an answer without the
// key and a balance of 0 keeps 12.5 on show, while one that carries the key with 0 shows and
// stores 0.
void RedPacketManager::TakeServerBalance(const GCBase& answer, const char* key, float balance) {
    if (!answer.Carried(key) || balance > 0) {
        SetPlayerMoney(balance);
        return;
    }
    // A balance of 0 (all of it withdrawn) is a balance, not a missing one.
    ShowBalance(balance);
    StoredBalance::Write(engine().prefs(), balance);
}

// Changes the display and playerMoney only; callers store the amount themselves when it is new.
void RedPacketManager::ShowBalance(float balance) {
    playerMoney = balance;
    if (engine::Text* text = views.cashNum.Get()) {
        ShowSaid(*text, "Yuan", MoneyText(balance));
    }
}

// Reads the preferences under the current player's id and not playerMoney, so the result follows
// what was last stored.
float RedPacketManager::GetPlayerMoney() const {
    return StoredBalance::OfPlayer(engine().prefs(), playerId);
}

// --- small queries ---------------------------------------------------------------------------

std::string RedPacketManager::GetFakerPackName() {
    // Read from the configuration once and kept, since each request sends it as "gamePackage".
    if (fakerPackName.empty()) {
        fakerPackName = config::AppConfig::Instance(engine())->applicationID;
    }
    return fakerPackName;
}

// The flag is tested only here, so callers build their text, JSON dumps included, even when
// logging is off.
void RedPacketManager::LogDebug(const std::string& line) const {
    if (isOpenLog) {
        engine().log().Debug(line);
    }
}

// In milliseconds, the unit of the clocks in CheckRedPacket, which multiplies its intervals by
// 1000 to match.
std::int64_t RedPacketManager::Now() const {
    return NetworkManager::CurrentTimeMillis(engine());
}

}  // namespace redpacket
