/*
 * Picks a font face for text, measures it and draws it with SDL_ttf into an in-memory pixel
 * bitmap. All calls share one Library, set up on first use from the environment or built-in
 * defaults unless Configure came first. A face number goes through Serving, then through Open and
 * FontOf, which open the file late and set the asked size; measurements are cached per face. A
 * tagged face that cannot be opened gives way to the default face, while a default face that
 * cannot be opened throws. The UTF-8 helpers at the end decode and encode the code points used
 * here.
 */
#include "platform/ui/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine {
namespace {

// A face file opened once: every size is set on it when text is measured or drawn. An open
// face holds its tables (over a megabyte for a CJK face) and each size would hold its own;
// the game's texts use dozens of sizes, and fitted texts new ones as they come.
struct OpenFont {
    FaceSource source;
    TTF_Font* font = nullptr;
    int pixels = 0;  // the size set on it now
};

// One configured face with its caches. Several faces can point at the same OpenFont, yet each
// keeps its own measurements.
struct Face {
    FaceSource source;
    int font = -1;  // in Library::fonts once opened
    // Keyed by pixel size in the high 32 bits and code point in the low 32, see Advance.
    std::unordered_map<uint64_t, float> advances;
    std::unordered_map<int, FontMetrics> metrics;
    std::unordered_map<uint32_t, bool> provides;
    // Set when the file did not open; it is not tried again until Setup rebuilds the faces.
    bool failed = false;
};

// Faces refer to fonts by index, not by pointer, because the fonts vector moves its elements as it
// grows.
struct Library {
    FontConfig config;
    std::vector<Face> faces;      // [0] default, then the tagged faces in config order
    std::vector<OpenFont> fonts;  // faces of the same file and index share one
    std::map<std::string, int> tags;
    std::set<std::string> reported;
    bool ttfStarted = false;

    ~Library() { Close(); }
    // Fonts must be closed before TTF_Quit. `reported` is kept, so an unknown tag is logged once
    // even across a new configuration.
    void Close() {
        for (OpenFont& f : fonts) TTF_CloseFont(f.font);
        fonts.clear();
        faces.clear();
        tags.clear();
        if (ttfStarted) TTF_Quit();
        ttfStarted = false;
    }
    void Setup(const FontConfig& c) {
        Close();
        config = c;
        faces.emplace_back().source = c.defaultFace;
        for (const auto& [name, source] : c.tagged) {
            // Taken before the face is added, so it is that face's index: the first tagged face
            // gets 1, after the default at 0.
            tags[name] = int(faces.size());
            faces.emplace_back().source = source;
        }
    }
};

Library& Lib() {
    static Library lib;
    // Setup adds at least the default face, so an empty list means no setup has run yet.
    if (lib.faces.empty()) lib.Setup(FontConfig::FromSetting());
    return lib;
}

// The open font of a face, opened on first use (at the given size), or shared with a face of
// the same file and index; nullptr when the default face cannot be opened.
OpenFont* FontOf(int face, int pixels) {
    Library& lib = Lib();
    if (face < 0 || face >= int(lib.faces.size())) face = Fonts::kDefaultFace;
    Face& f = lib.faces[face];
    // The size is ignored for a font that is already open; Open compares and sets it afterwards.
    if (f.font >= 0) return &lib.fonts[f.font];
    // Returning nullptr for the default face is what ends the fallback; otherwise the call would
    // recurse on itself.
    if (f.failed)
        return face == Fonts::kDefaultFace ? nullptr : FontOf(Fonts::kDefaultFace, pixels);
    for (size_t i = 0; i < lib.fonts.size(); ++i) {
        const FaceSource& open = lib.fonts[i].source;
        if (open.file == f.source.file && open.index == f.source.index) {
            f.font = int(i);
            return &lib.fonts[i];
        }
    }
    if (!lib.ttfStarted) {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        lib.ttfStarted = true;
    }
    TTF_Font* font = TTF_OpenFontIndex(f.source.file.c_str(), pixels, f.source.index);
    if (!font) {
        // Marked before the throw below: the first failure of the default face throws with the
        // reason, later calls get nullptr.
        f.failed = true;
        std::string message = "cannot open the font file '" + f.source.file + "' (face " +
                              std::to_string(f.source.index) + ")";
        if (face == Fonts::kDefaultFace) {
            throw std::runtime_error(message + "; set it with the setting \"" +
                                     lib.config.settingName + "\" or PIXLING_FONT");
        }
        Log::Error(message + "; its texts use the default face");
        return FontOf(Fonts::kDefaultFace, pixels);
    }
    f.font = int(lib.fonts.size());
    lib.fonts.push_back({f.source, font, pixels});
    // Points into the vector, so it holds only until another font is added or the library is
    // closed.
    return &lib.fonts.back();
}

// The face's font at the given size.
TTF_Font* Open(int face, int pixels) {
    pixels = std::clamp(pixels, 1, Fonts::kMaxPixels);
    OpenFont* open = FontOf(face, pixels);
    if (!open) return nullptr;
    // A font shared by several faces may have been left at another size by any of them, so the
    // size is compared on each call.
    if (open->pixels != pixels) {
        if (TTF_SetFontSize(open->font, pixels) != 0) {
            Log::Error(std::string("cannot set a font to ") + std::to_string(pixels) +
                       " pixels: " + TTF_GetError());
            // Zero is below the clamped range, so the next call cannot mistake the font for ready
            // and sets the size again.
            open->pixels = 0;
            return nullptr;
        }
        open->pixels = pixels;
    }
    return open->font;
}

// The face index that actually serves `face` (a failed tagged face falls back to the default).
int Serving(int face) {
    // A face counts as failed only after an attempt to open it; before that it is returned as it
    // is.
    Library& lib = Lib();
    if (face < 0 || face >= int(lib.faces.size())) return Fonts::kDefaultFace;
    return lib.faces[face].failed ? Fonts::kDefaultFace : face;
}

}  // namespace

