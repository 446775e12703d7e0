#pragma once
// One numbered brick of the shooter board: its cell, its value (−1 once spent), the merge it
// is waiting to apply, and its own animations (fly to its cell, a merge step toward a
// neighbour, the merge pulse, the sink of a cleared brick).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace core {

class ConfigeManagerByNewGame;
class GameDataManager;

class Brick : public engine::Cloneable<Brick> {
public:
    /// Column 0 … 4.
    int m_Array = 0;
    /// Row from the top; the brick's position in its column list.
    int m_Index = 0;
    /// A power of two from 2 upward; −1 marks a spent brick.
    int m_Number = 2;
    /// Face and label: the Image of the brick's object and the first Text below it.
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_Text;
    /// One of the brick's moves or scales runs.
    bool m_Tween = false;
    /// Its merge move has ended: the next resolution pass removes it.
    bool m_Destory = false;
    /// Equal neighbours it absorbs, applied as a power of two by RefreshNumber.
    int m_Count = 0;
    /// Seconds of the brick's own moves and pulse.
    float m_Time = 0.5f;

    void Init(int array, int index, int number, int maxvalue);
    /// Applies the pending merge: m_Number × 2^m_Count (saturated), m_Count = 0.
    void RefreshNumber(int maxvalue);
    void RefreshNumber(int number, int maxvalue);
    /// 120 × 120 while the skin in use is NEON, else 101 × 101.
    void UpdateSize();

    /// Flies to the centre of its cell (m_Array, m_Index).
    void MoveTarget();
    /// Moves by one cell in direction dir over `time`; at the end m_Destory = destory.
    void MoveDir(engine::Vec3 dir, float time, bool destory);
    /// One cell toward a neighbour (1 left, 2 right, 3 up, 4 down), then marked for removal.
    void MoveToCombine(int dir);
    /// The merge pulse of a brick that absorbs its neighbours.
    void ShowCombine();
    /// Sinks seven rows after `delay` seconds and is destroyed.
    void MoveToDeep(float delay);

protected:
    void Awake() override;

private:
    void ShowValue(int maxvalue);
    /// Moves the brick (m_Tween set until the move and any pulse are over), then atEnd.
    void StartMove(engine::Vec3 to, float time, float delay, std::function<void()> atEnd);

    engine::TweenPtr move_;
    std::function<void()> moveEnd_;  // what the running move does when it ends
    engine::TweenPtr scale_;
    foundation::CachedInstance<GameDataManager> store_;
    foundation::CachedInstance<ConfigeManagerByNewGame> skins_;
};

}  // namespace core
