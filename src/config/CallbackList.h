#pragma once
// A list of callbacks that may be added to and removed from at any time, also by a
// callback while the list is being told: each call walks a snapshot of the list.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace config {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    /// Returns an id for Remove; an empty callback is not added (id 0).
    int Add(Callback callback) {
        if (!callback) {
            return 0;
        }
        entries_.emplace_back(++lastId_, std::make_shared<const Callback>(std::move(callback)));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(entries_, [id](const auto& entry) { return entry.first == id; });
    }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    /// Calls every callback in the order added; a callback that throws is reported to
    /// onFailure and the others are still called.
    template <class OnFailure>
    void Invoke(OnFailure&& onFailure, Args... args) const {
        const auto snapshot = entries_;
        for (const auto& [id, callback] : snapshot) {
            try {
                (*callback)(args...);
            } catch (const std::exception& e) {
                onFailure(e.what());
            } catch (...) {
                onFailure("unknown failure");
            }
        }
    }

private:
    std::vector<std::pair<int, std::shared_ptr<const Callback>>> entries_;
    int lastId_ = 0;
};

}  // namespace config
