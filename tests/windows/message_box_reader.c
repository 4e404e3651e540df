/* Reads and dismisses a message box in the wine tests:
 *   message_box_reader TITLE SECONDS
 * waits up to SECONDS for a top-level message box titled TITLE (any process), writes
 * its text to standard output in UTF-8, presses its OK button and exits 0; exits 1
 * when none came. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <windows.h>

/* The static control of a message box that holds its text. */
#define MESSAGE_BOX_TEXT_ID 0xFFFF

static void writeUtf8(const wchar_t* text) {
    char buffer[8192];
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
    if (size > 0) fwrite(buffer, 1, (size_t)(size - 1), stdout);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: message_box_reader TITLE SECONDS\n");
        return 2;
    }
    wchar_t title[256];
    MultiByteToWideChar(CP_UTF8, 0, argv[1], -1, title, 256);
    DWORD deadline = GetTickCount() + (DWORD)atoi(argv[2]) * 1000u;
    HWND box = NULL;
    while (!box && (int)(deadline - GetTickCount()) > 0) {
        box = FindWindowW(L"#32770", title);
        if (!box) Sleep(200);
    }
    if (!box) {
        printf("no message box titled \"%s\"\n", argv[1]);
        return 1;
    }
    Sleep(500); /* let it finish drawing before it is read */
    wchar_t text[4096] = {0};
    GetDlgItemTextW(box, MESSAGE_BOX_TEXT_ID, text, 4096);
    writeUtf8(text);
    printf("\n");
    fflush(stdout);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return 0;
}
