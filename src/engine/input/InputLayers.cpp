/*
 * Keeps one list of probes, each tied to an owner and a layer, and reduces it to the highest layer
 * with a probe that answers true; entries with no owner left are dropped before any probe runs.
 */
#include "engine/input/InputLayers.h"

#include <algorithm>

namespace engine {

void InputLayers::Add(InputLayer layer, const Component& owner, std::function<bool()> isUp) {
    if (isUp) {
        pieces_.push_back({layer, &owner, std::move(isUp)});
    }
}

void InputLayers::Settle() {
    std::erase_if(pieces_, [](const Piece& piece) { return !piece.owner; });
    top_ = InputLayer::Game;
    for (const Piece& piece : pieces_) {
        // The layer is compared first, so a probe at or below the top found so far is not called.
        if (piece.layer > top_ && piece.isUp()) {
            top_ = piece.layer;
        }
    }
}

bool InputLayers::IsUp(InputLayer layer) const {
    return std::any_of(pieces_.begin(), pieces_.end(), [layer](const Piece& piece) {
        return piece.layer == layer && piece.owner && piece.isUp();
    });
}

}  // namespace engine
