/*
 * Converts a ghost run to and from its file bytes, and samples it at any time. encode writes four
 * text header lines (magic, format, level with hash, pose count and rate) followed by five 4-byte
 * floats per pose. The floats go through putFloat and getFloat, which shift bytes by hand, so the
 * file is little-endian on any host. decodeGhostRun checks the header lines in that order and
 * stops at the first failure. It then checks that the byte count matches exactly before it reads
 * any float.
 */
#include "core/GhostRun.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {
constexpr const char* kMagicLine = "riftgame ghost";
constexpr std::size_t kFloatsPerPose = 5;
// 5 floats of 4 bytes: 20 bytes a pose.
constexpr std::size_t kBytesPerPose = kFloatsPerPose * 4;
// Nothing in a level lies this far out; a larger number is damage, not a place.
constexpr float kFarthest = 1.0e6f;

void putFloat(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    // Least significant byte first.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xffu));
}

float getFloat(const char* in) {
    std::uint32_t bits = 0;
    // The unsigned char cast stops a byte above 0x7f from sign-extending into the higher bits.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

// The next header line (without its end) from `at`, or false when there is no line end.
bool nextLine(const std::string& bytes, std::size_t& at, std::string& line) {
    const std::size_t end = bytes.find('\n', at);
    // A "line" longer than 200 bytes counts as missing, so pose bytes are never taken as a header
    // line.
    if (end == std::string::npos || end - at > 200) return false;
    line = bytes.substr(at, end - at);
    at = end + 1;
    return true;
}
}  // namespace

GhostPose mixPoses(const GhostPose& a, const GhostPose& b, float t) {
    return {a.position + (b.position - a.position) * t, a.yaw + (b.yaw - a.yaw) * t, a.pitch + (b.pitch - a.pitch) * t};
}

std::optional<GhostPose> GhostRun::poseAt(double seconds) const {
    // Negative seconds and NaN both fail the comparison.
    if (poses.empty() || !(seconds >= 0.0)) return std::nullopt;
    const double at = seconds * kGhostPosesPerSecond;
    const std::size_t last = poses.size() - 1;
    // With 61 poses (last 60): 0.51 s gives at 30.6, which mixes poses 30 and 31 with t 0.6; 1.0 s
    // gives at 60, which returns poses[60]; 1.01 s gives 60.6, which is past the end and returns
    // none.
    if (at > static_cast<double>(last)) return std::nullopt;
    const std::size_t index = static_cast<std::size_t>(at);
    if (index >= last) return poses[last];
    return mixPoses(poses[index], poses[index + 1], static_cast<float>(at - static_cast<double>(index)));
}

std::string GhostRun::encode() const {
    char hash[17];
    // The hash is written as 16 zero-padded lowercase hex digits, the same text decodeGhostRun
    // builds to compare against.
    std::snprintf(hash, sizeof hash, "%016" PRIx64, key.hash);
    std::string out = std::string(kMagicLine) + "\nformat " + std::to_string(kGhostFormat) + "\nlevel " + key.level + " " +
                      hash + "\nposes " + std::to_string(poses.size()) + " at " + std::to_string(kGhostPosesPerSecond) +
                      " per second\n";
    out.reserve(out.size() + poses.size() * kBytesPerPose);
    for (const GhostPose& pose : poses) {
        putFloat(out, pose.position.x);
        putFloat(out, pose.position.y);
        putFloat(out, pose.position.z);
        putFloat(out, pose.yaw);
        putFloat(out, pose.pitch);
    }
    return out;
}

GhostReading decodeGhostRun(const std::string& bytes, const BestTimeKey& expected) {
    GhostReading reading;
    std::size_t at = 0;
    std::string line;
    if (!nextLine(bytes, at, line) || line != kMagicLine) {
        reading.problem = "not a ghost file of the game";
        return reading;
    }
    int format = 0;
    if (!nextLine(bytes, at, line) || std::sscanf(line.c_str(), "format %d", &format) != 1) {
        reading.problem = "no format line";
        return reading;
    }
    if (format > kGhostFormat) {
        // This case is flagged apart from the other problems, so a caller can tell it from damage.
        reading.laterFormat = true;
        reading.problem = "written by a later version of the game";
        return reading;
    }
    std::string level, hash, word;
    // A format below kGhostFormat (0 or negative) is rejected here.
    if (format != kGhostFormat || !nextLine(bytes, at, line)) {
        reading.problem = "unknown format";
        return reading;
    }
    std::istringstream levelLine(line);
    levelLine >> word >> level >> hash;
    char hashText[17];
    std::snprintf(hashText, sizeof hashText, "%016" PRIx64, expected.hash);
    // The level must match exactly, and the hash is compared as text. A missing word leaves its
    // string empty, and the check fails.
    if (word != "level" || level != expected.level || hash != hashText) {
        reading.problem = "the ghost of another level, or of another version of this one";
        return reading;
    }
    unsigned long count = 0;
    int rate = 0;
    if (!nextLine(bytes, at, line) || std::sscanf(line.c_str(), "poses %lu at %d per second", &count, &rate) != 2 ||
        rate != kGhostPosesPerSecond || count == 0 || count > kMostGhostPoses) {
        reading.problem = "no readable count of poses";
        return reading;
    }
    // at never passes the size, because nextLine only moves past a newline it found. For example,
    // 100 poses need exactly 2000 bytes after the header, and one trailing byte fails.
    if (bytes.size() - at != count * kBytesPerPose) {
        reading.problem = "cut short or damaged (" + std::to_string(bytes.size() - at) + " bytes of poses, " +
                          std::to_string(count * kBytesPerPose) + " expected)";
        return reading;
    }
    GhostRun run;
    run.key = expected;
    run.poses.resize(count);
    for (GhostPose& pose : run.poses) {
        float values[kFloatsPerPose];
        for (float& value : values) {
            value = getFloat(bytes.data() + at);
            at += 4;
            // One value that is not finite or lies beyond 1e6 discards the whole run.
            if (!std::isfinite(value) || std::fabs(value) > kFarthest) {
                reading.problem = "damaged (a pose out of any level)";
                return reading;
            }
        }
        pose = {glm::vec3(values[0], values[1], values[2]), values[3], values[4]};
    }
    // The run is set only after every pose has passed.
    reading.run = std::move(run);
    return reading;
}
