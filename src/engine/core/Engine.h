#pragma once
// The engine context: owns the scene tree, the clock, input, routines, tweens,
// preferences, resources, the log, HTTP, the random source, the main-thread queue and
// the persistent objects. A test makes a fresh Engine and gets a fresh world.
//
// One frame (RunFrame), in this order:
//   1. input      – queued pointer, key and text events become this frame's input state;
//                   the layer that takes it is settled (InputLayers); root canvases follow
//                   the screen size; buttons and input fields react
//   2. behaviours – Start for components new since the last frame, then every Update,
//                   ordered by UpdateOrder() then creation order; only the components
//                   that have an Update of their own are visited
//   3. dispatcher – actions posted from other threads, in posting order
//   4. routines   – timed routines resume
//   5. tweens     – tweens step; their completions run here
//   6. sweep      – destroyed objects go; a requested scene load happens
//   7. commit     – the frame's preference writes are committed in one transaction
//   8. checks     – the frame-end checks (the game's invariants in debug builds)
//   9. render     – the platform draws (outside the engine: see Platform)

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceRegistry.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioBackend;
class Canvas;
class Dispatcher;
class HttpClient;
class Input;
struct InputEvent;
class InputLayers;
class Log;
class Preferences;
class Random;
class Resources;
class RoutineScheduler;
class ScreenCapture;
class TweenManager;
class UiEvents;

struct EngineOptions {
    std::filesystem::path dataDir;    ///< empty: preferences kept in memory only
    std::filesystem::path assetsDir;  ///< root of the packaged resources
    std::uint64_t seed = 0;           ///< 0: seeded from the clock
    Vec2 screenSize{1080, 1920};
    std::unique_ptr<Clock> clock;  ///< null: a ManualClock
    int httpWorkers = 2;
    /// Base address of the game's services ("http://127.0.0.1:8787"), as the player named it;
    /// empty: the packaged deployment's.
    std::string serverUrl;
    /// The system's language setting as the environment gives it ("en_GB.UTF-8"); empty: none.
    std::string systemLanguage;
    /// The platform's HTTP client; null: libcurl on httpWorkers threads (a build without
    /// libcurl must name one).
    std::function<std::unique_ptr<HttpClient>(Log&)> httpClient;
    /// Whether the preferences keep a write-ahead log that a worker thread moves into the
    /// store; without one, every commit leaves the store file whole by itself.
    bool prefsWriteAheadLog = true;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services ---------------------------------------------------------------
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] Clock& clock() { return *clock_; }
    /// Milliseconds since 1970 from the injected clock.
    [[nodiscard]] std::int64_t NowMillis() const { return clock_->WallMillis(); }
    [[nodiscard]] Input& input() { return *input_; }
    /// Which layer of the screen takes this frame's input.
    [[nodiscard]] InputLayers& inputLayers() { return *inputLayers_; }
    [[nodiscard]] Log& log() { return *log_; }
    [[nodiscard]] Preferences& prefs() { return *prefs_; }
    [[nodiscard]] Resources& resources() { return *resources_; }
    [[nodiscard]] HttpClient& http() { return *http_; }
    [[nodiscard]] Random& random() { return *random_; }
    [[nodiscard]] Dispatcher& dispatcher() { return *dispatcher_; }
    [[nodiscard]] RoutineScheduler& routines() { return *routines_; }
    [[nodiscard]] TweenManager& tweens() { return *tweens_; }
    [[nodiscard]] AudioBackend& audio() { return *audio_; }
    [[nodiscard]] const std::filesystem::path& dataDir() const { return options_.dataDir; }
    [[nodiscard]] const std::string& serverUrl() const { return options_.serverUrl; }
    [[nodiscard]] const std::string& systemLanguage() const { return options_.systemLanguage; }
    /// The platform's sound output (the engine starts with a silent one that records plays).
    void SetAudio(std::unique_ptr<AudioBackend> audio);
    /// The platform's screen capture; null when the platform cannot capture.
    void SetScreenCapture(ScreenCapture* capture) { capture_ = capture; }
    [[nodiscard]] ScreenCapture* screenCapture() const { return capture_; }

    // --- frames -----------------------------------------------------------------
    /// Runs one fixed 1/30 s frame step in the documented order.
    void RunFrame();
    void RunFrames(int count);
    /// Called at the end of every frame, after the commit (null: none).
    void SetFrameEndCheck(std::function<void()> check) { frameEndCheck_ = std::move(check); }

    // --- objects ----------------------------------------------------------------
    /// New object under parent (null: the active scene's root).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Deep copy of a template subtree under parent; the copy is active as the template is.
    /// Its components wake (Awake) once all of them are attached, parents first.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Destroyed at the end of the frame; references read as none from then on.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Keeps an object (moved to the top level) across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// By path from a top-level object, "Canvas/Panel/Start"; searches the scene, then the kept objects.
    [[nodiscard]] GameObject* Find(std::string_view path) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : Roots()) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    /// Top-level containers: the active scene's root and the root of kept objects.
    [[nodiscard]] std::vector<GameObject*> Roots() const;

    // --- scenes -----------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    /// Loads at the end of this frame (at once when no scene is running yet).
    /// False, with a logged error, when no scene has that name.
    bool LoadScene(const std::string& name);
    [[nodiscard]] Scene* activeScene() const { return scene_.get(); }

    // --- persistent singletons ------------------------------------------------------
    template <class T>
    [[nodiscard]] T* FindPersistent() const {
        return persistent_.Find<T>();
    }
    template <class T>
    void RegisterPersistent(std::type_identity_t<T>* instance) {
        persistent_.Register<T>(instance);
    }
    template <class T>
    void UnregisterPersistent(const std::type_identity_t<T>* instance) {
        persistent_.Unregister<T>(instance);
    }
    [[nodiscard]] bool isQuitting() const { return quitting_; }

    // --- application notices ----------------------------------------------------------
    /// Called with every input event and application notice, stamped with the frames run so far
    /// (a recording of the session); null: none.
    void SetInputObserver(std::function<void(const InputEvent&)> observer);
    /// Sent to every component; pausing and quitting also commit the preferences.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Quit notices, a final commit; afterwards quitRequested() is true.
    void Quit();
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    /// Lets the game ask the platform loop to end (the loop then calls Quit).
    void RequestQuit() { quitRequested_ = true; }

    // --- used by components -------------------------------------------------------
    void OnComponentAttached(Component& component);
    void OnComponentEnabled(Component& component) { DeliverEnable(component); }
    /// A canvas that has woken; the root ones are fitted to the screen every frame.
    void RegisterCanvas(Canvas& canvas);
    void OnActiveChanged(GameObject& object, bool nowActive);

