/*
 * Supplies the two built-in shaders by name and limits which material properties can be set. The
 * shaders live in function statics, so their pointers stay valid and the same name gives the same
 * pointer. Unknown names go through ReportOnce and change nothing.
 */
#include "platform/video/material.h"

#include <set>

#include "platform/core/log.h"

namespace engine {
namespace {

void ReportOnce(const std::string& message) {
    static std::set<std::string> reported;
    // The second member is true only for a new message, so a mistake repeated each frame logs one
    // line.
    if (reported.insert(message).second) Log::Error(message);
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    static const Shader spritesDefault{"Sprites/Default", false};
    static const Shader text{"GUI/Text Shader", true};
    if (name == spritesDefault.name) return &spritesDefault;
    if (name == text.name) return &text;
    ReportOnce("no shader named '" + std::string(name) + "'");
    return nullptr;
}

const Shader* Shader::Default() {
    static const Shader* shader = Find("Sprites/Default");
    return shader;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property != "_MainTex") {
        ReportOnce("materials have no texture property '" + std::string(property) + "'");
        return;
    }
    mainTexture_ = std::move(texture);
}

void Material::SetColor(std::string_view property, Color color) {
    if (property != "_Color") {
        ReportOnce("materials have no colour property '" + std::string(property) + "'");
        return;
    }
    color_ = color;
}

const std::shared_ptr<Material>& Material::SpritesDefault() {
    // One shared instance: a change made through it shows for everyone who holds it.
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

}  // namespace engine
