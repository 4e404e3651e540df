// The ghost of a best run: where the player stood and looked at each sixtieth of a second
// of a timed run, and the bytes of the file that keeps it in the state folder (beside the
// best times). Only the data lives here; app/run/GhostRecorder.h records a run and
// app/run/GhostMemory.h reads and writes the file.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/BestTimes.h"

inline constexpr int kGhostFormat = 1;
// Poses are kept at a fixed rate of the level's time, whatever the frame rate of the run.
inline constexpr int kGhostPosesPerSecond = 60;
// Ten minutes of play: a longer run keeps no ghost (the file stays under a megabyte).
inline constexpr std::size_t kMostGhostPoses = 10 * 60 * kGhostPosesPerSecond + 1;

struct GhostPose {
    glm::vec3 position{0.0f};  // the player's centre, world units
    float yaw = 0.0f;          // degrees, as the player camera turns (not wrapped)
    float pitch = 0.0f;        // degrees
};

// The pose between a and b, t from 0 (a) to 1 (b).
GhostPose mixPoses(const GhostPose& a, const GhostPose& b, float t);

struct GhostRun {
    BestTimeKey key;                // the level it was run on, as the best times key it
    std::vector<GhostPose> poses;   // pose i at i / kGhostPosesPerSecond s of the level's time

    // Where the ghost is `seconds` of level time after its first move; none past its last pose.
    std::optional<GhostPose> poseAt(double seconds) const;
    // The file's bytes: a short text header, then five little-endian floats per pose.
    std::string encode() const;
};

struct GhostReading {
    std::optional<GhostRun> run;
    std::string problem;  // why a file's bytes give no ghost for the level, for one warning
    bool laterFormat = false;
};

// Reads a file's bytes for the level `expected`. A file of another level or of another
// version of it, of a later format, cut short or damaged gives no run and a problem.
GhostReading decodeGhostRun(const std::string& bytes, const BestTimeKey& expected);
