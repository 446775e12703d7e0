#pragma once
// One answer of the cash server on its way to the red-packet manager, and the queue that holds
// the answers until the manager takes them, one per frame.

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace redpacket {

struct Message {
    static constexpr int MsgTypeLen = 2;
    static constexpr int MsgSizeLen = 2;
    static constexpr int MinMsgLen = 4;
    static constexpr int MaxMsgLen = 32768;
    static constexpr const char* DefaultEncoding = "UTF-8";

    std::string mType;     ///< the path of the request it answers
    std::string mPayload;  ///< the whole answer body (bytes)
};

/// The received answers in the order they arrived. Safe from any thread.
class MessageBuffer {
public:
    /// Queues the answer to a request of that type.
    void Decode(std::string type, std::string payload);
    [[nodiscard]] bool HasMessage() const;
    /// The oldest answer, removed from the queue; none when it is empty.
    [[nodiscard]] std::optional<Message> Take();

private:
    mutable std::mutex lock_;
    std::deque<Message> messageQueue;
};

}  // namespace redpacket