// A non-empty argument wins over PIXLING_FONT; with neither, the default face already in
// FontConfig stays.
FontConfig FontConfig::FromSetting(const std::string& settingValue) {
    FontConfig c;
    std::string file = settingValue;
    if (file.empty()) {
        if (const char* env = std::getenv("PIXLING_FONT"); env && *env) file = env;
    }
    if (!file.empty()) c.defaultFace = {file, 0};
    return c;
}

// Negative sizes become 0, and every pixel starts fully transparent.
void TextBitmap::Reset(int w, int h) {
    width = std::max(0, w);
    height = std::max(0, h);
    pixels.assign(size_t(width) * height, 0);
}

// Closes all fonts and drops the caches. Face numbers obtained earlier may then mean other faces,
// and references from LanguageOf must not be kept across this call.
void Fonts::Configure(const FontConfig& config) {
    Lib().Setup(config);
}

// Opens the default face early, so that a bad font path shows here and not at the first text. The
// throw here covers a default face that had already failed before.
void Fonts::Check() {
    if (!Open(kDefaultFace, 16)) throw std::runtime_error("no default font");
}

int Fonts::FaceFor(const std::string& tagName) {
    Library& lib = Lib();
    if (auto it = lib.tags.find(tagName); it != lib.tags.end()) return it->second;
    // insert reports true only for a name not seen before, which limits the log to one line per
    // tag.
    if (lib.reported.insert(tagName).second) {
        Log::Error("no font named '" + tagName + "'; its text uses the default face");
    }
    return kDefaultFace;
}

const std::string& Fonts::LanguageOf(const std::string& tagName) {
    static const std::string none;
    const auto& languages = Lib().config.tagLanguage;
    auto it = languages.find(tagName);
    return it == languages.end() ? none : it->second;
}

// Tries the preferred face, then the default, then the tagged faces in configuration order. When
// none has the glyph the preferred face is kept.
int Fonts::FaceProviding(int preferred, char32_t cp) {
    Library& lib = Lib();
    auto provides = [&](int face) {
        face = Serving(face);
        Face& f = lib.faces[face];
        auto it = f.provides.find(uint32_t(cp));
        if (it != f.provides.end()) return it->second;
        // Whether a face has a glyph does not depend on the size.
        OpenFont* open = FontOf(face, 16);
        bool has = open && TTF_GlyphIsProvided32(open->font, Uint32(cp));
        f.provides[uint32_t(cp)] = has;
        return has;
    };
    // Newlines and spaces stay with the preferred face without a lookup, so they do not split a
    // run of text.
    if (cp == '\n' || cp == ' ') return Serving(preferred);
    // Serving is asked again because the lookup itself may have just found that the face cannot be
    // opened.
    if (provides(preferred)) return Serving(preferred);
    if (provides(kDefaultFace)) return kDefaultFace;
    for (int face = 1; face < int(lib.faces.size()); ++face) {
        if (provides(face)) return Serving(face);
    }
    return Serving(preferred);
}

float Fonts::Advance(int face, int pixels, char32_t cp) {
    face = Serving(face);
    // The reference outlives the Open call below, since faces are added only in Setup.
    Face& f = Lib().faces[face];
    // For example 24 pixels and 'A' (0x41) give 0x0000001800000041.
    uint64_t key = (uint64_t(uint32_t(pixels)) << 32) | uint32_t(cp);
    if (auto it = f.advances.find(key); it != f.advances.end()) return it->second;
    TTF_Font* font = Open(face, pixels);
    // Drawn text places glyphs at fractional advances; the glyph metrics give them rounded.
    // Measuring several copies recovers the fraction, so laid-out runs meet where drawn.
    constexpr int kCopies = 8;
    std::string copies;
    for (int i = 0; i < kCopies; ++i) AppendUtf8(copies, cp);
    int w = 0, h = 0;
    float advance = 0;
    // Eight copies measuring 77 pixels give 9.625 each. On failure the advance is 0, and that is
    // cached too.
    if (font && TTF_SizeUTF8(font, copies.c_str(), &w, &h) == 0) advance = float(w) / kCopies;
    f.advances[key] = advance;
    return advance;
}

