// Small helpers the tests share for files and the environment.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

// The whole file as it is on disk; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);
// Writes text to path, making its folder first.
void writeText(const std::filesystem::path& path, const std::string& text);

// Sets an environment variable for as long as it lives, then puts back what was there
// (or unsets it).
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::string& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string variable;
    std::optional<std::string> previous;
};
