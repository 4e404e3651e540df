/*
 * readText reads a whole file in binary mode through its stream buffer, and writeText creates any
 * missing parent folders first. ScopedEnvironmentVariable records whether the variable existed, so
 * its destructor can restore the old value or unset it.
 */
#include "support/TestFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : variable(std::move(name)) {
    if (const char* old = std::getenv(variable.c_str())) previous = old;
    setenv(variable.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (previous)
        setenv(variable.c_str(), previous->c_str(), 1);
    else
        unsetenv(variable.c_str());
}
