#pragma once
// Animation sets by content path ("AnimatorController/Character0"): entries of
// frames keyed by a float parameter ("Blend"). The player shows the entry whose
// key is nearest the parameter and loops its frames at the set's rate.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/content.h"
#include "platform/video/picture.h"

namespace engine {

struct AnimationSet {
    struct Entry {
        float at = 0;
        std::vector<const Sprite*> frames;  // a missing frame is nullptr and shows nothing
    };
    std::string path;
    std::string parameter = "Blend";
    float fps = 6;
    std::vector<Entry> entries;

    // The entry nearest value (the first of equally near ones); nullptr when there are none.
    const Entry* Nearest(float value) const;
};

// Reads an animation set from its JSON text; each frame path is looked up by findSprite
// (null for one that is not found). Throws std::exception with the reason when malformed.
std::shared_ptr<AnimationSet> ParseAnimationSet(
    std::string_view text, const std::function<const Sprite*(const std::string&)>& findSprite);

void InstallAnimationLoader(Content& content);
// The set at path; nullptr (logged once) when it is missing or malformed.
const AnimationSet* FindAnimationSet(Content& content, const std::string& path);

class SpriteRenderer;

// Plays an animation set on the sprite renderer of its object.
class Animator : public Component {
public:
    const AnimationSet* Controller() const { return set_; }
    void SetController(const AnimationSet* set);
    void SetController(const std::string& path);

    // Only the set's own parameter picks frames; other names are kept and ignored.
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    float speed = 1;
    bool useUnscaledTime = false;

protected:
    void OnFrame() override;

private:
    void Show();

    const AnimationSet* set_ = nullptr;
    std::vector<std::pair<std::string, float>> floats_;
    double clock_ = 0;
};

}  // namespace engine
