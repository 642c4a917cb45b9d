#pragma once
// One short looping chiptune per theme: lead, bass, arpeggio and drums over
// a four-chord progression, composed from the theme's seed.

#include <vector>

namespace sfxgen {

constexpr int kThemes = 10;

// The loop of theme `theme` (0-based), already wrapped so its end flows
// into its start.
std::vector<float> Song(int theme);

}  // namespace sfxgen
