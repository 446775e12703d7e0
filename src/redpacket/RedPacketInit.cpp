// The red-packet manager's initialisations: the game's, with its list of cash servers, and the
// two from the red-packet document, which stand in its packaged copy while the remote one
// cannot be had and retry it every few seconds; each draws the server it logs in to.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "foundation/MainThreadDispatcher.h"
#include "redpacket/NetworkManager.h"
#include "redpacket/PaoMaDengManager.h"
#include "redpacket/RedPacketManager.h"
#include "redpacket/Texts.h"

namespace redpacket {

namespace {

// Counted from the end of a failed try, so the time that try took comes on top.
constexpr float kDocumentRetrySeconds = 5;

}  // namespace

// Shared by the three Init overloads, each of which tests isInit first: handlers are appended, so
// a second pass would show the failure tip twice for one failure.
void RedPacketManager::InitCommon(RedPacketListener* listener, float successInterval, float failedInterval) {
    successRedPacketInterval = successInterval;
    failedRedPacketInterval = failedInterval;
    redPacketListener = listener;
    if (auto* dispatcher = foundation::MainThreadDispatcher::Instance(engine())) {
        dispatcher->Enqueue({});
    }
    NetworkManager::Init(engine());
    // From here on Update takes answers from the buffer and CheckRedPacket may ask for packets.
    isInit = true;
    // Any request's failure shows the tip; only the withdrawal's own end releases the form
    // (OnSubInfoHandle), so that another request failing cannot let a second withdrawal go
    // while the first still waits.
    NetworkManager::AddErrorHandler(engine(), [self = engine::Ref<RedPacketManager>(this)] {
        // The handler stays in the transport's list, so the manager may be gone when it runs.
        if (RedPacketManager* manager = self.Get()) {
            manager->ShowTip(Said(manager->engine(), "NetworkFailed"));
            manager->RequestFailed();
        }
    });
    // ReceiveCashTrigger looks this path up once it has taken the new balance. It passes a
    // GCCashTrigger, as the reference cast requires; another record would make it throw
    // std::bad_cast.
    AddListener("cash/trigger/v2", [this](const GCBase& record) {
        ReceiveSubResult(dynamic_cast<const GCCashTrigger&>(record));
    });
}

void RedPacketManager::Init(const std::vector<std::string>& redPacketUrl, RedPacketListener* listener,
                            float successInterval, float failedInterval) {
    if (isInit) {
        return;
    }
    // Left before isInit is set, so a later Init with addresses can still succeed.
    if (redPacketUrl.empty()) {
        engine().log().Error(
            "RedPacketManager.Init: no cash server address is configured; red packets stay off");
        return;
    }
    InitCommon(listener, successInterval, failedInterval);
    (void)DrawUrl(redPacketUrl);
    if (PaoMaDengManager* marquee = PaoMaDengManager::Instance(engine())) {
        marquee->StartShowTips();
    }
    engine::SetShown(views.getCash, true);
    SendLoginMsg();
}

void RedPacketManager::Init(const std::string& configUrl, RedPacketListener* listener, float successInterval,
                            float failedInterval) {
    if (isInit) {
        return;
    }
    // Replaces the address Awake took from the deployment; it comes after the isInit test so that
    // a repeated call cannot redirect a load already running.
    remoteConfigUrl = configUrl;
    InitCommon(listener, successInterval, failedInterval);
    engine().routines().Start(*this, LoadRemoteConfig());
}

void RedPacketManager::Init(RedPacketListener* listener, bool testMode, float successInterval,
                            float failedInterval) {
    if (isInit) {
        return;
    }
    // Set before the routine starts, which reads it to build the address. The document's address
    // stays the one from Awake.
    isTestMode = testMode;
    InitCommon(listener, successInterval, failedInterval);
    engine().routines().Start(*this, LoadRemoteConfig());
}

// Tries until the remote document is read. The first failure logs in to a server of the packaged
// list in the meantime, and success draws from the remote list and logs in again, so a session can
// log in twice, to different servers.
engine::Routine RedPacketManager::LoadRemoteConfig() {
    LogDebug("开始Load远端配置");
    bool failedBefore = false;
    while (!configLoaded) {
        // A VERSION of "7" would give "test/7" in test mode and "7" otherwise; it fills the
        // placeholder in the address.
        const std::string version = isTestMode ? std::string("test/") + VERSION : std::string(VERSION);
        const std::string address = engine::Format(remoteConfigUrl, version);
        LogDebug("加载远端配置地址:" + address);
        const engine::HttpResponse answer =
            co_await engine::WaitFor(engine().http().Get(address, CashClient::kTimeoutMs));
        // An answer that arrives but cannot be read as a document counts as a failure and is
        // retried like a lost one.
        if (answer.ok()) {
            if (std::optional<RemoteConfig> document = ReadRemoteConfig(engine(), address, answer.body)) {
                remoteConfig = std::move(*document);
                configLoaded = true;
                break;
            }
        }
        // Once only: doing this on each retry would draw another server and log in again every few
        // seconds.
        if (!failedBefore) {
            failedBefore = true;
            LogDebug("远端配置读取失败，默认本地配置" + ToJsonText(localConfig));
            if (DrawUrl(localConfig.remoteUrl)) {
                SendLoginMsg();
            }
        }
        co_await engine::Wait(kDocumentRetrySeconds);
        LogDebug("继续尝试加载远端配置");
    }
    LogDebug("远端配置读取成功" + ToJsonText(remoteConfig));
    if (DrawUrl(remoteConfig.remoteUrl)) {
        SendLoginMsg();
    }
}

// Picks one address at random for url. An empty list leaves url as it was and returns false, on
// which LoadRemoteConfig skips the login.
bool RedPacketManager::DrawUrl(const std::vector<std::string>& urls) {
    if (urls.empty()) {
        engine().log().Error("RedPacketManager: there is no cash server address to choose from");
        return false;
    }
    url = urls[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(urls.size())))];
    return true;
}

}  // namespace redpacket
