#pragma once
// Easing curves: progress 0..1 in, eased progress out (out-back overshoots).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    OutCubic,
    OutBack
};

float ApplyEase(Ease ease, float t);

}  // namespace engine
