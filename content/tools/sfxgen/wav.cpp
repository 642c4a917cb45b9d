/*
 * Sets the level of a finished sound and stores it as a WAV file. Normalise works in place on
 * float samples, and WriteWav converts them to 16-bit integers behind a 44-byte header, low byte
 * first.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace sfxgen {

void Normalise(std::vector<float>& samples, double targetRms, double peakLimit) {
    double peak = 0, sum = 0;
    size_t loud = 0;
    for (float s : samples) peak = std::max(peak, double(std::fabs(s)));
    // Silence, or an empty buffer, stays as it is; the gain would otherwise divide by zero.
    if (peak <= 0) return;
    // Only the audible part counts, so long fades do not drag the level down.
    for (float s : samples)
        if (std::fabs(s) > peak * 0.05) {
            sum += double(s) * double(s);
            ++loud;
        }
    double rms = std::sqrt(sum / double(std::max<size_t>(loud, 1)));
    // RMS 0.5 and peak 1.0 with target 0.16 and limit 0.89 give min(0.32, 0.89) = 0.32.
    double gain = std::min(targetRms / rms, peakLimit / peak);
    for (float& s : samples) s = float(double(s) * gain);
}

namespace {
void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, uint16_t(v & 0xffff));
    Put16(out, uint16_t(v >> 16));
}
}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    uint32_t bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, uint32_t(rate));
    Put32(out, uint32_t(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping first keeps the value within int16_t.
        long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        Put16(out, uint16_t(int16_t(v)));
    }
    return bool(out);
}

}  // namespace sfxgen
