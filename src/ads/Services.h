#pragma once
// The advertising services, made once by the start order (ui::MakeGameServices) or by a test
// that builds a game: the ad platform (the network's SDK and the host) and the ad manager.
// The re-entry advert is made later, by the flow's start-up, once the configuration is known.

namespace engine {
class Engine;
}

namespace ads {

/// Makes what is missing of the advertising services; the ones already made stay.
void MakeServices(engine::Engine& engine);

}  // namespace ads
