#pragma once
// The developer screen ("pixling --scene dev"): sprites (plain, tinted,
// mirrored, silhouette, animated), a charge bar revealed by a mask, a world
// canvas text, and screen widgets: labels in English, Korean and Japanese with
// colour and size tags, a button, a slider and a recycling scroll list.

#include "platform/app/application.h"
#include "platform/core/scene.h"
#include "platform/video/geometry.h"

namespace pixling {

// Screen rectangles (logical pixels, y up) that hold text on the dev screen,
// for the screenshot check.
struct DevTextArea {
    const char* name;
    engine::Rect rect;
};
inline constexpr DevTextArea kDevTextAreas[] = {
    {"english title", {40, 1180, 640, 70}}, {"korean", {40, 1100, 640, 70}},
    {"japanese", {40, 1020, 640, 70}},      {"wrapped paragraph", {40, 860, 640, 150}},
    {"scroll list", {40, 430, 640, 340}},
};
// The panel colour behind every text area.
inline constexpr engine::Color kDevPanelColor{0.16f, 0.18f, 0.26f, 1};

void BuildDevScreen(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
