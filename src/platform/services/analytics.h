#pragma once
// The analytics service as the game uses it: named events with named parameters. Every event
// goes to the debug log and into this run's event log; it also waits in an outbox until the
// backend has taken it. The outbox is kept in a small store of its own next to the save (see
// KeepIn), so events made offline survive the game being closed; it holds at most
// kMaxUnsent events and drops the oldest past that. An event leaves the outbox only once the
// backend answered that it stored it, and carries an id so a resend after a lost answer is
// recognised as the same event.
//
// Main thread only, like the store it keeps the outbox in.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SaveStore;

struct AnalyticsEvent {
    std::string id;  // unique per event: 32 hex digits
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    int64_t unixTime = 0;

    // The value of a parameter, or empty when the event has none of that name.
    std::string Parameter(const std::string& key) const;
};

class Analytics {
public:
    // Names of the standard events and parameters the game logs.
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kPostScore = "post_score";
    static constexpr const char* kTutorialComplete = "tutorial_complete";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterCharacter = "character";

    // Events waiting for the backend, at most; a long time offline drops the oldest.
    static constexpr size_t kMaxUnsent = 500;

    // The process's log; events are always collected.
    static Analytics& Shared();
    Analytics();
    ~Analytics();

    bool IsAvailable() const { return true; }
    void SetCollectionEnabled(bool enabled) { enabled_ = enabled; }
    bool CollectionEnabled() const { return enabled_; }

    void LogEvent(std::string name, std::vector<std::pair<std::string, std::string>> parameters);

    // The events logged in this run (the most recent ones when the run is long).
    const std::deque<AnalyticsEvent>& Events() const { return events_; }
    // Forgets this run's log and every waiting event, the kept ones included.
    void Clear();

    // The outbox file that goes with a save file: "<save stem>.analytics.db" beside it.
    static std::filesystem::path OutboxFileFor(const std::filesystem::path& saveFile);
    // Keeps the outbox in `file` from now on: the events waiting there join the ones waiting in
    // memory (an event already there is not doubled). Keeping in the same file again changes
    // nothing.
    void KeepIn(const std::filesystem::path& file);
    // Closes the outbox file; waiting events that are safely in it leave memory, the others
    // stay and go into the next file kept.
    void StopKeeping();

    // The events not yet taken by the backend, oldest first.
    size_t UnsentCount() const { return unsent_.size(); }
    std::vector<AnalyticsEvent> Unsent(size_t most) const;
    // The backend stored these events: they leave the outbox.
    void MarkSent(const std::vector<std::string>& ids);

private:
    struct Waiting {
        AnalyticsEvent event;
        std::string key;  // its key in the outbox store; empty when it is not there
    };
    static constexpr size_t kKeepLogged = 1000;

    void Keep(Waiting& waiting);
    void Bound();

    bool enabled_ = true;
    bool warnedFull_ = false;
    std::deque<AnalyticsEvent> events_;
    std::deque<Waiting> unsent_;
    std::unique_ptr<SaveStore> outbox_;
    std::filesystem::path outboxFile_;
    uint64_t nextSequence_ = 1;
};

}  // namespace engine
