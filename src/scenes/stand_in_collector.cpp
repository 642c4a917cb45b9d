/*
 * Registers itself as the connected character on creation, shows the sprite for the current visual
 * id, and moves along a smooth path computed from the clock alone.
 */
#include "scenes/stand_in_collector.h"

#include <cmath>

#include "economy/character_data.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/ui/label.h"
#include "platform/video/sprite_renderer.h"

namespace pixling {

// Four stages make a line, both counted from 1 in the name: id 6 gives 6 / 4 + 1 = 2 and 6 % 4 + 1
// = 3, so "Character/char2-3#0".
std::string WanderingCollector::LookPath(int visualId) {
    return "Character/char" + std::to_string(visualId / 4 + 1) + "-" +
           std::to_string(visualId % 4 + 1) + "#0";
}

void WanderingCollector::OnCreate() {
    if (cData) cData->Connected = this;
    ShowLook();
}

void WanderingCollector::OnDestroy() {
    // Clears the link only if it is still its own, so a successor that has already connected stays
    // connected.
    if (cData && cData->Connected == this) cData->Connected = nullptr;
}

void WanderingCollector::LevelUp() {
    cData->SetId(cData->Id() + 1);
    ShowLook();
}

void WanderingCollector::ShowLook() {
    if (look && cData) look->SetSprite(LookPath(cData->VisualId()));
}

void WanderingCollector::SetLevelText(const std::string& text) {
    if (levelLabel) levelLabel->SetText(text);
}

// Two slow sines of different periods, so its path does not repeat soon.
void WanderingCollector::OnFrame() {
    const double t = GetTime().time * speed;
    // The weights add up to 1, so x stays within halfWidth of the centre.
    const float x =
        halfWidth * static_cast<float>(std::sin(t * 2.1) * 0.7 + std::sin(t * 0.7) * 0.3);
    const float y = baseY + 0.6f * static_cast<float>(std::sin(t * 1.3));
    GetTransform().SetPosition({x, y});
}

}  // namespace pixling
