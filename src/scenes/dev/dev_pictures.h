#pragma once
// Small pixel-art pictures drawn in code for the developer screens, put into
// the content under "Dev/..." paths so they load like picture files:
// "Dev/creature" (two frames "0" and "1"), "Dev/bar", "Dev/diamond", "Dev/panel".

#include "platform/core/content.h"

namespace pixling {

void AddDevPictures(engine::Content& content);
// The animation set "AnimatorController/Dev" over the creature's two frames.
void AddDevAnimation(engine::Content& content);

}  // namespace pixling
