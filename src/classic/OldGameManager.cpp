// Sections: scene start · new game and resume · spawning · a move and its
// merges · end of move, game over and saving · helpers. The controls are answered in
// OldGameManagerControls.cpp.

#include "classic/OldGameManager.h"

#include <algorithm>

#include "audio/OldAudioManager.h"
#include "classic/SaveFormat.h"
#include "classic/ScoreTracker.h"
#include "classic/TileStyleHolder.h"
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

audio::OldAudioManager* Audio(engine::Engine& engine) {
    return audio::OldAudioManager::Instance(engine);
}

}  // namespace

// --- scene start -------------------------------------------------------

void OldGameManager::Start() {
    engine::Engine& e = engine();
    if (hooks_.onEnterReal2048) {
        hooks_.onEnterReal2048(e);
    }
    if (audio::OldAudioManager* audio = Audio(e)) {
        audio->GetSfx(LiveImages(refs_.soundImages));
        audio->GetMusic(LiveImages(refs_.musicImages));
        audio->PlayMusic("bg3", true);
    }
    SetUpBoard();
    e.inputLayers().Add(engine::InputLayer::Panels, *this, [this] { return PanelShown(); });

    engine::Preferences& prefs = e.prefs();
    if (prefs.GetInt(kRestartKey) == 1) {
        // The restart is used up here: a board saved from now on resumes on the next entry.
        prefs.SetInt(kRestartKey, 0);
        if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
            tracker->SetScore(0);
        }
        PlayGame();
        if (settings_.openCashRed) {
            if (redpacket::RedPacketManager* red = RedPackets()) {
                red->Show();
            }
        }
    } else if (prefs.GetInt(kScoreKey) < 1) {
        e.log().Debug("重开");
        PlayGame();
    } else {
        e.log().Debug("继续");
        Continue();
    }
}

void OldGameManager::SetUpBoard() {
    std::erase_if(allTileBgList, [](const auto& cell) { return !cell; });
    std::stable_sort(allTileBgList.begin(), allTileBgList.end(), [](const auto& a, const auto& b) {
        return a->gameObject().SiblingIndex() < b->gameObject().SiblingIndex();
    });
    for (int i = 0; i < static_cast<int>(allTileBgList.size()); ++i) {
        if (blockBgItem* cell = allTileBgList[static_cast<std::size_t>(i)].Get()) {
            cell->index = i;
            cell->row = RowOf(i);
            cell->col = ColOf(i);
        }
    }
    UpdateEmptyTile();
}

// --- new game and resume ---------------------------------------------------------------

void OldGameManager::PlayGame() {
    ClearBoard();
    // The unfinished game stays saved until the new one's first move saves over it: until then
    // "Load save" brings it back.
    if (audio::OldAudioManager* audio = Audio(engine())) {
        audio->StopMusic();
    }
    StartPlaying();
    CreateItem(true, false);
    CreateItem(true, false);
}

void OldGameManager::Continue() {
    engine::Engine& e = engine();
    const std::string saved = e.prefs().GetString(kSaveKey);
    const auto tiles = ParseSave(saved);
    if (!tiles) {
        constexpr std::size_t kShown = 120;  // enough to recognise the save without flooding the log
        e.log().Warning("存档无法读取，开始新游戏: \"" + saved.substr(0, kShown) +
                        (saved.size() > kShown ? "…" : "") + "\"");
        if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
            tracker->SetScore(0);
        }
        PlayGame();
        return;
    }
    ClearBoard();
    for (const SavedTile& tile : *tiles) {
        CreatItem(tile.index, tile.number);
    }
    // The saved score comes back with its tiles.
    if (ScoreTracker* tracker = ScoreTracker::Instance(e)) {
        tracker->SetScore(std::max(0, e.prefs().GetInt(kScoreKey)));
    }
    if (audio::OldAudioManager* audio = Audio(e)) {
        audio->StopMusic();
    }
    StartPlaying();
    if (!board_.CanMove()) {
        GameOver();  // a saved board that is already stuck ends at once instead of freezing
        Save();
    }
}

void OldGameManager::StartPlaying() {
    ShowPanel(refs_.settingPanel, false);
    ShowPanel(refs_.mainPanel, true);
    State = GameState::Playing;
    moveCount_ = 0;
}

