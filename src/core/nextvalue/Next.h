#pragma once
// The preview of the next brick at the launch line: face tinted by the value's colour and the
// value as a label, under the column the player aims at.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace core {

class Next : public engine::Cloneable<Next> {
public:
    static constexpr float kPreviewY = -470.f;

    int m_Index = 2;
    int m_Value = 0;
    /// Face and label; when unset, the Image of this object and the first Text below it.
    engine::Ref<engine::Image> m_Image;
    engine::Ref<engine::Text> m_Text;

    /// Shows `value` under column `index` (0 … 4).
    void Init(int index, int value);

    [[nodiscard]] int Index() const { return m_Index; }
    [[nodiscard]] int Value() const { return m_Value; }

protected:
    void Awake() override;
};

}  // namespace core
