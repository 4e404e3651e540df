// The names a file replacement uses on every system: the file a link stands for (a
// save writes through links, as editors do, so a settings file kept elsewhere and
// linked in stays linked) and a temporary name of this writer's own beside it, so
// that two running games saving at once never write into each other's bytes.
#pragma once
#include <cstdint>
#include <filesystem>

namespace platform {

// The file path finally names once symbolic links are followed (a relative link reads
// from its own folder); path itself when it is no link, and also when the links go
// round in a circle (the save then fails on the path as given, with the system's words).
std::filesystem::path replacedFileOf(const std::filesystem::path& path);

// "<name>.<processId>.<count>.new" beside target: the count rises with each call, so no
// two writers of any running process share a temporary.
std::filesystem::path writerTemporaryFor(const std::filesystem::path& target, std::uint64_t processId);

// Temporaries of target that a writer ended before its rename left behind (a crash, a
// pulled plug) go once they are an hour old: no live save takes that long.
void removeAbandonedTemporaries(const std::filesystem::path& target);

}  // namespace platform
