/*
 * Turns a voice description into samples and adds them to a buffer that several voices can share.
 * For each sample Render works out the pitch, advances the phase, forms the wave, filters it and
 * applies the envelope. Phase, noise and filter state live within one call, so voices do not
 * influence each other.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Level at t seconds into the voice. A stage of zero length is skipped, so nothing divides by
// zero. A punch of 0.5 starts the sustain at 1.5 and falls to 1.0.
double Envelope(const Voice& v, double t) {
    if (t < v.attack) return v.attack > 0 ? t / v.attack : 1.0;
    t -= v.attack;
    if (t < v.sustain) return 1.0 + v.punch * (1.0 - t / v.sustain);
    t -= v.sustain;
    if (t < v.decay) return std::pow(1.0 - t / v.decay, v.decayCurve);
    return 0.0;
}

// Band-limits a waveform step at phase 0 (PolyBLEP), which keeps high notes
// from folding back as harsh aliases at this low sample rate.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A xorshift noise source, so the noise is the same on every machine.
struct Noise {
    // Must not be zero, since xorshift would then stay at zero for good.
    uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483647.5 - 1.0;
    }
};

}  // namespace

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

void Render(const Voice& v, std::vector<float>& out) {
    size_t first = size_t(std::lround(v.start * kRate));
    size_t count = size_t(std::ceil(v.Length() * kRate));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Noise noise{v.seed ? v.seed : 1u};
    double phase = 0, noiseValue = noise.Next();
    double low = 0, lowForHigh = 0;
    // 1e9 seconds stands for no further step.
    double arpFactor = 1, nextArp = v.arpTime > 0 ? v.arpTime : 1e9;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / kRate;
        while (t >= nextArp) {
            arpFactor *= v.arpMult;
            nextArp = v.arpRepeat ? nextArp + v.arpTime : 1e9;
        }
        // The slide rate integrated over time, hence the half on the acceleration.
        double octaves = v.slide * t + 0.5 * v.slideAccel * t * t;
        // The floor holds for the slide only; arpeggio and vibrato apply after it.
        double f = std::max(v.minFreq, v.freq * std::pow(2.0, octaves)) * arpFactor;
        if (v.vibratoDepth > 0) f *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        double step = f / kRate;
        double previous = phase;
        phase += step;
        if (phase >= 1.0) phase -= std::floor(phase);
        double duty = std::clamp(v.duty + v.dutySweep * t, 0.05, 0.95);
        double s = 0;
        switch (v.wave) {
            case Wave::kSquare: {
                // Phase since the falling edge, wrapped into 0 to 1: duty 0.25 and phase 0.1 give
                // 0.85.
                double fall = phase - duty + (phase < duty ? 1.0 : 0.0);
                s = (phase < duty ? 1.0 : -1.0) + Blep(phase, step) - Blep(fall, step);
                // Centred on zero whatever the duty, so narrow pulses carry no offset.
                s -= 2.0 * duty - 1.0;
                break;
            }
            case Wave::kSaw:
                s = 2.0 * phase - 1.0 - Blep(phase, step);
                break;
            case Wave::kTriangle:
                s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
            case Wave::kSine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::kNoise:
                // A new random level each period: the pitch colours the noise.
                if (phase < previous) noiseValue = noise.Next();
                s = noiseValue;
                break;
        }
        if (v.lowpass > 0) {
            // The cap, 9922.5 Hz, keeps an upward sweep below half the sample rate.
            double cutoff = std::min(v.lowpass * std::pow(2.0, v.lowpassSweep * t), kRate * 0.45);
            double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
            low += a * (s - low);
            s = low;
        }
        if (v.highpass > 0) {
            double a = 1.0 - std::exp(-kTwoPi * v.highpass / kRate);
            // High-pass by subtracting the low-passed signal.
            lowForHigh += a * (s - lowForHigh);
            s -= lowForHigh;
        }
        out[first + i] += float(s * Envelope(v, t) * v.volume);
    }
}

}  // namespace sfxgen
