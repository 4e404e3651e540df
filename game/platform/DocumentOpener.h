// Shows a document with the user's default viewer (F1's "gameinfo.txt").
// Fire-and-forget: no shell, no waiting, and the result is not looked at.
#pragma once

namespace documents {

// Starts the viewer program with the path as its one argument and returns at once.
void openDocument(const char* path);

// The program that shows documents, "xdg-open" unless changed (tests use a stand-in).
void setViewerProgram(const char* program);

}  // namespace documents
