/*
 * Asks every service family for its instance, foundation first and the language labels last; the
 * results are dropped, since callers look the services up through the engine.
 */
#include "ui/startup/GameServices.h"

#include "ads/Services.h"
#include "audio/OldAudioManager.h"
#include "foundation/Services.h"
#include "localization/Localization.h"
#include "tracking/Services.h"
#include "ui/lang/Lang.h"

namespace ui {

void MakeGameServices(engine::Engine& engine) {
    foundation::MakeServices(engine);
    (void)localization::Localization::Make(engine);
    (void)audio::OldAudioManager::Make(engine);
    tracking::MakeServices(engine);
    ads::MakeServices(engine);
    (void)Lang::Make(engine);
}

}  // namespace ui
