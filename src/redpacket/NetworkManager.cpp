/*
 * Carries requests to the cash server and brings their answers back to the main thread.
 * SendMessage builds a POST whose callback runs on the transport's thread and goes through the
 * MainThreadGate; the posted action puts the body into the message buffer, where it waits for
 * GetBufferedMessage. The buffer, the error handlers and the gate live together in one
 * NetworkState, reached through Make.
 */
#include "redpacket/NetworkManager.h"

#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/util/Dispatcher.h"
#include "foundation/GameUtils.h"
#include "foundation/Singleton.h"
#include "redpacket/HTTPRequest.h"
#include "redpacket/RedPacketManager.h"

namespace redpacket {

namespace {

// The transport's state in this engine context. It goes with the engine's objects and closes
// the gate on its way, before the services the gate posts to.
struct NetworkState : foundation::Singleton<NetworkState> {
    explicit NetworkState(engine::Engine& engine)
        : gate(std::make_shared<MainThreadGate>(engine.dispatcher())) {}
    // Transfers still running hold the gate as well, so it can outlive this state; closing it
    // makes their later posts do nothing.
    ~NetworkState() { gate->Close(); }
    // A copy would share the gate, and its destructor would close it for the original too.
    NetworkState(const NetworkState&) = delete;
    NetworkState& operator=(const NetworkState&) = delete;

    MessageBuffer messsageBuffer;
    std::vector<std::function<void()>> errorHandlerAction;
    std::shared_ptr<MainThreadGate> gate;
};

}  // namespace

// The installation id must differ between installations, so it comes from the system's entropy
// and not from the game's seed.
std::string NetworkManager::NewGuid() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(entropy() & 0xFF);
    }
    // The masks keep the random low bits and fix the high ones: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8, whose first digit is thus 8, 9, a or b.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes split the 16 into 4, 2, 2, 2 and 6, which gives 8-4-4-4-12
        // digits and 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        out += hex;
    }
    return out;
}

bool NetworkManager::IsInstallationId(std::string_view text) {
    // "<8>-<4>-<4>-<4>-<12>" lower-case hexadecimal, "-", then the milliseconds in decimal.
    constexpr std::size_t kGuid = 36;
    // Between 1 and 20 digits may follow the second dash, so 38 to 57 characters pass. The size is
    // tested first, which keeps text[kGuid] within the text.
    if (text.size() < kGuid + 2 || text.size() > kGuid + 1 + 20 || text[kGuid] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < kGuid; ++i) {
        const char c = text[i];
        // Only the form is checked: the version and variant digits may be any hexadecimal digit,
        // but upper-case letters are refused.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return text.substr(kGuid + 1).find_first_not_of("0123456789") == std::string_view::npos;
}

// --- MainThreadGate ---------------------------------------------------------------------------

void MainThreadGate::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    // The lock is held across the dispatcher's Post, so Close cannot clear the pointer between the
    // test and the call, and it waits for a Post already under way.
    if (dispatcher_ != nullptr) {
        dispatcher_->Post(std::move(action));
    }
}

void MainThreadGate::Close() {
    std::lock_guard lock(mutex_);
    dispatcher_ = nullptr;
}

// --- NetworkManager ---------------------------------------------------------------------------

void NetworkManager::Init(engine::Engine& engine) {
    (void)NetworkState::Make(engine);
}

void NetworkManager::SendMessage(engine::Engine& engine, const std::string& serverURL,
                                 const std::string& type, const std::string& payload, int timeout,
                                 std::function<void(int status)> onNoAnswer,
                                 const std::map<std::string, std::string>& headers) {
    HTTPRequest request;
    request.headers = headers;
    request.method = "POST";
    request.url = serverURL;
    request.timeout = timeout;
    RedPacketManager* manager = RedPacketManager::Instance(engine);
    // Set after the caller's headers are copied, so these two replace entries of the same name.
    // Without a manager the package name is sent empty.
    request.headers["gamePackage"] = manager != nullptr ? manager->GetFakerPackName() : std::string{};
    request.headers["deviceudid"] = GetUDID(engine);
    std::string body = payload;
    // The count form of append is needed because a string literal would end at its first zero; a
    // payload of 10 bytes is sent as 14.
    body.append(4, '\0');
    request.postBytes = std::move(body);
    engine::Engine* main = &engine;
    // Runs on the transport's thread, so it only posts; the engine pointer is used inside the
    // posted action, on the main thread.
    request.callback = [gate = MainThread(engine), main, type,
                        onNoAnswer = std::move(onNoAnswer)](const HTTPResponse& response) {
        if (!response.responseBytes.empty()) {
            // The body is copied because the response is only lent for the duration of the
            // callback.
            gate->Post([main, type, bytes = response.responseBytes] {
                NetworkState::Make(*main).messsageBuffer.Decode(type, bytes);
            });
        } else if (onNoAnswer) {
            gate->Post([onNoAnswer, status = response.statusCode] { onNoAnswer(status); });
        }
    };
    request.Start(engine);
}

bool NetworkManager::HasBufferedMessage(engine::Engine& engine) {
    return NetworkState::Make(engine).messsageBuffer.HasMessage();
}

std::optional<Message> NetworkManager::GetBufferedMessage(engine::Engine& engine) {
    return NetworkState::Make(engine).messsageBuffer.Take();
}

std::string NetworkManager::GetUDID(engine::Engine& engine) {
    engine::Preferences& prefs = engine.prefs();
    if (std::string stored = prefs.GetString(CommonUtils_UDID); !stored.empty()) {
        if (IsInstallationId(stored)) {
            return stored;
        }
        // Sent with every request: a stored text of another form (damaged, or megabytes long)
        // is no installation id.
        engine.log().Warning("The stored installation id is not one the game makes (" +
                             std::to_string(stored.size()) + " bytes); a new one replaces it");
    }
    // Stored before it is returned, so later calls find this id and the server keeps seeing the
    // same one.
    const std::string udid = NewGuid() + "-" + std::to_string(CurrentTimeMillis(engine));
    prefs.SetString(CommonUtils_UDID, udid);
    return udid;
}

std::int64_t NetworkManager::CurrentTimeMillis(const engine::Engine& engine) {
    return foundation::GameUtils::CurrentTimeMillis(engine);
}

void NetworkManager::AddErrorHandler(engine::Engine& engine, std::function<void()> handler) {
    // An empty function is not stored, since calling one throws std::bad_function_call in
    // ErrorCallBack.
    if (handler) {
        NetworkState::Make(engine).errorHandlerAction.push_back(std::move(handler));
    }
}

void NetworkManager::ErrorCallBack(engine::Engine& engine) {
    // Over a copy: a handler may add another.
    const std::vector<std::function<void()>> handlers = NetworkState::Make(engine).errorHandlerAction;
    for (const auto& handler : handlers) {
        handler();
    }
}

std::shared_ptr<MainThreadGate> NetworkManager::MainThread(engine::Engine& engine) {
    return NetworkState::Make(engine).gate;
}

}  // namespace redpacket
