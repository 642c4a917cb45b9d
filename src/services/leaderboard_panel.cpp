/*
 * Fetches the wave ranking from the backend and turns the answer into coloured text lines plus one
 * status text. Open clears the old lines and sends the request; its callback hands a good answer
 * to Show, which builds the lines and passes them to SetLines for the scroll list. The serial
 * counter ties an answer to the request that asked for it, so opening again or closing makes an
 * earlier answer void.
 */
#include "services/leaderboard_panel.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/services/backend_client.h"
#include "platform/services/game_services.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_list.h"
#include "presentation/text_format.h"
#include "presentation/text_manager.h"
#include "services/achievement_manager.h"

namespace pixling {
namespace {

std::string RowText(const nlohmann::json& entry, bool own) {
    const std::string who = own ? TextManager::Translate("LeaderboardYou")
                                : FormatText(TextManager::Translate("LeaderboardPlayer"),
                                             {std::to_string(entry.value("player", 0))});
    // The score is the wave index; the player reads waves from 1.
    const int64_t wave = entry.value("score", int64_t{0}) + 1;
    return FormatText(TextManager::Translate("LeaderboardRow"),
                      {std::to_string(entry.value("rank", 0)), who, std::to_string(wave)});
}

}  // namespace

void LeaderboardPanel::Open() {
    GetObject().SetActive(true);
    GetObject().SetAsLastSibling();
    SetLines({});
    // Raised before the sign-in test, so even an opening that stops there voids a request still
    // under way.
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
                             // The life test must come first: once the component is destroyed,
                             // serial and self may no longer be read.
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
    // The fallbacks differ, -1 here and -2 for an entry, so an entry without a player does not
    // match a missing own record.
    const int64_t ownPlayer = own.is_object() ? own.value("player", int64_t{-1}) : -1;
    bool ownShown = false;
    std::vector<Line> shown;
    // The limit counts accepted lines, not i, so a skipped entry does not use up one of the
    // places.
    for (size_t i = 0; i < entries.size() && shown.size() < size_t(kTop); ++i) {
        if (!entries[i].is_object()) continue;
        const bool isOwn = entries[i].value("player", int64_t{-2}) == ownPlayer;
        ownShown = ownShown || isOwn;
        shown.push_back({RowText(entries[i], isOwn), isOwn ? kOwnColor : kRowColor});
    }
    SetLines(std::move(shown));
    if (!status) return;
    if (entries.empty()) {
        status->SetText(TextManager::Translate("LeaderboardEmpty"));
    } else if (own.is_object() && !ownShown) {
        status->SetText(RowText(own, true));
        status->color = kOwnColor;
    } else {
        status->SetText("");
    }
}

void LeaderboardPanel::SetLines(std::vector<Line> shown) {
    // Replaced before the count is set, because the list's cells read their text from these lines.
    lines = std::move(shown);
    if (!list) return;
    list->SetCount(int(lines.size()));
    list->SetScrollPosition(0);
}

}  // namespace pixling
