// Windows only: COM for the shell. ShellExecuteExW may hand the work to shell
// extensions that are COM objects, some of which need a single-threaded apartment,
// so COM is initialised on the calling thread before the first call, the way the
// shell's documentation asks. It stays initialised until the process ends.
#pragma once
#include <objbase.h>

inline void initialiseComForShell() {
    static bool done = false;
    if (done) return;
    done = true;
    // S_FALSE (already initialised) and RPC_E_CHANGED_MODE (someone chose another
    // apartment first) both leave COM usable; the shell then copes as it can.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
}
