/*
 * Builds a small scene of its own with a camera, a canvas and three labels: the number of
 * problems, their list and a hint. The list is joined into one string while the scene is built and
 * is not changed here afterwards. From then on this code only polls the back key, which quits the
 * application.
 */
#include "scenes/main/content_error_screen.h"

#include <string>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/camera.h"
#include "scenes/screens/screen_parts.h"

namespace pixling {
namespace {

using namespace engine;

// More lines than this would only run off the screen; the rest are on stderr.
constexpr size_t kShownLines = 30;

// Problem texts quote content, which may hold rich-text tags; shown as typed, not as markup.
std::string Plain(const std::string& text) {
    // Each angle bracket becomes a square one, so a quoted tag stays readable and the text keeps
    // its length.
    std::string plain;
    for (char c : text) {
        if (c == '<') {
            plain += "[";
        } else if (c == '>') {
            plain += "]";
        } else {
            plain += c;
        }
    }
    return plain;
}

class QuitOnBack : public Component {
public:
    // Must be set before the first frame; BuildContentErrorScreen does so as it adds the
    // component.
    Application* app = nullptr;

protected:
    void OnFrame() override {
        if (GetScene().GetSystem<EventSystem>().BackPressed()) app->Quit(1);
    }
};

using screens::AddLabel;

}  // namespace

void BuildContentErrorScreen(Scene& scene, Application& app,
                             const std::vector<std::string>& lines) {
    scene.Build([&] {
        Object* cam = scene.CreateObject("Main Camera");
        cam->SetTag(Camera::kMainTag);
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = {0.12f, 0.05f, 0.05f, 1};

        Object* ui = scene.CreateObject("MainCanvas");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        ui->AddComponent<QuitOnBack>()->app = &app;

        Label* title = AddLabel(*ui, "Title", {660, 120}, {0, 540}, 40, TextAlign::Center);
        // Only a count of 1 takes the singular; an empty list would read "0 problems".
        title->SetText("The game cannot start: its content has " + std::to_string(lines.size()) +
                       (lines.size() == 1 ? " problem" : " problems"));
        std::string text;
        for (size_t i = 0; i < lines.size() && i < kShownLines; ++i) text += Plain(lines[i]) + "\n";
        // With 42 lines, 30 are listed and this adds "... and 12 more"; with exactly 30 nothing is
        // added.
        if (lines.size() > kShownLines) {
            text += "... and " + std::to_string(lines.size() - kShownLines) +
                    " more (all of them are on the error output)\n";
        }
        Label* list = AddLabel(*ui, "Problems", {660, 1000}, {0, -40}, 20, TextAlign::TopLeft);
        list->SetText(text);
        list->color = {1, 0.85f, 0.8f, 1};
        Label* hint = AddLabel(*ui, "Hint", {660, 60}, {0, -590}, 22, TextAlign::Center);
        hint->SetText("Mend the content, then start the game again. Back closes this screen.");
    });
}

}  // namespace pixling
