/*
 * Swaps the sprite paths of a whole sub-tree, on each enable, for those of the first skin folder
 * that has the picture.
 */
#include "ui/store/Reskin.h"

#include <string>

#include "core/skin/ConfigeManagerByNewGame.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"

namespace ui {

void Reskin::OnEnable() {
    core::ConfigeManagerByNewGame::Instance(engine())->Init();
    for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>(true)) {
        if (image->sprite.empty()) {
            continue;
        }
        // The folder is dropped and the bare name looked up: "UI/day/coin" gives "coin". A picture
        // already re-skinned can therefore be matched again.
        const auto slash = image->sprite.find_last_of('/');
        const std::string name = slash == std::string::npos ? image->sprite : image->sprite.substr(slash + 1);
        for (const char* folder : {"UI/notebook/", "UI/day/"}) {
            const std::string path = folder + name;
            if (engine().resources().Exists(path)) {
                image->sprite = path;
                break;
            }
        }
    }
}

}  // namespace ui
