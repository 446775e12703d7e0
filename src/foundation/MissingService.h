#pragma once
// What a lookup does when the service it looks for was never made: it logs an error naming the
// service and throws MissingService. Services are made by the start order (ui::MakeGameServices)
// or by the scene that owns them, never by a lookup; a caller that can go on without one asks
// for it with Registered(engine) and handles null.

#include <stdexcept>
#include <string>

namespace engine {
class Engine;
}

namespace foundation {

/// A service was looked up before anyone made it: a fault of the start order or of a test's set-up.
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Logs "[Singleton] No instance of '<service>' ..." and throws MissingService with that text.
[[noreturn]] void FailMissingService(engine::Engine& engine, const std::string& service);

}  // namespace foundation
