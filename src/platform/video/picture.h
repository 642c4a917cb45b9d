#pragma once
// Pictures by content path: "Icon/diamond" is assets/Icon/diamond.png with an
// optional sidecar assets/Icon/diamond.json naming frames, pixels per world
// unit and pivot. A frame of a sheet is addressed "Icon/diamond#name".

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/content.h"
#include "platform/video/geometry.h"
#include "platform/video/texture.h"

namespace engine {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                 // in texture pixels, y down from the top
    float pixelsPerUnit = 16;  // picture pixels per world unit
    Vec2 pivot{0.5f, 0.5f};    // fraction of the rect from its bottom-left corner
    // The part of rect with any pixel that is not fully transparent, when known (an empty one
    // when there is none): only that part is drawn, the rest would show nothing.
    std::optional<Rect> ink = std::nullopt;
    // A part of rect where every pixel is fully opaque (the largest centred on the ink), when
    // known: drawn in a colour without transparency it hides whatever lies under it.
    std::optional<Rect> opaque = std::nullopt;
    // Where the whole picture lies on texture (a page of the shared atlas holds many pictures),
    // in texture pixels; empty when the texture is the picture's own. rect and ink are on the
    // picture.
    Rect placed{};

    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    // rect on the texture: the source rectangle that draws this sprite.
    Rect TextureRect() const { return OnTexture(rect); }
    Rect OnTexture(const Rect& onPicture) const {
        return {onPicture.x + placed.x, onPicture.y + placed.y, onPicture.w, onPicture.h};
    }
};

// One PNG file and its sprites (the whole image when there is no sidecar).
struct Picture {
    std::string path;
    std::shared_ptr<Texture> texture;
    std::vector<Sprite> sprites;

    const Sprite* Find(std::string_view name) const;
};

// Fills the sprites of a picture of width x height pixels from the text of its sidecar
// ("<picture>.json"); throws std::exception with the reason when it is malformed.
void ReadPictureSidecar(std::string_view text, Picture& picture, int width, int height);

// Works out the ink and the opaque part of every sprite of picture from its pixels (width x
// height RGBA, rows from the top); sprites with a rect that is not whole pixels keep none.
void FindInk(Picture& picture, const uint32_t* rgba, int width, int height);

// Narrows a quad that shows all of sprite's rect to the part that has ink: local is the
// quad's rectangle (y up), source the sprite's TextureRect (texture pixels, y down), flipX mirrors
// the picture in the quad. False when nothing of the sprite shows.
bool NarrowToInk(const Sprite& sprite, bool flipX, Rect& local, Rect& source);

// Registers the picture and sprite loaders on content (done by the render system).
void InstallPictureLoaders(Content& content);

// The sprite at "P" (the first sprite of P) or "P#name"; nullptr when missing,
// with the path logged once.
const Sprite* FindSprite(Content& content, const std::string& path);
// All sprites of the picture at path, in sidecar order; empty when missing.
const std::vector<Sprite>& FindSprites(Content& content, const std::string& path);

// Decodes a PNG into RGBA bytes; false when the file is missing or not a picture.
bool DecodePicture(const std::string& file, int& width, int& height, std::vector<uint32_t>& rgba);

// A one-pixel white texture for flat colour fills and generated rectangles.
std::shared_ptr<Texture> WhiteTexture();

}  // namespace engine
