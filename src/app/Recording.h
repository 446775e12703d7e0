#pragma once
// `--record FILE` and `--replay FILE`: a session as JSON lines. The first line says how the
// session was started (seed, clock, screen, what autoplay played, the saved progress it found);
// then one line per input event or application notice with the frame it came at (see
// engine/input/InputLog.h) and one per answer of the network (app/RecordedNetwork.h); the last
// line is {"frame":N,"event":"end"} (a session that crashed has none: its replay plays on ten
// seconds past the last input). A replay starts the game as the recording says and feeds every
// event and answer before the same frame, without a window and without the network, so it
// plays the same game: the same autoplay lines and the same store at the end.
//
// A headless recording replays exactly, whatever the network did. A recording made in a window
// replays its inputs and answers at the same frames; what depends on the wall clock follows game
// time instead of the real one.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/Options.h"
#include "app/RecordedNetwork.h"
#include "engine/input/Input.h"
#include "engine/prefs/SqliteStore.h"
#include "foundation/GameModes.h"
#include "ui/GameModeList.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace app {

/// How a recorded session was started.
struct RecordingHeader {
    std::uint64_t seed = 0;
    std::int64_t startMillis = 0;  ///< the wall clock at the start
    int width = 0;
    int height = 0;
    int autoplay = 0;
    std::string mode;
    int frames = 0;  ///< the run's own frame limit (0: none)
    std::string server;
    int adFill = 100;  ///< the local ad network's settings
    double adLatency = 0.5;
    engine::PrefValues store;  ///< the saved progress as the session found it

    /// The options of the replay: the recording's, with the player's folders and outputs.
    [[nodiscard]] Options ReplayOptions(const Options& given) const;
};

class Recorder {
public:
    /// Starts the file with its header; null, with a message in error, when it cannot be written.
    [[nodiscard]] static std::shared_ptr<Recorder> Start(const std::filesystem::path& file,
                                                         const RecordingHeader& header, std::string& error);
    void Add(const engine::InputEvent& event);
    /// From any thread.
    void Add(const RecordedAnswer& answer);
    /// Writes the end line; false when some line could not be written.
    bool End(long long frame);

private:
    explicit Recorder(std::ofstream out) : out_(std::move(out)) {}
    void Write(const nlohmann::json& line);

    std::mutex mutex_;
    std::ofstream out_;
};

struct Recording {
    RecordingHeader header;
    std::vector<engine::InputEvent> events;  ///< in the order they came
    std::vector<RecordedAnswer> answers;     ///< in the order they were handed to the game
    long long endFrame = 0;
    bool cutShort = false;  ///< the session ended without its end line (a crash or a kill)

    /// The recording in a file of a session of one of the modes; none, with the line and its
    /// fault in error, when it is not one.
    [[nodiscard]] static std::optional<Recording> Load(
        const std::filesystem::path& file, std::string& error,
        const foundation::GameModes& modes = ui::GameModeList());
};

/// What --record and --replay do to a run: a replay restores the recorded store, lets the
/// automatic players only watch and feeds the recorded events and answers; a recording writes
/// the header and every event and answer as it comes.
class Session {
public:
    /// Starts the session of a run; none, with a message in error, when the recording cannot
    /// be written. A replay's recording must outlive the session.
    [[nodiscard]] static std::optional<Session> Begin(engine::Engine& engine, const Options& options,
                                                      const Recording* replay, std::int64_t startMillis,
                                                      std::string& error);
    /// Before each frame (main thread): a replay feeds what came before it; a recording notes
    /// the frame the answers handed over from now on come before.
    void BeforeFrame(engine::Engine& engine);
    /// Ends it when the run's frames are over; false, with a message, when the recording could
    /// not be written whole.
    bool End(engine::Engine& engine, std::string& error);

private:
    void Feed(engine::Engine& engine);

    std::shared_ptr<Recorder> recorder_;
    std::shared_ptr<AnswerRecorder> answerRecorder_;
    std::filesystem::path file_;
    const Recording* replay_ = nullptr;
    std::shared_ptr<AnswerReplay> answerReplay_;
    std::size_t nextEvent_ = 0;
};

/// The store's values as JSON: whole numbers, numbers with a fraction, texts.
[[nodiscard]] nlohmann::json StoreToJson(const engine::PrefValues& values);
/// Replaces what the store holds with the values of StoreToJson.
void RestoreStore(const engine::PrefValues& values, engine::Preferences& prefs);

}  // namespace app
