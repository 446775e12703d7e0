#pragma once
// The red-packet feature: cash rewards that the cash server grants from time to time during
// play, held there as the player's balance and withdrawn to an Alipay account once it reaches
// the threshold. The manager logs the player in, asks at most once per interval for a red
// packet when play reports a big merge, shows the dialogs (the red packet waiting to be
// opened, the opened one with its amount and the balance, the tips below the threshold, the
// withdrawal form, the submitted notice, the last withdrawal) and keeps the balance on show.
//
// One instance for the whole run, on the layer tagged "RedCanvas", kept across scenes; a
// second copy destroys itself. Times are wall-clock milliseconds of the engine's clock.
// Sources: RedPacketManager.cpp (creation, the checks, the requests, the server's answers and
// the balance), RedPacketInit.cpp (the initialisations), RedPacketDialogs.cpp (the widget and the red
// packet's dialogs) and RedPacketWithdrawal.cpp (the tips, the form, the submitted notice and the record).
// Behind it: CashClient (the protocol's requests and answers), StoredBalance (the stored
// balance), DialogPops (the dialogs' pops) and RemoteConfig (the red-packet document).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "foundation/RedPacketSingleton.h"
#include "foundation/UpdatePriority.h"
#include "redpacket/CashAnswers.h"
#include "redpacket/CashClient.h"
#include "redpacket/CashRequests.h"
#include "redpacket/DeviceInfo.h"
#include "redpacket/DialogPops.h"
#include "redpacket/RedPacketListener.h"
#include "redpacket/RedPacketViews.h"
#include "redpacket/RemoteConfig.h"

