/*
 * Moves a panel's listed elements between an open state (the start values) and a closed one (the
 * end values), by slide, fade and scale. uiState_ tells which state the panel is heading for or
 * has reached, and tweener_ whether a transition is running; together they decide if a new request
 * is dropped. FadeIn and FadeOut start one tween per element property and track the latest end
 * time. StartClock then waits that long before the continuation runs and input is allowed again.
 */
#include "ui/panels/GameShow.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ui {

namespace {

/// Puts an element's colour in place: the whole colour on an image, the alpha on a text.
void ApplyColor(engine::GameObject& object, engine::Color color) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        image->color = color;
    }
    // A text keeps its own red, green and blue, so a fade does not overwrite a colour given to it
    // elsewhere.
    if (auto* text = object.GetComponent<engine::Text>()) {
        text->color.a = color.a;
    }
}

/// Starts the colour tweens of a fading element; both run on the same clock.
void FadeTo(engine::TweenManager& tweens, engine::GameObject& object, engine::Color color, float time,
            float delay, engine::Ease ease) {
    if (auto* image = object.GetComponent<engine::Image>()) {
        tweens.ColorTo(*image, color, time)->SetDelay(delay)->SetEase(ease);
    }
    if (auto* text = object.GetComponent<engine::Text>()) {
        tweens.Fade(*text, color.a, time)->SetDelay(delay)->SetEase(ease);
    }
}

}  // namespace

// Records the resting place that StartClock tweens to, so it must run before the first fade.
void GameShow::Awake() {
    m_Position = gameObject().transform.localPosition;
}

// Puts the panel straight into the closed state, with no tweens and no continuation.
void GameShow::Init() {
    Out();
    Hide();
}

void GameShow::In() {
    for (const auto& e : m_ShowList) {
        if (auto* o = e.m_Object.Get()) {
            o->transform.localPosition = e.m_StartValue;
        }
    }
    for (const auto& e : m_ShowAphlaList) {
        if (auto* o = e.m_Object.Get()) {
            ApplyColor(*o, e.m_StartColor);
        }
    }
    for (const auto& e : m_ShowScaleList) {
        if (auto* o = e.m_Object.Get()) {
            o->transform.localScale = e.m_StartScale;
        }
    }
}

void GameShow::Out() {
    for (const auto& e : m_ShowList) {
        if (auto* o = e.m_Object.Get()) {
            o->transform.localPosition = e.m_EndValue;
        }
    }
    for (const auto& e : m_ShowAphlaList) {
        if (auto* o = e.m_Object.Get()) {
            ApplyColor(*o, e.m_EndColor);
        }
    }
    for (const auto& e : m_ShowScaleList) {
        if (auto* o = e.m_Object.Get()) {
            o->transform.localScale = e.m_EndScale;
        }
    }
}

void GameShow::FadeIn(std::function<void()> callBack) {
    // Only a repeated opening is dropped. A panel that is still closing has uiState_ false and may
    // be opened again.
    if (tweener_ && uiState_) {
        return;  // already opening: the request and its continuation are dropped
    }
    SetTweener(true);
    uiState_ = true;
    // The closed state is set before the object is shown, so the elements do not appear at their
    // open places first.
    Out();
    Show();
    m_FadeInCallBack = std::move(callBack);

    engine::TweenManager& tweens = engine().tweens();
    float total = 0;
    for (const auto& e : m_ShowList) {
        if (auto* o = e.m_Object.Get()) {
            const float delay = e.m_Delay + m_Dealy;
            tweens.MoveLocal(*o, e.m_StartValue, e.m_Time)->SetDelay(delay)->SetEase(m_inEase);
            // The clock must outlast the slowest element. With m_Time 0.3, m_Delay 0.1 and m_Dealy
            // 0.5 this one ends at 0.9.
            total = std::max(total, e.m_Time + delay);
        }
    }
    for (const auto& e : m_ShowAphlaList) {
        if (auto* o = e.m_Object.Get()) {
            const float delay = e.m_Delay + m_Dealy;
            FadeTo(tweens, *o, e.m_StartColor, e.m_Time, delay, m_inEase);
            total = std::max(total, e.m_Time + delay);
        }
    }
    for (const auto& e : m_ShowScaleList) {
        if (auto* o = e.m_Object.Get()) {
            const float delay = e.m_Delay + m_Dealy;
            // Scaling has a fixed ease that overshoots at both ends; m_inEase applies to slides
            // and fades only.
            tweens.ScaleLocal(*o, e.m_StartScale, e.m_Time)
                ->SetDelay(delay)
                ->SetEase(engine::Ease::InOutBack);
            total = std::max(total, e.m_Time + delay);
        }
    }
    StartClock(total, [this] {
        // The member is emptied before the call, so a continuation runs at most once. tweener_ is
        // still true while it runs, so a FadeIn called from inside it is dropped.
        if (auto continuation = std::exchange(m_FadeInCallBack, nullptr)) {
            continuation();
        }
        SetTweener(false);
    });
}

