/*
 * Creates the ad platform first and the ad manager after it.
 */
#include "ads/Services.h"

#include "ads/AdManager.h"
#include "ads/AdPlatform.h"

namespace ads {

void MakeServices(engine::Engine& engine) {
    (void)AdPlatform::Make(engine);
    (void)AdManager::Make(engine);
}

}  // namespace ads
