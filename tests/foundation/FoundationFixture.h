#pragma once
// An engine per test with two empty scenes ("first" running, "second" to switch to), no
// packaged resources, and a wall clock that starts where the test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/EngineFixture.h"

class FoundationTest : public support::EngineFixture {
protected:
    explicit FoundationTest(std::int64_t startMillis = support::EngineSetup{}.startMillis)
        : EngineFixture({.assetsDir = {}, .screenSize = {720, 1280}, .startMillis = startMillis}) {
        engine().RegisterScene("second", [](engine::Engine&, engine::Scene&) {});
        OpenEmptyScene("first");
    }

    /// Loads a scene the way the game does: asked for during a frame, done at its end.
    void SwitchScene(const std::string& name) {
        engine().LoadScene(name);
        engine().RunFrame();
    }
    /// Lines of the level that are exactly the text.
    [[nodiscard]] int CountLines(engine::LogLevel level, const std::string& text) const {
        return log().Count(level, text, support::LogCapture::Match::Whole);
    }
};
