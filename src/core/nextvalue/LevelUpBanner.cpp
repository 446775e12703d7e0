/*
 * Announces a new speed level with a pulsing text that then fades out. SetLevelUpContent writes
 * the text and marks a banner as pending; LevelUpTween uses that mark up, so one preparation gives
 * at most one showing. Until both milestones were shown, the banner waits for a separate call of
 * LevelUpTween.
 */
#include "core/nextvalue/LevelUpBanner.h"

#include "core/nextvalue/TextTweener.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "localization/Localization.h"

namespace core {

namespace {

/// No milestone panel can interrupt the game any more once both were shown.
constexpr int kAllMilestonesShown = 2;

}  // namespace

void LevelUpBanner::SetLevelUpContent(bool Leapfrogto) {
    m_isOpenLevelUpTip = true;
    if (engine::Text* text = m_LevelUpText.Get()) {
        text->text = localization::Localization::Instance(engine()).GetLable(Leapfrogto ? "SPEEDLEVELUPTIP2"
                                                                                        : "SPEEDLEVELUPTIP");
    }
    if (GameDataManager::Instance(engine())->IsOpenAchieve() == kAllMilestonesShown) {
        LevelUpTween();
    }
}

void LevelUpBanner::LevelUpTween() {
    // Outside mode 1 this returns before the mark is cleared, so a pending banner stays pending.
    if (GameDataManager::Instance(engine())->GameMode() != 1 || !m_isOpenLevelUpTip) {
        return;
    }
    m_isOpenLevelUpTip = false;
    engine::Image* background = m_levelBg.Get();
    if (background == nullptr) {
        return;
    }
    engine::GameObject& banner = background->gameObject();
    // An earlier run may have been cut off in mid-fade, so scale and alpha are set back before the
    // banner appears.
    banner.transform.localScale = engine::Vec3::One();
    background->color.a = 1;
    banner.SetActive(true);
    if (TextTweener* pulse = m_LevelUpTweenr.Get()) {
        pulse->Show(kPulseSeconds, 0);
    }
    // The callbacks run seconds later, so they hold Refs and check them again instead of keeping
    // raw pointers.
    engine::Ref<engine::Image> image = background;
    engine::Ref<TextTweener> pulse = m_LevelUpTweenr;
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(banner);  // a banner still fading starts over
    // The pulse runs from 0 to 2 s, the fade from 2 to 4 s, and then the banner is hidden with its
    // alpha restored. SetTarget ties the sequence to the object that Kill is given above, so Kill
    // has to come before the new sequence is built.
    tweens.Sequence()
        ->AppendInterval(kFadeDelay)
        ->AppendCallback([pulse] {
            if (TextTweener* tweener = pulse.Get()) {
                tweener->Stop();
            }
        })
        ->Append(tweens.Fade(*background, 0, kFadeSeconds))
        ->OnComplete([image] {
            if (engine::Image* faded = image.Get()) {
                faded->color.a = 1;
                faded->gameObject().SetActive(false);
            }
        })
        ->SetTarget(banner);
}

}  // namespace core
