#pragma once
// The texts screen ("pixling --scene texts"): a settings page driven by the
// text and sound managers. Its labels come from the General sheet in the
// current language (the system language at first), three language buttons
// switch it, two sliders set the music and effect volumes, three previews show
// the same texts in English, Korean and Japanese, and a footer gives the
// visible field's corners.

#include "platform/app/application.h"
#include "platform/core/scene.h"

namespace pixling {

void BuildTextScreen(engine::Scene& scene, engine::Application& app);

}  // namespace pixling
