/*
 * Composes a looping tune as a list of timed voices and mixes them into one buffer. Song takes a
 * row of the style table, draws a two-bar motif from a generator seeded by the theme, and walks
 * the bars adding lead, bass, arpeggio and drums. Degree turns scale steps into MIDI notes, and
 * Tone turns those into voices with a common envelope. Rendering happens only after the last bar
 * is composed, and the wrap onto the loop length comes last because tails may ring past the end.
 */
#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/rng.h"
#include "synth.h"

namespace sfxgen {

namespace {

// The tempo steers more than speed in Song: from 120 bpm a loop has eight bars instead of four,
// from 130 the bass plays eighths, and below 110 the lead gets an echo. Changing bpm across one of
// these limits changes the arrangement too.
struct Style {
    int bpm;
    int root;                   // MIDI note of the tonic (lead octave)
    std::array<int, 7> scale;   // semitones of the seven degrees
    // An eight-bar loop goes through these four chords twice.
    std::array<int, 4> chords;  // scale degree (0-based) of each bar's chord
    Wave lead;
    double leadDuty;
    Wave bass;
    bool arpeggio;
    int drums;  // 0 none, 1 soft, 2 full, 3 driving
    double vibrato;
};

// Degree adds 12 semitones for each octave, so the entries of a scale must stay within 0 to 11.
constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kMixolydian = {0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};

// Indexed by the 0-based theme. A row left out would be zero-filled, and Song divides by its bpm.
const Style kStyles[kThemes] = {
    {132, 72, kMajor, {0, 4, 5, 3}, Wave::kSquare, 0.25, Wave::kTriangle, true, 2, 0.0},  // sprout
    {150, 69, kMinor, {0, 5, 6, 0}, Wave::kSquare, 0.5, Wave::kSaw, false, 3, 0.0},       // ember
    {104,
     65,
     kLydian,
     {0, 2, 3, 0},
     Wave::kTriangle,
     0.5,
     Wave::kTriangle,
     true,
     1,
     0.006},                                                                            // aqua
    {160, 64, kMinor, {0, 3, 6, 2}, Wave::kSquare, 0.25, Wave::kSquare, true, 3, 0.0},  // volt
    {96,
     62,
     kMinor,
     {0, 5, 3, 4},
     Wave::kTriangle,
     0.5,
     Wave::kTriangle,
     false,
     1,
     0.012},                                                                                // ghost
    {124, 67, kMixolydian, {0, 6, 3, 0}, Wave::kSaw, 0.5, Wave::kTriangle, false, 2, 0.0},  // rock
    {108,
     71,
     kMinor,
     {0, 5, 2, 6},
     Wave::kSquare,
     0.125,
     Wave::kTriangle,
     true,
     1,
     0.004},                                                                                // frost
    {126, 74, kMajor, {0, 5, 1, 4}, Wave::kSquare, 0.25, Wave::kTriangle, true, 2, 0.0},    // bloom
    {140, 60, kDorian, {0, 0, 5, 6}, Wave::kSquare, 0.5, Wave::kSquare, true, 3, 0.0},      // mecha
    {92, 68, kMajor, {0, 3, 5, 4}, Wave::kTriangle, 0.5, Wave::kTriangle, true, 1, 0.008},  // cosmo
};

// Accepts degrees below the tonic and above the octave. Plain division would round -2 towards
// zero, so negative degrees are shifted by 6 first: -2 gives octave -1 and d 5, which in minor on
// root 69 is 69 - 12 + 8 = 65.
int Degree(const Style& s, int degree) {
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    int d = degree - octave * 7;
    return s.root + octave * 12 + s.scale[size_t(d)];
}

// The voice sounds for `length` plus 0.035 s, from the attack and the longer decay, so it overlaps
// the next note slightly instead of leaving a gap. Callers overwrite fields of the result where
// they need another shape.
Voice Tone(Wave wave, double start, int midi, double length, double volume, double duty = 0.5) {
    Voice v;
    v.wave = wave;
    v.start = start;
    v.freq = MidiToHz(midi);
    v.duty = duty;
    v.attack = 0.005;
    v.sustain = length * 0.7;
    v.decay = length * 0.3 + 0.03;
    v.volume = volume;
    return v;
}

// Eighth-note rhythms of one bar: 1 starts a note, 2 holds, 0 rests.
constexpr std::array<std::array<int, 8>, 6> kRhythms = {{
    {1, 2, 1, 1, 1, 2, 1, 0},
    {1, 1, 1, 2, 1, 1, 2, 2},
    {1, 2, 2, 1, 1, 2, 1, 1},
    {1, 0, 1, 1, 2, 1, 1, 0},
    {1, 1, 2, 1, 1, 0, 1, 2},
    {1, 2, 2, 2, 1, 2, 1, 2},
}};

// Adds one bar of four beats. Level 1 has kicks on the first and third beat and hats, level 2 adds
// snares on the other two, and level 3 puts a kick on all four.
void Drums(std::vector<Voice>& out, const Style& s, double beat, double start, int bar,
           uint32_t seed) {
    if (s.drums == 0) return;
    double vol = s.drums == 1 ? 0.5 : 0.8;
    for (int b = 0; b < 4; ++b) {
        double t = start + b * beat;
        if (b % 2 == 0 || s.drums == 3) {
            // MIDI note 40 is about 82 Hz. Falling 3.5 octaves per second over the 0.165 s of the
            // voice takes it to about 55 Hz, which makes the thump.
            Voice kick = Tone(Wave::kSine, t, 40, 0.16, vol);
            kick.slide = -3.5;
            kick.sustain = 0.02;
            kick.decay = 0.14;
            out.push_back(kick);
        }
        // The last beat of every fourth bar is a fill of four quick snares.
        bool fill = bar % 4 == 3 && b == 3 && s.drums >= 2;
        if ((b % 2 == 1 && s.drums >= 2) || fill) {
            int hits = fill ? 4 : 1;
            for (int k = 0; k < hits; ++k) {
                Voice snare;
                snare.wave = Wave::kNoise;
                // A fill spreads its hits over sixteenths of the beat, each louder than the last:
                // the factor rises from 0.35 to 0.56.
                snare.start = t + k * beat / 4;
                snare.freq = 3500;
                snare.attack = 0.001;
                snare.sustain = 0.01;
                snare.decay = fill ? 0.07 : 0.14;
                snare.decayCurve = 2;
                snare.volume = vol * (fill ? 0.35 + 0.07 * k : 0.55);
                // With b and k both below 4, each hit of a tune gets its own seed, so repeated
                // snares do not sound identical.
                snare.seed = seed + uint32_t(bar * 16 + b * 4 + k);
                out.push_back(snare);
            }
        }
        for (int h = 0; h < 2; ++h) {
            Voice hat;
            hat.wave = Wave::kNoise;
            hat.start = t + h * beat / 2;
            hat.freq = 9000;
            hat.highpass = 5000;
            hat.attack = 0.001;
            hat.sustain = 0.003;
            hat.decay = 0.03;
            hat.volume = vol * (h == 0 ? 0.25 : 0.15);
            hat.seed = seed * 7 + uint32_t(bar * 8 + b * 2 + h);
            out.push_back(hat);
        }
    }
}

}  // namespace

std::vector<float> Song(int theme) {
    const Style& s = kStyles[theme];
    // The theme alone sets the seed, so a theme gives the same tune each run. Adding, removing or
    // reordering a draw below changes the melodies.
    tools::Rng rng(0xC41AB00ULL + uint64_t(theme) * 104729ULL);
    double beat = 60.0 / s.bpm, eighth = beat / 2;
    int bars = s.bpm >= 120 ? 8 : 4;
    double loop = bars * 4 * beat;
    std::vector<Voice> voices;

    // A two-bar motif, repeated and varied: A A' B A'' over eight bars,
    // A B over four.
    std::array<int, 2> rhythm = {rng.Int(0, 5), rng.Int(0, 5)};
    std::array<std::array<int, 8>, 2> motif{};
    int degree = rng.Int(2, 4);
    for (int b = 0; b < 2; ++b)
        for (int e = 0; e < 8; ++e) {
            // The melody is a random walk, with about one step in five doubled to make a leap. The
            // clamp keeps it from drifting out of the lead's range.
            int step = rng.Int(-2, 2);
            if (rng.Int(0, 99) < 20) step *= 2;
            degree = std::clamp(degree + step, -2, 9);
            motif[size_t(b)][size_t(e)] = degree;
        }
    for (int bar = 0; bar < bars; ++bar) {
        int chord = s.chords[size_t(bar % 4)];
        double start = bar * 4 * beat;
        int phrase = bar / 2;  // which two-bar phrase
        // Bars 2 and 3, and in long loops 6 and 7, are varied: the rhythm moves three rows on,
        // which is never the plain row, and the melody sits two degrees higher.
        bool variation = phrase % 2 == 1;
        const auto& notes = motif[size_t(bar % 2)];
        const auto& pattern = kRhythms[size_t(variation ? (rhythm[size_t(bar % 2)] + 3) % 6
                                                        : rhythm[size_t(bar % 2)])];
        for (int e = 0; e < 8; ++e) {
            if (pattern[size_t(e)] != 1) continue;
            // Each hold after the start lengthens the note by an eighth; a rest, a new start or
            // the bar line ends it.
            int len = 1;
            while (e + len < 8 && pattern[size_t(e + len)] == 2) ++len;
            int d = notes[size_t(e)] + (variation ? 2 : 0);
            // Strong beats land on a chord tone of the bar.
            if (e % 4 == 0) {
                // Distance above the chord's root within one octave; the extra + 7 keeps it
                // positive. With chord 3, d 4 gives 1 and drops to 3, while d 2 gives 6 and rises
                // to 3.
                int rel = ((d - chord) % 7 + 7) % 7;
                if (rel != 0 && rel != 2 && rel != 4)
                    d += (rel == 1 || rel == 3 || rel == 5) ? -1 : 1;
            }
            // The loop ends on the tonic so it runs back into its start.
            if (bar == bars - 1 && e + len >= 8) d = 7;
            Voice v =
                Tone(s.lead, start + e * eighth, Degree(s, d), len * eighth, 0.32, s.leadDuty);
            if (s.vibrato > 0) {
                v.vibratoDepth = s.vibrato;
                v.vibratoRate = 5.5;
            }
            voices.push_back(v);
            // Slow tunes get a soft echo of the lead an eighth later.
            if (s.bpm < 110) {
                Voice echo = v;
                // The echo of a note on the last eighth starts at the loop's end and is heard at
                // its start after the wrap.
                echo.start += eighth;
                echo.volume *= 0.3;
                voices.push_back(echo);
            }
        }
        // Bass: roots and fifths in eighths or quarters by tempo.
        int root = Degree(s, chord) - 24;
        for (int q = 0; q < 4; ++q) {
            double t = start + q * beat;
            // Seven semitones is a perfect fifth whatever the scale, played on the third beat.
            int note = q == 2 ? root + 7 : root;
            if (s.bpm >= 130) {
                voices.push_back(Tone(s.bass, t, note, eighth * 0.9, 0.4, 0.5));
                // The off-beat eighth repeats the note an octave up and more quietly.
                voices.push_back(Tone(s.bass, t + eighth, note + 12, eighth * 0.9, 0.3, 0.5));
            } else {
                voices.push_back(Tone(s.bass, t, note, beat * 0.9, 0.45, 0.5));
            }
        }
        // Arpeggio: the chord's three tones in sixteenths, quietly.
        if (s.arpeggio) {
            int tones[3] = {Degree(s, chord), Degree(s, chord + 2), Degree(s, chord + 4)};
            for (int k = 0; k < 16; ++k) {
                // Three tones over four sixteenths put a different tone on each following beat;
                // the cycle restarts with the bar.
                Voice a = Tone(Wave::kSquare, start + k * beat / 4, tones[k % 3] + 12, beat / 4,
                               0.1, 0.125);
                // Replaces Tone's longer tail so the sixteenths stay separate.
                a.sustain = beat / 8;
                a.decay = beat / 8;
                voices.push_back(a);
            }
        }
        Drums(voices, s, beat, start, bar, uint32_t(theme * 1000 + 1));
    }

    std::vector<float> take;
    for (const Voice& v : voices) Render(v, take);
    // Fold the tails that ring past the end back onto the start.
    size_t n = size_t(std::lround(loop * kRate));
    std::vector<float> out(n, 0.0f);
    for (size_t i = 0; i < take.size(); ++i) out[i % n] += take[i];
    return out;
}

}  // namespace sfxgen
