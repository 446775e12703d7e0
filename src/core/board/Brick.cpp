/*
 * Keeps one brick's cell, number and look, and runs its animations. The value methods redraw face
 * and label from the number, while the movement methods all go through StartMove, which holds a
 * single move at a time; the merge pulse is a separate tween that may overlap it. Both share
 * m_Tween, which stays true until neither is left. A move's end action marks the brick for removal
 * or destroys it, so those effects come only on arrival.
 */
#include "core/board/Brick.h"

#include <string>
#include <utility>

#include "core/board/BoardGeometry.h"
#include "core/merge/MergeValue.h"
#include "core/progress/GameDataManager.h"
#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/DebugManager.h"

namespace core {

namespace {

/// Label colour of the small values (and of a spent brick).
const engine::Color kDarkLabel = engine::Color::Rgb255(119, 110, 101);

}  // namespace

void Brick::Awake() {
    // Always the brick's own pieces: references copied from the template point at the
    // template's.
    m_Image = gameObject().GetComponent<engine::Image>();
    m_Text = gameObject().GetComponentInChildren<engine::Text>(true);
}

void Brick::Init(int array, int index, int number, int maxvalue) {
    m_Array = array;
    m_Index = index;
    m_Number = number;
    if (engine::Image* face = m_Image.Get()) {
        face->raycastTarget = false;
    }
    UpdateSize();
    ShowValue(maxvalue);
}

// Folds the merges counted in m_Count into the number, then zeroes the count so that the next
// refresh does not apply them again.
void Brick::RefreshNumber(int maxvalue) {
    m_Number = MergedValue(m_Number, m_Count);
    m_Count = 0;
    UpdateSize();
    ShowValue(maxvalue);
}

// Sets the number outright and leaves m_Count as it is.
void Brick::RefreshNumber(int number, int maxvalue) {
    m_Number = number;
    UpdateSize();
    ShowValue(maxvalue);
}

void Brick::UpdateSize() {
    const GameDataManager* store = store_.Get(engine());
    // Without a store the ordinary face size is used.
    const float side =
        store != nullptr && store->UseSkinType() == SkinType::NEON ? kNeonBrickFace : kBrickFace;
    if (engine::Image* face = m_Image.Get()) {
        face->gameObject().transform.sizeDelta = {side, side};
    }
}

void Brick::ShowValue(int maxvalue) {
    ConfigeManagerByNewGame* skins = skins_.Get(engine());
    engine::Image* face = m_Image.Get();
    engine::Text* label = m_Text.Get();
    // Strictly above: with a maximum of 2048, 2048 still shows its number, while 4096 gets the
    // special icon and no text.
    if (m_Number > maxvalue) {
        if (face != nullptr && skins != nullptr) {
            face->sprite = skins->GetValueIcon(-1);
        }
        if (label != nullptr) {
            label->text.clear();
        }
        return;
    }
    if (face != nullptr && skins != nullptr) {
        face->sprite = skins->BrickFace();
        face->color = skins->GetColor(m_Number);
    }
    if (label != nullptr) {
        label->text = std::to_string(m_Number);
        // 2 and 4 get the dark label, 8 and above the white one.
        label->color = m_Number < 5 ? kDarkLabel : engine::Color::White();
    }
}

// Starts a move to a local position, replacing a running one along with its stored end action.
// m_Tween is true from this call on, so the delay counts as moving too.
void Brick::StartMove(engine::Vec3 to, float time, float delay, std::function<void()> atEnd) {
    if (move_) {
        move_->Kill();
    }
    m_Tween = true;
    moveEnd_ = std::move(atEnd);  // kept here, so that the completion fits in place
    move_ = engine().tweens().MoveLocal(gameObject(), to, time);
    move_->SetDelay(delay)->OnComplete([this] {
        // The handle is dropped and the action taken out of moveEnd_ before it runs, so it may
        // itself start a new move without killing this one or losing the new action.
        move_.reset();
        // A merge pulse still running keeps the brick busy.
        m_Tween = scale_ != nullptr;
        if (const std::function<void()> then = std::exchange(moveEnd_, {})) {
            then();
        }
    });
}

void Brick::MoveTarget() {
    // Column 0, row 2 gives x = (0 - 2) * 105 = -210 and y = -57 - 210 = -267.
    StartMove(CellPosition(m_Array, m_Index), m_Time, 0, {});
}

void Brick::MoveDir(engine::Vec3 dir, float time, bool destory) {
    // One cell from where the brick stands now, which in mid-move is not its cell; m_Array and
    // m_Index are unchanged.
    StartMove(gameObject().transform.localPosition + dir * kCellPitch, time, 0,
              [this, destory] { m_Destory = destory; });
}

// Slides one cell towards the merge partner: 1 left, 2 right, 3 up, 4 down. Another value is
// logged and moves nothing.
void Brick::MoveToCombine(int dir) {
    switch (dir) {
        case 1:
            MoveDir({-1, 0, 0}, m_Time, true);
            break;
        case 2:
            MoveDir({1, 0, 0}, m_Time, true);
            break;
        case 3:
            MoveDir({0, 1, 0}, m_Time, true);
            break;
        case 4:
            MoveDir({0, -1, 0}, m_Time, true);
            break;
        default:
            foundation::DebugManager::Instance(engine()).LogError("Bricks.MoveToCombine dir error,value =" +
                                                                  std::to_string(dir));
            break;
    }
}

void Brick::ShowCombine() {
    if (scale_) {
        scale_->Kill();
    }
    m_Tween = true;
    scale_ = engine().tweens().ScaleLocal(gameObject(), 1.5f, m_Time);
    scale_->OnComplete([this] {
        // The pulse only grows to 1.5; the size snaps back to 1 here.
        gameObject().transform.localScale = engine::Vec3::One();
        scale_.reset();
        m_Tween = move_ != nullptr;
    });
}

void Brick::MoveToDeep(float delay) {
    // The row changes at once, before the delay. From row 0 the target is y = -57 - 7 * 105 =
    // -792, already below the launch line at -744.
    m_Index += kSinkRows;
    constexpr float kSinkSeconds = 0.5f;
    StartMove(CellPosition(m_Array, m_Index), kSinkSeconds, delay,
              [this] { engine().Destroy(&gameObject()); });
}

}  // namespace core
