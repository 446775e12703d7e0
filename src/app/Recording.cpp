/*
 * Writes a session to a file of JSON lines and plays such a file back into the engine. When
 * recording, Session::Begin opens a Recorder shared by the input observer and the network tap;
 * each event or answer becomes one flushed line, and Session::End adds the closing one. For a
 * replay, Recording::Load parses and checks the whole file up front, and Session::BeforeFrame then
 * hands out its events and answers by frame number. Load relies on what the writing side keeps:
 * header first, frames that do not go back, nothing after the end line.
 */
#include "app/Recording.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/ScreenCapture.h"
#include "engine/input/InputLog.h"
#include "engine/prefs/Preferences.h"

namespace app {

namespace {

constexpr const char* kFormat = "twofold recording";
// ParseHeader accepts exactly this number, so raising it makes the recordings already on disk
// unreadable.
constexpr int kVersion = 1;
constexpr long long kFramesAfterCut = 300;  // ten seconds

// Reads one header value into out; false, with out untouched, when it is absent or of another
// kind. An integer target refuses 1.0 and true, while a floating one takes both 1 and 0.5.
template <class T>
bool Field(const nlohmann::json& header, const char* name, T& out) {
    const auto it = header.find(name);
    if (it == header.end()) {
        return false;
    }
    if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!it->is_number()) {
            return false;
        }
    } else if (!it->is_number_integer()) {
        return false;
    }
    try {
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

// All or nothing: a single value that is no int, float or text makes the whole store invalid,
// since a replay from partial progress would play a different game.
std::optional<engine::PrefValues> StoreFromJson(const nlohmann::json& store) {
    if (!store.is_object()) {
        return std::nullopt;
    }
    engine::PrefValues values;
    for (const auto& [key, value] : store.items()) {
        // A whole number too large for an int, such as 3000000000, fails here and is not a JSON
        // float either, so it ends at the refusal below.
        if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
            value.get<long long>() <= std::numeric_limits<int>::max()) {
            values.emplace(key, value.get<int>());
        } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
                   std::fabs(value.get<double>()) <= std::numeric_limits<float>::max()) {
            // The range test above has to come first: narrowing a double that lies beyond float's
            // range is undefined in C++.
            values.emplace(key, value.get<float>());
        } else if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else {
            return std::nullopt;
        }
    }
    return values;
}

// Checks in stages (format, version, start values, server, adverts), so that error names the first
// stage that failed. A header is returned only when all of them pass.
std::optional<RecordingHeader> ParseHeader(const nlohmann::json& line, const foundation::GameModes& modes,
                                           std::string& error) {
    RecordingHeader header;
    std::string format;
    int version = 0;
    // The format is tested before the version, so some other JSON file is called no recording
    // instead of one of a wrong version.
    if (!line.is_object() || !Field(line, "recording", format) || format != kFormat ||
        !Field(line, "version", version)) {
        error = "it is not a recording of the game";
        return std::nullopt;
    }
    if (version != kVersion) {
        error = "it is a recording of version " + std::to_string(version) + ", this game reads version " +
                std::to_string(kVersion);
        return std::nullopt;
    }
    const auto store = line.find("store");
    // Empty both for a missing store and for a malformed one; the condition below refuses either.
    std::optional<engine::PrefValues> values = store != line.end() ? StoreFromJson(*store) : std::nullopt;
    // Both sides of the screen must lie between 16 and kMaxScreenSide, limits included. Zero
    // passes for autoplay and frames, and a mode that modes does not know is refused here, before
    // any replay starts.
    if (!Field(line, "seed", header.seed) || !Field(line, "startMillis", header.startMillis) ||
        !Field(line, "width", header.width) || !Field(line, "height", header.height) ||
        !Field(line, "autoplay", header.autoplay) || !Field(line, "mode", header.mode) ||
        !Field(line, "frames", header.frames) || !Field(line, "server", header.server) || !values ||
        header.width < 16 || header.height < 16 || header.width > engine::kMaxScreenSide ||
        header.height > engine::kMaxScreenSide || header.autoplay < 0 || header.frames < 0 ||
        modes.Find(header.mode) == nullptr) {
        error = "its first line does not say how the session started";
        return std::nullopt;
    }
    // An empty server is valid and skips the address check.
    if (!header.server.empty()) {
        if (const auto problem = BaseUrlProblem(header.server)) {
            error = "its server \"" + header.server + "\" is not a base address: " + *problem;
            return std::nullopt;
        }
    }
    // The advert settings came later: a recording without them ran on the defaults.
    if ((line.contains("adFill") && !Field(line, "adFill", header.adFill)) ||
        (line.contains("adLatency") && !Field(line, "adLatency", header.adLatency)) ||
        AdSettingsProblem(header.adFill, header.adLatency)) {
        error = "its advert settings are not ones the game takes";
        return std::nullopt;
    }
    header.store = std::move(*values);
    return header;
}

}  // namespace

