// The classic game in play: spawning, a move with its animations and merges, a move asked for
// while one is under way, the end of a move, game over and saving; and the helpers the other
// pieces share. Games start in OldGameManagerGames.cpp; the panels' controls are answered in
// OldGameManagerControls.cpp.

#include "classic/OldGameManager.h"

#include <algorithm>

#include "audio/OldAudioManager.h"
#include "classic/ClassicGameOver.h"
#include "classic/ScoreTracker.h"
#include "classic/TileStyleHolder.h"
#include "classic/TileViews.h"
#include "classic/blockBgItem.h"
#include "classic/tileBlockItem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Random.h"
#include "redpacket/RedPacketManager.h"

namespace classic {

namespace {

// Null when there is no audio manager, so callers test the result before playing a sound.
audio::OldAudioManager* Audio(engine::Engine& engine) {
    return audio::OldAudioManager::Instance(engine);
}

}  // namespace

// --- spawning ------------------------------------------------------------------------

void OldGameManager::CreateItem(bool needCreate, bool needRandomDelayTime) {
    // With needCreate false nothing spawns; the call just puts the game back in play.
    if (!needCreate) {
        State = GameState::Playing;
        return;
    }
    // Relies on UpdateEmptyTile having run since the board last changed. Returning before the
    // count goes up matters: EndOfMoveAfter waits for pendingSpawns_ to reach 0 and would wait
    // forever on a spawn that was never started.
    if (emptyTileBgList.empty()) {
        return;
    }
    // Without a delay the spawn lands on the next frame.
    const float delay = needRandomDelayTime ? engine().random().Range(0.0f, settings_.twoStepSpeed) : 0.0f;
    // Counted when asked for, not when it lands, so idle(), EndOfMoveAfter and FinishMove know
    // about a spawn whose delay is still running.
    ++pendingSpawns_;
    engine().routines().Start(*this, SpawnAfter(delay));
}

engine::Routine OldGameManager::SpawnAfter(double seconds) {
    co_await engine::Wait(static_cast<float>(seconds));
    --pendingSpawns_;
    Spawn();
}

// The order matters. The routines stop first, so a waiting SpawnAfter cannot add its tile a second
// time; pendingSpawns_ then tells how many tiles are still owed. They spawn before the tweens are
// ended, so their grow-in is completed too. EndOfMove comes last, because its check and its save
// need the full board.
void OldGameManager::FinishMove() {
    engine::Engine& e = engine();
    e.routines().StopAll(*this);  // the spawn and the end of move run here instead
    // Views whose delayed removal from ResolveMerge has not happened yet; those already gone give
    // null here.
    for (const auto& gone : mergedAway_) {
        if (tileBlockItem* view = gone.Get()) {
            e.Destroy(&view->gameObject());
        }
    }
    mergedAway_.clear();
    for (; pendingSpawns_ > 0; --pendingSpawns_) {
        Spawn();
    }
    for (const auto& tile : allTile) {
        if (tileBlockItem* view = tile.Get()) {
            e.tweens().Kill(view->gameObject(), true);
        }
    }
    if (endOfMovePending_) {
        endOfMovePending_ = false;
        EndOfMove();
    }
}

// FinishMove leaves State at Playing or GameOver. If the finished move ended the game, Move sees
// GameOver and ignores the new direction.
void OldGameManager::RequestMove(MoveDirection md) {
    if (State == GameState::WaitingForMoveToEnd) {
        FinishMove();
    }
    Move(md);
}

// The board picks the cell and value, drawing its numbers from the engine's random source through
// the callback. The empty list is rebuilt afterwards, so the next CreateItem or CreatItem tests
// the new board.
void OldGameManager::Spawn() {
    engine::Random& random = engine().random();
    ShowNewTile(board_.Spawn([&random](int upper) { return random.Range(0, upper); }));
    UpdateEmptyTile();
}

// Puts a known number on a known cell, as Continue does for each saved tile. A full save of 16
// tiles still loads: before the last one the list holds one empty cell.
void OldGameManager::CreatItem(int index, int number) {
    if (emptyTileBgList.empty()) {
        return;
    }
    ShowNewTile(board_.Place(index, number));
    UpdateEmptyTile();
}

// Rebuilt from the board, not from what the cells show, so it is right while tiles are still
// sliding. It depends on the cell->index values that SetUpBoard assigns.
void OldGameManager::UpdateEmptyTile() {
    emptyTileBgList.clear();
    for (const auto& cell : allTileBgList) {
        if (cell && board_.IsEmpty(cell->index)) {
            emptyTileBgList.push_back(cell);
        }
    }
}

// The result is a duration in seconds for a slide of that many cells, not a speed. A tile that
// stays put has step 0 and gets 0 seconds.
float OldGameManager::ChangeSpeed(int step) const {
    switch (step) {
        case 1:
            return settings_.oneStepSpeed;
        case 2:
            return settings_.twoStepSpeed;
        case 3:
            return settings_.threeStepSpeed;
        default:
            return 0;
    }
}

// --- a move and its merges ----------------------------------------------------------

void OldGameManager::Move(MoveDirection md) {
    // The board's cell numbers index allTileBgList directly below, so the move is refused unless
    // the scene has exactly one view per board cell.
    if (State != GameState::Playing || allTileBgList.size() != static_cast<std::size_t>(kCellCount)) {
        return;
    }
    for (const auto& cell : allTileBgList) {
        cell->currentTile.clear();
    }
    const MoveResult result = board_.Move(md);
    // The tiles that merges remove stay on screen until their cell's merge has begun.
    std::vector<tileBlockItem*> removed;
    // Looked up before allTile is rebuilt, since the merged-away views are no longer in it
    // afterwards. A missing view still gets its null entry, so removed[i] belongs to
    // result.merges[i].
    for (const MergeResult& merge : result.merges) {
        removed.push_back(FindTileView(allTile, merge.removed));
    }
    allTile = InBoardOrder(board_, allTile);  // the order of the save string; merged-away tiles drop out
    State = GameState::WaitingForMoveToEnd;
    for (std::size_t i = 0; i < result.merges.size(); ++i) {
        if (tileBlockItem* first = removed[i]) {
            blockBgItem& cell = *allTileBgList[static_cast<std::size_t>(result.merges[i].cell)];
            cell.setTile(*first);
            // The removed tile slides by its own distance, which may differ from the survivor's.
            first->moveStep = result.merges[i].removedMoveStep;
            first->merge = false;
            first->MoveTo(cell.gameObject().transform.localPosition, ChangeSpeed(first->moveStep));
        }
    }
    for (const auto& ref : allTile) {
        tileBlockItem* view = ref.Get();
        const Tile* tile = view != nullptr ? board_.FindTile(view->tileId) : nullptr;
        if (tile == nullptr) {
            continue;
        }
        blockBgItem& cell = *allTileBgList[static_cast<std::size_t>(tile->index)];
        cell.setTile(*view);
        view->moveStep = tile->moveStep;
        view->merge = tile->merge;
        // A tile marked merge gets no slide here: ResolveMerge animates it through Pulse, which is
        // given the position of the merge's cell.
        if (!view->merge) {
            view->MoveTo(cell.gameObject().transform.localPosition, ChangeSpeed(view->moveStep));
        }
    }
    canContinueSwipe = false;
    if (result.moved) {
        if (audio::OldAudioManager* audio = Audio(engine())) {
            audio->PlaySfx("Move-Success", true);
        }
    }
    mergedAway_.clear();
    for (std::size_t i = 0; i < result.merges.size(); ++i) {
        ResolveMerge(result.merges[i], removed[i]);
        if (removed[i] != nullptr) {
            // Remembered so that FinishMove can destroy the view early when the next move comes
            // before its removal.
            mergedAway_.emplace_back(removed[i]);
        }
    }
    if (result.moved) {
        ++moveCount_;
        // The cells freed by this move must be in the list before CreateItem tests it. The end of
        // move then waits the three-cell slide time, the longest step ChangeSpeed knows.
        UpdateEmptyTile();
        CreateItem(true, true);
        endOfMovePending_ = true;
        engine().routines().Start(*this, EndOfMoveAfter(settings_.threeStepSpeed));
    } else {
        // Nothing shifted, so there is no spawn, no save and no counted move, and the player can
        // try another direction at once.
        State = GameState::Playing;
    }
}

// Runs after Move has rebuilt allTile, where the survivor is still found. Without a survivor view
// the merge brings no score and no red-packet check. merge.value is both the number the survivor
// now shows and the points added: a merge with value 8 scores 8.
void OldGameManager::ResolveMerge(const MergeResult& merge, tileBlockItem* first) {
    blockBgItem& cell = *allTileBgList[static_cast<std::size_t>(merge.cell)];
    tileBlockItem* second = FindTileView(allTile, merge.survivor);
    if (second == nullptr) {
        return;
    }
    second->SetNumber(merge.value);
    if (ScoreTracker* tracker = ScoreTracker::Instance(engine())) {
        tracker->AddScore(merge.value);
    }
    if (static_cast<float>(merge.value) >= settings_.minCanShowRedNumber) {
        if (redpacket::RedPacketManager* red = RedPackets()) {
            red->CheckRedPacket();
        }
    }
    // Say the survivor's slide takes 0.2 and mergeChangeSizeWaitDownTime is 0.05: d is 0.15, and
    // the removed tile goes after 0.0375. For a survivor that stays put, 0 - 0.05 is clamped to 0,
    // while the third argument of Pulse is still 0.05.
    const float d = std::max(0.0f, ChangeSpeed(second->moveStep) - settings_.mergeChangeSizeWaitDownTime);
    second->Pulse(cell.gameObject().transform.localPosition, d,
                  std::max(d, settings_.mergeChangeSizeWaitDownTime), settings_.mergeChangeSizeDownTime);
    if (first != nullptr) {
        first->DestroyAfter(d * 0.25f);
    }
    // Both tiles of the merge were set on this cell in Move; from here on it holds the survivor
    // alone.
    cell.currentTile.assign(1, engine::Ref<tileBlockItem>(second));
}

// --- end of move, game over and saving ----------------------------------------------------

engine::Routine OldGameManager::EndOfMoveAfter(double seconds) {
    co_await engine::Wait(static_cast<float>(seconds));
    // The end of a move waits for the move's spawn, so the check and the save include it.
    co_await engine::Until([this] { return pendingSpawns_ == 0; });
    endOfMovePending_ = false;
    EndOfMove();
}

// GameOver runs before Save and zeroes the running score, so a finished board is stored with score
// 0 while finalScore_ keeps the real one. State stays GameOver in that case, which blocks further
// moves.
void OldGameManager::EndOfMove() {
    const bool over = !CanMove();
    if (over) {
        GameOver();
    }
    Save();
    if (!over) {
        State = GameState::Playing;
    }
}

// The log text gives the number of empty cells left; the answer comes from the board's own test.
bool OldGameManager::CanMove() {
    engine().log().Debug("空位置剩余" + std::to_string(board_.EmptyCells().size()));
    return board_.CanMove();
}

void OldGameManager::GameOver() {
    engine::Engine& e = engine();
    if (audio::OldAudioManager* audio = Audio(e)) {
        audio->PlaySfx("GameOver", true);
    }
    State = GameState::GameOver;
    ScoreTracker* tracker = ScoreTracker::Instance(e);
    // Read before the tracker is zeroed below. That reset leaves the best score alone, as SetScore
    // can raise it but not lower it.
    finalScore_ = tracker != nullptr ? tracker->Score() : 0;
    ShowGameOverPanel(e, *this, refs_, finalScore_);
    if (redpacket::RedPacketManager* red = RedPackets()) {
        red->Hide();
    }
    if (tracker != nullptr) {
        tracker->SetScore(0);
    }
}

void OldGameManager::Save() {
    const ScoreTracker* tracker = ScoreTracker::Instance(engine());
    sb = SaveGame(engine(), board_, tracker != nullptr ? tracker->Score() : 0);
}

// --- helpers -------------------------------------------------------------------------

std::vector<engine::Image*> OldGameManager::LiveImages(
    const std::vector<engine::Ref<engine::Image>>& images) {
    // The raw pointers are meant for the call at hand, so callers build the list anew each time.
    std::vector<engine::Image*> out;
    for (const auto& image : images) {
        if (engine::Image* live = image.Get()) {
            out.push_back(live);
        }
    }
    return out;
}

void OldGameManager::ShowPanel(const engine::Ref<engine::GameObject>& panel, bool show) {
    if (engine::GameObject* object = panel.Get()) {
        object->SetActive(show);
    }
}

redpacket::RedPacketManager* OldGameManager::RedPackets() const {
    return redpacket::RedPacketManager::Instance(engine());
}

// A panel that is active itself but sits under an inactive parent counts as not shown.
bool OldGameManager::Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel.Get() != nullptr && panel->activeInHierarchy();
}