void OldGameManager::ClearBoard() {
    for (const auto& tile : allTile) {
        if (tileBlockItem* view = tile.Get()) {
            engine().Destroy(&view->gameObject());
        }
    }
    allTile.clear();
    board_.Clear();
    engine().routines().StopAll(*this);
    mergedAway_.clear();
    pendingSpawns_ = 0;
    endOfMovePending_ = false;
    for (const auto& cell : allTileBgList) {
        if (blockBgItem* live = cell.Get()) {
            live->currentTile.clear();
        }
    }
    UpdateEmptyTile();
}

// --- spawning ------------------------------------------------------------------------

void OldGameManager::CreateItem(bool needCreate, bool needRandomDelayTime) {
    if (!needCreate) {
        State = GameState::Playing;
        return;
    }
    if (emptyTileBgList.empty()) {
        return;
    }
    // Without a delay the spawn lands on the next frame.
    const float delay = needRandomDelayTime ? engine().random().Range(0.0f, settings_.twoStepSpeed) : 0.0f;
    ++pendingSpawns_;
    engine().routines().Start(*this, SpawnAfter(delay));
}

engine::Routine OldGameManager::SpawnAfter(double seconds) {
    co_await engine::Wait(static_cast<float>(seconds));
    --pendingSpawns_;
    Spawn();
}

void OldGameManager::FinishMove() {
    engine::Engine& e = engine();
    e.routines().StopAll(*this);  // the spawn and the end of move run here instead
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

void OldGameManager::RequestMove(MoveDirection md) {
    if (State == GameState::WaitingForMoveToEnd) {
        FinishMove();
    }
    Move(md);
}

void OldGameManager::Spawn() {
    engine::Random& random = engine().random();
    const TileId id = board_.Spawn([&random](int upper) { return random.Range(0, upper); });
    if (const Tile* tile = board_.FindTile(id)) {
        tileBlockItem& view = CreateTileView(*tile);
        if (blockBgItem* cell = allTileBgList[static_cast<std::size_t>(tile->index)].Get()) {
            cell->setTile(view);
            view.GrowIn(cell->gameObject().transform.localPosition, settings_.itemAppearTime);
        }
        allTile.emplace_back(&view);
    }
    UpdateEmptyTile();
}

void OldGameManager::CreatItem(int index, int number) {
    if (emptyTileBgList.empty()) {
        return;
    }
    const TileId id = board_.Place(index, number);
    const Tile* tile = board_.FindTile(id);
    if (tile == nullptr) {
        return;
    }
    tileBlockItem& view = CreateTileView(*tile);
    if (blockBgItem* cell = allTileBgList[static_cast<std::size_t>(index)].Get()) {
        cell->setTile(view);
        view.GrowIn(cell->gameObject().transform.localPosition, settings_.itemAppearTime);
    }
    allTile.emplace_back(&view);
    UpdateEmptyTile();
}

void OldGameManager::UpdateEmptyTile() {
    emptyTileBgList.clear();
    for (const auto& cell : allTileBgList) {
        if (cell && board_.IsEmpty(cell->index)) {
            emptyTileBgList.push_back(cell);
        }
    }
}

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
    if (State != GameState::Playing || allTileBgList.size() != static_cast<std::size_t>(kCellCount)) {
        return;
    }
    for (const auto& cell : allTileBgList) {
        cell->currentTile.clear();
    }
    const MoveResult result = board_.Move(md);
    // The tiles that merges remove stay on screen until their cell's merge has begun.
    std::vector<tileBlockItem*> removed;
    for (const MergeResult& merge : result.merges) {
        removed.push_back(TileView(merge.removed));
    }
    SyncAllTile();
    State = GameState::WaitingForMoveToEnd;
    for (std::size_t i = 0; i < result.merges.size(); ++i) {
        if (tileBlockItem* first = removed[i]) {
            blockBgItem& cell = *allTileBgList[static_cast<std::size_t>(result.merges[i].cell)];
            cell.setTile(*first);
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
            mergedAway_.emplace_back(removed[i]);
        }
    }
    if (result.moved) {
        ++moveCount_;
        UpdateEmptyTile();
        CreateItem(true, true);
        endOfMovePending_ = true;
        engine().routines().Start(*this, EndOfMoveAfter(settings_.threeStepSpeed));
    } else {
        State = GameState::Playing;
    }
}

