// Plays the cues and the looping music through SDL2_mixer (disk driver) to hear the seam.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <cstdio>
int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_AUDIO) != 0) { std::printf("SDL_Init: %s\n", SDL_GetError()); return 1; }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) { std::printf("Mix_OpenAudio: %s\n", Mix_GetError()); return 1; }
    Mix_Init(MIX_INIT_MP3);
    int bad = 0;
    // Cue paths start at argv[2] because argv[1] is the music; each failed load adds one to bad,
    // which becomes the exit code.
    for (int i = 2; i < argc; ++i) {
        Mix_Chunk* c = Mix_LoadWAV(argv[i]);
        if (!c) { std::printf("FAIL %s: %s\n", argv[i], Mix_GetError()); bad++; continue; }
        // alen counts bytes after conversion to the opened format, so one second of cue is 44100 ×
        // 2 channels × 2 bytes = 176400 bytes.
        std::printf("%s: %u bytes at the device format\n", argv[i], c->alen);
    }
    Mix_Music* m = Mix_LoadMUS(argv[1]);
    if (!m) { std::printf("FAIL %s: %s\n", argv[1], Mix_GetError()); return 1; }
    std::printf("music type %d\n", Mix_GetMusicType(m));
    // A loop count of -1 repeats indefinitely; the 35-second wait below bounds playback.
    Mix_PlayMusic(m, -1);
    SDL_Delay(35000);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_Quit();
    return bad;
}
