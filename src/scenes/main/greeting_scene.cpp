/*
 * Puts up a dark screen with the title and a loading text while the game starts, and gives a
 * controller the label, the text's format and the application. To choose the format it finds the
 * save about to be played, puts back a backup if one was requested, and reads the player's
 * language straight from that file. The order matters: the language has to come from the restored
 * save, and the text from that language. When no save or no usable choice is found, the system's
 * language is used.
 */
#include "scenes/main/greeting_scene.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "services/greeting_scene_controller.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/app/application.h"
#include "platform/core/content.h"
#include "platform/store/save_backups.h"
#include "platform/store/save_store.h"
#include "presentation/general_sheet.h"
#include "presentation/text_manager.h"
#include "scenes/main/backup_restore.h"
#include "services/game_settings.h"

namespace pixling {
namespace {

// The save the main scene will play (as it chooses it); none for a run on a file of its own.
std::filesystem::path PlayedSave() {
    // A variable that is set but empty counts as not set. The empty path returned at the end tells
    // the callers that there is no save to restore or read.
    if (const char* chosen = std::getenv("PIXLING_SAVE"); chosen && *chosen) return chosen;
    if (engine::Display::Current().Windowed()) {
        return engine::SaveStore::DefaultFile(GameSettings());
    }
    return {};
}

// The player's language before the main scene opens the save: the stored choice when the save
// to be played exists already, else the system's.
int32_t StartLanguage(engine::Application& app, const std::filesystem::path& file) {
    int32_t language = TextManager::LanguageForSystem(app.SystemLanguage());
    if (file.empty()) return language;
    const std::string stored = engine::SaveBackups::ReadKey(file, TextManager::kLanguageKey);
    if (stored.empty()) return language;
    // With exceptions turned off, unreadable JSON gives a discarded value, which is not an
    // integer, so the system's language stands and the start goes on.
    const nlohmann::json value = nlohmann::json::parse(stored, nullptr, false);
    if (value.is_number_integer()) {
        // Read as 64 bits and compared before the narrowing: 4294967297 cut to 32 bits would
        // become 1 and could pass for a known id.
        const int64_t id = value.get<int64_t>();
        if (id == kEnglish || id == kKorean || id == kJapanese) language = int32_t(id);
    }
    return language;
}

std::string LoadingFormat(engine::Scene& scene, engine::Application& app) {
    engine::Content& content = scene.GetContent();
    // The content may already hold the sheets' loaders, so they are registered only when this one
    // is absent.
    if (!content.HasLoader<General>()) RegisterPresentationSheets(content);
    const General* texts = content.Get<General>(GeneralData::kSheetPath);
    const std::filesystem::path file = PlayedSave();
    // A backup the player chose is put back now, before its language is read.
    if (!file.empty()) ApplyRequestedRestore(file, scene.GetClock().UnixSeconds());
    std::string format = TextManager::TextIn(texts, StartLanguage(app, file), "LoadingProgress");
    // A text without {0} has no place for the progress number, so the English format takes over;
    // an empty text ends here too.
    return format.find("{0}") == std::string::npos ? "Loading... {0}%" : format;
}

}  // namespace

void BuildGreetingScene(engine::Scene& scene, engine::Application& app) {
    scene.Build([&] {
        engine::Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(engine::Camera::kMainTag);
        cam->AddComponent<engine::Camera>();

        engine::Object* ui = scene.CreateObject("Canvas");
        ui->AddComponent<engine::RectTransform>();
        ui->AddComponent<engine::Canvas>();
        const engine::Display& d = engine::Display::Current();
        engine::Object* back =
            engine::MakeUIObject(*ui, "Background", {float(d.Width()), float(d.Height())}, {});
        back->AddComponent<engine::Image>()->color = {0.06f, 0.06f, 0.1f, 1};

        engine::Object* title = engine::MakeUIObject(*ui, "Title", {600, 140}, {0, 120});
        auto* name = title->AddComponent<engine::Label>();
        name->fontSize = 96;
        name->align = engine::TextAlign::Center;
        name->color = {0.56f, 0.89f, 0.42f, 1};
        name->SetText("pixling");

        engine::Object* loading = engine::MakeUIObject(*ui, "LoadingText", {600, 80}, {0, -80});
        auto* text = loading->AddComponent<engine::Label>();
        text->fontSize = 40;
        text->align = engine::TextAlign::Center;

        auto* controller = scene.CreateObject("Greeting")->AddComponent<GreetingSceneController>();
        controller->loadingText = text;
        // This call can change the save file as well as fetch a text, because a requested backup
        // is put back inside it; the save must not be open elsewhere by then.
        controller->loadingFormat = LoadingFormat(scene, app);
        controller->application = &app;
    });
}

}  // namespace pixling
