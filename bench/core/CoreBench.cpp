// Benchmarks of the shooter core.
//   BM_MergeRulesCrowdedBoard  the rules of one pass (neighbours, choices, chains) on 5 × 7
//                              bricks, most of them equal to a neighbour
//   BM_CheckCrowdedBoard       the play controller's whole pass (effects and sounds included)
//                              on the same board in the scene
//   BM_HandleFrameAnimating    one engine frame in Handle while every brick flies to its cell
// Printed after the run: the whole pass against the rules alone in CPU time (goal: at most 3
// times). The pass also counts its heap allocations (allocations_per_pass).

#include <benchmark/benchmark.h>

#include "Allocations.h"
#include "RatioReport.h"

#include <deque>
#include <memory>
#include <vector>

#include "core/board/BoardGeometry.h"
#include "core/board/Brick.h"
#include "core/board/BricksFactoryManager.h"
#include "core/merge/MergeRules.h"
#include "core/nextvalue/TextTweener.h"
#include "core/playloop/GamePlayManager.h"
#include "core/progress/GameDataManager.h"
#include "core/scene/ShooterScene.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "support/GameServices.h"

namespace {

/// Column values, top first: pairs and runs of equal values everywhere.
const std::vector<std::vector<int>> kCrowded = {{2, 2, 4, 4, 8, 8, 2},
                                                {2, 4, 4, 8, 8, 2, 2},
                                                {4, 4, 8, 8, 2, 2, 4},
                                                {4, 8, 8, 2, 2, 4, 4},
                                                {8, 8, 2, 2, 4, 4, 8}};

struct Cell {
    int m_Array = 0;
    int m_Index = 0;
    int m_Number = 0;
    int m_Count = 0;
};

void BM_MergeRulesCrowdedBoard(benchmark::State& state) {
    std::deque<Cell> cells;
    core::Columns<Cell> board;
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 7; ++r) {
            cells.push_back({c, r, kCrowded[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)], 0});
            board[c].push_back(&cells.back());
        }
    }
    for (auto _ : state) {
        for (Cell& cell : cells) {
            cell.m_Count = 0;
        }
        const std::vector<Cell*> changed = core::FindEqualNeighbours(board);
        int moves = 0;
        for (auto& [column, list] : board) {
            for (Cell* cell : list) {
                const core::MergeChoice choice = core::ChooseMerge(board, *cell, 2);
                if (choice.action == core::MergeAction::Absorb && choice.neighbourCount >= 2) {
                    cell->m_Count += core::ChainDoublings(changed, *cell);
                }
                moves += static_cast<int>(choice.action == core::MergeAction::Move);
            }
        }
        benchmark::DoNotOptimize(moves);
    }
}
BENCHMARK(BM_MergeRulesCrowdedBoard);

/// The scene "main" with the tutorial done and a game in play.
class ShooterWorld {
public:
    ShooterWorld() {
        engine::EngineOptions options;
        options.assetsDir = TWOFOLD_ASSETS_DIR;
        options.seed = 5;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        engine_->log().SetEcho(false);
        support::MakeModeServices(*engine_);  // as the start order makes them
        core::RegisterShooterScene(*engine_);
        engine_->LoadScene(core::kShooterSceneName);
        engine_->RunFrames(2);
        core::GameDataManager::Instance(*engine_)->CompleteCourse();
        play().RefreshInitInfo();
        play().GameStartForWait();
        play().m_TextTweener->Hide();  // as the first tap does
        play().ChangeState(core::GameState::Handle);
    }

    engine::Engine& engine() { return *engine_; }
    core::GamePlayManager& play() { return *core::GamePlayManager::Instance(*engine_); }

    void Place(const std::vector<std::vector<int>>& columns) {
        for (auto& [column, bricks] : play().m_BricksDic) {
            for (core::Brick* brick : bricks) {
                engine_->Destroy(&brick->gameObject());
            }
            bricks.clear();
        }
        auto& factory = *core::BricksFactoryManager::Instance(*engine_);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            for (const int value : columns[static_cast<std::size_t>(c)]) {
                auto& list = play().m_BricksDic[c];
                core::Brick* brick =
                    factory.CreateBrick(c, static_cast<int>(list.size()), value, play().m_MaxValue);
                brick->gameObject().transform.localPosition = core::CellPosition(c, brick->m_Index);
                list.push_back(brick);
            }
        }
    }

private:
    std::unique_ptr<engine::Engine> engine_;
};

void BM_CheckCrowdedBoard(benchmark::State& state) {
    ShooterWorld world;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.Place(kCrowded);
        world.engine().RunFrame();  // sweep the previous board
        world.play().m_LasetSelect = 2;
        world.play().m_DownValue = 0;
        world.play().ChangeState(core::GameState::Check);
        const std::uint64_t before = bench::Allocations();
        state.ResumeTiming();
        world.play().Check();
        allocations += bench::Allocations() - before;  // a load and an add: no need to stop the clock
    }
    state.counters["allocations_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CheckCrowdedBoard);

void BM_HandleFrameAnimating(benchmark::State& state) {
    ShooterWorld world;
    // Five columns of six: a full board that stays clear of the bottom.
    world.Place({{2, 4, 8, 16, 32, 64},
                 {64, 32, 16, 8, 4, 2},
                 {2, 4, 8, 16, 32, 64},
                 {64, 32, 16, 8, 4, 2},
                 {2, 4, 8, 16, 32, 64}});
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 10 == 0) {
            state.PauseTiming();
            for (auto& [column, bricks] : world.play().m_BricksDic) {
                for (core::Brick* brick : bricks) {
                    brick->gameObject().transform.localPosition = core::LaunchPosition(column);
                    brick->MoveTarget();
                }
            }
            world.play().m_DownValue = 0;
            world.play().ChangeState(core::GameState::Handle);
            state.ResumeTiming();
        }
        world.engine().RunFrame();
    }
}
BENCHMARK(BM_HandleFrameAnimating);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv, {{"BM_CheckCrowdedBoard", "BM_MergeRulesCrowdedBoard", 3.0}});
}
