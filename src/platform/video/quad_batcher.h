#pragma once
// Gathers a frame's quads and hands them on grouped by texture and clip: a quad joins an
// earlier group of its look when nothing drawn since then overlaps it, so the picture is the
// same (blending is done per pixel, and no pixel it covers was drawn in between) while the
// backend sends far fewer draw calls than the renderers' order would take. A quad of opaque flat
// colour also takes away what it hides of the quads before it: a page over the field costs its
// own pixels, not those of the field under it too.

#include <utility>
#include <vector>

#include "platform/video/video_backend.h"

namespace engine {

class QuadBatcher {
public:
    // clip is the screen rectangle the quad is clipped to (empty: none); opaque says that every
    // pixel of the quad hides what is under it.
    void Add(const DrawQuad& quad, const Rect& clip, bool opaque);
    // Sends every gathered quad to backend, group by group (setting each group's clip), and
    // starts empty; the backend is left unclipped.
    void Flush(VideoBackend& backend);

private:
    struct Group {
        TextureId texture;
        bool silhouette;
        Rect clip;
        Rect bounds;                // of all its quads, on the screen
        std::vector<size_t> quads;  // into entries_
    };
    struct Entry {
        DrawQuad quad;
        Rect clip;
        Rect bounds;  // on the screen, with a pixel of margin
        bool dropped = false;
        size_t group = 0;  // into groups_
    };
    // Groups searched back from the newest for one to join: enough for a screen's widgets,
    // few enough that a frame of thousands of quads stays cheap.
    static constexpr size_t kLookBack = 24;
    // A larger group that overlaps a quad's bounds is taken as covering it, not searched.
    static constexpr size_t kSearchedQuads = 64;

    bool Covers(const Group& group, const Rect& bounds) const;
    void HideUnder(const Rect& cover);
    static Entry Piece(const Entry& e, const DrawQuad& piece);

    std::vector<Entry> entries_;
    std::vector<Group> groups_;
    // Made while hiding, each with the entry it is a piece of; then added.
    std::vector<std::pair<Entry, size_t>> pieces_;
};

}  // namespace engine
