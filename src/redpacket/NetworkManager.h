#pragma once
// The cash server's transport: sends a request body followed by four zero bytes with the
// headers "gamePackage" and "deviceudid" (and no content type), and hands every answer that
// carries a body to the main thread, where it waits in the message buffer until the
// red-packet manager takes it. A request that gets no answer at all (no connection, a
// time-out) runs the error handlers on the main thread; one answered with another status than
// 200, or with an empty body, is simply lost. Its sender may ask to hear of either end.
//
// The state is the engine's: one message buffer, one list of error handlers and the
// installation id, kept in the preferences under "__CommonUtils_UDID___".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/GameUtils.h"
#include "redpacket/Message.h"

namespace engine {
class Dispatcher;
class Engine;
}  // namespace engine

namespace redpacket {

/// Posts actions to the main thread from any thread until it is closed, when the engine's
/// objects go; a transfer that ends later finds it closed and posts nothing.
class MainThreadGate {
public:
    explicit MainThreadGate(engine::Dispatcher& dispatcher) : dispatcher_(&dispatcher) {}
    void Post(std::function<void()> action);
    void Close();

private:
    std::mutex mutex_;
    engine::Dispatcher* dispatcher_;
};

class NetworkManager {
public:
    NetworkManager() = delete;

    /// The preferences key of the installation id.
    static constexpr const char* CommonUtils_UDID = foundation::GameUtils::CommonUtils_UDID;

    /// Makes the transport's state; certificates stay verified against the system's trust store.
    static void Init(engine::Engine& engine);
    /// Sends one request; its answer is queued under `type`. onNoAnswer runs on the main thread
    /// when the request brings no answer to queue: no answer at all (after the error handlers),
    /// another status than 200, or an empty body; it is told the status (HTTPRequest::ERR_EXCEPTION
    /// when none came). headers are sent beside the protocol's own.
    static void SendMessage(engine::Engine& engine, const std::string& serverURL, const std::string& type,
                            const std::string& payload, int timeout,
                            std::function<void(int status)> onNoAnswer = nullptr,
                            const std::map<std::string, std::string>& headers = {});
    [[nodiscard]] static bool HasBufferedMessage(engine::Engine& engine);
    /// The oldest queued answer, removed; none when there is none.
    [[nodiscard]] static std::optional<Message> GetBufferedMessage(engine::Engine& engine);

    /// The installation id: made once ("<guid>-<milliseconds>") and kept in the preferences.
    [[nodiscard]] static std::string GetUDID(engine::Engine& engine);
    /// Whether text is of the installation id's form.
    [[nodiscard]] static bool IsInstallationId(std::string_view text);
    /// A random (version 4) GUID in its 36-character lower-case form, from the system's entropy.
    [[nodiscard]] static std::string NewGuid();
    [[nodiscard]] static std::int64_t CurrentTimeMillis(const engine::Engine& engine);

    /// Adds a handler to errorHandlerAction (main thread).
    static void AddErrorHandler(engine::Engine& engine, std::function<void()> handler);
    /// Runs the error handlers (main thread).
    static void ErrorCallBack(engine::Engine& engine);

    /// The way from the transport's threads to the main thread.
    [[nodiscard]] static std::shared_ptr<MainThreadGate> MainThread(engine::Engine& engine);
};

}  // namespace redpacket
