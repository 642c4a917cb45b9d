/*
 * Asks the backend for the standing each time the panel opens and writes the answer into a fixed
 * set of row labels plus one status label. The request is answered through a callback, so a serial
 * number and a life token decide whether an answer still concerns this panel. Opening and closing
 * both advance the serial, which makes earlier requests stale.
 */
#include "services/leaderboard_panel.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/services/backend_client.h"
#include "platform/services/game_services.h"
#include "platform/ui/label.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "services/achievement_manager.h"

namespace pixling {
namespace {

// The entry must be a JSON object, which Show checks first; a missing number is written as 0.
std::string Line(const nlohmann::json& entry, bool own) {
    const std::string who = own ? TextManager::Translate("LeaderboardYou")
                                : FormatText(TextManager::Translate("LeaderboardPlayer"),
                                             {std::to_string(entry.value("player", 0))});
    return FormatText(
        TextManager::Translate("LeaderboardRow"),
        {std::to_string(entry.value("rank", 0)), who, std::to_string(entry.value("score", 0))});
}

}  // namespace

void LeaderboardPanel::Open() {
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
    for (engine::Label* row : rows) row->SetText("");
    // Advanced before the early return too, so a late answer to an earlier request can't overwrite
    // the "unable" message.
    const unsigned asked = ++serial;
    if (!backend || !engine::GameServices::IsSignedIn() || !backend->HasSession()) {
        if (status) status->SetText(TextManager::Translate("CloudUnable"));
        return;
    }
    if (status) status->SetText(TextManager::Translate("CloudLoading"));
    engine::Object* self = &GetObject();
    std::weak_ptr<int> life = alive;
    backend->Leaderboard(AchievementManager::kLeaderboardWave, kTop,
                         [this, life, asked, self](const engine::ServiceResult& r) {
                             // The life token is tested first, since the other two tests touch the
                             // panel itself. After two quick openings the first answer carries 1
                             // while serial is 2, so it is dropped.
                             if (life.expired() || asked != serial || !self->ActiveSelf()) return;
                             if (!r.success || !r.json.is_object()) {
                                 if (status) status->SetText(TextManager::Translate("CloudUnable"));
                                 return;
                             }
                             Show(r.json);
                         });
}

void LeaderboardPanel::Close() {
    ++serial;
    GetObject().SetActive(false);
}

void LeaderboardPanel::Show(const nlohmann::json& answer) {
    const nlohmann::json entries = answer.value("entries", nlohmann::json::array());
    const nlohmann::json own = answer.contains("own") ? answer["own"] : nlohmann::json();
    // The fallbacks differ, -1 here and -2 for an entry, so two missing player ids never count as
    // a match.
    const int64_t ownPlayer = own.is_object() ? own.value("player", int64_t{-1}) : -1;
    bool ownShown = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Label* row = rows[i];
        if (i >= entries.size() || !entries[i].is_object()) {
            row->SetText("");
            continue;
        }
        const bool isOwn = entries[i].value("player", int64_t{-2}) == ownPlayer;
        ownShown = ownShown || isOwn;
        row->SetText(Line(entries[i], isOwn));
        // Set for both cases, because a row may still have the highlight of an earlier answer.
        row->color = isOwn ? kOwnColor : kRowColor;
    }
    if (!status) return;
    if (entries.empty()) {
        // Without entries the empty message wins, even if the answer has an own line.
        status->SetText(TextManager::Translate("LeaderboardEmpty"));
    } else if (own.is_object() && !ownShown) {
        status->SetText(Line(own, true));
        status->color = kOwnColor;
    } else {
        status->SetText("");
    }
}

}  // namespace pixling
