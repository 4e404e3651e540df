#include "app/run/AbnormalEnd.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "core/Logging.h"
#include "core/ProgramState.h"
#include "platform/PlayerConsole.h"

namespace {

bool exitCodeAccepted = false;

void report(const std::string& reason) {
    const std::string line = kInternalErrorLine + reason;
    mainLogger().critical(line);
    mainLogger().flush();
    std::fflush(stdout);
    showStopMessage(line);
}

// The process is lost at this point: nothing is unwound, the line is the last word.
// NOTE: the logger is not async-signal-safe; an abort raised inside the logger itself
// could hang here, which is judged rarer than the case this handler is for.
extern "C" void onAbortSignal(int) {
    std::signal(SIGABRT, SIG_DFL);
    report("abort() was called (SIGABRT)");
    std::_Exit(kExitInternalError);
}

void onTerminate() {
    std::string reason = "std::terminate was called";
    if (const std::exception_ptr pending = std::current_exception()) {
        try {
            std::rethrow_exception(pending);
        } catch (const std::exception& failure) {
            reason = std::string("an exception escaped: ") + failure.what();
        } catch (...) {
            reason = "an exception of unknown type escaped";
        }
    }
    std::signal(SIGABRT, SIG_DFL);
    report(reason);
    std::_Exit(kExitInternalError);
}

// Runs inside exit(): whoever called it did not choose the code, so it is replaced.
void guardExitCode() {
    if (exitCodeAccepted) return;
    report("exit() was called from inside a library before the game had ended");
    std::_Exit(kExitInternalError);
}

}  // namespace

void installAbnormalEndHandlers() {
    std::signal(SIGABRT, onAbortSignal);
    std::set_terminate(onTerminate);
    std::atexit(guardExitCode);
}

void acceptExitCode() { exitCodeAccepted = true; }

void stopOnLostDisplay() {
    // No message box: it would need the display that has just gone.
    mainLogger().critical(kDisplayLostLine);
    mainLogger().flush();
    std::fflush(stdout);
    std::_Exit(kExitInternalError);
}

int stopOnInternalError(const std::string& reason) {
    report(reason);
    return kExitInternalError;
}
