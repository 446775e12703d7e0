/*
 * Runs the fixed-step frame loop and the lifetime of scenes, objects and components on top of the
 * services the constructor builds. A component enters through Register, is queued for its Start by
 * DeliverEnable, and moves from starting_ to steps_ in RunBehaviours, which updates it from then
 * on. Destroy only queues; Sweep later delivers the callbacks and frees the memory, and a
 * requested scene is swapped in right after it. Objects own their children and components, while
 * the engine's lists hold Refs that can turn empty. Callbacks may add or destroy things, so loops
 * work on copies or check again before a call.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputLayers.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#if TWOFOLD_CURL
#include "engine/net/CurlHttpClient.h"
#endif
#include "engine/prefs/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"
#include "engine/util/Dispatcher.h"
#include "engine/util/Random.h"

namespace engine {

namespace {
constexpr const char* kKeptRootName = "DontDestroyOnLoad";
constexpr const char* kPrefsFile = "prefs.sqlite";

// The caller's factory wins over the built-in client. With neither, the exception leaves the
// Engine constructor and no engine is made.
std::unique_ptr<HttpClient> MakeHttpClient(const EngineOptions& options, Log& log) {
    if (options.httpClient) {
        return options.httpClient(log);
    }
#if TWOFOLD_CURL
    return std::make_unique<CurlHttpClient>(options.httpWorkers, log);
#else
    throw std::invalid_argument(
        "this build has no HTTP client of its own: EngineOptions::httpClient names one");
#endif
}
}  // namespace

// Members are built in the order the class declares them: options_ first because the rest read it,
// the clock and log before the preferences that need them. The routines, tweens, UI events and
// kept root receive an engine that is still under construction, so their constructors must not use
// members declared after them, such as the component lists.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      clock_(options_.clock ? std::move(options_.clock) : std::make_unique<ManualClock>()),
      log_(std::make_unique<Log>()),
      input_(std::make_unique<Input>()),
      inputLayers_(std::make_unique<InputLayers>()),
      prefs_(std::make_unique<Preferences>(
          options_.dataDir.empty() ? std::filesystem::path{} : options_.dataDir / kPrefsFile, *log_,
          clock_->WallMillis(), options_.prefsWriteAheadLog)),
      resources_(std::make_unique<Resources>(options_.assetsDir, *log_)),
      http_(MakeHttpClient(options_, *log_)),
      random_(std::make_unique<Random>(
          options_.seed != 0 ? options_.seed : static_cast<std::uint64_t>(clock_->WallMillis()))),
      dispatcher_(std::make_unique<Dispatcher>()),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      audio_(std::make_unique<SilentAudio>()),
      ui_(std::make_unique<UiEvents>(*this)),
      keptRoot_(std::make_unique<GameObject>(*this, kKeptRootName)) {
    input_->SetScreenSize(options_.screenSize);
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use the services), then the routines and
    // tweens that might refer to them, then the services. Nothing is created from here on.
    quitting_ = true;
    if (scene_) {
        DestroyNow(scene_->root());
        scene_.reset();
    }
    DestroyNow(*keptRoot_);
    keptRoot_.reset();
    routines_.reset();
    tweens_.reset();
    // After the OnDestroy callbacks, so that preferences they wrote are committed too.
    prefs_->Commit();
}

void Engine::SetAudio(std::unique_ptr<AudioBackend> audio) {
    // A null argument leaves the current backend in place, so audio() can dereference without a
    // check.
    if (audio) {
        audio_ = std::move(audio);
    }
}

// --- frames ---------------------------------------------------------------------------

void Engine::RunFrame() {
    time_.deltaTime = Time::kFrameSeconds;
    // Counted before any phase runs: a component made during this frame is stamped with this
    // number, and RunBehaviours holds it back until the number has grown.
    ++time_.frameCount;
    input_->BeginFrame();
    inputLayers_->Settle();
    FitCanvases();
    ui_->Process();
    RunBehaviours();
    dispatcher_->RunPending();
    routines_->Update();
    tweens_->Update(time_.deltaTime);
    Sweep();
    LoadPendingScene();
    // After the sweep and the scene load, so that writes made by an OnDestroy or a scene builder
    // belong to this frame's commit.
    prefs_->Commit();
    if (frameEndCheck_) {
        frameEndCheck_();
    }
    clock_->Step(Time::kFrameSeconds);
    // Advanced last, so that every phase of a frame reads the same time_.time; only frameCount
    // already includes the running frame.
    time_.time += Time::kFrameSeconds;
}

void Engine::RunFrames(int count) {
    // The request is looked at between frames: the frame that asks to quit still runs to its end,
    // and a request made beforehand means no frame runs.
    for (int i = 0; i < count && !quitRequested_; ++i) {
        RunFrame();
    }
}

// The start pass comes before the walk over steps_, so a component gets its first Update in the
// same frame as its Start. One created in frame 5 fails the test 5 < 5 there, then starts and
// updates in frame 6.
void Engine::RunBehaviours() {
    // The lists stay as they are during this phase: components added meanwhile (and those made
    // earlier in this frame) first act on the next frame.
    const long long frame = time_.frameCount;
    const auto due = [frame](const Component* c) {
        return c != nullptr && c->createdFrame_ < frame && c->isActiveAndEnabled() &&
               !c->owner_->IsDestroyed();
    };
    if (!starting_.empty()) {
        std::vector<Ref<Component>> ready;
        // Returning false keeps an entry for the next frame; true drops it, whether it is ready,
        // gone, inactive or already started. Start is not called in here, because components it
        // enables are appended to starting_, which must not grow during the erase.
        std::erase_if(starting_, [&](const Ref<Component>& ref) {
            Component* c = ref.Get();
            if (c != nullptr && !c->started_ && c->isActiveAndEnabled() && c->createdFrame_ >= frame) {
                return false;  // made this frame: starts on the next
            }
            if (c != nullptr) {
                c->queuedToStart_ = false;  // queued again when it is next enabled
                if (!c->started_ && due(c)) {
                    ready.push_back(ref);
                }
            }
            return true;
        });
        // The Refs are dereferenced unchecked: due() has just seen each one alive and no callback
        // has run since. Orders 0, -5, 0 with sequences 7, 9, 3 come out as 9, 3, 7.
        std::stable_sort(ready.begin(), ready.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            return a->updateOrder_ < b->updateOrder_ ||
                   (a->updateOrder_ == b->updateOrder_ && a->sequence_ < b->sequence_);
        });
        for (const auto& ref : ready) {
            // Checked again because an earlier Start may have disabled or destroyed this one. It
            // may also have switched it off and on, which queues it a second time; started_ then
            // keeps Start to a single call.
            if (Component* c = ref.Get(); due(c) && !c->started_) {
                // Set before the call, so that a component re-enabled within its own Start is not
                // queued for another.
                c->started_ = true;
                c->Start();
                AddStep(*c);
            }
        }
    }
    bool dropped = false;
    // Nothing is inserted into steps_ during this walk: components enabled by an Update go to
    // starting_. Removals are only noted, since erasing here would break the iteration.
    for (const Step& step : steps_) {
        Component* c = step.component.Get();
        if (c == nullptr) {
            dropped = true;
        } else if (due(c)) {
            c->Update();
            // Read after the call: once the flag is set the component leaves steps_ and, being
            // started, is not listed again.
            dropped = dropped || c->stepless_;
        }
    }
    if (dropped) {
        std::erase_if(steps_, [](const Step& step) { return !step.component || step.component->stepless_; });
    }
}

void Engine::AddStep(Component& component) {
    // In order by (update order, creation): a newer component goes after its equals.
    const auto at = std::upper_bound(steps_.begin(), steps_.end(), component.updateOrder_,
                                     [](int order, const Step& step) { return order < step.order; });
    // The order is copied into the Step, so a later search never has to reach into a component
    // that may be gone.
    steps_.insert(at, Step{component.updateOrder_, Ref<Component>(&component)});
}

void Engine::DeliverEnable(Component& component) {
    component.enabledCalled_ = true;
    component.OnEnable();
    // A component that has already started is not queued again: RunBehaviours merely skips it
    // while it is disabled, so its place in steps_ is still there.
    if (!component.started_ && !component.queuedToStart_) {
        component.queuedToStart_ = true;
        starting_.emplace_back(&component);
    }
}

// --- objects --------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    if (parent == nullptr) {
        // With no scene yet, the object goes under the kept root and therefore outlives later
        // scene loads.
        parent = scene_ ? &scene_->root() : keptRoot_.get();
    }
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    object->parent_ = parent;
    parent->children_.push_back(std::move(object));
    ref.RefreshActiveInHierarchy();
    return ref;
}

namespace {
// Copies the subtree without components, so that every object exists (and is placed) before
// any cloned component is attached.
void CopyTree(Engine& engine, const GameObject& from, GameObject& to,
              std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    to.tag = from.tag;
    to.transform = from.transform;
    // Recorded before descending, so a parent's pair precedes those of its children; Instantiate
    // relies on this to wake parents first.
    pairs.emplace_back(&from, &to);
    for (const auto& child : from.children()) {
        GameObject& copy = engine.CreateObject(child->name, &to);
        copy.SetActive(child->activeSelf());
        CopyTree(engine, *child, copy, pairs);
    }
}
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    GameObject& copy = CreateObject(original.name, parent);
    copy.active_ = false;  // enabled only once the whole copy is awake
    copy.RefreshActiveInHierarchy();
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    CopyTree(*this, original, copy, pairs);
    std::vector<Ref<Component>> clones;
    for (auto& [from, to] : pairs) {
        for (const auto& component : from->components_) {
            auto clone = component->Clone();
            clone->owner_ = to;
            clone->engine_ = this;
            // A clone of a running component may carry its flags along; left set, they would hold
            // back the copy's own OnEnable and Start.
            clone->started_ = false;
            clone->enabledCalled_ = false;
            clones.emplace_back(clone.get());
            to->components_.push_back(std::move(clone));
        }
    }
    // Every component of the copy is attached before the first one wakes, parents first, so
    // that an Awake finds the components of the objects below it.
    for (const auto& ref : clones) {
        if (Component* clone = ref.Get()) {
            Register(*clone);
        }
    }
    // Last, so that no OnEnable comes before the whole copy has had its Awake. A copy of an
    // inactive template stays inactive.
    copy.SetActive(original.activeSelf());
    return copy;
}

void Engine::Register(Component& component) {
    component.createdFrame_ = time_.frameCount;
    component.sequence_ = nextSequence_++;
    // Read once, here: a component that later returns another order keeps its old place. All these
    // fields are set before Awake, so components attached by that Awake get higher sequence
    // numbers.
    component.updateOrder_ = component.UpdateOrder();
    components_.emplace_back(&component);
    component.Awake();
}

void Engine::OnComponentAttached(Component& component) {
    Register(component);
    // Awake has run even for a disabled component or an inactive object; OnEnable needs both to be
    // on. enabledCalled_ is tested because Awake may have led to the enabling already.
    if (component.enabled_ && component.owner_->activeInHierarchy() && !component.enabledCalled_) {
        DeliverEnable(component);
    }
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
    // Over a copy of the component list: a callback may add components.
    std::vector<Ref<Component>> components;
    for (const auto& c : object.components_) {
        components.emplace_back(c.get());
    }
    for (const auto& ref : components) {
        Component* c = ref.Get();
        if (c == nullptr || !c->enabled_) {
            continue;
        }
        if (nowActive && !c->enabledCalled_) {
            DeliverEnable(*c);
        } else if (!nowActive && c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    std::vector<Ref<GameObject>> children;
    for (const auto& child : object.children_) {
        children.emplace_back(child.get());
    }
    for (const auto& ref : children) {
        // A child switched off by itself is passed over with its whole subtree, since the change
        // above it does not alter its state.
        if (GameObject* child = ref.Get(); child != nullptr && child->active_) {
            OnActiveChanged(*child, nowActive);
        }
    }
}

void Engine::Destroy(GameObject* object) {
    // The two root objects have no parent and cannot be destroyed this way. Marking the whole
    // subtree stops its Updates at once, and a second request for any part of it is ignored.
    if (object == nullptr || object->destroyed_ || object->parent_ == nullptr) {
        return;
    }
    object->ForEach([](GameObject& o) { o.destroyed_ = true; });
    toDestroy_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (component != nullptr) {
        // Nothing is marked, so the component can still be updated until the sweep. If it is
        // queued twice, the null check in Sweep skips the second entry.
        componentsToDestroy_.emplace_back(component);
    }
}

// Runs in three steps: mark the subtree, deliver every callback, then free. Nothing is released by
// this method until all callbacks are done, so an OnDestroy can still reach its neighbours in the
// subtree. OnDisable goes only to components whose OnEnable was delivered; OnDestroy does not
// depend on that.
void Engine::DestroyNow(GameObject& object) {
    object.ForEach([](GameObject& o) { o.destroyed_ = true; });
    std::vector<Ref<Component>> all;
    object.ForEach([&all](GameObject& o) {
        for (const auto& c : o.components_) {
            all.emplace_back(c.get());
        }
    });
    for (const auto& ref : all) {
        if (Component* c = ref.Get(); c != nullptr) {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
        }
    }
    if (object.parent_ != nullptr) {
        object.Detach();  // the returned owner frees the subtree here
    } else {
        // A root is owned by its scene or by the engine, so only its contents are freed here.
        object.children_.clear();
        object.components_.clear();
    }
}

void Engine::Sweep() {
    // Until nothing is left: an OnDestroy may destroy more, components as well as objects,
    // and those go in this same frame.
    const bool any = !componentsToDestroy_.empty() || !toDestroy_.empty();
    while (!componentsToDestroy_.empty() || !toDestroy_.empty()) {
        // The list is emptied before any callback runs, so new requests land in a fresh one. An
        // object destroyed by a component's OnDestroy goes in this same round; a component
        // destroyed by an object's OnDestroy takes another round.
        const auto components = std::exchange(componentsToDestroy_, {});
        for (const auto& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr) {
                continue;
            }
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->OnDestroy();
            // This frees the component; c must not be used afterwards.
            std::erase_if(c->owner_->components_, [c](const auto& p) { return p.get() == c; });
        }
        const auto objects = std::exchange(toDestroy_, {});
        for (const auto& ref : objects) {
            if (GameObject* o = ref.Get(); o != nullptr) {
                DestroyNow(*o);
            }
        }
    }
    if (any) {
        ForgetDestroyedComponents();
    }
}

void Engine::ForgetDestroyedComponents() {
    std::erase_if(components_, [](const Ref<Component>& c) { return !c; });
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* top = &object;
    // Stops at the object directly below a root, so the whole top-level tree is kept: given Start
    // in Canvas/Panel/Start, it is Canvas that moves.
    while (top->parent_ != nullptr && top->parent_->parent_ != nullptr) {
        top = top->parent_;
    }
    if (top->parent_ != keptRoot_.get()) {
        top->SetParent(keptRoot_.get());
    }
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    if (scene_) {
        // The scene comes first, so lookups that stop at the first match prefer its objects to the
        // kept ones.
        roots.push_back(scene_->root_.get());
    }
    roots.push_back(keptRoot_.get());
    return roots;
}

GameObject* Engine::Find(std::string_view path) const {
    for (GameObject* root : Roots()) {
        if (GameObject* found = root->Find(path)) {
            return found;
        }
    }
    return nullptr;
}

namespace {
void CollectTagged(GameObject& object, std::string_view tag, std::vector<GameObject*>& out) {
    if (object.tag == tag) {
        out.push_back(&object);
    }
    for (const auto& child : object.children()) {
        CollectTagged(*child, tag, out);
    }
}
}  // namespace

GameObject* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* root : Roots()) {
        // Begins at the children, so the roots themselves are not matched. Inactive objects are
        // included.
        for (const auto& child : root->children()) {
            CollectTagged(*child, tag, out);
        }
    }
    return out;
}

// --- scenes -----------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_->Error("Scene '" + name + "' is not registered");
        return false;
    }
    // A later request in the same frame overwrites an earlier one, so only the last scene is
    // built.
    pendingScene_ = name;
    if (!scene_) {
        LoadPendingScene();
    }
    return true;
}

void Engine::LoadPendingScene() {
    if (pendingScene_.empty()) {
        return;
    }
    // Cleared before the builder runs: a LoadScene called from within the builder is then kept as
    // a new request, and since scene_ is set by that time, it waits for the end of a frame.
    const std::string name = std::exchange(pendingScene_, {});
    if (scene_) {
        DestroyNow(scene_->root());
        scene_.reset();
        ForgetDestroyedComponents();
    }
    scene_ = std::make_unique<Scene>(*this, name);
    scene_->root_->transform.sizeDelta = input_->screenSize();
    log_->Info("Scene loaded: " + name);
    // The name is always found: LoadScene checked it and builders are not removed.
    builders_.at(name)(*this, *scene_);
    // Canvases made by the builder are fitted now instead of on the next frame.
    FitCanvases();
}

void Engine::RegisterCanvas(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

void Engine::FitCanvases() {
    const Vec2 screen = input_->screenSize();
    if (scene_) {
        scene_->root_->transform.sizeDelta = screen;
    }
    keptRoot_->transform.sizeDelta = screen;
    // Dead entries go first, which lets the loop below dereference each one unchecked.
    std::erase_if(canvases_, [](const Ref<Canvas>& canvas) { return !canvas; });
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* canvas = ref.Get();
        const GameObject* parent = canvas->gameObject().parent();
        if (parent != nullptr && parent->parent() == nullptr) {  // a root canvas
            canvas->FitScreen(screen);
        }
    }
}

// --- application notices --------------------------------------------------------------------

void Engine::Broadcast(const std::function<void(Component&)>& fn) {
    // A callback may add components and so reallocate components_; those added do not get this
    // notice. Disabled and inactive components do.
    std::vector<Ref<Component>> snapshot = components_;
    for (const auto& ref : snapshot) {
        if (Component* c = ref.Get(); c != nullptr) {
            fn(*c);
        }
    }
}

void Engine::SetInputObserver(std::function<void(const InputEvent&)> observer) {
    inputObserver_ = std::move(observer);
    if (!inputObserver_) {
        input_->SetObserver(nullptr);
        return;
    }
    // The wrapper adds the frame number, which the sender leaves to the engine; an event arriving
    // between frames 7 and 8 is stamped 7.
    input_->SetObserver([this](const InputEvent& event) {
        InputEvent stamped = event;
        stamped.frame = time_.frameCount;
        inputObserver_(stamped);
    });
}

void Engine::NotifyPause(bool paused) {
    if (inputObserver_) {
        inputObserver_({.kind = InputEvent::Kind::Pause, .on = paused, .frame = time_.frameCount});
    }
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused) {
        // After the broadcast, so that what components write in OnApplicationPause is stored as
        // well.
        prefs_->Commit();
        prefs_->Checkpoint();
    }
}

void Engine::NotifyFocus(bool focused) {
    if (inputObserver_) {
        inputObserver_({.kind = InputEvent::Kind::Focus, .on = focused, .frame = time_.frameCount});
    }
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    // Tests quitting_, not quitRequested_: RequestQuit sets the latter before the platform loop
    // calls Quit, and the notices must still go out then. Further calls do nothing.
    if (quitting_) {
        return;
    }
    quitting_ = true;
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
    prefs_->Commit();
    prefs_->Checkpoint();
    quitRequested_ = true;
}

}  // namespace engine
