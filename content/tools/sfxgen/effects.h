#pragma once
// The sound effects by name ("Audio/FX/<name>"), each a handful of voices.

#include <string>
#include <vector>

#include "synth.h"

namespace sfxgen {

struct Effect {
    std::string name;
    std::vector<Voice> voices;
};

std::vector<Effect> Effects();

// The aura loop: a seamless hum of `seconds` length.
std::vector<float> AuraLoop(double seconds);

}  // namespace sfxgen
