// The save as a listener: what the game's rules announce is kept here, each at once and each
// as one transaction.

#include <type_traits>

#include "numbers/game_events.h"
#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "services/object_info_saves.h"
#include "services/save_manager.h"

namespace pixling {

// Turns what the game announces into writes of the save. Hear looks at the type of the event and
// calls the Save method for the part that changed; a finished purchase goes on to SavePurchase,
// which puts the bought part and the resources into one batch. Where this manager does not hold
// the wave or the pets itself, Hear writes the values carried by the event straight to the store.
// SavePurchase and those direct writes do nothing without a store and pass the result of their
// commit to Check.
void SaveManager::SavePurchase(PurchaseList list) {
    if (!store) return;
    engine::SaveStore::Batch batch(*store);
    switch (list) {
        case PurchaseList::power:
        case PurchaseList::growth:
            SaveRealAbilities();
            break;
        case PurchaseList::skill:
            SaveSkills();
            break;
        case PurchaseList::pet:
            SaveObjects();
            break;
        case PurchaseList::relic:
            SaveRelics();
            return Check(batch.Commit());  // a rank-up costs nothing
        case PurchaseList::look:
            SaveCharacter();
            break;
        // Nothing but the resources is written for this list, so the shared save after the switch
        // is enough.
        case PurchaseList::exchange:
            break;
        case PurchaseList::claim:
            SaveRealAchievements();
            break;
    }
    // Every list except relic gets here. The batch is still open, so what was bought and what was
    // paid reach the save together or not at all.
    SaveResources();
    Check(batch.Commit());
}

void SaveManager::Hear(const GameEvent& event) {
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            // The branch is chosen at compile time for each event type, so a branch may use fields
            // that only its own event has. An event type without a branch compiles to nothing and
            // is ignored.
            if constexpr (std::is_same_v<Event, events::PurchaseEnded>) {
                SavePurchase(e.list);
            } else if constexpr (std::is_same_v<Event, events::Evolved>) {
                SaveCharacter();
            } else if constexpr (std::is_same_v<Event, events::RelicsChanged>) {
                SaveRelics();
            } else if constexpr (std::is_same_v<Event, events::CurrenciesChanged>) {
                SaveResources();
            } else if constexpr (std::is_same_v<Event, events::SkillStarted>) {
                SaveSkills();
            } else if constexpr (std::is_same_v<Event, events::TutorialCleared>) {
                // The null test comes first because a null sheet would otherwise equal a null
                // tutorialSheet. The optional kept flag is set only for this manager's own sheet;
                // for another sheet it stays as the sender left it.
                if (e.sheet && e.sheet == tutorialSheet) {
                    SaveTutorial();
                    if (e.kept) *e.kept = true;
                }
            } else if constexpr (std::is_same_v<Event, events::WaveChanged>) {
                if (currentWave) return SaveEnem();
                // A scene whose save does not hold the wave (the battle on its own) keeps the
                // battle's.
                if (!store) return;
                engine::SaveStore::Batch batch(*store);
                // Either pointer may be null, and that key then keeps its stored value.
                if (e.currentWave) store->Save("currentWave", *e.currentWave);
                if (e.bossLevel) store->Save("bossLevel", *e.bossLevel);
                Check(batch.Commit());
            } else if constexpr (std::is_same_v<Event, events::PetsChanged>) {
                if (objects) return SaveObjects();
                if (!store || !e.sheet) return;
                // A temporary writer is pointed at the event's sheet, so the pets are written
                // although this manager has no objects of its own.
                ObjectInfoSaves saves;
                saves.sheet = e.sheet;
                engine::SaveStore::Batch batch(*store);
                saves.SaveObjects(*store);
                Check(batch.Commit());
            }
        },
        event);
}

}  // namespace pixling
