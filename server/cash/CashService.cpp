#include "server/cash/CashService.h"

#include <algorithm>
#include <array>
#include <optional>

#include "server/HttpError.h"

namespace server {

struct CashService::Player {
    std::int64_t id = 0;
    Fen balance = 0;
    std::int64_t maxPassedId = 0;
    std::int64_t turntableLeft = 0;
    std::optional<std::int64_t> lastGrantMs;
};

namespace {

std::optional<Fen> WaitingPacket(Database& db, std::int64_t playerId, std::int64_t* packetId = nullptr) {
    auto row = db.Prepare("SELECT id, amount_fen FROM red_packets WHERE player_id = ? AND opened_ms IS NULL",
                          playerId);
    if (!row.Step()) {
        return std::nullopt;
    }
    if (packetId != nullptr) {
        *packetId = row.Int(0);
    }
    return row.Int(1);
}

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

bool IsPhoneNumber(const std::string& text) {
    return text.size() == 11 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Answer AcceptedWithdrawal(const std::string& orderId, Fen left) {
    return Answer{{"isCash", true}, {"surplusCash", YuanFromFen(left)}, {"uuid", orderId}, {"TIP", ""}};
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

CashService::Player CashService::FindPlayer(Database& db, const std::string& udid, std::int64_t now) const {
    if (udid.empty()) {
        throw BadRequest("the 'deviceudid' header is missing");
    }
    auto row = db.Prepare(
        "SELECT id, balance_fen, max_passed_id, turntable_left, last_grant_ms FROM players WHERE udid = ?",
        udid);
    if (!row.Step()) {
        throw HttpError(401, "unknown installation: log in first");
    }
    Player player{row.Int(0), row.Int(1), row.Int(2), row.Int(3), std::nullopt};
    if (!row.IsNull(4)) {
        player.lastGrantMs = row.Int(4);
    }
    db.Run("UPDATE players SET last_seen_ms = ? WHERE id = ?", now, player.id);
    return player;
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
    const std::string& package = headerPackage.empty() ? request.gamePackage : headerPackage;
    return store_.Write([&](Database& db) {
        const std::int64_t now = nowMillis_();
        db.Run(
            "INSERT INTO players (udid, device, device_idfa, app_version, game_package, real_game_package,"
            " turntable_left, created_ms, last_seen_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (udid) DO UPDATE SET device = excluded.device, device_idfa = excluded.device_idfa,"
            " app_version = excluded.app_version, game_package = excluded.game_package,"
            " real_game_package = excluded.real_game_package, last_seen_ms = excluded.last_seen_ms",
            udid, request.device, request.deviceidfa, request.appversion, package, request.realGamePackage,
            policy_.turntableSpins, now, now);
        const Player player = FindPlayer(db, udid, now);
        return Answer{{"id", player.id},
                      {"hasRedPacket", WaitingPacket(db, player.id).has_value()},
                      {"sumCash", YuanFromFen(player.balance)},
                      {"maxPassedID", player.maxPassedId},
                      {"surplusTurntableNum", player.turntableLeft}};
    });
}

Answer CashService::LookAd(const std::string& udid) {
    return store_.Write([&](Database& db) {
        const std::int64_t now = nowMillis_();
        const Player player = FindPlayer(db, udid, now);
        if (WaitingPacket(db, player.id)) {
            return Answer{{"hasRedPacket", true}};
        }
        const bool tooSoon =
            player.lastGrantMs && now - *player.lastGrantMs < policy_.minSecondsBetweenGrants * 1000;
        if (tooSoon || !DrawGrant()) {
            return Answer{{"hasRedPacket", false}};
        }
        db.Run("INSERT INTO red_packets (player_id, amount_fen, granted_ms) VALUES (?, ?, ?)", player.id,
               DrawAmount(), now);
        db.Run("UPDATE players SET last_grant_ms = ? WHERE id = ?", now, player.id);
        return Answer{{"hasRedPacket", true}};
    });
}

Answer CashService::Open(const std::string& udid) {
    return store_.Write([&](Database& db) {
        const std::int64_t now = nowMillis_();
        const Player player = FindPlayer(db, udid, now);
        std::int64_t packetId = 0;
        Fen amount = 0;
        Fen balance = player.balance;
        if (const std::optional<Fen> waiting = WaitingPacket(db, player.id, &packetId)) {
            amount = *waiting;
            balance += amount;
            db.Run("UPDATE red_packets SET opened_ms = ? WHERE id = ?", now, packetId);
            db.Run("UPDATE players SET balance_fen = ? WHERE id = ?", balance, player.id);
        } else {
            auto last = db.Prepare(
                "SELECT amount_fen FROM red_packets WHERE player_id = ? AND opened_ms IS NOT NULL"
                " ORDER BY opened_ms DESC, id DESC LIMIT 1",
                player.id);
            amount = last.Step() ? last.Int(0) : 0;
        }
        return Answer{{"redMoney", YuanFromFen(amount)},
                      {"sumCash", YuanFromFen(balance)},
                      {"hasRedPacket", false},
                      {"isIndulge", false}};
    });
}

Answer CashService::Withdraw(const std::string& udid, const CashTriggerRequest& request,
                             const std::string& idempotencyKey) {
    return store_.Write([&](Database& db) {
        const std::int64_t now = nowMillis_();
        const Player player = FindPlayer(db, udid, now);
        if (!idempotencyKey.empty()) {
            auto first = db.Prepare(
                "SELECT withdrawal_uuid, surplus_fen FROM withdrawal_keys WHERE player_id = ? AND "
                "idempotency_key = ?",
                player.id, idempotencyKey);
            if (first.Step()) {
                return AcceptedWithdrawal(first.Text(0), first.Int(1));
            }
        }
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
        const std::string orderId = NewOrderId();
        const Fen left = player.balance - *amount;
        db.Run(
            "INSERT INTO withdrawals (uuid, player_id, amount_fen, real_name, alipay_account, phone_number,"
            " created_ms) VALUES (?, ?, ?, ?, ?, ?, ?)",
            orderId, player.id, *amount, request.realName, request.aliPayAccount, request.phoneNumber, now);
        db.Run("UPDATE players SET balance_fen = ? WHERE id = ?", left, player.id);
        if (!idempotencyKey.empty()) {
            db.Run(
                "INSERT INTO withdrawal_keys (player_id, idempotency_key, withdrawal_uuid, surplus_fen)"
                " VALUES (?, ?, ?, ?)",
                player.id, idempotencyKey, orderId, left);
        }
        return AcceptedWithdrawal(orderId, left);
    });
}

Answer CashService::LastWithdrawal(const std::string& udid) {
    return store_.Write([&](Database& db) {
        const Player player = FindPlayer(db, udid, nowMillis_());
        auto row = db.Prepare(
            "SELECT uuid, amount_fen, created_ms FROM withdrawals WHERE player_id = ? ORDER BY id DESC LIMIT "
            "1",
            player.id);
        if (!row.Step()) {
            throw HttpError(404, "no withdrawal yet");
        }
        return Answer{{"uuid", row.Text(0)},
                      {"cashNum", row.Int(1) / kFenPerYuan},
                      {"createTime", std::to_string(row.Int(2))}};
    });
}

Answer CashService::PassLevel(const std::string& udid, int passedId) {
    return store_.Write([&](Database& db) {
        const Player player = FindPlayer(db, udid, nowMillis_());
        const std::int64_t best = std::max<std::int64_t>(player.maxPassedId, passedId);
        db.Run("UPDATE players SET max_passed_id = ? WHERE id = ?", best, player.id);
        return Answer{{"maxPassedID", best}};
    });
}

Answer CashService::SpinTurntable(const std::string& udid) {
    return store_.Write([&](Database& db) {
        const Player player = FindPlayer(db, udid, nowMillis_());
        const std::int64_t left = std::max<std::int64_t>(player.turntableLeft - 1, 0);
        db.Run("UPDATE players SET turntable_left = ? WHERE id = ?", left, player.id);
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