private:
    void Sweep();
    void ForgetDestroyedComponents();
    void DestroyNow(GameObject& object);
    void RunBehaviours();
    /// Lists a started component for the every-frame step, in its place.
    void AddStep(Component& component);
    /// OnEnable, and the component is queued for its Start.
    void DeliverEnable(Component& component);
    /// Wakes a component that has just joined an object and lists it for the frame loop.
    void Register(Component& component);
    void LoadPendingScene();
    void FitCanvases();
    void Broadcast(const std::function<void(Component&)>& fn);

    EngineOptions options_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<InputLayers> inputLayers_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<UiEvents> ui_;
    ScreenCapture* capture_ = nullptr;

    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string pendingScene_;
    std::unique_ptr<GameObject> keptRoot_;
    InstanceRegistry persistent_;
    std::vector<Ref<Component>> components_;  // every live component, in creation order
    std::vector<Ref<Component>> starting_;    // enabled in an active object, Start not yet run
    struct Step {
        int order;
        Ref<Component> component;
    };
    std::vector<Step> steps_;         // started, with an Update of their own: by UpdateOrder(), then creation
    std::uint64_t nextSequence_ = 0;  // creation order of components
    std::vector<Ref<Canvas>> canvases_;  // every canvas, for fitting the root ones
    std::vector<Ref<GameObject>> toDestroy_;
    std::vector<Ref<Component>> componentsToDestroy_;
    std::function<void()> frameEndCheck_;
    std::function<void(const InputEvent&)> inputObserver_;
    bool quitting_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