namespace redpacket {

/// The earliest date-time (0001-01-01) in milliseconds since 1970: "never".
inline constexpr std::int64_t kEarliest = -62'135'596'800'000;

class RedPacketManager final
    : public engine::Cloneable<RedPacketManager, foundation::RedPacketSingleton<RedPacketManager>> {
public:
    // The requests, as the protocol names them.
    using CGBase = redpacket::CGBase;
    using CGLogin = redpacket::CGLogin;
    using CGLookAd = redpacket::CGLookAd;
    using CGCash = redpacket::CGCash;
    using CGCashTrigger = redpacket::CGCashTrigger;
    using CGCashRecord = redpacket::CGCashRecord;
    using CGGamePass = redpacket::CGGamePass;
    using CGTurnTableTrigger = redpacket::CGTurnTableTrigger;

    static constexpr const char* TypeName() { return "RedPacketManager"; }
    static constexpr const char* VERSION = "1.1.0";
    /// The withdrawal form: a phone number has this many digits, and the cash server takes at
    /// most this many bytes of each text.
    static constexpr int kPhoneLength = 11;
    static constexpr int kMaxFieldBytes = 256;

    RedPacketManager() = default;
    /// A manager with its scene objects (the layer's builder).
    explicit RedPacketManager(RedPacketViews sceneViews) : views(std::move(sceneViews)) {}

    // --- state ---------------------------------------------------------------------------
    bool isInit = false;
    std::string url;  ///< the cash server base address in use
    bool isOpenLog = false;
    int playerId = 0;  ///< from the login answer; 0: not logged in
    bool isHaveRedCash = false;
    float playerMoney = 0;  ///< the balance shown, in yuan
    int canGetCashLimit = 100;
    float successRedPacketInterval = 0;  ///< seconds between asks after one was granted
    float failedRedPacketInterval = 0;   ///< seconds between asks after login and a refusal
    float currRedPacketInterval = 0;
    float waitOpenTriggerInterval = 30;  ///< seconds between two automatic showings of the waiting dialog
    std::int64_t LastCashADTime = kEarliest;
    std::int64_t currRedTriggerTimer = kEarliest;
    std::int64_t lastQequestRedTime = kEarliest;
    std::int64_t lastReceiveRedTime = kEarliest;
    std::optional<CashRecord> lastCashRecord;
    bool isHaveSub = false;  ///< a withdrawal waits for its answer
    std::string fakerPackName;
    engine::Ref<RedPacketListener> redPacketListener;
    std::map<std::string, std::function<void(const GCBase&)>> msgHandleDic;
    DeviceInfo deviceInfo;
    /// The address template of the remote red-packet document ("{0}": its version).
    std::string remoteConfigUrl;
    RemoteConfig localConfig;
    RemoteConfig remoteConfig;
    bool configLoaded = false;
    bool isTestMode = false;

    RedPacketViews views;

    // --- initialisation ----------------------------------------------------------------------
    /// The game's: one of the server addresses is drawn at random. Once only.
    void Init(const std::vector<std::string>& redPacketUrl, RedPacketListener* listener,
              float successInterval, float failedInterval);
    /// From the red-packet document at configUrl ("{0}": its version), retried every 5 s.
    void Init(const std::string& configUrl, RedPacketListener* listener, float successInterval,
              float failedInterval);
    /// From the document at remoteConfigUrl, its test version when testMode.
    void Init(RedPacketListener* listener, bool testMode, float successInterval, float failedInterval);

    // --- what the game calls --------------------------------------------------------------
    /// Play made a merge big enough for a red packet.
    void CheckRedPacket();
    /// Opens the waiting red packet now (the listener, after its video or at once).
    void OpenRedPacket();
    void Show();
    void Hide();
    /// Whether the widget was last shown (Show) rather than hidden (Hide).
    [[nodiscard]] bool WidgetShown() const { return widgetShown_; }
    /// Puts the floating buttons on a screen's anchor, where they stay as the anchor moves (a
    /// resized window), with a new scale when given; false when the layer has no buttons.
    bool PlaceButtons(engine::GameObject& anchor, std::optional<float> scale = std::nullopt);
    [[nodiscard]] bool MaskActiveself() const;
    /// A dialog of the layer (or its mask) is up: the layer takes the player's input.
    [[nodiscard]] bool DialogUp() const;
    /// The dialog on top that is not already on its way out, with its close control; what the
    /// back key closes.
    struct DialogOnTop {
        engine::GameObject* dialog = nullptr;
        engine::Button* close = nullptr;
    };
    [[nodiscard]] std::optional<DialogOnTop> TopDialog() const;
    [[nodiscard]] float GetPlayerMoney() const;
    /// fakerPackName when set, else the application's own identifier (which is then kept).
    [[nodiscard]] std::string GetFakerPackName();
    [[nodiscard]] bool isConnectServer() const { return playerId != 0; }
    /// Red packets opened since start (answers to "cash/v2").
    [[nodiscard]] int redPacketsOpened() const { return redPacketsOpened_; }

    void SetMaxCashLimit(int num);
    void SetWaitOpenTriggerInterval(float seconds) { waitOpenTriggerInterval = seconds; }
    void SetGetRedPacketTips(const std::string& desc);
    void SetLocalRedPacketConfig(RemoteConfig config) { localConfig = std::move(config); }
    void SetRemoteDefaultUrl(std::string address) { remoteConfigUrl = std::move(address); }
    void IsOpenLog(bool open) { isOpenLog = open; }
    void SetFakerPackName(std::string name) { fakerPackName = std::move(name); }
    /// Extra handlers of answers by request path (one per path).
    void AddListener(const std::string& msgPath, std::function<void(const GCBase&)> callback);
    void RemoveListener(const std::string& msgPath);

    // --- requests and screen state ---------------------------------------------------------------
    /// A login, unless the server failed lately (RequestBackoff): then after the pause.
    void SendLoginMsg();
    void RequestAD();
    void RequestCashRecord();
    void RefreshState();
    void ShowWaitOpen();
    void ShowHaveOpen(float moneyNum);
    /// num > 0: the balance shown and stored; otherwise the stored balance is shown.
    void SetPlayerMoney(float num);
    /// Pops a dialog in (state true) or out; the tween, so that the caller can hide it after.
    engine::TweenPtr ObjShowAnim(engine::GameObject& object, bool state);
    /// A debug line, written while isOpenLog is on.
    void LogDebug(const std::string& line) const;
    /// A request brought no answer at all, a login no player, or an answer could not be read:
    /// the game's own asks pause (RequestBackoff).
    void RequestFailed();

    // --- the buttons -----------------------------------------------------------------------
    void GetADHandler() { ShowWaitOpen(); }
    void GetCashHandler();
    void WaitOpenHandler();
    void CloseRedEnvelope();
    void OpenCashRecord();
    void CloseCashRecord();
    void OpenCashTips();
    void CloseCashTips();
    void OnSubInfoHandle();
    void CloseInfo();
    void ReceiveSubResult(const GCCashTrigger& record);

protected:
    void Awake() override;
    void Update() override;
    [[nodiscard]] int UpdateOrder() const override {
        return foundation::Order(foundation::UpdatePriority::RedPacket);
    }

private:
    /// What both remote-document initialisations and the game's share.
    void InitCommon(RedPacketListener* listener, float successInterval, float failedInterval);
    engine::Routine LoadRemoteConfig();
    /// Draws the server address from a list; false (logged) when it is empty.
    bool DrawUrl(const std::vector<std::string>& urls);
    void RegisterButtons();
    void BuildIconShake();
    /// Applies a queued answer that the client could read.
    void HandleMessage(const Message& message);
    /// Whether the game may ask the server by itself now (not while it pauses after a failure).
    [[nodiscard]] bool AsksAllowed();
    void ReceiveLogin(const GCLogin& answer);
    void ReceiveLookAd(const GCLookAd& answer);
    void ReceiveCash(const GCCash& answer);
    void ReceiveCashTrigger(const GCCashTrigger& answer);
    void ReceiveCashRecord(const GCCashRecord& answer);
    /// A balance from the server: taken as it is (0 included) when the answer carried it.
    void TakeServerBalance(const GCBase& answer, const char* key, float balance);
    /// The back key for the dialog on top, and the floating pieces under any panel (each frame).
    void UpdateScreen();
    /// Pops a dialog out and hides it (and the mask, once no dialog is left).
    void PopOutAndHide(const engine::Ref<engine::GameObject>& dialog, bool thenMask);
    void HideMaskUnlessDialog();
    void ShowTip(const std::string& text);
    /// The withdrawal brought no answer (status 0: no connection or a time-out).
    void WithdrawalUnanswered(int status);
    void ShowBalance(float balance);
    [[nodiscard]] std::int64_t Now() const;

    engine::Ref<engine::GameObject> getADIcon;
    engine::Ref<engine::GameObject> cashTipsObj;
    engine::TweenPtr getADAnim;
    std::string submittedAccount_;  // the account of the withdrawal waiting for its answer
    DialogPops pops_;
    bool widgetShown_ = false;
    int redPacketsOpened_ = 0;
    /// Sends a login now, whatever the pause (the player waits for its answer).
    void Login();

    CashClient client_;
    /// A withdrawal's answer was lost: the form waits for a login's balance.
    bool withdrawalUnsettled_ = false;
};

}  // namespace redpacket
