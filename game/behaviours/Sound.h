// Fire-and-forget sound: one cue channel (a new cue cuts the old) and looping music.
// No audio device, a missing or bad file: silence and one warning.
#pragma once

extern bool soundMuted;

void playCue(const char* path);
void startMusic();  // "sound/build.mp3", looped until stopped
void stopMusic();
// Once per frame: keeps the music looping where the audio back end stops after one pass.
void keepMusicPlaying();

// The game's pause holds the music and the cue; resuming lets them go on.
void pauseSound();
void resumeSound();
// The volumes of the settings (music_volume, effects_volume), applied at once.
void applySoundVolumes();

// Told the file of every cue that is played (not while muted); tests listen here.
using CueListener = void (*)(const char* path);
void setCueListener(CueListener listener);

inline constexpr const char* kMusicFile = "sound/build.mp3";
inline constexpr const char* kCueJump = "sound/sfx_movement_ladder5b.wav";
inline constexpr const char* kCueThrow = "sound/sfx_deathscream_android7.wav";
inline constexpr const char* kCueTeleport = "sound/teleport.wav";
inline constexpr const char* kCuePlatform = "sound/sfx_sounds_interaction11.wav";
inline constexpr const char* kCueDeathZone = "sound/sfx_exp_various2.wav";
inline constexpr const char* kCueGoal = "sound/sfx_sounds_falling3.wav";
inline constexpr const char* kCueCheckpoint = "sound/checkpoint.wav";
