#pragma once
// Level control and 16-bit mono PCM WAV output.

#include <string>
#include <vector>

namespace sfxgen {

// Scales the sound so the RMS of its audible part is `targetRms` (full
// scale 1.0), but never lets a peak pass `peakLimit`.
void Normalise(std::vector<float>& samples, double targetRms, double peakLimit);

// Returns false when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);

}  // namespace sfxgen
