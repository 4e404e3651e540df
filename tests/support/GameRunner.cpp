/*
 * Builds a throwaway game folder in the temp directory, runs a program from it and reports how it
 * ended. The folder holds links to the built game, the launcher and the data, plus a small config.
 * writeFile turns linked folders into real folders of links, so a test can replace one file
 * without touching the shipped data. run feeds standard input from a file and collects output and
 * errors in one file, then polls the child until it ends or the time runs out.
 */
#include "support/GameRunner.h"

#include "platform/PlayerConsole.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The parent's environment, copied entry by entry into the child's in run.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// Written as config.ini into every new folder, so each run opens a 320 by 180 window.
constexpr const char* kSmallWindowConfig =
    "screen_width = 320\n"
    "screen_height = 180\n"
    // a steady picture for screenshots; the game's own default follows the frame rate
    "render_scale = 1\n";

}  // namespace

GameFolder::GameFolder() {
    std::string pattern = (fs::temp_directory_path() / "riftgame-test-XXXXXX").string();
    root = mkdtemp(pattern.data());
    const fs::path game = RIFT_GAME_DIR;
    fs::create_directories(fs::path(root) / "bin");
    fs::create_symlink(game / "bin" / "riftgame", fs::path(root) / "bin" / "riftgame");
    fs::create_symlink(game / "riftstart", fs::path(root) / "riftstart");
    for (const char* entry : {"level", "models", "shader", "sound", "fonts", "gameinfo.txt"})
        if (fs::exists(game / entry)) fs::create_symlink(game / entry, fs::path(root) / entry);
    writeFile("config.ini", kSmallWindowConfig);
}

GameFolder::~GameFolder() {
    std::error_code ignored;
    // Setting RIFT_KEEP_TEST_FOLDERS keeps the folder for inspection. The error_code form means a
    // failed removal does not throw from the destructor.
    if (!std::getenv("RIFT_KEEP_TEST_FOLDERS")) fs::remove_all(root, ignored);
}

void GameFolder::writeFile(const std::string& relativePath, const std::string& contents) const {
    const fs::path target = fs::path(root) / relativePath;
    // Replace a linked data folder on the way by a real folder of links, so the shipped data stays untouched.
    fs::path walk = root;
    // Example: for "level/level01.xml", "level" is a link into the game. It becomes a real folder
    // holding one link per shipped entry, and the link for level01.xml is then removed below, so
    // the write creates a new file instead of writing through the link.
    for (const fs::path& part : fs::path(relativePath).parent_path()) {
        walk /= part;
        if (fs::is_symlink(walk)) {
            const fs::path source = fs::read_symlink(walk);
            fs::remove(walk);
            fs::create_directories(walk);
            for (const auto& entry : fs::directory_iterator(source))
                fs::create_symlink(entry.path(), walk / entry.path().filename());
        }
    }
    fs::create_directories(target.parent_path());
    if (fs::is_symlink(target)) fs::remove(target);
    std::ofstream(target, std::ios::binary) << contents;
}

void GameFolder::removeFile(const std::string& relativePath) const {
    // Writing first makes every folder on the way real, so only the test folder's own entry is
    // deleted.
    writeFile(relativePath, "");  // materialise the folders on the way
    fs::remove(fs::path(root) / relativePath);
}

std::string GameFolder::readFile(const std::string& relativePath) const {
    std::ifstream file(fs::path(root) / relativePath, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

RunResult GameFolder::run(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& stdinText, int timeoutSeconds) const {
    const std::string outputPath = root + "/.output.txt";
    const std::string inputPath = root + "/.input.txt";
    { std::ofstream(inputPath, std::ios::binary) << stdinText; }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error goes to the same file as standard output, so the two stay interleaved in the
    // order written.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    // the child runs in the game folder, as the launcher's players do
    const std::string previous = fs::current_path().string();
    // The path "./program" is relative, so the parent's working directory is changed for the spawn
    // and restored right after.
    fs::current_path(root);
    std::vector<std::string> argvStore = {"./" + program};
    argvStore.insert(argvStore.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The player's own settings and state of the machine running the tests must not reach
    // the game: unless a test names a folder, they live in the game folder's "config-home"
    // and "state-home".
    const std::string boxVariable = std::string(kStopMessageFileVariable) + "=";
    std::vector<std::string> environmentStore;
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind(boxVariable, 0) != 0) environmentStore.push_back(*entry);
    if (!realMessageBoxes) environmentStore.push_back(boxVariable + root + "/" + kStopMessageFile);
    if (!std::getenv("XDG_CONFIG_HOME")) environmentStore.push_back("XDG_CONFIG_HOME=" + root + "/" + kConfigHome);
    if (!std::getenv("XDG_STATE_HOME")) environmentStore.push_back("XDG_STATE_HOME=" + root + "/" + kStateHome);
    std::vector<char*> environment;
    for (std::string& e : environmentStore) environment.push_back(e.data());
    environment.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment.data());
    fs::current_path(previous);
    posix_spawn_file_actions_destroy(&actions);

    RunResult result;
    if (spawned != 0) {
        result.output = std::string("spawn failed: ") + std::strerror(spawned);
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    // Polls every 20 ms. Past the deadline the child is killed and reaped, which leaves exited
    // false and signal set to SIGKILL.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!result.timedOut && WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    result.output = readFile(".output.txt");
    return result;
}

int countOccurrences(const std::string& text, const std::string& needle) {
    int count = 0;
    // Counts matches that do not overlap: "aa" in "aaaa" counts 2.
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
    return count;
}
