/*
 * A first-in, first-out queue under one mutex: Decode adds at the back, Take removes from the
 * front.
 */
#include "redpacket/Message.h"

namespace redpacket {

void MessageBuffer::Decode(std::string type, std::string payload) {
    std::lock_guard lock(lock_);
    messageQueue.push_back(Message{std::move(type), std::move(payload)});
}

bool MessageBuffer::HasMessage() const {
    std::lock_guard lock(lock_);
    return !messageQueue.empty();
}

std::optional<Message> MessageBuffer::Take() {
    // The empty test and the removal share one lock, so two takers cannot get the same answer.
    std::lock_guard lock(lock_);
    if (messageQueue.empty()) {
        return std::nullopt;
    }
    Message message = std::move(messageQueue.front());
    messageQueue.pop_front();
    return message;
}

}  // namespace redpacket
