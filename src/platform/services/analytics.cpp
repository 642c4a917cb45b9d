/*
 * Queues events for the backend and mirrors the queue in a store once KeepIn has opened one.
 * LogEvent appends to the run's log and to unsent_, Keep saves the new entry under a sequence key,
 * and Bound trims the front. A sender reads copies with Unsent and confirms them by id with
 * MarkSent, which removes them from memory and store alike. An entry's empty key means it exists
 * in memory only.
 */
#include "platform/services/analytics.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/device_identity.h"
#include "platform/store/save_store.h"

namespace engine {
namespace {

// KeepIn cuts these six characters off a key to read its sequence number, so the two must change
// together.
constexpr std::string_view kKeyPrefix = "event:";

std::string NewEventId() {
    if (auto id = RandomHex(16)) return *id;
    // Not a secret: the id only tells a resend from a new event, so a clock-and-counter id
    // does when the random source is out.
    static uint64_t counter = 0;
    // The counter keeps two ids apart even when the clock reads the same for both. Two fields of
    // 16 hex digits plus the terminator fill the 33 characters.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(now),
                  static_cast<unsigned long long>(++counter));
    return text;
}

// Zero-padded so the store's sorted keys list the events oldest first.
std::string KeyFor(uint64_t sequence) {
    // Twenty digits fit the largest 64-bit number, so text order equals numeric order: 42 becomes
    // event:00000000000000000042.
    char text[32];
    std::snprintf(text, sizeof text, "%020llu", static_cast<unsigned long long>(sequence));
    return std::string(kKeyPrefix) + text;
}

nlohmann::json ToJson(const AnalyticsEvent& e) {
    // An array of pairs, not an object, so the order of parameters and repeated names survive.
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& [k, v] : e.parameters) parameters.push_back({k, v});
    return {{"id", e.id}, {"name", e.name}, {"time", e.unixTime}, {"parameters", parameters}};
}

