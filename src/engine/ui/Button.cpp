/*
 * Runs the listeners in the order added, without looking at interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        if (listener) {
            listener();
        }
    }
}

}  // namespace engine
