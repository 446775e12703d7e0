// One frame of the engine with many tweens and routines running, as a busy board with its
// bricks moving, scaling, fading and a few timers has them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Allocations.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"

namespace {

engine::Routine Blink(engine::Image* image) {
    for (;;) {
        co_await engine::Wait(0.2f);
        image->color.a = 1 - image->color.a;
    }
}

// objects × 4 endless tweens (move, scale, turn, fade) and one blinking routine each.
void Populate(engine::Engine& engine, int objects) {
    engine.RegisterScene("bench", [](engine::Engine&, engine::Scene&) {});
    engine.LoadScene("bench");
    for (int i = 0; i < objects; ++i) {
        auto& brick = engine.CreateObject("Brick");
        auto& image = brick.AddComponent<engine::Image>();
        const auto offset = static_cast<float>(i % 5) * 105.f;
        engine.tweens().MoveLocal(brick, {offset, -744, 0}, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
        engine.tweens()
            .ScaleLocal(brick, 1.5f, 0.3f)
            ->SetLoops(-1, engine::LoopType::Yoyo)
            ->SetEase(engine::Ease::OutBack);
        engine.tweens().RotateLocal(brick, {0, 0, -360}, 2.f)->SetLoops(-1)->SetEase(engine::Ease::Linear);
        engine.tweens().Fade(image, 0.f, 0.4f)->SetLoops(-1, engine::LoopType::Yoyo);
        engine.routines().Start(brick, Blink(&image));
    }
    engine.RunFrame();
}

engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.seed = 7;
    return options;
}

// The whole frame.
void BM_FrameWithTweens(benchmark::State& state) {
    engine::Engine engine(Options());
    Populate(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.RunFrame();
    }
    state.counters["tweens"] = static_cast<double>(engine.tweens().ActiveCount());
    state.counters["routines"] = static_cast<double>(engine.routines().RunningCount());
}
BENCHMARK(BM_FrameWithTweens)->Arg(500)->Unit(benchmark::kMicrosecond);

// The tween phase of that frame alone.
void BM_TweenPhase(benchmark::State& state) {
    engine::Engine engine(Options());
    Populate(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.tweens().Update(engine::Time::kFrameSeconds);
    }
}
BENCHMARK(BM_TweenPhase)->Arg(500)->Unit(benchmark::kMicrosecond);

// A burst of short tweens made and finished every frame (merges, score labels).
void BM_FrameMakingShortTweens(benchmark::State& state) {
    engine::Engine engine(Options());
    engine.RegisterScene("bench", [](engine::Engine&, engine::Scene&) {});
    engine.LoadScene("bench");
    std::vector<engine::GameObject*> bricks;
    for (int i = 0; i < 100; ++i) {
        bricks.push_back(&engine.CreateObject("Brick"));
    }
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        for (engine::GameObject* brick : bricks) {
            engine.tweens().MoveLocal(*brick, {0, 105, 0}, 0.1f);
        }
        engine.RunFrame();
    }
    state.counters["allocations_per_tween"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations() * 100);
}
BENCHMARK(BM_FrameMakingShortTweens)->Unit(benchmark::kMicrosecond);

// Behaviours in three update orders, as the managers, the bricks and the autoplay have them.
class Ticking final : public engine::Cloneable<Ticking> {
public:
    explicit Ticking(int order = 0) : order_(order) {}
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
    [[nodiscard]] int UpdateOrder() const override { return order_; }

private:
    int order_;
};

// The whole frame with behaviours only: their Start and Update phase.
void BM_FrameWithBehaviours(benchmark::State& state) {
    engine::Engine engine(Options());
    engine.RegisterScene("bench", [](engine::Engine&, engine::Scene&) {});
    engine.LoadScene("bench");
    for (int i = 0; i < state.range(0); ++i) {
        engine.CreateObject("Brick").AddComponent<Ticking>(i % 3 - 1);
    }
    engine.RunFrame();
    for (auto _ : state) {
        engine.RunFrame();
    }
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
