// Compares two screenshots written by the test driver.
#pragma once
#include <string>

// Mean absolute difference per channel (0..255) of two images of one size; 255 when
// either cannot be read or the sizes differ.
double meanImageDifference(const std::string& pathA, const std::string& pathB);
