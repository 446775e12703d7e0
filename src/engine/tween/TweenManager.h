#pragma once
// Makes and runs the tweens (frame phase 5). Every factory returns a tween that starts at the
// next update; keep the handle to control it later (a spinner's endless turn), or drop it.
// Durations are seconds of game time. See Tween.h for the rules of a tween's life.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Engine;
class GameObject;
class Image;
class Text;

class TweenManager {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // --- transforms (the GameObject is the target) ---------------------------------------
    TweenPtr MoveLocal(GameObject& object, Vec3 to, float duration);
    TweenPtr MoveWorld(GameObject& object, Vec3 to, float duration);
    TweenPtr ScaleLocal(GameObject& object, Vec3 to, float duration);
    TweenPtr ScaleLocal(GameObject& object, float uniform, float duration);
    /// Euler angles in degrees, taken as numbers: 0 → -360 is one full turn.
    TweenPtr RotateLocal(GameObject& object, Vec3 eulerTo, float duration);
    /// Shakes the local position around where it is at the start and ends back there:
    /// `vibrato` shakes per second, each turned by up to `randomness` degrees (0..180) from
    /// the opposite of the last, weaker and weaker with fadeOut. Linear unless eased.
    TweenPtr ShakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);

    // --- interface colours (the component is the target) ------------------------------------
    TweenPtr ColorTo(Image& image, Color to, float duration);
    TweenPtr ColorTo(Text& text, Color to, float duration);
    TweenPtr Fade(Image& image, float alpha, float duration);
    TweenPtr Fade(Text& text, float alpha, float duration);
    TweenPtr Fade(CanvasGroup& group, float alpha, float duration);

    // --- generic ---------------------------------------------------------------------------
    /// Any float through a getter and a setter; no target unless one is set.
    TweenPtr Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration);
    /// An empty tween to Append, Join and Insert into.
    TweenPtr Sequence();

    // --- control ---------------------------------------------------------------------------
    /// Kills every running or paused tween targeting the object (or a component of it);
    /// returns how many.
    int Kill(const Object& target, bool complete = false);
    [[nodiscard]] int ActiveCount() const;

    /// Frame phase 5: steps every playing tween by deltaTime seconds.
    void Update(float deltaTime);

    [[nodiscard]] Engine& engine() const { return engine_; }

private:
    friend class Tween;

    template <class T>
    TweenPtr MakeValue(const Object& target, std::function<T()> getter, std::function<void(const T&)> setter,
                       T to, float duration);
    /// A tween of a field that lives inside its target.
    template <class T>
    TweenPtr MakeField(const Object& target, T& field, T to, float duration);
    TweenPtr Make(std::unique_ptr<Tweener> tweener, const Object* target);
    void Add(TweenPtr tween);
    /// Whether the manager lets go of the tween (ended, or now run by a sequence).
    static bool Release(Tween& tween);

    Engine& engine_;
    std::vector<TweenPtr> tweens_;
    std::vector<TweenPtr> added_;  // made during an update: they start at the next one
    bool updating_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);  // tweens may outlive the manager
};

}  // namespace engine
