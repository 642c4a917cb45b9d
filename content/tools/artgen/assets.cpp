#include "assets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace artgen {

namespace {

// Shortest decimal form that reads back as the same double, always with a
// digit after the point so the JSON stays a real number ("0.0", "0.2").
std::string Number(double v) {
    char buf[32];
    for (int precision = 1; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*f", precision, v);
        if (std::stod(buf) == v) break;
    }
    return buf;
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

std::string Assets::File(const std::string& relative) const {
    return root_ + "/" + relative;
}

// One message for the first failure: when the folder itself is wrong every
// file fails alike, and the count in the summary says how many.
void Assets::Fail(const std::string& file) {
    if (failures_ == 0) std::fprintf(stderr, "artgen: cannot write %s\n", file.c_str());
    ++failures_;
}

void Assets::WriteImage(const std::string& path, const Image& image) {
    std::string file = File(path + ".png");
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    if (!image.WritePng(file)) Fail(file);
    written_.push_back({path, image});
}

void Assets::Picture(const std::string& path, const Image& image) {
    WriteImage(path, image);
}

void Assets::Sheet(const std::string& path, const std::vector<Frame>& frames, int ppu, float pivotX,
                   float pivotY) {
    WriteSheet(path, frames, ppu, pivotX, pivotY, nullptr);
}

void Assets::SlicedSheet(const std::string& path, const std::vector<Frame>& frames, Border border) {
    WriteSheet(path, frames, 16, 0.5f, 0.5f, &border);
}

void Assets::WriteSheet(const std::string& path, const std::vector<Frame>& frames, int ppu,
                        float pivotX, float pivotY, const Border* border) {
    int width = 0, height = 0;
    for (const Frame& f : frames) {
        width += f.image.Width();
        height = std::max(height, f.image.Height());
    }
    Image sheet(width, height);
    std::ostringstream json;
    json << "{\"ppu\": " << ppu << ", \"pivot\": [" << Number(pivotX) << ", " << Number(pivotY)
         << "], ";
    if (border)
        json << "\"border\": [" << border->left << ", " << border->top << ", " << border->right
             << ", " << border->bottom << "], ";
    json << "\"frames\": [";
    int x = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Image& img = frames[i].image;
        sheet.Blit(img, x, 0);
        json << (i ? ", " : "") << "{\"name\": " << Quoted(frames[i].name) << ", \"rect\": [" << x
             << ", 0, " << img.Width() << ", " << img.Height() << "]}";
        x += img.Width();
    }
    json << "]}\n";
    WriteImage(path, sheet);
    Text(path + ".json", json.str());
}

void Assets::Sliced(const std::string& path, const Image& image, Border b, float pivotX) {
    WriteSheet(path, {{"0", image}}, 16, pivotX, 0.5f, &b);
}

void Assets::AnimationSet(const std::string& name, int fps, const std::vector<Blend>& blends) {
    std::ostringstream json;
    json << "{\"parameter\": \"Blend\", \"fps\": " << fps << ", \"blends\": [\n";
    for (size_t i = 0; i < blends.size(); ++i) {
        json << "  {\"at\": " << Number(blends[i].at) << ", \"frames\": [";
        for (size_t k = 0; k < blends[i].frames.size(); ++k)
            json << (k ? ", " : "") << Quoted(blends[i].frames[k]);
        json << "]}" << (i + 1 < blends.size() ? ",\n" : "\n");
    }
    json << "]}\n";
    Text("AnimatorController/" + name + ".json", json.str());
}

void Assets::Text(const std::string& relativeFile, const std::string& text) {
    std::string file = File(relativeFile);
    std::error_code ignored;  // a folder that cannot be made shows up as a failed write
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) Fail(file);
}

}  // namespace artgen
