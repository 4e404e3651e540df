/*
 * The arguments are copied unchanged, one string per argv entry.
 */
#include "platform/CommandArguments.h"

namespace platform {

std::vector<std::string> commandArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

}  // namespace platform
