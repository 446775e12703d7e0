/*
 * Answers cash requests by running one store transaction for each and building the JSON record
 * from what was read back inside it. Apart from the login, the operations go through OnPlayer,
 * which checks the installation id, hands the store's Records to the operation's own work and
 * returns the player as it stands afterwards. The login writes the player itself, because OnPlayer
 * refuses unknown ones. Random draws and order ids are made before the transaction starts, under
 * one mutex shared by both engines. Bad input ends in an exception, while a refused withdrawal is
 * an ordinary answer with a TIP.
 */
#include "server/cash/CashService.h"

#include <algorithm>
#include <array>
#include <optional>

#include "server/HttpError.h"
#include "server/StorableText.h"

namespace server {

namespace {

/// An installation id as the requests carry it: at most this long, storable as it is.
constexpr std::size_t kMaxUdidBytes = 256;

void CheckUdid(const std::string& udid) {
    if (udid.empty()) {
        throw BadRequest("the 'deviceudid' header is missing");
    }
    if (udid.size() > kMaxUdidBytes || !IsStorableText(udid)) {
        throw BadRequest("the 'deviceudid' header is not an installation id");
    }
}

// An empty text counts as blank too, since std::all_of is true for an empty range.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Exactly eleven ASCII digits: a country prefix, a space or a hyphen makes the number invalid.
bool IsPhoneNumber(const std::string& text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Answer WithdrawalRefused(Fen balance, const std::string& tip) {
    return Answer{{"isCash", false}, {"surplusCash", YuanFromFen(balance)}, {"uuid", ""}, {"TIP", tip}};
}

}  // namespace

// The grant draws follow the given seed and repeat with it; order ids have their own engine,
// seeded from std::random_device, so a fixed seed does not repeat them.
CashService::CashService(Store& store, GrantPolicy policy, MillisClock nowMillis, std::uint64_t seed)
    : store_(store),
      policy_(policy),
      nowMillis_(std::move(nowMillis)),
      draws_(seed),
      orderIds_(std::random_device{}()) {}

PlayerView CashService::OnPlayer(const std::string& udid, const std::function<void(Records&)>& work) {
    CheckUdid(udid);
    PlayerView player;
    store_.Write([&](Records& records) {
        records.TouchPlayer(udid, nowMillis_());
        work(records);
        records.ReadPlayer(udid, player);
    });
    // Looked at after the transaction, so `work` has already been called for an unknown
    // installation too: whatever is passed as work must change nothing when the player does not
    // exist.
    if (!player.found) {
        throw HttpError(401, "unknown installation: log in first");
    }
    return player;
}

Answer CashService::Login(const LoginRequest& request, const std::string& headerUdid,
                          const std::string& headerPackage) {
    const std::string& udid = request.deviceudid.empty() ? headerUdid : request.deviceudid;
    if (udid.empty()) {
        throw BadRequest("no installation id: 'deviceudid' is empty");
    }
    // With both ids present they must be equal; an id in just one of the two places is enough.
    if (!headerUdid.empty() && headerUdid != udid) {
        throw BadRequest("the 'deviceudid' header and body disagree");
    }
    CheckUdid(udid);
    // The other way round from the id: here the header wins and the body is the fallback.
    const std::string& package = headerPackage.empty() ? request.gamePackage : headerPackage;
    if (package.size() > kMaxUdidBytes || !IsStorableText(package)) {
        throw BadRequest("the 'gamePackage' header is not a package name");
    }
    const DeviceRecord device{udid,    request.device,         request.deviceidfa, request.appversion,
                              package, request.realGamePackage};
    PlayerView player;
    store_.Write([&](Records& records) {
        records.SavePlayer(device, policy_.turntableSpins, nowMillis_());
        records.ReadPlayer(udid, player);
    });
    return Answer{{"id", player.id},
                  {"hasRedPacket", player.waiting.has_value()},
                  {"sumCash", YuanFromFen(player.balance)},
                  {"maxPassedID", player.maxPassedId},
                  {"surplusTurntableNum", player.turntableLeft}};
}

Answer CashService::LookAd(const std::string& udid) {
    // Drawn first, so the database can decide in the same exchange whether a packet is due.
    const bool drawn = DrawGrant();
    const Fen amount = DrawAmount();
    const PlayerView player = OnPlayer(udid, [&](Records& records) {
        if (drawn) {
            // The policy counts seconds and the clock milliseconds, so a gap of 30 is passed as
            // 30000.
            records.GrantPacketIfDue(udid, amount, nowMillis_(), policy_.minSecondsBetweenGrants * 1000);
        }
    });
    // True as well when the draw failed but an earlier packet is still waiting, because the player
    // is read back after the work.
    return Answer{{"hasRedPacket", player.waiting.has_value()}};
}

Answer CashService::Open(const std::string& udid) {
    const PlayerView player =
        OnPlayer(udid, [&](Records& records) { records.OpenWaitingPacket(udid, nowMillis_()); });
    return Answer{{"redMoney", YuanFromFen(player.lastOpened.value_or(0))},
                  {"sumCash", YuanFromFen(player.balance)},
                  {"hasRedPacket", false},
                  {"isIndulge", false}};
}

Answer CashService::Withdraw(const std::string& udid, const CashTriggerRequest& request,
                             const std::string& idempotencyKey) {
    const std::optional<Fen> amount = FenFromYuan(request.cashNum);
    // The first true entry decides the TIP, so the order matters: an empty phone number also fails
    // IsPhoneNumber but is answered with kNoPhone, and an amount of 0 gets kBadAmount before the
    // threshold is compared.
    const std::array<std::pair<bool, std::string>, 6> checks = {{
        {Blank(request.realName), tips::kNoName},
        {Blank(request.aliPayAccount), tips::kNoAccount},
        {Blank(request.phoneNumber), tips::kNoPhone},
        {!IsPhoneNumber(request.phoneNumber), tips::kBadPhone},
        {!amount || *amount <= 0, tips::kBadAmount},
        {amount && *amount < policy_.withdrawalThreshold,
         "满" + ShortYuan(policy_.withdrawalThreshold) + "元可以提现"},
    }};
    const auto refusal =
        std::find_if(checks.begin(), checks.end(), [](const auto& check) { return check.first; });
    const WithdrawalOrder order{
        NewOrderId(),        udid,         amount.value_or(0), request.realName, request.aliPayAccount,
        request.phoneNumber, nowMillis_(), idempotencyKey};
    bool taken = false;
    std::optional<KeyedOrder> keyed;
    // Runs for a refused request too, with no order written, so that the refusal can show the
    // current balance and an unknown installation still gets its 401.
    const PlayerView player = OnPlayer(udid, [&](Records& records) {
        if (refusal == checks.end()) {
            records.WithdrawIfCovered(order);
            records.ReadOrderTaken(order.uuid, taken);
            if (!idempotencyKey.empty()) {
                records.ReadKeyedOrder(udid, idempotencyKey, keyed);
            }
        }
    });
    if (refusal != checks.end()) {
        return WithdrawalRefused(player.balance, refusal->second);
    }
    // Must come before the check of `taken`: a resent request has a fresh uuid that was not
    // recorded, and would otherwise be answered as an uncovered withdrawal.
    if (keyed && keyed->uuid != order.uuid) {
        // Sent again after its answer was lost: the first order's answer, nothing taken twice.
        return Answer{{"isCash", true},
                      {"surplusCash", YuanFromFen(keyed->surplus)},
                      {"uuid", keyed->uuid},
                      {"TIP", ""}};
    }
    if (!taken) {
        return WithdrawalRefused(player.balance, "余额不足，满" + ShortYuan(order.amount) + "元可以提现");
    }
    return Answer{
        {"isCash", true}, {"surplusCash", YuanFromFen(player.balance)}, {"uuid", order.uuid}, {"TIP", ""}};
}

Answer CashService::LastWithdrawal(const std::string& udid) {
    std::optional<WithdrawalSummary> last;
    OnPlayer(udid, [&](Records& records) { records.ReadLastWithdrawal(udid, last); });
    if (!last) {
        throw HttpError(404, "no withdrawal yet");
    }
    return Answer{{"uuid", last->uuid},
                  {"cashNum", last->amount / kFenPerYuan},
                  {"createTime", std::to_string(last->createdMs)}};
}

Answer CashService::PassLevel(const std::string& udid, int passedId) {
    const PlayerView player =
        OnPlayer(udid, [&](Records& records) { records.RaiseMaxPassedId(udid, passedId); });
    return Answer{{"maxPassedID", player.maxPassedId}};
}

Answer CashService::SpinTurntable(const std::string& udid) {
    const PlayerView player = OnPlayer(udid, [&](Records& records) { records.UseTurntableSpin(udid); });
    return Answer{{"surplusTurntableNum", player.turntableLeft}};
}

bool CashService::DrawGrant() {
    std::lock_guard lock(randomMutex_);
    // The draw is 0 to 99, so a chance of 30 grants on 0 to 29, 0 never grants and 100 always
    // does.
    return std::uniform_int_distribution<int>(0, 99)(draws_) < policy_.chancePercent;
}

Fen CashService::DrawAmount() {
    std::lock_guard lock(randomMutex_);
    // Both ends can be drawn; the distribution requires minAmount not to exceed maxAmount.
    return std::uniform_int_distribution<Fen>(policy_.minAmount, policy_.maxAmount)(draws_);
}

std::string CashService::NewOrderId() {
    std::lock_guard lock(randomMutex_);
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = orderIds_();
        for (std::size_t j = 0; j < 8; ++j, word >>= 8) {
            bytes[i + j] = static_cast<unsigned char>(word & 0xFF);
        }
    }
    // Keeps the low four bits and sets the high ones: 0xAB becomes 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr const char* kHex = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

}  // namespace server
