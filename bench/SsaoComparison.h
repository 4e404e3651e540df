// Times the occlusion and composition programs on the G-buffer of the frame just
// drawn and compares their pictures pixel by pixel: the shipped occlusion program
// against its plain reference (same rule, every sample, no shortcuts) and the
// tutorial version, plus any candidate programs given on the command line.
// Used by the frame benchmark; the candidates are how shader changes are tried.
#pragma once
#include <string>
#include <vector>

#include "ImageCompare.h"


struct ProgramTrial {
    std::string name;
    double wallMs = 0;             // median wall clock of the pass with a glFinish after it
    double cpuMs = 0;              // median process CPU time of the pass (all threads)
    double gpuMs = 0;              // median GL timer query of the pass
    ImageDifference occlusionOnly; // against the reference, renderMode 2
    ImageDifference finalColour;   // against the reference, renderMode 0
};

struct SsaoComparison {
    double floorPassMs = 0;                 // median of the floor pass, timed in the same rounds
    double floorPassCpuMs = 0;
    std::vector<ProgramTrial> ssao;         // shipped, exact, textbook, candidates; compared with exact
    std::vector<ProgramTrial> composition;  // shipped, candidates; compared with shipped
};

// Every program and the floor pass are timed in rounds (one pass of each per round), so
// that a change in machine load hits all of them alike.
// Candidate fragment sources are paths; each is built with the quad vertex program.
// Pictures go to <prefix>_<name>_{ao,final}.png when prefix is not empty.
SsaoComparison compareSsaoPrograms(int repetitions, const std::string& screenshotPrefix,
                                   const std::vector<std::string>& ssaoCandidates = {},
                                   const std::vector<std::string>& compositionCandidates = {});
