/*
 * Keeps the coin's cell and its on-board flag, and tweens the picture to match. Show offers the
 * coin, MoveTarget slides it to another cell, and ShowTweener or Hide ends the offer. The fields
 * change even when no picture is set.
 */
#include "core/coins/MoneyManager.h"

#include "core/board/BoardGeometry.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace core {

namespace {

constexpr float kMoveSeconds = 0.3f;
constexpr float kCollectSeconds = 0.4f;
constexpr float kCollectRise = 150.f;

}  // namespace

void MoneyManager::Show(int array, int index) {
    m_Array = array;
    m_Index = index;
    m_State = true;
    if (engine::GameObject* coin = m_Money.Get()) {
        // A collect animation of the previous coin may still be running; left alone it would go on
        // shrinking and finally hide this one.
        engine().tweens().Kill(*coin);
        coin->transform.localPosition = CellPosition(array, index);
        coin->transform.localScale = engine::Vec3::One();
        coin->SetActive(true);
    }
}

void MoneyManager::MoveTarget(int array, int index) {
    m_Array = array;
    m_Index = index;
    m_Tween = true;
    if (engine::GameObject* coin = m_Money.Get()) {
        engine().tweens().MoveLocal(*coin, CellPosition(array, index), kMoveSeconds);
    }
}

void MoneyManager::ShowTweener() {
    // Cleared before the animation ends, so a new coin can be offered while the old picture is
    // still rising.
    m_State = false;
    engine::GameObject* coin = m_Money.Get();
    if (coin == nullptr) {
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(*coin);
    tweens.MoveLocal(*coin, coin->transform.localPosition + engine::Vec3{0, kCollectRise, 0},
                     kCollectSeconds);
    tweens.ScaleLocal(*coin, 0.f, kCollectSeconds)->OnComplete([this] { HidePicture(); });
}

void MoneyManager::Hide() {
    m_State = false;
    HidePicture();
}

void MoneyManager::HidePicture() {
    if (engine::GameObject* coin = m_Money.Get()) {
        engine().tweens().Kill(*coin);
        coin->SetActive(false);
    }
}

}  // namespace core