// Keeps each value's own type, which StoreFromJson needs to rebuild it: the int 2 is written as 2,
// the float 2 as 2.0. Starting from object() makes an empty store {} and not null, which would be
// refused on loading.
nlohmann::json StoreToJson(const engine::PrefValues& values) {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& entry : values) {
        std::visit([&store, &entry](const auto& v) { store[entry.first] = v; }, entry.second);
    }
    return store;
}

// Deletes first, so that keys the recording does not have cannot survive and steer the replay.
void RestoreStore(const engine::PrefValues& values, engine::Preferences& prefs) {
    prefs.DeleteAll();
    for (const auto& [key, value] : values) {
        prefs.Set(key, value);
    }
}

// Starts from default Options, so whatever is not listed here does not carry over, the given
// record path and the header's frames among them.
Options RecordingHeader::ReplayOptions(const Options& given) const {
    Options options;
    options.dataDir = given.dataDir;
    options.assetsDir = given.assetsDir;
    options.screenshot = given.screenshot;
    options.dumpState = given.dumpState;
    options.seed = seed;
    options.width = width;
    options.height = height;
    options.headless = true;
    options.autoplay = autoplay;
    options.mode = mode;
    options.server = server;
    options.adFill = adFill;
    options.adLatency = adLatency;
    return options;
}

// Empties a file that already exists. The header is written before the recorder is handed out, so
// no event can get ahead of it. If that write fails, the stream stays failed and End reports it.
std::shared_ptr<Recorder> Recorder::Start(const std::filesystem::path& file, const RecordingHeader& header,
                                          std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        error = "the recording " + file.string() + " cannot be written";
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    auto recorder = std::shared_ptr<Recorder>(new Recorder(std::move(out)));
    // These keys are the ones ParseHeader looks up; a key renamed here must be renamed there too.
    const nlohmann::json line = {{"recording", kFormat},
                                 {"version", kVersion},
                                 {"seed", header.seed},
                                 {"startMillis", header.startMillis},
                                 {"width", header.width},
                                 {"height", header.height},
                                 {"autoplay", header.autoplay},
                                 {"mode", header.mode},
                                 {"frames", header.frames},
                                 {"server", header.server},
                                 {"adFill", header.adFill},
                                 {"adLatency", header.adLatency},
                                 {"store", StoreToJson(header.store)}};
    recorder->Write(line);
    return recorder;
}

// Input and answers may arrive on different threads. The text is built outside the lock, then
// line, newline and flush go out under it, so two lines cannot mix. The dump has no line breaks of
// its own (those inside texts are escaped), which lets Load read one value per line.
void Recorder::Write(const nlohmann::json& line) {
    // A stored text that is not UTF-8 is written with its bad bytes replaced, not refused.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Line by line, so that a recording of a session that crashed holds all up to the crash.
    std::lock_guard lock(mutex_);
    out_ << text << '\n';
    out_.flush();
}

