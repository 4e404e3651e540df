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

// Holds the music and the cue where they are, and lets them go on (the game's pause).
void pauseAll();
void resumeAll();
// Loudness of the music and of the cues, 0 to 100 percent of the files' own; kept
// for a device opened later.
void setVolumes(int musicPercent, int effectsPercent);
// What the device was told, in percent (-1 without a device); and whether the music is held.
int musicVolumeNow();
int effectsVolumeNow();
bool musicPaused();

// Closes the device and forgets loaded sounds and given warnings, so the next
// call opens it again (tests switch SDL's audio driver between cases).
void shutdown();

}  // namespace audio
