/*
 * Drives coroutines from one frame to the next. Start runs a routine to its first suspension and
 * stores it if it has not ended; Update then resumes the innermost nested routine of an entry once
 * its wait is over. Stopping, a lost host and a finished routine all just mark the entry, and
 * Collect later frees the frame. The busy_ counter holds Collect back while routine code or frame
 * destructors run, as these may call Start or Stop again.
 */
#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"

namespace engine {

namespace {
// Frame deltas are floats; a wait that is this close to its end counts as over.
constexpr double kTimeTolerance = 1e-5;

// Only the deepest routine holds the wait that counts; the outer ones are suspended on their child
// and must not be resumed directly.
Routine::Handle Innermost(Routine::Handle routine) {
    while (routine.promise().child) {
        routine = routine.promise().child;
    }
    return routine;
}

// A condition takes precedence and leaves secondsLeft untouched. Otherwise time is used up here:
// 0.05 s at 0.02 s per frame goes 0.03, 0.01, -0.01 and is over on the third call.
bool WaitIsOver(RoutineWait& wait, double deltaTime) {
    if (wait.condition) {
        return wait.condition();
    }
    wait.secondsLeft -= deltaTime;
    return wait.secondsLeft <= kTimeTolerance;
}
}  // namespace

RoutineScheduler::RoutineScheduler(Engine& engine) : engine_(engine) {}

RoutineScheduler::~RoutineScheduler() {
    // Freeing a frame runs the destructors of its locals, which may call back in here.
    ++busy_;
    // Destructors may start further routines, so this repeats until both lists stay empty. Moving
    // the lists to locals first means such calls do not touch a vector that is being destroyed.
    while (!entries_.empty() || !startedDuringUpdate_.empty()) {
        auto entries = std::move(entries_);
        auto started = std::move(startedDuringUpdate_);
        entries_.clear();
        startedDuringUpdate_.clear();
    }
}

RoutineHandle RoutineScheduler::Start(const Object& host, Routine routine) {
    // done() comes first because it also covers an empty handle, which has no promise to read. A
    // parent means another routine already awaits this one.
    if (routine.done() || routine.handle_.promise().parent) {
        engine_.log().Warning("RoutineScheduler.Start: the routine is empty, finished or already running");
        return {};
    }
    Entry entry{nextId_++, host.Id(), host.LifeToken(), std::move(routine), engine_.time().frameCount + 1,
                false};
    const RoutineHandle handle{entry.id};
    ++busy_;
    entry.routine.handle_.resume();
    --busy_;
    // A routine that ended in its first run is not stored, so its handle reads as not running.
    // During Update the entry goes to the side list, since growing entries_ could move the entry
    // being resumed.
    if (!Finished(entry)) {
        (updating_ ? startedDuringUpdate_ : entries_).push_back(std::move(entry));
    }
    Collect();
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Entry* entry = FindEntry(handle.id)) {
        entry->stopped = true;
        Collect();
    }
}

void RoutineScheduler::StopAll(const Object& host) {
    for (auto* list : {&entries_, &startedDuringUpdate_}) {
        for (Entry& entry : *list) {
            if (entry.hostId == host.Id()) {
                entry.stopped = true;
            }
        }
    }
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return FindEntry(handle.id) != nullptr;
}

int RoutineScheduler::RunningCount() const {
    const auto running = [](const Entry& e) { return !e.stopped; };
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), running) +
                            std::count_if(startedDuringUpdate_.begin(), startedDuringUpdate_.end(), running));
}

void RoutineScheduler::Update() {
    const long long frame = engine_.time().frameCount;
    const double deltaTime = engine_.time().deltaTime;
    updating_ = true;
    ++busy_;
    // Routines started meanwhile wait in startedDuringUpdate_, so this list keeps its size.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || frame < entry.resumeFrom) {
            continue;
        }
        if (entry.hostLife.expired()) {
            entry.stopped = true;
            continue;
        }
        Routine::Handle current = Innermost(entry.routine.handle_);
        if (!WaitIsOver(current.promise().wait, deltaTime)) {
            continue;
        }
        // Cleared before resuming, because the routine stores its next wait while it runs.
        current.promise().wait = {};
        entry.resumeFrom = frame + 1;
        current.resume();
        if (Finished(entries_[i])) {
            entries_[i].stopped = true;
        }
    }
    --busy_;
    updating_ = false;
    for (Entry& entry : startedDuringUpdate_) {
        entries_.push_back(std::move(entry));
    }
    startedDuringUpdate_.clear();
    Collect();
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).FindEntry(id));
}

const RoutineScheduler::Entry* RoutineScheduler::FindEntry(std::uint64_t id) const {
    for (const auto* list : {&entries_, &startedDuringUpdate_}) {
        for (const Entry& entry : *list) {
            if (entry.id == id && !entry.stopped) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Looks at the outermost routine only. The exception is taken out of the promise, so it is logged
// once.
bool RoutineScheduler::Finished(Entry& entry) {
    const Routine::Handle handle = entry.routine.handle_;
    if (!handle.done()) {
        return false;
    }
    if (std::exception_ptr error = std::exchange(handle.promise().error, nullptr)) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine_.log().Error(std::string("Routine ended by an exception: ") + e.what());
        } catch (...) {
            engine_.log().Error("Routine ended by an unknown exception");
        }
    }
    return true;
}

void RoutineScheduler::Collect() {
    if (busy_ > 0) {
        return;
    }
    ++busy_;
    for (;;) {
        std::vector<Routine> dead;
        for (auto* list : {&entries_, &startedDuringUpdate_}) {
            for (Entry& entry : *list) {
                if (entry.stopped) {
                    dead.push_back(std::move(entry.routine));
                }
            }
            // Entries leave the lists before their frames are freed, so a destructor that calls
            // IsRunning or Stop no longer finds them. What it stops in turn is only marked, and
            // the next round of the loop collects it.
            std::erase_if(*list, [](const Entry& e) { return e.stopped; });
        }
        if (dead.empty()) {
            break;
        }
        dead.clear();  // frames are freed here, with both lists already consistent
    }
    --busy_;
}

}  // namespace engine
