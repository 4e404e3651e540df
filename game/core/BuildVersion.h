// What "--version" prints for riftgame and riftstart: the program, the version and, when the
// build knew it, the source it was built from (the build writes the implementation).
#pragma once
#include <string>

std::string versionText(const char* program);
