/*
 * Takes a skill button from press through running effect and cooldown back to ready. It keeps no
 * timing of its own: a press starts the skill row, and each frame compares the clock with the
 * row's Lastended and Cooltime. OnStart has to run first, because it derives the row index from
 * the hierarchy and leaves the button disabled until a frame finds the cooldown over.
 */
#include "progression/skill_button.h"

#include <stdexcept>

#include "economy/game_clock.h"
#include "economy/particle_controller.h"
#include "numbers/game_events.h"
#include "numbers/skill_sheet.h"
#include "numbers/value_assets.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "presentation/sound_manager.h"
#include "progression/relic_identifier.h"

namespace pixling {

SkillSheetData& SkillButton::Skill() const {
    if (!skillDB || id < 0 || static_cast<size_t>(id) >= skillDB->dataArray.size()) {
        throw std::out_of_range("skill button " + std::to_string(id) + " has no skill row");
    }
    return *skillDB->dataArray[static_cast<size_t>(id)];
}

void SkillButton::OnStart() {
    // The index among the active skill buttons of the row, in hierarchy order.
    if (engine::Object* row = GetObject().Parent()) {
        int index = 0;
        for (engine::Object* sibling : row->Children()) {
            // Skipped siblings use up no index, so hiding a skill button shifts the row of those
            // after it.
            if (!sibling->ActiveInHierarchy() || !sibling->GetComponent<SkillButton>()) continue;
            if (sibling == &GetObject()) id = index;
            ++index;
        }
    }
    skillButton = GetObject().GetComponent<engine::Button>();
    if (skillButton) {
        skillButton->SetInteractable(false);
        skillButton->onClick.AddListener([this] { OnClick(); });
    }
    SetTimerShown(false);
}

int32_t SkillButton::Now() const {
    return ClockSeconds(GetScene().GetClock());
}

void SkillButton::OnClick() {
    // The ad button leaves before StartSkill; its row starts in AdButtonUpdate instead.
    if (id == kAdButton) {
        // The rewarded skill reset: the ad manager shows the ad, or says none is ready.
        if (askForAd) askForAd();
        return;
    }
    if (SoundManager::instance) SoundManager::instance->PlayFX(kPressSound);
    StartSkill();
    if (id == kValueSkillButton && ParticleController::instance) {
        ParticleController::instance->ValueUpdateParticles();
    }
}

void SkillButton::AdButtonUpdate() {
    StartSkill();
}

void SkillButton::StartSkill() {
    Skill().Start(Now());
    if (Skillful) Announce(events::Counted{Skillful});
    if (skillButton) skillButton->SetInteractable(false);
    // A start is kept at once: quitting must not make a running or cooling skill ready again.
    Announce(events::SkillStarted{});
}

void SkillButton::OnFrame() {
    if (!t) return;
    SkillSheetData& skill = Skill();
    const int64_t now = t->CurrentTime();
    // StartSkill does not touch the mark, so it appears here on the next frame, also for a skill
    // already running when the scene opens.
    if (runningMark && runningMark->ActiveSelf() != skill.Ison())
        runningMark->SetActive(skill.Ison());
    // Lastended is the last second of the effect. With Lastended 100 and Cooltime 30, second 100
    // still runs, 101 to 130 cool down and 131 is ready.
    if (now <= skill.Lastended()) return;  // still running
    if (skill.Ison()) {
        skill.SetIson(false);
        if (runningMark) runningMark->SetActive(false);
        SetTimerShown(true);
        if (id == kValueSkillButton && ParticleController::instance) {
            ParticleController::instance->ValueUpdateParticles();
        }
    }
    const int64_t readyAfter = int64_t{skill.Lastended()} + skill.Cooltime();
    if (now > readyAfter) {
        if (skillButton && !skillButton->Interactable()) {
            SetTimerShown(false);
            skillButton->SetInteractable(true);
        }
        return;
    }
    const int64_t remaining = readyAfter - now;
    // At zero the label keeps its last text for that second; the button becomes ready on the next
    // one.
    if (remaining >= 1) {
        SetTimerShown(true);
        if (timerText) timerText->SetText(RelicIdentifier::ClockString(remaining));
    }
}

void SkillButton::SetTimerShown(bool shown) {
    engine::Object* shownPart = timerRoot   ? timerRoot
                                : timerText ? &timerText->GetObject()
                                            : nullptr;
    if (shownPart && shownPart->ActiveSelf() != shown) shownPart->SetActive(shown);
}

}  // namespace pixling
