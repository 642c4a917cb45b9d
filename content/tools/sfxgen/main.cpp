// sfxgen: synthesises every sound of the game into an asset folder: the
// effects "Audio/FX/<name>", the aura loop "Audio/FX/aura" and one music
// loop per theme "Audio/BGM/1".."10". Running it again writes the same bytes.
//
//   sfxgen <asset-folder>

#include <cstdio>
#include <string>

#include "effects.h"
#include "music.h"
#include "synth.h"
#include "wav.h"

namespace {

// Levels as RMS of the audible part (full scale 1.0), peaks kept below -1 dB.
constexpr double kEffectRms = 0.16;
constexpr double kLoopRms = 0.09;
constexpr double kMusicRms = 0.13;
constexpr double kPeak = 0.89;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen <asset-folder>\n");
        return 2;
    }
    std::string root = argv[1];
    bool ok = true;
    int written = 0;
    auto write = [&](const std::string& path, std::vector<float> samples, double rms) {
        sfxgen::Normalise(samples, rms, kPeak);
        std::string file = root + "/" + path + ".wav";
        if (!sfxgen::WriteWav(file, samples, sfxgen::kRate)) {
            // Report the first failure only: a bad folder fails every file alike.
            if (ok) std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
            ok = false;
            return;
        }
        ++written;
    };
    for (const sfxgen::Effect& effect : sfxgen::Effects()) {
        std::vector<float> samples;
        for (const sfxgen::Voice& v : effect.voices) sfxgen::Render(v, samples);
        write("Audio/FX/" + effect.name, samples, kEffectRms);
    }
    write("Audio/FX/aura", sfxgen::AuraLoop(2.0), kLoopRms);
    for (int theme = 0; theme < sfxgen::kThemes; ++theme)
        write("Audio/BGM/" + std::to_string(theme + 1), sfxgen::Song(theme), kMusicRms);
    if (!ok) return 1;
    std::printf("sfxgen: wrote %d sounds under %s\n", written, root.c_str());
    return 0;
}
