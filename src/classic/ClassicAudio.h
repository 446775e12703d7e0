#pragma once
// The classic scene's sounds: the kit's audio manager lives across scenes, and the first
// entry into the classic scene gives it the clips and switch icons of "Json/classicAudio".

namespace engine {
class Engine;
}

namespace classic {

/// Fills the audio manager's clip lists and icons once; missing data leaves it silent (logged).
void EnsureAudioManager(engine::Engine& e);

}  // namespace classic
