// riftgame: plays one level and exits with the number of the level to play next.
#include <string>
#include <vector>

#include "app/run/GameMain.h"
#include "platform/CommandArguments.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments = platform::commandArguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return runGame(static_cast<int>(arguments.size()), pointers.data());
}
