/*
 * Plays one run of a tip bubble as a chain of tweens. Show starts the fade-in and the flight, the
 * end of the flight calls FadeOut, and the end of the image's fade-out closes the run. The flag
 * playering spans the whole chain, about 0.5 + 1 + 0.3 = 1.8 seconds.
 */
#include "redpacket/TipsManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace redpacket {

namespace {
void PutAt(engine::Image& image, const engine::Ref<engine::GameObject>& point) {
    if (const engine::GameObject* p = point.Get()) {
        image.gameObject().SetWorldPosition(p->WorldPosition());
    }
}
}  // namespace

void TipsManager::Start() {
    engine::Image* image = bubble.Get();
    if (image == nullptr) {
        return;
    }
    image->color.a = 0;
    PutAt(*image, A);
    if (engine::GameObject* first = image->gameObject().Child(0)) {
        bubblet_ = first->GetComponent<engine::Text>();
    }
    if (engine::Text* text = bubblet_.Get()) {
        text->color.a = 0;
    }
}

void TipsManager::Show() {
    engine::Image* image = bubble.Get();
    const engine::GameObject* to = B.Get();
    // Checked before playering is set: with no image or target no tween would start, and nothing
    // would clear the flag again.
    if (playering || image == nullptr || to == nullptr) {
        return;
    }
    playering = true;
    engine::TweenManager& tweens = engine().tweens();
    image->color.a = 0;
    engine::Text* text = bubblet_.Get();
    if (text != nullptr) {
        text->color.a = 0;
        tweens.Fade(*text, 1, kFadeInSeconds);
    }
    // The last run left the bubble at B, so each run puts it back at A first.
    PutAt(*image, A);
    tweens.Fade(*image, 0.8f, kFadeInSeconds);
    tweens.MoveWorld(image->gameObject(), to->WorldPosition(), kFlightSeconds)->OnComplete([this] {
        FadeOut();
    });
}

void TipsManager::FadeOut() {
    engine::Image* image = bubble.Get();
    if (image == nullptr) {
        // The image can be gone by the time the flight ends; the flag is released here because no
        // fade will do it.
        playering = false;
        return;
    }
    engine::TweenManager& tweens = engine().tweens();
    if (engine::Text* text = bubblet_.Get()) {
        tweens.Fade(*text, 0, kFadeOutSeconds)->SetDelay(kStaySeconds);
    }
    tweens.Fade(*image, 0, kFadeOutSeconds)->SetDelay(kStaySeconds)->OnComplete([this] {
        if (engine::Image* done = bubble.Get()) {
            PutAt(*done, B);
        }
        playering = false;
    });
}

}  // namespace redpacket
