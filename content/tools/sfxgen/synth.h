#pragma once
// A small retro synthesiser: one voice is an oscillator (square, saw,
// triangle, sine or noise) with a pitch slide, vibrato, arpeggio steps,
// duty sweep, an attack/sustain/decay envelope with punch and two one-pole
// filters. Voices are mixed additively into a float buffer.

#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int kRate = 22050;

enum class Wave { kSquare, kSaw, kTriangle, kSine, kNoise };

struct Voice {
    Wave wave = Wave::kSquare;
    double start = 0;         // seconds into the buffer
    double freq = 440;        // Hz at the start
    double slide = 0;         // octaves per second (negative falls)
    double slideAccel = 0;    // octaves per second, per second
    double minFreq = 20;      // the slide stops here
    double duty = 0.5;        // square duty cycle
    double dutySweep = 0;     // per second
    double vibratoDepth = 0;  // fraction of the frequency
    double vibratoRate = 0;   // Hz
    // Arpeggio: after `arpTime` seconds the pitch is multiplied by `arpMult`,
    // again every `arpTime` when `arpRepeat` is set.
    double arpTime = 0, arpMult = 1;
    bool arpRepeat = false;
    double attack = 0.005, sustain = 0.05, decay = 0.1;  // seconds
    double punch = 0;                                    // extra level at the start of the sustain
    double decayCurve = 1;    // 1 linear, >1 falls faster at first (bells, hits)
    double lowpass = 0;       // cutoff Hz, 0 = open
    double lowpassSweep = 0;  // octaves per second
    double highpass = 0;      // cutoff Hz, 0 = off
    double volume = 0.5;
    uint32_t seed = 1;  // noise source

    double Length() const { return attack + sustain + decay; }
};

// Adds the voice into `out` (mono, kRate), growing it when needed.
void Render(const Voice& v, std::vector<float>& out);

double MidiToHz(double note);

}  // namespace sfxgen
