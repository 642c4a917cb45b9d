#pragma once
// Gathers a frame's quads between clip changes and hands them on grouped by texture: a quad
// joins an earlier group of its texture when nothing drawn since then overlaps it, so the
// picture is the same (blending is done per pixel, and no pixel it covers was drawn in between)
// while the backend sends far fewer draw calls than the renderers' order would take.

#include <vector>

#include "platform/video/video_backend.h"

namespace engine {

class QuadBatcher {
public:
    void Add(const DrawQuad& quad);
    // Sends every gathered quad to backend, group by group, and starts empty.
    void Flush(VideoBackend& backend);

private:
    struct Group {
        TextureId texture;
        bool silhouette;
        Rect bounds;                // of all its quads, on the screen
        std::vector<size_t> quads;  // into quads_
    };
    // Groups searched back from the newest for one to join: enough for a screen's widgets,
    // few enough that a frame of thousands of quads stays cheap.
    static constexpr size_t kLookBack = 24;
    // A larger group that overlaps a quad's bounds is taken as covering it, not searched.
    static constexpr size_t kSearchedQuads = 64;

    bool Covers(const Group& group, const Rect& bounds) const;

    std::vector<DrawQuad> quads_;
    std::vector<Rect> bounds_;  // of each quad
    std::vector<Group> groups_;
};

}  // namespace engine
