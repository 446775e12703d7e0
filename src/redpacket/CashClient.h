#pragma once
// The red-packet manager's side of the cash protocol: the requests its flows send (login, ask,
// open, withdraw, record), each answer read into its record, and the pause of the game's own
// asks after a failure. Apart from the manager so that what goes on the wire and how an answer
// is taken (or refused) can be tested without the dialogs that show it.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "redpacket/CashAnswers.h"
#include "redpacket/RequestBackoff.h"

namespace engine {
class Engine;
}

namespace redpacket {

struct DeviceInfo;
struct Message;

/// A readable answer, one of the kinds the manager applies.
using CashAnswer = std::variant<GCLogin, GCLookAd, GCCash, GCCashTrigger, GCCashRecord>;

/// What the player typed into the withdrawal form.
struct WithdrawalEntry {
    std::string name;
    std::string account;
    std::string phone;
};

class CashClient {
public:
    /// Every request waits this long for its answer.
    static constexpr int kTimeoutMs = 5000;

    void SendLogin(engine::Engine& engine, const DeviceInfo& device, const std::string& gamePackage) const;
    void SendLookAd(engine::Engine& engine) const;
    void SendOpen(engine::Engine& engine) const;
    void SendCashRecord(engine::Engine& engine) const;
    /// A withdrawal of amount yuan. It carries one key until an answer to it is read (or it is
    /// refused), so that a submission sent again after a lost answer is the same withdrawal.
    /// onNoAnswer: the status when it brought none (0: no connection or a time-out).
    void SendWithdrawal(engine::Engine& engine, const WithdrawalEntry& entry, float amount,
                        std::function<void(int status)> onNoAnswer);
    /// The withdrawal was answered or refused: the next submission is another one.
    void WithdrawalSettled() { withdrawalKey_.clear(); }

    /// The answer record of a queued message; none for a path the manager does not handle and
    /// for an answer that cannot be read, which is logged once per kind until one is read and
    /// pauses the game's own asks (as does a login that names no player).
    [[nodiscard]] std::optional<CashAnswer> Read(engine::Engine& engine, const Message& message,
                                                 std::int64_t now);

    /// Whether the game may ask the server by itself now (not while it pauses after a failure).
    [[nodiscard]] bool Allows(std::int64_t now) const { return backoff_.Allows(now); }
    void Failed(std::int64_t now) { backoff_.Failed(now); }
    [[nodiscard]] std::int64_t pauseMs() const { return backoff_.pauseMs(); }

private:
    template <class Answer>
    [[nodiscard]] std::optional<CashAnswer> ReadAs(engine::Engine& engine, const Message& message,
                                                   std::int64_t now);

    RequestBackoff backoff_;
    std::string withdrawalKey_;               // the open form's withdrawal, until an answer to it is read
    std::set<std::string> unreadableLogged_;  // kinds of answer whose unreadable form was logged
};

}  // namespace redpacket