void OldGameManager::ShowNewTile(TileId id) {
    const Tile* tile = board_.FindTile(id);
    if (tile == nullptr) {
        return;
    }
    tileBlockItem& view = MakeTileView(engine(), refs_.tilesParent.Get(), refs_.tileTemplate.Get(), *tile);
    if (blockBgItem* cell = allTileBgList[static_cast<std::size_t>(tile->index)].Get()) {
        cell->setTile(view);
        view.GrowIn(cell->gameObject().transform.localPosition, settings_.itemAppearTime);
    }
    // Appended in order of arrival; the next Move puts allTile back into board order.
    allTile.emplace_back(&view);
}

bool OldGameManager::AcceptsMoves() const {
    return engine().inputLayers().Takes(engine::InputLayer::Game) &&
           (State == GameState::Playing || State == GameState::WaitingForMoveToEnd);
}

// Start registers this as the test of the Panels layer, and OnApplicationPause uses it too. A new
// panel has to be listed here, or it will not count as covering the board.
bool OldGameManager::PanelShown() const {
    return Shown(refs_.pausePanel) || Shown(refs_.settingPanel) || Shown(refs_.gameOverPanel) ||
           Shown(refs_.howToPanel) || Shown(refs_.ratingPanel) || Shown(refs_.quitPanel);
}

}  // namespace classic
