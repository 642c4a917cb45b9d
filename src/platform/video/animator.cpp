/*
 * Plays sprite animations chosen by a number. ParseAnimationSet turns JSON into entries that pair
 * a position with a list of frames, and LoadAnimationSet wraps it for Content. Animator advances a
 * clock every frame; Show then takes the entry nearest to the set's parameter, finds the frame for
 * the clock and hands it to the SpriteRenderer. Setting a float or a controller calls Show as
 * well, so a change does not wait for the next frame.
 */
#include "platform/video/animator.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/video/sprite_renderer.h"

namespace engine {
namespace {

// The parser throws on bad input; here that becomes a log line and a null result, so a broken file
// does not stop the caller.
std::shared_ptr<AnimationSet> LoadAnimationSet(Content& content, const std::string& path) {
    std::filesystem::path file = content.AssetFile(path, ".json");
    std::ifstream in(file);
    if (!in) {
        Log::Error("missing animation set '" + path + "' (" + file.string() + ")");
        return nullptr;
    }
    try {
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        auto set = ParseAnimationSet(
            text, [&](const std::string& frame) { return FindSprite(content, frame); });
        set->path = path;
        return set;
    } catch (const std::exception& e) {
        Log::Error("bad animation set " + file.string() + ": " + e.what());
        return nullptr;
    }
}

// Blend positions and frame rates are small numbers; anything beyond this is a broken file,
// and would not survive the conversion to float.
constexpr double kLargestNumber = 1e6;

// The comparison is negated so that a NaN would fail it too.
float ReadNumber(const nlohmann::json& v, const char* what) {
    if (!v.is_number() || !(std::fabs(v.get<double>()) <= kLargestNumber))
        throw std::runtime_error(std::string(what) + " must be a number");
    return static_cast<float>(v.get<double>());
}

}  // namespace

// Throws on malformed JSON, missing keys and wrong types. The sprite lookup is passed in, so
// parsing itself needs no Content.
std::shared_ptr<AnimationSet> ParseAnimationSet(
    std::string_view text, const std::function<const Sprite*(const std::string&)>& findSprite) {
    auto set = std::make_shared<AnimationSet>();
    nlohmann::json j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("an animation set must be a record");
    set->parameter = j.value("parameter", std::string("Blend"));
    set->fps = j.contains("fps") ? ReadNumber(j["fps"], "\"fps\"") : 6.0f;
    if (!(set->fps > 0)) throw std::runtime_error("\"fps\" must be positive");
    const nlohmann::json& blends = j.at("blends");
    if (!blends.is_array()) throw std::runtime_error("\"blends\" must be a list");
    for (const auto& blend : blends) {
        AnimationSet::Entry entry;
        entry.at = ReadNumber(blend.at("at"), "\"at\"");
        const nlohmann::json& frames = blend.at("frames");
        if (!frames.is_array()) throw std::runtime_error("\"frames\" must be a list");
        for (const auto& frame : frames) {
            entry.frames.push_back(findSprite(frame.get<std::string>()));
        }
        // Show depends on this: it wraps by the frame count and then indexes the list.
        if (entry.frames.empty()) throw std::runtime_error("an entry has no frames");
        set->entries.push_back(std::move(entry));
    }
    return set;
}

const AnimationSet::Entry* AnimationSet::Nearest(float value) const {
    const Entry* best = nullptr;
    for (const Entry& e : entries) {
        // Entries may be in any order, and a tie keeps the earlier one: with entries at 0 and 1, a
        // value of 0.5 picks whichever is listed first. The result is null only when there are no
        // entries.
        if (!best || std::fabs(e.at - value) < std::fabs(best->at - value)) best = &e;
    }
    return best;
}

void InstallAnimationLoader(Content& content) {
    // A loader already set is kept, so this can run on every lookup.
    if (!content.HasLoader<AnimationSet>()) content.SetLoader<AnimationSet>(LoadAnimationSet);
}

const AnimationSet* FindAnimationSet(Content& content, const std::string& path) {
    InstallAnimationLoader(content);
    // Loading a set looks up its sprites, so the picture loaders go in before Get.
    InstallPictureLoaders(content);
    return content.Get<AnimationSet>(path);
}

void Animator::SetController(const AnimationSet* set) {
    // Setting the same set again keeps the clock, so repeated calls do not restart the animation.
    if (set != set_) clock_ = 0;
    set_ = set;
    Show();
}

void Animator::SetController(const std::string& path) {
    SetController(FindAnimationSet(GetScene().GetContent(), path));
}

void Animator::SetFloat(const std::string& name, float value) {
    for (auto& [key, v] : floats_) {
        if (key == name) {
            v = value;
            Show();
            return;
        }
    }
    // Reached only when the name was not found, which keeps each name in the list once.
    floats_.emplace_back(name, value);
    Show();
}

float Animator::GetFloat(const std::string& name) const {
    for (const auto& [key, v] : floats_) {
        if (key == name) return v;
    }
    // Until the parameter is set it reads as 0, and Show picks the entry nearest to that.
    return 0;
}

void Animator::OnFrame() {
    const Time& t = GetTime();
    clock_ += double(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed;
    Show();
}

void Animator::Show() {
    // Returning early leaves the renderer's current sprite as it is.
    if (!set_ || !Enabled()) return;
    const AnimationSet::Entry* entry = set_->Nearest(GetFloat(set_->parameter));
    if (!entry) return;
    auto* renderer = GetObject().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    // A negative speed plays backwards: the frame count wraps below zero too.
    const double count = double(entry->frames.size());
    // At 6 frames a second with 4 frames, a clock of 1.5 gives step 9 and frame 1. A clock of -0.1
    // floors from -0.6 to -1, which becomes frame 3; cutting towards zero instead would show frame
    // 0 for twice its time around the start.
    double step = std::fmod(std::floor(clock_ * set_->fps), count);
    if (step < 0) step += count;
    // Converting an infinite or NaN step to an integer is undefined, so such a clock shows the
    // first frame.
    const auto index = std::isfinite(step) ? size_t(step) : 0;
    renderer->SetSprite(entry->frames[index]);
}

}  // namespace engine