void GameShow::FadeOut(std::function<void()> callBack) {
    // The mirror of the test in FadeIn: a panel that is still opening may be closed.
    if (tweener_ && !uiState_) {
        return;  // already closing: the request and its continuation are dropped
    }
    m_FadeOutCallBack = std::move(callBack);
    SetTweener(true);

    engine::TweenManager& tweens = engine().tweens();
    float total = 0;
    for (const auto& e : m_ShowList) {
        if (auto* o = e.m_Object.Get()) {
            const float delay = e.m_Delay + m_Dealy;
            tweens.MoveLocal(*o, e.m_EndValue, e.m_Time)->SetDelay(delay)->SetEase(m_outEase);
            total = std::max(total, e.m_Time + delay);
        }
    }
    for (const auto& e : m_ShowAphlaList) {
        if (auto* o = e.m_Object.Get()) {
            // Fades lag the slides a little so that the content leaves before the backdrop.
            const float delay = e.m_Delay + 0.2f + m_Dealy;
            FadeTo(tweens, *o, e.m_EndColor, e.m_Time, delay, m_outEase);
            // The extra 0.2 counts towards the total as well; without it the panel could be hidden
            // before its fades end. A fade of 0.3 with no other delay ends at 0.5.
            total = std::max(total, e.m_Time + delay);
        }
    }
    for (const auto& e : m_ShowScaleList) {
        if (auto* o = e.m_Object.Get()) {
            const float delay = e.m_Delay + m_Dealy;
            tweens.ScaleLocal(*o, e.m_EndScale, e.m_Time)->SetDelay(delay)->SetEase(engine::Ease::InBack);
            total = std::max(total, e.m_Time + delay);
        }
    }
    // Cleared when closing starts, not when it ends, so UnlockSkin no longer refreshes a panel on
    // its way out.
    uiState_ = false;
    StartClock(total, [this] {
        if (auto continuation = std::exchange(m_FadeOutCallBack, nullptr)) {
            continuation();
        }
        SetTweener(false);
        // Hiding comes last, so the object is still active while the continuation runs.
        Hide();
    });
}

// Keeps the flag and the canvas group together: the controls do not react during a transition. The
// group is added on first need, so a panel can be authored without one.
void GameShow::SetTweener(bool running) {
    tweener_ = running;
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr) {
        group = &gameObject().AddComponent<engine::CanvasGroup>();
    }
    group->interactable = !running;
}

void GameShow::StartClock(float duration, std::function<void()> onEnd) {
    // A tween of the panel to its own resting place serves as a timer: a panel already there does
    // not visibly move, and OnComplete fires after duration.
    engine().tweens().MoveLocal(gameObject(), m_Position, duration)->OnComplete(std::move(onEnd));
}

void GameShow::Show() {
    gameObject().SetActive(true);
}

void GameShow::Hide() {
    gameObject().SetActive(false);
}

void GameShow::Open(std::function<void()> callBack, float dealy) {
    Refresh();
    // Set before FadeIn, which adds it to the delay of each element.
    m_Dealy = dealy;
    FadeIn(std::move(callBack));
}

void GameShow::Close(std::function<void()> callBack, float dealy) {
    m_Dealy = dealy;
    FadeOut(std::move(callBack));
}

void GameShow::UnlockSkin(core::SkinType /*type*/) {
    // A closed panel can skip this, because Open refreshes before it shows anything.
    if (uiState_) {
        Refresh();
    }
}

}  // namespace ui