void Recorder::Add(const engine::InputEvent& event) {
    Write(engine::ToJson(event));
}

void Recorder::Add(const RecordedAnswer& answer) {
    Write(ToJson(answer));
}

// The lock is taken after Write, which locks the same non-recursive mutex itself. Nothing clears
// the stream's error state, so a write that failed many lines earlier still gives false here.
bool Recorder::End(long long frame) {
    Write(nlohmann::json{{"frame", frame}, {"event", "end"}});
    std::lock_guard lock(mutex_);
    return static_cast<bool>(out_);
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& error,
                                         const foundation::GameModes& modes) {
    std::error_code ec;
    // Some platforms let a folder be opened as a stream, so it is told apart first. With ec the
    // check does not throw, and a missing file goes on to the open below.
    if (std::filesystem::is_directory(file, ec)) {
        error = "the recording " + file.string() + " is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file);
    if (!in) {
        error = "the recording " + file.string() + " cannot be read";
        return std::nullopt;
    }
    Recording recording;
    std::string text;
    int number = 0;
    bool ended = false;
    // Captures number by reference, so the message names the line being read at the time of the
    // call. After the loop that is the last line, or 0 for an empty file.
    const auto fault = [&](const std::string& why) {
        error = "the recording " + file.string() + " cannot be played: line " + std::to_string(number) +
                ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, text)) {
        ++number;
        // Exceptions are off: bad text comes back as a discarded value. A blank line counts as bad
        // text too.
        const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded()) {
            return fault("not JSON");
        }
        if (number == 1) {
            std::string why;
            std::optional<RecordingHeader> header = ParseHeader(line, modes, why);
            if (!header) {
                return fault(why);
            }
            recording.header = std::move(*header);
            continue;
        }
        if (ended) {
            return fault("a line after the end");
        }
        // A line that is no object, or whose event is not a text, leaves kind null and falls
        // through to ParseInputEvent.
        const auto named = line.is_object() ? line.find("event") : line.end();
        const std::string* kind =
            named != line.end() && named->is_string() ? named->get_ptr<const std::string*>() : nullptr;
        if (kind != nullptr && *kind == "end") {
            long long frame = -1;
            // The end frame has to fit an int: 2147483647 is accepted, 2147483648 is not.
            if (!Field(line, "frame", frame) || frame < 1 || frame > std::numeric_limits<int>::max()) {
                return fault("an end without its frame (a whole number of frames from 1 to " +
                             std::to_string(std::numeric_limits<int>::max()) + ")");
            }
            recording.endFrame = frame;
            ended = true;
            continue;
        }
        if (kind != nullptr && *kind == "answer") {
            std::string why;
            std::optional<RecordedAnswer> answer = ParseAnswer(line, why);
            if (!answer) {
                return fault(why);
            }
            // Equal frames are fine, since several answers may come before the same frame; only a
            // step back is refused.
            if (!recording.answers.empty() && answer->frame < recording.answers.back().frame) {
                return fault("an answer before the one above it");
            }
            recording.answers.push_back(std::move(*answer));
            continue;
        }
        std::string why;
        std::optional<engine::InputEvent> event = engine::ParseInputEvent(line, why);
        if (!event) {
            return fault(why);
        }
        // Feed stops at the first event that lies ahead of the current frame. With frames 5, 9, 7
        // the last one would wait until frame 9, hence the refusal.
        if (!recording.events.empty() && event->frame < recording.events.back().frame) {
            return fault("an event before the one above it");
        }
        recording.events.push_back(std::move(*event));
    }
    if (number == 0) {
        return fault("the file is empty");
    }
    if (!ended) {
        // A session that crashed or was killed: played on to a while after its last input.
        recording.endFrame = (recording.events.empty() ? 0 : recording.events.back().frame) + kFramesAfterCut;
        recording.cutShort = true;
    }
    // Both lists are in frame order, so looking at their last entries is enough. An entry on the
    // end frame itself passes.
    if ((!recording.events.empty() && recording.events.back().frame > recording.endFrame) ||
        (!recording.answers.empty() && recording.answers.back().frame > recording.endFrame)) {
        return fault("an event after the end");
    }
    return recording;
}

