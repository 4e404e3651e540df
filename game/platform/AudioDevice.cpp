/*
 * Wraps SDL2_mixer behind a device that is opened on first use. Every playing call goes through
 * ensureDevice, which opens the device once and, after a failure, refuses until shutdown resets
 * the state to Closed. Loaded chunks and musics are cached by path, and failed paths are
 * remembered so each one warns once. Volumes live in module state so that a later open applies
 * them. Query, pause and stop calls do nothing without an open device.
 */
#include "platform/AudioDevice.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "core/Logging.h"

namespace audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// About 23 ms at 44.1 kHz: short enough that a cue starts with the action.
constexpr int kChunkFrames = 1024;
// Every cue goes to this one channel, so a new cue cuts the previous one.
constexpr int kCueChannel = 0;

enum class DeviceState { Closed, Open, Failed };
DeviceState deviceState = DeviceState::Closed;

// Loaded once and kept, like every other resource of the game.
std::map<std::string, Mix_Chunk*> chunks;
std::map<std::string, Mix_Music*> musics;
// Files we already warned about; a broken file is reported once, not per play.
std::set<std::string> failedFiles;
// In mixer units, 0 to MIX_MAX_VOLUME, not percent.
int musicVolume = MIX_MAX_VOLUME, cueVolume = MIX_MAX_VOLUME;

int mixerVolume(int percent) {
    // Rounds to nearest: with MIX_MAX_VOLUME 128, 50% gives (6400 + 50) / 100 = 64 and 1% gives 1.
    return (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

bool ensureDevice() {
    if (deviceState == DeviceState::Open) return true;
    if (deviceState == DeviceState::Failed) return false;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkFrames) != 0) {
        mainLogger().warn("no audio device, the game runs silent: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Failed makes every later ensureDevice return false at once, with no second warning.
        deviceState = DeviceState::Failed;
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // Only channel 0 exists, the cue channel.
    Mix_AllocateChannels(1);
    // Applies volumes that setVolumes stored before the device opened.
    Mix_VolumeMusic(musicVolume);
    Mix_Volume(-1, cueVolume);
    deviceState = DeviceState::Open;
    return true;
}

template <typename T, typename Loader>
T* loadOnce(std::map<std::string, T*>& cache, const char* path, Loader load) {
    const std::string key(path);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A path that failed before returns null with no new load or warning, until shutdown clears
    // the set.
    if (failedFiles.count(key)) return nullptr;
    T* loaded = load(path);
    if (!loaded) {
        mainLogger().warn("cannot play sound file {}: {}", key, Mix_GetError());
        failedFiles.insert(key);
        return nullptr;
    }
    cache.emplace(key, loaded);
    return loaded;
}

}  // namespace

bool openDevice() {
    return ensureDevice();
}

void playCueFile(const char* path) {
    if (!ensureDevice()) return;
    Mix_Chunk* chunk = loadOnce(chunks, path, [](const char* p) { return Mix_LoadWAV(p); });
    // Playing on channel 0 cuts the cue there; 0 extra loops means once.
    if (chunk) Mix_PlayChannel(kCueChannel, chunk, 0);
}

void playMusicLooped(const char* path) {
    if (!ensureDevice()) return;
    Mix_Music* music = loadOnce(musics, path, [](const char* p) { return Mix_LoadMUS(p); });
    // -1 loops forever.
    if (music) Mix_PlayMusic(music, -1);
}

void stopMusic() {
    if (deviceState == DeviceState::Open) Mix_HaltMusic();
}

void keepMusicLooping() {}  // Mix_PlayMusic(music, -1) loops without end

bool musicPlaying() {
    return deviceState == DeviceState::Open && Mix_PlayingMusic() != 0;
}

void pauseAll() {
    if (deviceState != DeviceState::Open) return;
    Mix_PauseMusic();
    Mix_Pause(-1);
}

void resumeAll() {
    if (deviceState != DeviceState::Open) return;
    Mix_ResumeMusic();
    Mix_Resume(-1);
}

void setVolumes(int musicPercent, int effectsPercent) {
    musicVolume = mixerVolume(musicPercent);
    cueVolume = mixerVolume(effectsPercent);
    if (deviceState != DeviceState::Open) return;
    Mix_VolumeMusic(musicVolume);
    Mix_Volume(-1, cueVolume);
}

int musicVolumeNow() {
    // Truncates back to percent: 64 gives 50, 1 gives 0.
    return deviceState == DeviceState::Open ? Mix_VolumeMusic(-1) * 100 / MIX_MAX_VOLUME : -1;
}

int effectsVolumeNow() {
    // Reads channel 0, the only channel allocated.
    return deviceState == DeviceState::Open ? Mix_Volume(kCueChannel, -1) * 100 / MIX_MAX_VOLUME : -1;
}

bool musicPaused() {
    return deviceState == DeviceState::Open && Mix_PausedMusic() != 0;
}

void shutdown() {
    if (deviceState == DeviceState::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
        for (auto& [path, music] : musics) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Entries are only added after a successful open and freed above, so clearing here loses
    // nothing unfreed.
    chunks.clear();
    musics.clear();
    failedFiles.clear();
    // Closed, not Failed, so the next call tries to open the device again.
    deviceState = DeviceState::Closed;
}

}  // namespace audio
