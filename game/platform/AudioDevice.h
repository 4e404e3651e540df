// The audio device behind the game's sound: one cue channel and one music
// stream on SDL2_mixer. Opened on first use; when there is no device, or a
// file is missing or unreadable, it stays silent and warns once.
#pragma once

namespace audio {

// Opens the device now instead of at the first sound; false when there is none.
bool openDevice();

// Plays a sound file on the single cue channel, cutting whatever played there.
void playCueFile(const char* path);
// Starts the music file looping without end (a running music is replaced).
void playMusicLooped(const char* path);
void stopMusic();
// Once per frame: where the back end cannot loop the music by itself, plays it again
// when a pass has ended (nothing on SDL2_mixer, which loops on its own).
void keepMusicLooping();
bool musicPlaying();

// Closes the device and forgets loaded sounds and given warnings, so the next
// call opens it again (tests switch SDL's audio driver between cases).
void shutdown();

}  // namespace audio
