/*
 * Installs the backend client from the game settings, starts the game services on top of it, then
 * adds the BackEndManager to the root and hands it the battle's objects. The client comes first
 * because both the services and the manager are given its address.
 */
#include "scenes/main/backend_wiring.h"

#include "economy/evol_sheet.h"
#include "platform/app/application.h"
#include "platform/core/content.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/services/backend_client.h"
#include "platform/services/device_identity.h"
#include "platform/services/game_services.h"
#include "platform/store/settings.h"
#include "services/backend_manager.h"
#include "services/game_settings.h"

namespace pixling {

void AddBackEnd(engine::Scene& scene, engine::Application& app, const BackEndWiring& w) {
    const engine::Settings& settings = GameSettings();
    // The network counts as unreachable from the start only with --offline; later losses are
    // the backend client's to notice.
    engine::BackendClient& backend = engine::BackendClient::Install(
        engine::BackendClient::OptionsFrom(settings, !app.NetworkReachable()));
    // Starts from the current configuration and replaces only the email and the identity file, so
    // its other fields keep their values.
    engine::GameServices::Configuration configuration = engine::GameServices::GetConfiguration();
    configuration.email = settings.Get("player_email", "");
    configuration.identityFile = engine::DeviceIdentity::DefaultFile();
    engine::GameServices::Initialize(configuration, &backend);

    // The root is required, while w.store is null when the battle runs without a save.
    auto* manager = w.root->AddComponent<BackEndManager>();
    manager->evolDB = scene.GetContent().Get<Evol>(EvolData::kSheetPath);
    manager->cData = w.cData;
    manager->pixel = w.pixel;
    manager->mainCanvas = w.mainCanvas;
    manager->store = w.store;
    manager->application = &app;
    manager->backend = &backend;
}

}  // namespace pixling