FontMetrics Fonts::Metrics(int face, int pixels) {
    face = Serving(face);
    Face& f = Lib().faces[face];
    if (auto it = f.metrics.find(pixels); it != f.metrics.end()) return it->second;
    TTF_Font* font = Open(face, pixels);
    // Not cached, unlike a failed advance, so the next call tries again.
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline; it is stored here as a
    // positive distance.
    FontMetrics m{float(TTF_FontAscent(font)), float(-TTF_FontDescent(font)),
                  float(TTF_FontLineSkip(font))};
    f.metrics[pixels] = m;
    return m;
}

// x and y are the top left corner of the rendered text, not its baseline. Parts outside the bitmap
// are cut off, but the returned width is that of the whole text; 0 means nothing was drawn.
int Fonts::Draw(int face, int pixels, const std::string& utf8, Color color, int x, int y,
                TextBitmap& bitmap) {
    TTF_Font* font = Open(Serving(face), pixels);
    if (!font || utf8.empty()) return 0;
    auto channel = [](float v) { return Uint8(v <= 0 ? 0 : v >= 1 ? 255 : v * 255 + 0.5f); };
    // Rendered opaque; the colour's own alpha is applied per pixel below.
    SDL_Color c{channel(color.r), channel(color.g), channel(color.b), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
    if (!s) return 0;
    // The loop below reads whole 32-bit pixels with alpha in the top byte, so another layout must
    // be converted first.
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!converted) return 0;
        s = converted;
    }
    const uint32_t alpha = uint32_t(std::clamp(color.a, 0.0f, 1.0f) * 255 + 0.5f);
    for (int row = 0; row < s->h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= bitmap.height) continue;
        // Rows are stepped by pitch, in bytes, as a surface row may be padded beyond its width.
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            row * s->pitch);
        uint32_t* dst = &bitmap.pixels[size_t(ty) * bitmap.width];
        for (int col = 0; col < s->w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= bitmap.width) continue;
            uint32_t p = src[col];
            // Glyph coverage times text alpha, rounded: coverage 128 with alpha 128 gives 16511 /
            // 255 = 64.
            uint32_t a = ((p >> 24) * alpha + 127) / 255;
            if (a == 0) continue;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            uint32_t d = dst[tx];
            uint32_t da = d >> 24;
            // Nothing shows through from below in either case, so the pixel is stored unmixed. The
            // source has red in the third byte, the bitmap in the lowest.
            if (da == 0 || a == 255) {
                dst[tx] = r | g << 8 | b << 16 | a << 24;  // RGBA bytes in memory
                continue;
            }
            // Source over destination, straight alpha.
            uint32_t oa = a + da * (255 - a) / 255;
            auto mix = [&](uint32_t sc, uint32_t dc) {
                return (sc * a + dc * da * (255 - a) / 255 + oa / 2) / oa;
            };
            dst[tx] = mix(r, d & 0xff) | mix(g, (d >> 8) & 0xff) << 8 |
                      mix(b, (d >> 16) & 0xff) << 16 | oa << 24;
        }
    }
    const int width = s->w;
    SDL_FreeSurface(s);
    return width;
}

// Each byte that starts no valid sequence becomes one U+FFFD and decoding resumes at the next
// byte, so the result never has more characters than the input has bytes.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80             ? 0
                    : (b & 0xE0) == 0xC0 ? 1
                    : (b & 0xF0) == 0xE0 ? 2
                    : (b & 0xF8) == 0xF0 ? 3
                                         : -1;
        // The mask keeps the lead byte's payload: two extra bytes give 0x3F >> 2 = 0x0F. E2 82 AC
        // thus starts at 2 and ends as U+20AC.
        char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        bool ok = extra >= 0 && i + size_t(extra) < n;
        for (int k = 1; ok && k <= extra; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms (which could hide a NUL that cuts the drawn text short), UTF-16
        // surrogates and values past U+10FFFF are no characters.
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (ok && extra > 0 &&
            (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) {
            ok = false;
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The inverse of DecodeUtf8 for valid characters: U+20AC becomes E2 82 AC. Nothing is checked; a
// surrogate is written as three bytes that DecodeUtf8 refuses.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Wider than ideographs: the ranges also take in kana, Hangul, CJK punctuation and the full-width
// forms, so a full-width Latin letter counts as well.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace engine
