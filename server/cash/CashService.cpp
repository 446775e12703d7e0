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

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool IsPhoneNumber(const std::string& text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Answer WithdrawalRefused(Fen balance, const std::string& tip) {
    return Answer{{"isCash", false}, {"surplusCash", YuanFromFen(balance)}, {"uuid", ""}, {"TIP", tip}};
}

}  // namespace

CashService::CashService(Store& store, GrantPolicy policy, MillisClock nowMillis, std::uint64_t seed)
    : store_(store),
      policy_(policy),
      nowMillis_(std::move(nowMillis)),
      draws_(seed),
      orderIds_(std::random_device{}()) {}

PlayerRecord CashService::FindPlayer(Records& records, const std::string& udid, std::int64_t now) {
    CheckUdid(udid);
    std::optional<PlayerRecord> player = records.TouchPlayer(udid, now);
    if (!player) {
        throw HttpError(401, "unknown installation: log in first");
    }
    return *player;
}

Answer CashService::Login(const LoginRequest& request, const std::string& headerUdid,
                          const std::string& headerPackage) {
    const std::string& udid = request.deviceudid.empty() ? headerUdid : request.deviceudid;
    if (udid.empty()) {
        throw BadRequest("no installation id: 'deviceudid' is empty");
    }
    if (!headerUdid.empty() && headerUdid != udid) {
        throw BadRequest("the 'deviceudid' header and body disagree");
    }
    CheckUdid(udid);
    const std::string& package = headerPackage.empty() ? request.gamePackage : headerPackage;
    if (package.size() > kMaxUdidBytes || !IsStorableText(package)) {
        throw BadRequest("the 'gamePackage' header is not a package name");
    }
    const DeviceRecord device{udid,    request.device,         request.deviceidfa, request.appversion,
                              package, request.realGamePackage};
    return store_.Write([&](Records& records) {
        const PlayerRecord player = records.SavePlayer(device, policy_.turntableSpins, nowMillis_());
        return Answer{{"id", player.id},
                      {"hasRedPacket", player.waiting.has_value()},
                      {"sumCash", YuanFromFen(player.balance)},
                      {"maxPassedID", player.maxPassedId},
                      {"surplusTurntableNum", player.turntableLeft}};
    });
}

Answer CashService::LookAd(const std::string& udid) {
    return store_.Write([&](Records& records) {
        const std::int64_t now = nowMillis_();
        const PlayerRecord player = FindPlayer(records, udid, now);
        if (player.waiting) {
            return Answer{{"hasRedPacket", true}};
        }
        const bool tooSoon =
            player.lastGrantMs && now - *player.lastGrantMs < policy_.minSecondsBetweenGrants * 1000;
        if (tooSoon || !DrawGrant()) {
            return Answer{{"hasRedPacket", false}};
        }
        records.GrantPacket(player.id, DrawAmount(), now);
        return Answer{{"hasRedPacket", true}};
    });
}

Answer CashService::Open(const std::string& udid) {
    return store_.Write([&](Records& records) {
        const std::int64_t now = nowMillis_();
        const PlayerRecord player = FindPlayer(records, udid, now);
        Fen amount = 0;
        Fen balance = player.balance;
        if (player.waiting) {
            amount = player.waiting->amount;
            balance += amount;
            records.OpenPacket(player.id, *player.waiting, balance, now);
        } else {
            amount = records.LastOpenedAmount(player.id).value_or(0);
        }
        return Answer{{"redMoney", YuanFromFen(amount)},
                      {"sumCash", YuanFromFen(balance)},
                      {"hasRedPacket", false},
                      {"isIndulge", false}};
    });
}

Answer CashService::Withdraw(const std::string& udid, const CashTriggerRequest& request) {
    return store_.Write([&](Records& records) {
        const std::int64_t now = nowMillis_();
        const PlayerRecord player = FindPlayer(records, udid, now);
        const std::array<std::pair<bool, const char*>, 4> formChecks = {{
            {Blank(request.realName), tips::kNoName},
            {Blank(request.aliPayAccount), tips::kNoAccount},
            {Blank(request.phoneNumber), tips::kNoPhone},
            {!IsPhoneNumber(request.phoneNumber), tips::kBadPhone},
        }};
        for (const auto& [failed, tip] : formChecks) {
            if (failed) {
                return WithdrawalRefused(player.balance, tip);
            }
        }
        const std::optional<Fen> amount = FenFromYuan(request.cashNum);
        if (!amount || *amount <= 0) {
            return WithdrawalRefused(player.balance, tips::kBadAmount);
        }
        if (*amount < policy_.withdrawalThreshold) {
            return WithdrawalRefused(player.balance,
                                     "满" + ShortYuan(policy_.withdrawalThreshold) + "元可以提现");
        }
        if (player.balance < *amount) {
            return WithdrawalRefused(player.balance, "余额不足，满" + ShortYuan(*amount) + "元可以提现");
        }
        const WithdrawalOrder order{NewOrderId(),          player.id,           *amount, request.realName,
                                    request.aliPayAccount, request.phoneNumber, now};
        const Fen left = player.balance - *amount;
        records.AddWithdrawal(order, left);
        return Answer{
            {"isCash", true}, {"surplusCash", YuanFromFen(left)}, {"uuid", order.uuid}, {"TIP", ""}};
    });
}

Answer CashService::LastWithdrawal(const std::string& udid) {
    return store_.Write([&](Records& records) {
        const PlayerRecord player = FindPlayer(records, udid, nowMillis_());
        const std::optional<WithdrawalSummary> last = records.LastWithdrawal(player.id);
        if (!last) {
            throw HttpError(404, "no withdrawal yet");
        }
        return Answer{{"uuid", last->uuid},
                      {"cashNum", last->amount / kFenPerYuan},
                      {"createTime", std::to_string(last->createdMs)}};
    });
}

Answer CashService::PassLevel(const std::string& udid, int passedId) {
    return store_.Write([&](Records& records) {
        const PlayerRecord player = FindPlayer(records, udid, nowMillis_());
        const std::int64_t best = std::max<std::int64_t>(player.maxPassedId, passedId);
        records.SetMaxPassedId(player.id, best);
        return Answer{{"maxPassedID", best}};
    });
}

Answer CashService::SpinTurntable(const std::string& udid) {
    return store_.Write([&](Records& records) {
        const PlayerRecord player = FindPlayer(records, udid, nowMillis_());
        const std::int64_t left = std::max<std::int64_t>(player.turntableLeft - 1, 0);
        records.SetTurntableLeft(player.id, left);
        return Answer{{"surplusTurntableNum", left}};
    });
}

bool CashService::DrawGrant() {
    std::lock_guard lock(randomMutex_);
    return std::uniform_int_distribution<int>(0, 99)(draws_) < policy_.chancePercent;
}

Fen CashService::DrawAmount() {
    std::lock_guard lock(randomMutex_);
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
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr const char* kHex = "0123456789abcdef";
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0x0F];
    }
    return id;
}

}  // namespace server
