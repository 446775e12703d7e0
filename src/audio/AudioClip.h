#pragma once
// A sound clip as the game's audio managers hold it: a named resource the audio backend plays.

#include <string>

namespace audio {

struct AudioClip {
    std::string name;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace audio