void OldGameManager::ResolveMerge(const MergeResult& merge, tileBlockItem* first) {
    blockBgItem& cell = *allTileBgList[static_cast<std::size_t>(merge.cell)];
    tileBlockItem* second = TileView(merge.survivor);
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
    const float d = std::max(0.0f, ChangeSpeed(second->moveStep) - settings_.mergeChangeSizeWaitDownTime);
    second->Pulse(cell.gameObject().transform.localPosition, d,
                  std::max(d, settings_.mergeChangeSizeWaitDownTime), settings_.mergeChangeSizeDownTime);
    if (first != nullptr) {
        first->DestroyAfter(d * 0.25f);
    }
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

engine::Routine OldGameManager::FillStar() {
    const double start = engine().time().time;
    for (;;) {
        const double elapsed = engine().time().time - start;
        engine::Image* star = refs_.gameOverStar.Get();
        if (star == nullptr) {
            co_return;
        }
        if (elapsed >= kStarFillSeconds) {
            star->fillAmount = 1;
            co_return;
        }
        star->fillAmount = static_cast<float>(elapsed / kStarFillSeconds);
        co_await engine::NextFrame();
    }
}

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
    finalScore_ = tracker != nullptr ? tracker->Score() : 0;
    if (engine::Text* label = refs_.gameOverScore.Get()) {
        label->text = std::to_string(finalScore_);
    }
    ShowPanel(refs_.gameOverPanel, true);
    if (redpacket::RedPacketManager* red = RedPackets()) {
        red->Hide();
    }
    if (engine::Image* star = refs_.gameOverStar.Get()) {
        star->filled = true;
        star->fillAmount = 0;
    }
    e.routines().Start(*this, FillStar());
    if (localization::LocalizationLable* caption = refs_.gameOverCaption.Get()) {
        // "分数" (score) below the best, "新纪录" (new best) otherwise, in the player's language.
        caption->key = finalScore_ < e.prefs().GetInt(kHighScoreKey) ? "GameOverScore" : "GameOverNewBest";
        caption->Refresh();
    }
    if (tracker != nullptr) {
        tracker->SetScore(0);
    }
}

void OldGameManager::Save() {
    sb = SaveString(board_);
    engine::Preferences& prefs = engine().prefs();
    prefs.SetString(kSaveKey, sb);
    const ScoreTracker* tracker = ScoreTracker::Instance(engine());
    prefs.SetInt(kScoreKey, tracker != nullptr ? tracker->Score() : 0);
    engine().log().Debug("存档" + sb);
}

// --- helpers -------------------------------------------------------------------------

std::vector<engine::Image*> OldGameManager::LiveImages(
    const std::vector<engine::Ref<engine::Image>>& images) {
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

bool OldGameManager::Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel.Get() != nullptr && panel->activeInHierarchy();
}

tileBlockItem* OldGameManager::TileView(TileId id) const {
    for (const auto& ref : allTile) {
        if (ref && ref->tileId == id) {
            return ref.Get();
        }
    }
    return nullptr;
}

tileBlockItem& OldGameManager::CreateTileView(const Tile& tile) {
    engine::GameObject* parent = refs_.tilesParent.Get();
    engine::GameObject* tileTemplate = refs_.tileTemplate.Get();
    engine::GameObject& object = tileTemplate != nullptr ? engine().Instantiate(*tileTemplate, parent)
                                                         : engine().CreateObject("tile", parent);
    object.SetActive(true);
    auto* view = object.GetComponent<tileBlockItem>();
    if (view == nullptr) {
        view = &object.AddComponent<tileBlockItem>();
    }
    // A copy's references still name the template's pieces: point them at its own.
    view->TileImage = object.GetComponent<engine::Image>();
    engine::GameObject* label = object.Find("Number");
    view->numberText = label != nullptr ? label->GetComponent<engine::Text>() : nullptr;
    view->tileId = tile.id;
    view->SetNumber(tile.number);
    return *view;
}

void OldGameManager::SyncAllTile() {
    // The views follow the board's order (the order of the save string); merged-away tiles drop out.
    std::vector<engine::Ref<tileBlockItem>> ordered;
    for (const Tile& tile : board_.allTile()) {
        if (tileBlockItem* view = TileView(tile.id)) {
            ordered.emplace_back(view);
        }
    }
    allTile = std::move(ordered);
}

bool OldGameManager::AcceptsMoves() const {
    return engine().inputLayers().Takes(engine::InputLayer::Game) &&
           (State == GameState::Playing || State == GameState::WaitingForMoveToEnd);
}

bool OldGameManager::PanelShown() const {
    return Shown(refs_.pausePanel) || Shown(refs_.settingPanel) || Shown(refs_.gameOverPanel) ||
           Shown(refs_.howToPanel) || Shown(refs_.ratingPanel) || Shown(refs_.quitPanel);
}

}  // namespace classic
