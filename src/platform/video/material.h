#pragma once
// Shaders and materials as the game names them: "Sprites/Default" draws a
// sprite as it is, "GUI/Text Shader" draws its shape as a flat silhouette in
// the tint colour. A material carries a shader, a main texture ("_MainTex")
// that replaces the sprite's own, and a colour ("_Color") multiplied in.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/video/texture.h"

namespace engine {

struct Shader {
    std::string name;
    bool silhouette = false;

    // The shader of that name; nullptr (logged) for names the renderer does not have.
    static const Shader* Find(std::string_view name);
    static const Shader* Default();
};

class Material {
public:
    explicit Material(const Shader* shader = Shader::Default())
        : shader_(shader ? shader : Shader::Default()) {}

    const Shader* GetShader() const { return shader_; }
    void SetShader(const Shader* shader) { shader_ = shader ? shader : Shader::Default(); }

    // Property names "_MainTex" and "_Color"; other names are ignored (logged once).
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void SetColor(std::string_view property, Color color);
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    Color GetColor() const { return color_; }

    // The material every sprite starts with.
    static const std::shared_ptr<Material>& SpritesDefault();

private:
    const Shader* shader_;
    std::shared_ptr<Texture> mainTexture_;
    Color color_ = Color::White();
};

}  // namespace engine
