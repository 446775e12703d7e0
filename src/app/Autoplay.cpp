#include "app/Autoplay.h"

#include "classic/Autoplay.h"
#include "classic/OldGameManager.h"

namespace app {

namespace {
class ClassicPlayer final : public AutoPlayer {
public:
    [[nodiscard]] const char* StartScene() const override { return classic::kSceneName; }
    std::optional<std::string> Step(engine::Engine& engine) override {
        if (auto report = player_.Step(engine)) {
            return classic::ToJsonLine(*report);
        }
        return std::nullopt;
    }

private:
    classic::ClassicAutoplay player_;
};
}  // namespace

std::unique_ptr<AutoPlayer> MakeAutoPlayer(const std::string& mode) {
    if (mode == "classic") {
        return std::make_unique<ClassicPlayer>();
    }
    return nullptr;
}

}  // namespace app
