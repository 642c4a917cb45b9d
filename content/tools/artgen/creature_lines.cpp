// The ten lines of forms, each a pair of drawing steps around the shared
// body; every step grows more elaborate with the stage.

#include "creature_parts.h"

namespace artgen::creature {

namespace {

// Back() draws behind the body (tails, wings, ears), Front() on top of it.

void SproutBack(Canvas& c, const Pose& p) {
    // Back steps run before the body in DrawForm(), so the body paints over their inner ends. That
    // is why the roots of these shapes lie inside the body ellipse: placed at its edge they could
    // leave a gap.
    int s = p.stage;
    if (s >= 2) {
        // The ear length is 3 pixels at stage 2 and 4.5 at stage 3, and the tip rises with it by
        // another 0.4 of that length.
        float len = 3.0f + float(s - 2) * 1.5f;
        c.TriangleSym({p.cx - p.rx * 0.55f, p.Top() + 2.5f},
                      {p.cx - p.rx - len, p.Top() - 1.0f - len * 0.4f},
                      {p.cx - p.rx * 0.15f, p.Top() + 1.0f}, kAccent);
    }
    if (s == 3) {
        c.Triangle({p.cx + p.rx * 0.6f, p.cy + p.ry * 0.5f}, {p.cx + p.rx + 4.5f, p.cy - 2.0f},
                   {p.cx + p.rx * 0.9f, p.cy - 1.0f}, kAccent);
    }
}

void SproutFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top();
    float stem = 2.0f + float(s);
    // The stem starts one pixel below the top of the body, so it stays joined to the curved head.
    // At stage 0 it ends at top - 1, at stage 3 at top - 4.
    c.Line({p.cx, top + 1.0f}, {p.cx, top - stem + 1.0f}, 1.0f, kAccentDark);
    // Two leaves opening upwards in a V from the tip of the stem.
    float leaf = 2.0f + float(s) * 0.6f;
    Vec tip{p.cx, top - stem + 1.5f};
    // This triangle and the next share the edge from the stem to the far leaf point, so together
    // they fill one four-cornered leaf. Moving that point means changing it in both calls.
    c.TriangleSym({tip.x - 0.5f, tip.y + 0.5f}, {tip.x - leaf * 1.5f, tip.y - leaf * 1.1f},
                  {tip.x - leaf * 1.3f, tip.y + 0.3f}, kAccent);
    c.TriangleSym({tip.x - 0.5f, tip.y + 0.5f}, {tip.x - leaf * 0.6f, tip.y - leaf * 0.9f},
                  {tip.x - leaf * 1.5f, tip.y - leaf * 1.1f}, kAccent);
    if (s == 3) {
        float fy = top - stem - 1.5f;
        c.EllipseSym(p.cx - 1.6f, fy, 1.4f, 1.4f, kAccent2);
        c.Ellipse(p.cx, fy - 1.6f, 1.4f, 1.4f, kAccent2);
        c.Ellipse(p.cx, fy + 1.2f, 1.4f, 1.2f, kAccent2);
        // With cx at its default of 16 the body's axis runs between columns 15 and 16, so a
        // centred mark needs both pixels; one alone would sit off to a side.
        c.Pixel(int(p.cx) - 1, int(fy), kHorn, 2);
        c.Pixel(int(p.cx), int(fy), kHorn, 2);
    }
    if (s >= 1) {
        // A leafy pattern on the back of the head.
        c.ClipTo(kBody);
        c.EllipseSym(p.cx - p.rx * 0.75f, p.Top() + p.ry * 0.35f, 1.2f, 0.8f, kAccent);
        c.ClipTo(-1);
    }
}

void EmberBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 2) {
        // The tail is a limb in the body's colour with a flame at its end. The flame is two nested
        // triangles, the larger one first so that the smaller stays visible; at stage 3 their tips
        // reach cy - 9 and cy - 7.
        float tx = p.cx + p.rx + 1.0f;
        c.Line({p.cx + p.rx * 0.6f, p.cy + p.ry * 0.6f}, {tx + 1.0f, p.cy - 1.0f}, 2.0f, kBody);
        c.Triangle({tx - 1.5f, p.cy}, {tx + 4.0f, p.cy - 6.0f - float(s)}, {tx + 3.5f, p.cy + 1.0f},
                   kAccent2);
        c.Triangle({tx, p.cy - 0.5f}, {tx + 3.0f, p.cy - 4.0f - float(s)}, {tx + 2.8f, p.cy + 0.5f},
                   kAccent);
    }
    if (s == 3) {
        // Little bat wings.
        c.TriangleSym({p.cx - p.rx * 0.6f, p.cy - 1.0f}, {p.cx - p.rx - 5.0f, p.cy - 6.0f},
                      {p.cx - p.rx - 3.0f, p.cy + 2.0f}, kAccent2);
    }
}

void EmberFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top() + 1.5f;
    // The flame height h runs from 3 pixels at stage 0 to 6.6 at stage 3. The side tongues take a
    // share of h, so the crest keeps its outline as it grows, while the inner flame of the middle
    // tongue stays 2 pixels below the outer tip.
    float h = 3.0f + float(s) * 1.2f;
    c.Triangle({p.cx - 2.2f, top + 0.5f}, {p.cx, top - h}, {p.cx + 2.2f, top + 0.5f}, kAccent2);
    c.Triangle({p.cx - 1.2f, top + 0.5f}, {p.cx + 0.3f, top - h + 2.0f}, {p.cx + 1.4f, top + 0.5f},
               kAccent);
    if (s >= 1) {
        c.TriangleSym({p.cx - 4.5f, top + 1.0f}, {p.cx - 3.5f, top - h * 0.7f},
                      {p.cx - 1.5f, top + 0.5f}, kAccent2);
        c.TriangleSym({p.cx - 4.0f, top + 1.0f}, {p.cx - 3.4f, top - h * 0.45f},
                      {p.cx - 2.2f, top + 0.5f}, kAccent);
    }
    if (s >= 2) {
        c.TriangleSym({p.cx - p.rx * 0.75f, p.Top() + 3.0f}, {p.cx - p.rx - 0.5f, p.Top() - 2.0f},
                      {p.cx - p.rx * 0.45f, p.Top() + 2.0f}, kHorn);
    }
    if (s == 3) {
        c.ClipTo(kBody);
        // Three short stripes on each flank at cy, cy + 2 and cy + 4. They start one pixel in from
        // the widest point, and the clip cuts off what the curve of the body leaves outside.
        for (int i = 0; i < 3; ++i)
            c.LineSym({p.cx - p.rx + 1.0f, p.cy + float(i) * 2.0f},
                      {p.cx - p.rx + 3.0f, p.cy + float(i) * 2.0f}, 1.0f, kAccent2);
        c.ClipTo(-1);
    }
}

void AquaBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 1) {
        // The fins reach 3.5, 4.5 and 5.5 pixels past the body at stages 1 to 3. These are plain
        // pixels and don't scale with rx, so a wider body pushes the tips closer to the edge of
        // the 32 pixel frame.
        float len = 2.5f + float(s);
        c.TriangleSym({p.cx - p.rx + 1.0f, p.cy - 1.5f},
                      {p.cx - p.rx - len, p.cy - 3.0f - float(s)},
                      {p.cx - p.rx + 1.0f, p.cy + 2.0f}, kAccent);
    }
    if (s >= 2) {
        // The tail's root is one pixel inside the body. Its far edge lies 5 pixels outside the
        // body at stage 2 and 6 at stage 3, on the right side alone.
        float tx = p.cx + p.rx - 1.0f;
        c.Triangle({tx, p.cy + 1.0f}, {tx + 4.0f + float(s), p.cy - 3.0f},
                   {tx + 4.0f + float(s), p.cy + 5.0f}, kAccent);
    }
}

void AquaFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top() + 1.0f;
    float h = 2.0f + float(s) * 1.2f;
    c.Triangle({p.cx - 2.5f, top + 1.0f}, {p.cx + 0.5f, top - h}, {p.cx + 2.5f, top + 1.0f},
               kAccent);
    if (s == 3) {
        c.TriangleSym({p.cx - 5.0f, top + 2.0f}, {p.cx - 4.0f, top - h + 1.5f},
                      {p.cx - 2.0f, top + 1.0f}, kAccent);
        // The whiskers run 2.5 pixels past the body's edge, so they have to be drawn while no clip
        // is set; inside the kBody clip further down their outer ends would vanish.
        c.LineSym({p.cx - 2.0f, p.cy + 1.5f}, {p.cx - p.rx - 2.5f, p.cy + 0.5f}, 1.0f, kAccentDark);
        c.Pixel(int(p.cx + p.rx + 3.0f), int(p.Top() - 1.0f), kGlow);
        c.Pixel(int(p.cx + p.rx + 4.0f), int(p.Top() - 3.0f), kGlow);
        c.Pixel(int(p.cx - p.rx - 3.0f), int(p.Top()), kGlow);
    }
    if (s >= 1) {
        // Spots on the back.
        c.ClipTo(kBody);
        c.EllipseSym(p.cx - p.rx * 0.7f, p.cy - p.ry * 0.45f, 1.0f, 0.8f, kAccent2);
        if (s >= 2) c.EllipseSym(p.cx - p.rx * 0.85f, p.cy + p.ry * 0.05f, 0.8f, 0.8f, kAccent2);
        c.ClipTo(-1);
    }
}

void VoltBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    // The ear radius grows from 1.6 to 2.95 over the four stages. The inner ear is half that size
    // and follows the outer one, since the reverse order would hide it.
    float r = 1.6f + float(s) * 0.45f;
    c.EllipseSym(p.cx - p.rx * 0.62f, p.Top() + 0.8f, r, r * 1.1f, kBody);
    c.EllipseSym(p.cx - p.rx * 0.62f, p.Top() + 0.9f, r * 0.5f, r * 0.55f, kAccent2);
    if (s >= 2) {
        // A cord of a tail that ends in a spark.
        float x = p.cx + p.rx - 1.0f, y = p.cy + 2.0f;
        // k scales the tail's joints about its root: 1 at stage 2, 1.4 at stage 3. The spark's
        // centre then moves from (4.2, -5.2) to about (5.9, -7.3) relative to the root, while its
        // radius stays 1.4.
        float k = 1.0f + float(s - 2) * 0.4f;
        c.Line({x, y}, {x + 3.0f * k, y - 1.0f * k}, 1.0f, kAccent);
        c.Line({x + 3.0f * k, y - 1.0f * k}, {x + 4.0f * k, y - 4.0f * k}, 1.0f, kAccent);
        c.Ellipse(x + 4.2f * k, y - 5.2f * k, 1.4f, 1.4f, kAccent2);
        c.Pixel(int(x + 4.0f * k), int(y - 5.6f * k), kGlow);
    }
}

void VoltFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 1) {
        // Dark stripes over the crown of the head.
        c.ClipTo(kBody);
        for (int i = 0; i < s; ++i) {
            // Centres s stripes on the head, 2.5 pixels apart: two stripes land at -1.25 and
            // +1.25, three at -2.5, 0 and +2.5. They begin above the head and rely on the clip to
            // follow its curve.
            float x = p.cx + (float(i) - float(s - 1) / 2.0f) * 2.5f;
            c.Rect(x - 0.5f, p.Top() - 1.0f, x + 0.5f, p.Top() + 1.5f + float(s) * 0.3f, kAccent);
        }
        c.ClipTo(-1);
    }
    // A bolt on the forehead from the first stage on; bigger later.
    float top = p.Top();
    float k = 0.8f + float(s) * 0.35f;
    // Two overlapping triangles make the zigzag. The upper corners rise with k, from 0.8 to 1.85,
    // but the lower points keep their fixed heights at top + 0.3 and top + 1.5, so a bigger bolt
    // grows upwards and stays seated on the forehead.
    c.Triangle({p.cx - 0.5f * k, top - 3.5f * k}, {p.cx + 1.8f * k, top - 3.5f * k},
               {p.cx - 0.8f * k, top + 0.3f}, kAccent2);
    c.Triangle({p.cx + 1.0f * k, top - 1.3f * k}, {p.cx - 1.2f * k, top - 1.3f * k},
               {p.cx + 0.3f * k, top + 1.5f}, kAccent2);
    if (s == 3) {
        c.LineSym({p.cx - 3.0f, p.Top() + 1.0f}, {p.cx - 5.5f, p.Top() - 4.0f}, 1.0f, kAccent);
        c.EllipseSym(p.cx - 5.8f, p.Top() - 5.0f, 1.2f, 1.2f, kAccent2);
        c.PixelSym(int(p.cx - 6.0f), int(p.Top() - 5.6f), kGlow);
    }
}

void GhostBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 2) {
        c.EllipseSym(p.cx - p.rx - 1.0f, p.cy + 1.0f, 1.8f, 1.4f, kBody);
    }
    if (s == 3) {
        // A disc with a triangle on its upper half gives a flame with a pointed tip. Its centre is
        // 4 pixels outside the body and its radius 1.6, so it floats free of the side.
        c.EllipseSym(p.cx - p.rx - 4.0f, p.cy - 4.0f, 1.6f, 2.0f, kAccent2);
        c.TriangleSym({p.cx - p.rx - 5.5f, p.cy - 4.5f}, {p.cx - p.rx - 4.0f, p.cy - 8.5f},
                      {p.cx - p.rx - 2.5f, p.cy - 4.5f}, kAccent2);
    }
}

}  // namespace