// A missing field or a wrong type throws inside the JSON library and rejects the whole event; no
// half-read event is returned.
std::optional<AnalyticsEvent> FromJson(const nlohmann::json& j) {
    try {
        AnalyticsEvent e;
        e.id = j.at("id").get<std::string>();
        e.name = j.at("name").get<std::string>();
        e.unixTime = j.at("time").get<int64_t>();
        for (const auto& p : j.at("parameters")) {
            e.parameters.emplace_back(p.at(0).get<std::string>(), p.at(1).get<std::string>());
        }
        if (e.id.empty() || e.name.empty()) return std::nullopt;
        return e;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string AnalyticsEvent::Parameter(const std::string& key) const {
    // The first match wins when a name occurs twice.
    for (const auto& [k, v] : parameters) {
        if (k == key) return v;
    }
    return {};
}

Analytics& Analytics::Shared() {
    static Analytics analytics;
    return analytics;
}

// Defined here because unique_ptr needs the full SaveStore type, which the header only declares.
Analytics::Analytics() = default;
Analytics::~Analytics() = default;

std::filesystem::path Analytics::OutboxFileFor(const std::filesystem::path& saveFile) {
    // Only the last extension is replaced: saves/slot.v2.db gives saves/slot.v2.analytics.db.
    return saveFile.parent_path() / (saveFile.stem().string() + ".analytics.db");
}

void Analytics::LogEvent(std::string name,
                         std::vector<std::pair<std::string, std::string>> parameters) {
    if (!enabled_) return;
    // The line is built before name and parameters are moved into the event.
    std::string line = "analytics: " + name;
    for (const auto& [k, v] : parameters) line += " " + k + "=" + v;
    Log::Debug(line);
    AnalyticsEvent event{NewEventId(), std::move(name), std::move(parameters),
                         std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count()};
    events_.push_back(event);
    if (events_.size() > kKeepLogged) events_.pop_front();
    unsent_.push_back({std::move(event), {}});
    // Passes the queued element itself, so Keep can write the key into it.
    Keep(unsent_.back());
    Bound();
}

void Analytics::Keep(Waiting& waiting) {
    if (!outbox_ || !waiting.key.empty()) return;
    const std::string key = KeyFor(nextSequence_++);
    // If saving fails the key stays empty and the event waits in memory. The sequence number is
    // used up either way; gaps do no harm.
    if (outbox_->SaveJson(key, ToJson(waiting.event))) waiting.key = key;
}

void Analytics::Bound() {
    if (unsent_.size() <= kMaxUnsent) return;
    // Logged once per backlog; Clear, or a MarkSent that empties the queue, arms it again.
    if (!warnedFull_) {
        Log::Debug("analytics: " + std::to_string(kMaxUnsent) +
                   " events wait for the backend; the oldest are dropped from now on");
        warnedFull_ = true;
    }
    std::optional<SaveStore::Batch> batch;
    if (outbox_) batch.emplace(*outbox_);
    while (unsent_.size() > kMaxUnsent) {
        if (outbox_ && !unsent_.front().key.empty()) outbox_->Delete(unsent_.front().key);
        unsent_.pop_front();
    }
    if (batch) batch->Commit();
}

void Analytics::Clear() {
    events_.clear();
    if (outbox_) {
        SaveStore::Batch batch(*outbox_);
        for (const Waiting& w : unsent_) {
            if (!w.key.empty()) outbox_->Delete(w.key);
        }
        batch.Commit();
    }
    unsent_.clear();
    warnedFull_ = false;
}

void Analytics::KeepIn(const std::filesystem::path& file) {
    if (outbox_ && outboxFile_ == file) return;
    // Entries saved in the former file leave memory here, so those left have empty keys and Keep
    // will save them below.
    StopKeeping();
    outbox_ = std::make_unique<SaveStore>(file);
    outboxFile_ = file;
    std::deque<Waiting> stored;
    std::unordered_set<std::string> ids;
    nextSequence_ = 1;
    for (const std::string& key : outbox_->Keys()) {
        if (key.compare(0, kKeyPrefix.size(), kKeyPrefix) != 0) continue;
        try {
            // Continues after the highest stored number: keys 3 and 7 make the next one 8. A key
            // without a number does not count, but its event is still read.
            nextSequence_ = std::max<uint64_t>(nextSequence_, std::stoull(key.substr(6)) + 1);
        } catch (const std::exception&) {
        }
        const auto json = outbox_->LoadJson(key);
        const auto event = json ? FromJson(*json) : std::nullopt;
        if (!event || !ids.insert(event->id).second) {
            Log::Error("analytics: the waiting event " + key + " in " + file.string() +
                       " is unreadable or doubled; it is dropped");
            outbox_->Delete(key);
            continue;
        }
        stored.push_back({*event, key});
    }
    for (Waiting& w : unsent_) {
        // The stored copy wins over one in memory with the same id.
        if (ids.count(w.event.id)) continue;
        stored.push_back(std::move(w));
        Keep(stored.back());
    }
    unsent_ = std::move(stored);
    // Merges both sources by time. Times are whole seconds, so the stable sort keeps the existing
    // order within a second.
    std::stable_sort(unsent_.begin(), unsent_.end(), [](const Waiting& a, const Waiting& b) {
        return a.event.unixTime < b.event.unixTime;
    });
    // The joined queue can exceed the limit: 480 stored and 40 from memory make 520, and the
    // oldest 20 go.
    Bound();
}

void Analytics::StopKeeping() {
    if (!outbox_) return;
    unsent_.erase(std::remove_if(unsent_.begin(), unsent_.end(),
                                 [](const Waiting& w) { return !w.key.empty(); }),
                  unsent_.end());
    outbox_.reset();
    outboxFile_.clear();
}

std::vector<AnalyticsEvent> Analytics::Unsent(size_t most) const {
    std::vector<AnalyticsEvent> out;
    // Copies only, so a repeated call returns the same events until MarkSent removes them.
    for (size_t i = 0; i < unsent_.size() && i < most; ++i) out.push_back(unsent_[i].event);
    return out;
}

void Analytics::MarkSent(const std::vector<std::string>& ids) {
    const std::unordered_set<std::string> sent(ids.begin(), ids.end());
    std::optional<SaveStore::Batch> batch;
    if (outbox_) batch.emplace(*outbox_);
    // Ids that are no longer queued, for instance because Bound dropped them meanwhile, are simply
    // not found.
    for (auto it = unsent_.begin(); it != unsent_.end();) {
        if (!sent.count(it->event.id)) {
            ++it;
            continue;
        }
        if (outbox_ && !it->key.empty()) outbox_->Delete(it->key);
        it = unsent_.erase(it);
    }
    if (batch) batch->Commit();
    if (unsent_.empty()) warnedFull_ = false;
}

}  // namespace engine
