/* Keeps wine's desktop open while the tests under wine run. Wine closes its desktop
 * (and its explorer.exe) about a second after the last program that used it ends; a
 * program started in that moment cannot make even a hidden window, and the game then
 * stops at start-up with "Failed to create helper window" (exit 70). The tests start
 * programs one after another, so they met that moment now and then. Windows keeps its
 * desktop for the whole session: this program gives wine the same. */
#include <windows.h>

int main(void) {
    GetDesktopWindow(); /* joins (and if need be opens) the desktop */
    Sleep(INFINITE);
    return 0;
}
