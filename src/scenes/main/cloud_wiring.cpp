/*
 * Connects the save manager and its prompt in both directions: the manager calls the popup to ask
 * a question, and the popup's callbacks call the manager. The free functions reach the manager
 * through SaveManager::instance, so their callers need no pointers.
 */
#include "scenes/main/cloud_wiring.h"

#include "platform/app/application.h"
#include "platform/core/object.h"
#include "platform/services/backend_client.h"
#include "scenes/screens/prompt_screens.h"
#include "services/cloud_copy.h"
#include "services/prompts.h"
#include "services/save_manager.h"

namespace pixling {

CloudPopup* AddCloud(engine::Application& app, SaveManager& save, engine::Object& canvas) {
    CloudPopup* popup = AddCloudPopup(canvas);
    save.backend = engine::BackendClient::Shared();
    // The callback holds app by reference, so app must outlive it.
    save.restart = [&app] { app.LoadScene("greeting"); };
    save.askCloudChoice = [popup](const CloudChoice& choice) {
        popup->Ask(CloudChoiceText(choice), choice.yes, choice.no);
    };
    popup->cloudSave = [] {
        if (SaveManager::instance) SaveManager::instance->CloudSave();
    };
    popup->cloudLoad = [] {
        if (SaveManager::instance) SaveManager::instance->CloudLoad();
    };
    return popup;
}

void OpenCloudPrompt(bool toSave) {
    if (!SaveManager::instance || !SaveManager::instance->mainCanvas) return;
    // By name: the exit prompt is a CloudPopup too.
    CloudPopup* popup = nullptr;
    for (engine::Object* child : SaveManager::instance->mainCanvas->Children()) {
        // The loop does not stop at a match: if two children have this name, the later one wins.
        if (child->Name() == "CloudPopup") popup = child->GetComponent<CloudPopup>();
    }
    if (!popup) return;
    // The prompt learns which action it stands for before it becomes visible.
    popup->SetData(toSave);
    popup->GetObject().SetActive(true);
    popup->GetObject().SetAsLastSibling();
}

void UndoLastCloudLoad() {
    if (SaveManager::instance) SaveManager::instance->UndoCloudLoad();
}

}  // namespace pixling
