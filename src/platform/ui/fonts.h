#pragma once
// The text faces: a default face for Latin text and the Korean and Japanese
// faces that the font tags name. SDL_ttf has no fallback, so each code point
// is drawn with the first face that has it: the tagged face, then the default,
// Korean and Japanese faces.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct FaceSource {
    std::string file;
    long index = 0;  // face in a collection file (.ttc)
};

struct FontConfig {
    static constexpr const char* kNotoCjk =
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    static constexpr long kNotoJapaneseFace = 0;
    static constexpr long kNotoKoreanFace = 1;
    static constexpr const char* kKoreanTag = "NotoSansCJKkr-Regular SDF";
    static constexpr const char* kJapaneseTag = "NotoSansCJKjp-Regular";

    FaceSource defaultFace{kNotoCjk, kNotoJapaneseFace};
    std::string settingName = "font";  // named in the error when the default face is missing
    std::map<std::string, FaceSource> tagged{{kKoreanTag, {kNotoCjk, kNotoKoreanFace}},
                                             {kJapaneseTag, {kNotoCjk, kNotoJapaneseFace}}};
    // The language (BCP 47) of the texts a tag marks: their lines break by its rules.
    std::map<std::string, std::string> tagLanguage{{kKoreanTag, "ko"}, {kJapaneseTag, "ja"}};

    // The defaults, with the default face taken from the setting value if given, else from
    // the environment's PIXLING_FONT.
    static FontConfig FromSetting(const std::string& settingValue = "");
};

struct FontMetrics {
    float ascent = 0;
    float descent = 0;  // positive, below the baseline
    float lineSkip = 0;
};

// RGBA pixels that text runs are drawn into.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    void Reset(int w, int h);
};

class Fonts {
public:
    static constexpr int kDefaultFace = 0;
    // Glyph sizes are kept to 1..kMaxPixels: far larger ones need gigabytes of glyph
    // pictures, or fail to open the face at all.
    static constexpr int kMaxPixels = 1024;

    // Replaces the configuration; faces open on first use.
    static void Configure(const FontConfig& config);
    // Opens the default face now; throws std::runtime_error naming the file and the
    // setting when it cannot be opened (call at start to fail early).
    static void Check();

    // The face a font tag selects; the default face for names not configured (logged once).
    static int FaceFor(const std::string& tagName);
    // The language of the texts marked with this font tag ("" when it names none).
    static const std::string& LanguageOf(const std::string& tagName);
    // The face that draws cp: preferred if it has the glyph, else the first fallback that does.
    static int FaceProviding(int preferred, char32_t cp);
    static float Advance(int face, int pixels, char32_t cp);
    static FontMetrics Metrics(int face, int pixels);
    // Draws UTF-8 text with its top-left at (x, y) into bitmap, blended over what is there;
    // returns the drawn width.
    static int Draw(int face, int pixels, const std::string& utf8, Color color, int x, int y,
                    TextBitmap& bitmap);
};

// Code points of a UTF-8 string; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, char32_t cp);
// Korean, Japanese and Chinese characters, which lines may break around.
bool IsCjk(char32_t cp);

}  // namespace engine
