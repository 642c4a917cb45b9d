#pragma once
// The modal reward popup: the caller builds every text and picks the picture and the frame; the
// popup shows them, pauses the game while it is open and closes when OK is pressed.
//
//   GotchaPopup* popup = GotchaPopup::Open(*mainCanvas);
//   popup->SetInfo(title, 3, icon, "+5K", info);

#include <array>
#include <string>
#include <vector>

#include "presentation/ui_holder.h"

namespace engine {
class Button;
class Object;
class Scene;
class Image;
class Label;
struct Sprite;
}  // namespace engine

namespace pixling {

class GotchaPopup : public UIHolder {
public:
    static constexpr const char* kTemplatePath = "Prefabs/RelicPopup";
    static constexpr const char* kOpenSound = "Audio/FX/gainRelic";
    static constexpr int kRanks = 4;
    // The frame of every reward that is not a relic.
    static constexpr int kPlainRank = 3;
    static constexpr float kInfoFontSize = 20;

    engine::Label* titleText = nullptr;
    engine::Image* iconBG = nullptr;
    engine::Image* icon = nullptr;
    engine::Label* levelText = nullptr;
    engine::Label* infoText = nullptr;
    engine::Button* okButton = nullptr;
    std::array<const engine::Sprite*, kRanks> holders{};  // frames by rank

    // Makes a popup from the template as the last child of `canvas`, drawn above the rest.
    static GotchaPopup* Open(engine::Object& canvas);

    // A rank outside 0..3 gets the plain frame.
    virtual void SetInfo(const std::string& title, int rank, const engine::Sprite* img,
                         const std::string& level, const std::string& info);
    // The explanation in the smaller size; title and level keep theirs.
    virtual void SetTextSize();
    void SelfDestroy();

    // The popup opened last of those showing in `scene`, or null: kept as popups open and
    // close, so asking costs nothing however many objects the scene holds.
    static GotchaPopup* Showing(const engine::Scene& scene);

    ~GotchaPopup() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pausing = false;  // this popup holds one of the time manager's pauses
    static std::vector<GotchaPopup*>& ShowingList();
    void Forget();
};

}  // namespace pixling
