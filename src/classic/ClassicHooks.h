#pragma once
// What the classic scene needs from the rest of the application, handed in when the
// scene is registered. An empty hook is done without.

#include <functional>
#include <memory>

namespace config {
class GameConfig;
}
namespace engine {
class Engine;
}

namespace classic {

struct ClassicHooks {
    /// The running configuration (empty: the published one; none published: the built-in defaults).
    std::function<std::shared_ptr<const config::GameConfig>()> config;
    /// The configuration manager hears that the classic mode is entered (its loading cover goes).
    std::function<void(engine::Engine&)> onEnterReal2048;
};

}  // namespace classic
