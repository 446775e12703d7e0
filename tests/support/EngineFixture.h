#pragma once
// A fresh engine per test: manual clock, no data folder, the repository's assets.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.seed = 1;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->RegisterScene("test", [](engine::Engine&, engine::Scene&) {});
        engine_->LoadScene("test");
    }
    engine::Engine& engine() { return *engine_; }
    /// A tap: press on one frame, release on the next.
    void Tap(engine::Vec2 screen) {
        engine_->input().PointerDown(screen);
        engine_->RunFrame();
        engine_->input().PointerUp(screen);
        engine_->RunFrame();
    }

    std::unique_ptr<engine::Engine> engine_;
};
