/* A stand-in for riftgame.exe in the launcher's tests under wine. It appends its
 * argument to "calls.txt" and ends as "codes.txt" says for that argument: one line
 * "ARGUMENT CODE" per case, CODE a number or "crash" (an access violation).
 * Given a ".txt" file it acts as the text viewer instead and appends the file's name
 * to "viewed.txt" beside itself (the test prefix opens text files with it). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

static int endsWith(const char* text, const char* end) {
    size_t length = strlen(text), endLength = strlen(end);
    return length >= endLength && _stricmp(text + length - endLength, end) == 0;
}

static void noteViewed(const char* document) {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, MAX_PATH);
    while (length > 0 && path[length - 1] != '\\') --length;
    strcpy(path + length, "viewed.txt");
    FILE* file = fopen(path, "a");
    if (file) {
        fprintf(file, "%s\n", document);
        fclose(file);
    }
}

int main(int argc, char** argv) {
    const char* argument = argc > 1 ? argv[1] : "";
    if (endsWith(argument, ".txt")) {
        noteViewed(argument);
        return 0;
    }
    FILE* calls = fopen("calls.txt", "a");
    if (calls) {
        fprintf(calls, "%s\n", argument);
        fclose(calls);
    }
    FILE* codes = fopen("codes.txt", "r");
    char key[64], code[64];
    while (codes && fscanf(codes, "%63s %63s", key, code) == 2) {
        if (strcmp(key, argument) != 0) continue;
        fclose(codes);
        if (strcmp(code, "crash") == 0) {
            volatile int* nowhere = NULL;
            *nowhere = 1;
        }
        return (int)strtoul(code, NULL, 10);
    }
    if (codes) fclose(codes);
    return 0;
}
