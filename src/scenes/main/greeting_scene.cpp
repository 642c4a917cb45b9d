#include "scenes/main/greeting_scene.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "platform/video/display.h"
#include "services/greeting_scene_controller.h"

namespace pixling {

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
        controller->application = &app;
    });
}

}  // namespace pixling
