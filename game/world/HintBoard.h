// Which of a level's hints is on screen: the first one (in file order) whose box
// holds the player and that is not done yet, faded in and out. A hint with a <done>
// action is done for the rest of the run once the player does that action while the
// hint shows. Fed once per frame of play by the level run; read by the overlay.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "core/ControlPrompts.h"
#include "world/LevelDescription.h"

// Seconds a hint takes to appear or to go.
inline constexpr float kHintFadeSeconds = 0.25f;

class HintBoard {
public:
    // The hints of a level, their boxes in world units; nothing done, nothing shown.
    void reset(std::vector<HintDescription> hints);

    // One frame of play: the player's centre, the actions done in this frame (a bit per
    // PromptAction) and the frame's length in seconds.
    void update(const glm::vec3& player, uint32_t actionsDone, float seconds);

    // The hint on screen and how opaque it is (0..1); none when nothing shows.
    const HintDescription* shown() const { return shownIndex < 0 ? nullptr : &hints[shownIndex]; }
    float opacity() const { return alpha; }
    bool done(std::size_t index) const { return index < isDone.size() && isDone[index]; }

    static uint32_t bit(PromptAction action) { return 1u << static_cast<unsigned>(action); }

private:
    int firstWaiting(const glm::vec3& player) const;

    std::vector<HintDescription> hints;
    std::vector<uint32_t> doneBits;  // per hint: the bit of its <done> action, 0 for none
    std::vector<bool> isDone;
    int shownIndex = -1;
    float alpha = 0.0f;
};
