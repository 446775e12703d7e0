#pragma once
// The generic view of a game configuration entry: what the loader, the advertising and
// the reporting code read without knowing the concrete record. Operations in slot order.

#include <string>

namespace config {

class IGameConfig {
public:
    virtual ~IGameConfig() = default;

    [[nodiscard]] virtual std::string getUserLabel() const = 0;
    [[nodiscard]] virtual int getLabelRatio() const = 0;
    [[nodiscard]] virtual int getAdLoadInterval() const = 0;
    [[nodiscard]] virtual bool shouldPreloadAdBeforeShow() const = 0;
    [[nodiscard]] virtual bool shouldPreloadAdAfterClose() const = 0;
    [[nodiscard]] virtual bool shouldPreLoadBeforeCheck() const = 0;
    [[nodiscard]] virtual bool shouldOpenErrorReport() const = 0;
    [[nodiscard]] virtual bool shouldOpenDataTracker() const = 0;
    [[nodiscard]] virtual bool shouldOpenDataTrackerBase() const = 0;
};

}  // namespace config
