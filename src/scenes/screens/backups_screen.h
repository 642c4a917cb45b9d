#pragma once
// The backups page, opened from the settings: the save's rolling backups, newest first, each
// with its time, form, wave and pixels; a backup made now; and a backup put back after a
// question that shows what it replaces. Putting one back restarts the game from its start-up
// scene, which restores it before the save is opened again.

namespace engine {
class Application;
class Object;
class SaveStore;
}  // namespace engine

namespace pixling {

// Builds the page, hidden, over `settingsPage`; returns what opens it (reading the list anew).
struct BackupsScreen {
    engine::Object* page = nullptr;
    void Open() const;
};

BackupsScreen AddBackupsScreen(engine::Object& settingsPage, engine::Object& canvas,
                               engine::SaveStore* store, engine::Application& app);

}  // namespace pixling
