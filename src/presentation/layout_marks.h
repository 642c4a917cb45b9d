#pragma once
// Marks a screen element that is meant to lie over its siblings: a page over the field, a mark
// over a picture. Layout checks leave such pairs alone; every other pair of visible siblings is
// expected to keep apart.

#include "platform/core/component.h"

namespace pixling {

class OverlaysSiblings : public engine::Component {};

}  // namespace pixling
