// Shows a document with the user's default viewer (F1's "gameinfo.txt").
// No shell and no waiting: the viewer starts and the game goes on. Whatever
// can be known at once is reported at once; a viewer that fails later is
// reported by takeViewerFailure on a later frame.
#pragma once
#include <optional>
#include <string>

namespace documents {

struct OpenResult {
    bool started = false;
    std::string reason;  // why not, when started is false
};

// Starts the viewer program with the path as its one argument and returns at once.
OpenResult openDocument(const char* path);

// Non-blocking: the reason a viewer started earlier has since failed, once; nothing
// while it runs or after it succeeded. Also collects the finished viewer process.
std::optional<std::string> takeViewerFailure();

// The program that shows documents, "xdg-open" unless changed (tests use a stand-in).
void setViewerProgram(const char* program);

}  // namespace documents
