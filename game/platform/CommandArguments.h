// The program's command-line arguments as UTF-8 text, as the rest of the game keeps
// every text. Linux hands them over as they are; Windows gives main() its arguments in
// the ANSI code page, where a file name with "é" or "游戏" arrives as question marks, so
// they are read again from the wide command line.
#pragma once
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> commandArguments(int argc, char** argv);

}  // namespace platform