// Three cases: a replay, which wins even if options.record is set, a plain run and a recording.
// The store is restored or copied right here, so the call has to come before the game reads or
// changes its progress.
std::optional<Session> Session::Begin(engine::Engine& engine, const Options& options, const Recording* replay,
                                      std::int64_t startMillis, std::string& error) {
    Session session;
    if (replay != nullptr) {
        RestoreStore(replay->header.store, engine.prefs());
        engine.input().SetLiveFeed(false);  // the automatic players only watch
        session.replay_ = replay;
        // Shared with the HTTP client's tap; the session keeps its own handle to advance it in
        // BeforeFrame.
        session.answerReplay_ = std::make_shared<AnswerReplay>(replay->answers, engine.log());
        engine.http().SetTap(session.answerReplay_);  // nothing reaches the network
        return session;
    }
    if (options.record.empty()) {
        // With no member set, BeforeFrame does nothing and End returns true.
        return session;
    }
    // Filled by position, so the order must match the members of RecordingHeader.
    const RecordingHeader header{options.seed,     startMillis,       options.width,          options.height,
                                 options.autoplay, options.mode,      options.frames,         options.server,
                                 options.adFill,   options.adLatency, engine.prefs().Values()};
    session.recorder_ = Recorder::Start(options.record, header, error);
    if (!session.recorder_) {
        return std::nullopt;
    }
    session.file_ = options.record;
    // The callbacks hold the recorder itself and not the session, which is a local about to be
    // returned by value. The file thus stays open for as long as a callback exists.
    std::shared_ptr<Recorder> recorder = session.recorder_;
    engine.SetInputObserver([recorder](const engine::InputEvent& event) { recorder->Add(event); });
    session.answerRecorder_ =
        std::make_shared<AnswerRecorder>([recorder](const RecordedAnswer& answer) { recorder->Add(answer); });
    engine.http().SetTap(session.answerRecorder_);
    return session;
}

// In a replay, the inputs of a frame go in ahead of its answers.
void Session::BeforeFrame(engine::Engine& engine) {
    const long long frame = engine.time().frameCount;
    if (answerRecorder_) {
        answerRecorder_->SetFrame(frame);
    }
    if (replay_ != nullptr) {
        Feed(engine);
        answerReplay_->BeforeFrame(frame);
    }
}

// Tap and observer are removed before the end line is written, because Load refuses a file with a
// line after it. A replay has no recorder and returns true.
bool Session::End(engine::Engine& engine, std::string& error) {
    if (replay_ != nullptr || answerRecorder_) {
        engine.http().SetTap(nullptr);  // what comes after the end is not the session's
    }
    if (!recorder_) {
        return true;
    }
    engine.SetInputObserver(nullptr);
    if (!recorder_->End(engine.time().frameCount)) {
        error = "the recording " + file_.string() + " could not be written whole";
        return false;
    }
    return true;
}

// Walks the events once: nextEvent_ remembers the position between frames, so no event is fed
// twice. Comparing with <= also delivers events whose frame number was skipped.
void Session::Feed(engine::Engine& engine) {
    const long long frame = engine.time().frameCount;
    const std::vector<engine::InputEvent>& events = replay_->events;
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame) {
        const engine::InputEvent& event = events[nextEvent_++];
        // Pause and focus are notices to the application and go to the engine; the other kinds are
        // replayed as input.
        switch (event.kind) {
            case engine::InputEvent::Kind::Pause:
                engine.NotifyPause(event.on);
                break;
            case engine::InputEvent::Kind::Focus:
                engine.NotifyFocus(event.on);
                break;
            default:
                engine.input().Replay(event);
                break;
        }
    }
}

}  // namespace app
