// Loads every texture with SOIL as the game does (forced RGBA) and checks a few pixels.
#include <SOIL/SOIL.h>
#include <cstdio>
int main(int argc, char** argv) {
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0, c = 0;
        unsigned char* px = SOIL_load_image(argv[i], &w, &h, &c, SOIL_LOAD_RGBA);
        if (!px) { std::printf("FAIL %s: %s\n", argv[i], SOIL_last_result()); bad++; continue; }
        long sum = 0;
        for (int k = 0; k < w * h * 4; ++k) sum += px[k];
        std::printf("%s %dx%d ch%d mean %.1f\n", argv[i], w, h, c, sum / double(w * h * 4));
        SOIL_free_image_data(px);
    }
    return bad;
}