void GhostBody(Canvas& c, const Pose& p) {
    c.Ellipse(p.cx, p.cy, p.rx, p.ry, kBody);
    c.Rect(p.cx - p.rx, p.cy, p.cx + p.rx, p.Bottom() + 1.5f, kBody);
    // Scalloped hem.
    int y = int(p.Bottom() + 1.0f);
    int x0 = int(p.cx - p.rx), x1 = int(p.cx + p.rx);
    for (int x = x0; x < x1; ++x) {
        // The hem repeats every four columns, counted from the body's left edge so that the
        // pattern moves with the body. With x0 = 6, columns 7 and 8 lose their pixel in row y and
        // column 8 also the one above, while 6 and 9 stay whole.
        int phase = (x - x0) % 4;
        if (phase == 1 || phase == 2) c.Erase(x, y);
        if (phase == 2) c.Erase(x, y - 1);
    }
}

namespace {

void GhostFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 1) {
        float h = 1.5f + float(s);
        c.TriangleSym({p.cx - p.rx * 0.6f, p.Top() + 1.5f}, {p.cx - p.rx * 0.7f, p.Top() - h},
                      {p.cx - p.rx * 0.25f, p.Top() + 0.5f}, kAccent);
    }
    if (s == 3) {
        // The crown is a band from Top() - 2 to Top() with three points on it, the middle one half
        // a pixel taller. The points start inside the band so no seam shows, and the glowing pixel
        // comes last to stay on top.
        float y = p.Top() - 1.0f;
        c.Rect(p.cx - 3.0f, y - 1.0f, p.cx + 3.0f, y + 1.0f, kAccent2);
        c.Triangle({p.cx - 3.0f, y - 0.5f}, {p.cx - 3.0f, y - 3.5f}, {p.cx - 1.0f, y - 0.5f},
                   kAccent2);
        c.Triangle({p.cx - 1.5f, y - 0.5f}, {p.cx, y - 4.0f}, {p.cx + 1.5f, y - 0.5f}, kAccent2);
        c.Triangle({p.cx + 1.0f, y - 0.5f}, {p.cx + 3.0f, y - 3.5f}, {p.cx + 3.0f, y - 0.5f},
                   kAccent2);
        c.Pixel(int(p.cx), int(y - 1.0f), kGlow);
    }
}

void RockBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 2) {
        for (int i = -1; i <= 1; ++i) {
            // Three spikes at -0.5, 0 and +0.5 of rx. The middle one is 4 pixels high and the
            // others 3, each 1.5 more at stage 3. Their bases sit 2 pixels below Top() because the
            // body's edge drops towards the sides, by about 0.13 of ry at these places.
            float x = p.cx + float(i) * p.rx * 0.5f;
            float h = (i == 0 ? 4.0f : 3.0f) + float(s - 2) * 1.5f;
            c.Triangle({x - 2.2f, p.Top() + 2.0f}, {x, p.Top() - h}, {x + 2.2f, p.Top() + 2.0f},
                       s == 3 ? kAccent2 : kAccent);
        }
    }
    if (s == 3) {
        c.EllipseSym(p.cx - p.rx - 0.5f, p.cy - 1.0f, 2.5f, 2.2f, kAccent);
    }
}

void RockFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    // The lumps on the head belong to stages 0 and 1; from stage 2 on the spikes of RockBack()
    // take their place.
    if (s <= 1)
        c.Ellipse(p.cx - 1.0f, p.Top() + 0.5f, 2.0f + float(s), 1.3f + float(s) * 0.4f, kAccent);
    if (s == 1) c.Ellipse(p.cx + 3.0f, p.Top() + 1.5f, 1.5f, 1.0f, kAccent);
    c.ClipTo(kBody);
    if (s >= 1) c.EllipseSym(p.cx - p.rx * 0.8f, p.cy + p.ry * 0.3f, 1.0f, 0.7f, kAccentDark);
    if (s >= 2) c.Ellipse(p.cx + p.rx * 0.5f, p.cy - p.ry * 0.5f, 0.8f, 0.6f, kAccent2);
    c.ClipTo(-1);
}

void FrostBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 1) {
        // The ears are 3.3 pixels high at stage 1 and 5.9 at stage 3. The tips lie further out
        // than the middle of the base, so the ears lean outwards.
        float h = 2.0f + float(s) * 1.3f;
        c.TriangleSym({p.cx - p.rx * 0.7f, p.Top() + 2.0f}, {p.cx - p.rx * 0.9f, p.Top() - h},
                      {p.cx - p.rx * 0.3f, p.Top() + 0.5f}, kAccent);
    }
    if (s == 3) {
        c.Triangle({p.cx + p.rx - 1.0f, p.cy + 2.0f}, {p.cx + p.rx + 5.0f, p.cy - 3.0f},
                   {p.cx + p.rx + 1.5f, p.cy + 4.0f}, kAccent);
    }
}

void FrostFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top() + 1.0f;
    float h = 2.0f + float(s) * 1.2f;
    c.Triangle({p.cx - 1.2f, top}, {p.cx, top - h - 1.0f}, {p.cx + 1.2f, top}, kAccent);
    if (s == 3) {
        // The side crystals end 1.5 pixels lower than the middle one, which keeps the middle one
        // the tallest.
        c.TriangleSym({p.cx - 3.5f, top + 0.5f}, {p.cx - 3.0f, top - h + 0.5f},
                      {p.cx - 1.8f, top + 0.5f}, kAccent);
    }
    c.Pixel(int(p.cx) - 1, int(top - 1.0f), kShine);
    if (s >= 2) {
        // A warm scarf under the head.
        c.ClipTo(kBody);
        // The band spans the full width of the body and lets the clip shape its ends. The loose
        // end comes after the clip is lifted, so it covers other materials too; it starts halfway
        // down the band and hangs 3 pixels below it.
        c.Rect(p.cx - p.rx, p.cy + p.ry * 0.15f, p.cx + p.rx, p.cy + p.ry * 0.15f + 2.0f, kAccent2);
        c.ClipTo(-1);
        c.Rect(p.cx + 2.0f, p.cy + p.ry * 0.15f + 1.0f, p.cx + 4.0f, p.cy + p.ry * 0.15f + 5.0f,
               kAccent2);
    }
}

void BloomBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 2) {
        // The wing's inner edge stays 1 + 0.15 * w inside the body, so it keeps its hold as w
        // grows from 4 to 6.5. The outer edge moves from 3.6 to about 6.5 pixels beyond the body.
        float w = 4.0f + float(s - 2) * 2.5f;
        c.EllipseSym(p.cx - p.rx - w * 0.5f + 1.0f, p.cy - p.ry * 0.5f, w * 0.65f, w * 0.5f + 1.0f,
                     kAccent2);
        if (s == 3) c.EllipseSym(p.cx - p.rx - 1.0f, p.cy + 1.5f, 2.5f, 2.0f, kAccent2);
    }
    if (s >= 1) {
        float h = 2.0f + float(s);
        // The ear's centre rises by 0.3 * h while its half-height is 0.6 * h + 0.5, so the lower
        // end stays behind the head. At stage 1 it reaches from Top() - 3.2 to Top() + 1.4.
        c.EllipseSym(p.cx - p.rx * 0.6f, p.Top() - h * 0.3f, 1.6f, h * 0.6f + 0.5f, kAccent);
    }
}

void BloomFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top();
    c.Ellipse(p.cx - 1.2f, top, 1.4f, 1.0f + float(s) * 0.3f, kAccent);
    c.Ellipse(p.cx + 1.2f, top, 1.4f, 1.0f + float(s) * 0.3f, kAccent);
    if (s == 3) {
        c.LineSym({p.cx - 1.5f, top - 1.0f}, {p.cx - 3.5f, top - 5.0f}, 1.0f, kAccentDark);
        c.PixelSym(int(p.cx - 4.0f), int(top - 6.0f), kAccent2);
        c.PixelSym(int(p.cx - 4.0f), int(top - 5.0f), kGlow);
    }
    if (s >= 2) {
        c.ClipTo(kBody);
        c.EllipseSym(p.cx - p.rx * 0.8f, p.cy - p.ry * 0.3f, 0.7f, 0.7f, kAccent);
        c.ClipTo(-1);
    }
}

void MechaBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 1)
        c.RectSym(p.cx - p.rx - 1.5f, p.cy - 2.5f, p.cx - p.rx + 1.0f, p.cy + 1.5f, kAccent);
    if (s == 3) {
        c.TriangleSym({p.cx - p.rx * 0.5f, p.cy + 2.0f}, {p.cx - p.rx - 5.0f, p.cy - 5.0f},
                      {p.cx - p.rx - 3.0f, p.cy + 4.0f}, kAccent);
        c.TriangleSym({p.cx - p.rx * 0.7f, p.Top() + 3.0f}, {p.cx - p.rx * 0.95f, p.Top() - 4.0f},
                      {p.cx - p.rx * 0.3f, p.Top() + 1.5f}, kHorn);
    }
}

void MechaFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top();
    float h = 2.0f + float(s);
    c.Line({p.cx, top + 1.0f}, {p.cx, top - h}, 1.0f, kAccent);
    c.Ellipse(p.cx, top - h - 0.6f, 1.2f, 1.2f, kAccent2);
    c.Pixel(int(p.cx) - 1, int(top - h - 1.0f), kGlow);
    c.ClipTo(kBody);
    if (s >= 2) {
        float y = p.cy - p.ry * 0.15f;
        c.Rect(p.cx - p.rx, y - 2.5f, p.cx + p.rx, y + 2.5f, kAccentDark);
    }
    if (s >= 1) {
        c.PixelSym(int(p.cx - p.rx * 0.7f), int(p.cy + p.ry * 0.5f), kAccent);
    }
    c.ClipTo(-1);
    // Drawn after the clip is lifted, so the lamp shows on whatever material the belly has left at
    // this spot.
    if (s == 3) c.Ellipse(p.cx, p.cy + p.ry * 0.78f, 1.0f, 1.0f, kAccent2);
}

void CosmoBack(Canvas& c, const Pose& p) {
    int s = p.stage;
    if (s >= 2) {
        float y = p.Top() - 1.0f;
        // Material 0 empties the pixels of the smaller ellipse and leaves a ring. It clears
        // whatever was there before, so the ring has to come before any part that overlaps it.
        c.Ellipse(p.cx, y, 5.0f + float(s - 2), 1.8f, kAccent);
        c.Ellipse(p.cx, y, 3.5f + float(s - 2), 0.9f, 0);  // hollow the ring
    }
    if (s == 3) {
        c.TriangleSym({p.cx - p.rx * 0.5f, p.cy - 2.0f}, {p.cx - p.rx - 5.0f, p.cy - 6.0f},
                      {p.cx - p.rx - 2.0f, p.cy + 5.0f}, kAccent2);
    }
}

void CosmoFront(Canvas& c, const Pose& p) {
    int s = p.stage;
    float top = p.Top();
    // One star above the head, rising and growing at stage 1, gives way to a pair at the sides
    // from stage 2. That frees the middle for the large star of stage 3.
    if (s < 2) {
        Star(c, p.cx, top - 2.0f - float(s), 3.0f + float(s) * 0.6f, kAccent);
    } else {
        Star(c, p.cx - p.rx * 0.6f, top + 0.5f, 2.6f, kAccent);
        Star(c, p.cx + p.rx * 0.6f, top + 0.5f, 2.6f, kAccent);
    }
    c.ClipTo(kBody);
    c.Pixel(int(p.cx - p.rx * 0.6f), int(p.cy + p.ry * 0.4f), kGlow);
    c.Pixel(int(p.cx + p.rx * 0.5f), int(p.cy + p.ry * 0.1f), kGlow);
    if (s >= 1) c.Pixel(int(p.cx + p.rx * 0.2f), int(p.cy + p.ry * 0.7f), kGlow);
    c.ClipTo(-1);
    if (s == 3) {
        Star(c, p.cx, top - 3.5f, 4.2f, kAccent);
        // These two sparkles use fixed canvas positions instead of the pose, so they stand still
        // while the body bobs.
        c.Pixel(3, 6, kGlow);
        c.Pixel(28, 9, kGlow);
    }
}

// The row number is the line number that also indexes Themes(), kWide and kTall, and DrawForm()
// tests for rows 4 and 8 by number, so the rows can't be reordered on their own. If kLines grows
// without a new row here, the code still compiles but the added entry holds null function
// pointers.
constexpr LineParts kParts[kLines] = {
    {SproutBack, SproutFront}, {EmberBack, EmberFront}, {AquaBack, AquaFront},
    {VoltBack, VoltFront},     {GhostBack, GhostFront}, {RockBack, RockFront},
    {FrostBack, FrostFront},   {BloomBack, BloomFront}, {MechaBack, MechaFront},
    {CosmoBack, CosmoFront},
};

}  // namespace

// There is no range check: line must be from 0 to kLines - 1. The reference points into a constant
// table and stays valid for the whole run.
const LineParts& PartsOf(int line) {
    return kParts[line];
}

}  // namespace artgen::creature
