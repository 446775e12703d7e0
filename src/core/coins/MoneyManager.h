#pragma once
// The board-coin marker: the coin offered on the board after enough merges, standing below
// the lowest brick of its column and collected by the next shot into that column.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/SceneSingleton.h"

namespace core {

class MoneyManager : public engine::Cloneable<MoneyManager, foundation::SceneSingleton<MoneyManager>> {
public:
    int m_Array = 0;
    int m_Index = 0;
    /// A coin is on the board.
    bool m_State = false;
    /// The coin has been moved by MoveTarget; once set it stays set.
    bool m_Tween = false;
    /// The coin's picture, a child of the brick container; may be unset.
    engine::Ref<engine::GameObject> m_Money;

    void Show(int array, int index);
    void MoveTarget(int array, int index);
    /// The coin is collected: it floats up and fades.
    void ShowTweener();
    void Hide();

    [[nodiscard]] int Array() const { return m_Array; }
    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] bool State() const { return m_State; }
    [[nodiscard]] bool Tween() const { return m_Tween; }

private:
    void HidePicture();
};

}  // namespace core
