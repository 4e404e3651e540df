// Windows' own multimedia calls: PlaySoundW for cues (a new cue cuts the one
// playing) and an MCI "mpegvideo" device for the looping music, kept looping by
// MusicLoop where the driver does not repeat it.
#include "platform/AudioDevice.h"

#include <cwchar>
#include <set>
#include <string>

#include <windows.h>
#include <mmsystem.h>

#include "core/Logging.h"
#include "platform/MusicLoop.h"
#include "platform/WideText.h"

namespace audio {
namespace {

const wchar_t* const kMusicAlias = L"mp3";

enum class DeviceState { Closed, Open, Failed };
DeviceState deviceState = DeviceState::Closed;
bool musicOpen = false;
// Files we already warned about; a broken file is reported once, not per play.
std::set<std::string> failedFiles;

bool ensureDevice() {
    if (deviceState == DeviceState::Open) return true;
    if (deviceState == DeviceState::Failed) return false;
    if (waveOutGetNumDevs() == 0) {
        mainLogger().warn("no audio device, the game runs silent: no wave output device");
        deviceState = DeviceState::Failed;
        return false;
    }
    deviceState = DeviceState::Open;
    return true;
}

void warnOnce(const std::string& path, const std::string& reason) {
    if (!failedFiles.insert(path).second) return;
    mainLogger().warn("cannot play sound file {}: {}", path, reason);
}

MCIERROR sendMusicCommand(const std::wstring& command) {
    return mciSendStringW(command.c_str(), nullptr, 0, nullptr);
}

class MciCommands : public MusicCommands {
public:
    unsigned send(const std::string& command, std::string* reply) override {
        wchar_t answer[64] = {};
        const MCIERROR error = mciSendStringW(wideText(command).c_str(), reply ? answer : nullptr,
                                              reply ? 64 : 0, nullptr);
        if (reply) {
            reply->clear();
            for (const wchar_t* c = answer; *c; ++c) *reply += static_cast<char>(*c < 128 ? *c : '?');
        }
        return error;
    }
};
MciCommands mciCommands;
MusicLoop musicLoop(mciCommands, "mp3");

std::string mciMessage(MCIERROR error) {
    wchar_t text[256] = {};
    if (!mciGetErrorStringW(error, text, 256)) return "MCI error " + std::to_string(error);
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string message(static_cast<size_t>(size > 0 ? size - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, message.data(), size, nullptr, nullptr);
    return message;
}

void closeMusic() {
    if (!musicOpen) return;
    musicLoop.forget();
    sendMusicCommand(std::wstring(L"close ") + kMusicAlias);
    musicOpen = false;
}

}  // namespace

bool openDevice() {
    return ensureDevice();
}

void playCueFile(const char* path) {
    if (!ensureDevice() || failedFiles.count(path)) return;
    // No default sound: a missing file stays silent instead of playing the system beep.
    if (!PlaySoundW(widePath(path).c_str(), GetModuleHandleW(nullptr), SND_FILENAME | SND_ASYNC | SND_NODEFAULT))
        warnOnce(path, "the file cannot be opened or is not a wave file");
}

void playMusicLooped(const char* path) {
    if (!ensureDevice() || failedFiles.count(path)) return;
    // A running music is replaced: its alias is closed before the file is opened again.
    closeMusic();
    const std::wstring open = L"open \"" + widePath(path) + L"\" type mpegvideo alias " + kMusicAlias;
    if (const MCIERROR error = sendMusicCommand(open)) {
        warnOnce(path, mciMessage(error));
        return;
    }
    musicOpen = true;
    if (const MCIERROR error = musicLoop.start()) {
        warnOnce(path, mciMessage(error));
        closeMusic();
        return;
    }
    if (musicLoop.repeatRefused())
        mainLogger().debug("the music device does not repeat; the game restarts the music at its end");
}

void stopMusic() {
    if (musicOpen) musicLoop.stop();
}

void keepMusicLooping() {
    if (musicOpen) musicLoop.keepLooping(static_cast<double>(GetTickCount64()) / 1000.0);
}

bool musicPlaying() {
    if (!musicOpen) return false;
    wchar_t mode[32] = {};
    if (mciSendStringW((std::wstring(L"status ") + kMusicAlias + L" mode").c_str(), mode, 32, nullptr) != 0) return false;
    return std::wstring(mode) == L"playing";
}

void pauseAll() {
    // PlaySound cannot hold a cue: it ends, as a cue is short anyway.
    PlaySoundW(nullptr, nullptr, 0);
    if (musicOpen) musicLoop.pause();
}

void resumeAll() {
    if (musicOpen) musicLoop.resume();
}

void setVolumes(int music, int effects) {
    musicLoop.setVolume(music);  // sent now when the music is open, and with its next start
    waveOutSetVolume(nullptr, static_cast<DWORD>(waveOutVolumeFor(effects)));
}

int musicVolumeNow() {
    if (!musicOpen) return -1;
    wchar_t volume[32] = {};
    if (mciSendStringW((std::wstring(L"status ") + kMusicAlias + L" volume").c_str(), volume, 32, nullptr) != 0)
        return -1;
    return std::wcstol(volume, nullptr, 10) / 10;
}

int effectsVolumeNow() {
    DWORD level = 0;
    if (waveOutGetVolume(nullptr, &level) != MMSYSERR_NOERROR) return -1;
    return static_cast<int>((level & 0xFFFF) * 100 / 0xFFFF);
}

bool musicPaused() {
    return musicOpen && musicLoop.held();
}

void shutdown() {
    closeMusic();
    PlaySoundW(nullptr, nullptr, 0);
    failedFiles.clear();
    deviceState = DeviceState::Closed;
}

}  // namespace audio
