/*
 * Names for a save by rename. replacedFileOf follows links to the file they finally name.
 * writerTemporaryFor makes a sibling name unique per process and per call.
 * removeAbandonedTemporaries deletes siblings with that prefix and ending once they are over an
 * hour old.
 */
#include "platform/ReplacementNames.h"

#include <atomic>
#include <chrono>
#include <string>

namespace fs = std::filesystem;

namespace platform {

namespace {
// Linux gives up after 40 links in one name; a longer chain is as good as a circle.
constexpr int kMostLinksFollowed = 40;
constexpr auto kAbandonedAfter = std::chrono::hours(1);
constexpr const char* kTemporaryEnding = ".new";

// Shared by all threads; fetch_add gives each call its own count.
std::atomic<std::uint64_t> temporariesMade{0};
}  // namespace

fs::path replacedFileOf(const fs::path& path) {
    fs::path current = path;
    for (int links = 0; links < kMostLinksFollowed; ++links) {
        std::error_code failure;
        if (!fs::is_symlink(fs::symlink_status(current, failure)) || failure) return current;
        const fs::path next = fs::read_symlink(current, failure);
        if (failure) return current;
        // A relative link target is resolved against the link's own folder, e.g. link a/x -> y
        // names a/y.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    // Still a link after 40 steps counts as a circle, so the path as given is returned.
    return path;
}

fs::path writerTemporaryFor(const fs::path& target, std::uint64_t processId) {
    const std::uint64_t count = temporariesMade.fetch_add(1);
    fs::path temporary = target;
    temporary += "." + std::to_string(processId) + "." + std::to_string(count) + kTemporaryEnding;
    return temporary;
}

void removeAbandonedTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path::string_type prefix = target.filename().native() + fs::path::string_type(1, '.');
    const fs::path::string_type ending = fs::path(kTemporaryEnding).native();
    std::error_code failure;
    fs::directory_iterator entries(folder, failure);
    if (failure) return;
    const auto now = fs::file_time_type::clock::now();
    for (; entries != fs::directory_iterator(); entries.increment(failure)) {
        if (failure) return;
        const fs::path::string_type name = entries->path().filename().native();
        // Example: for settings.ini, settings.ini.12.0.new matches; settings.ini.new is skipped,
        // being no longer than prefix plus ending (16 <= 13 + 4).
        if (name.size() <= prefix.size() + ending.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - ending.size(), ending.size(), ending) != 0)
            continue;
        std::error_code ignored;
        const auto written = entries->last_write_time(ignored);
        if (!ignored && now - written > kAbandonedAfter) fs::remove(entries->path(), ignored);
    }
}

}  // namespace platform
