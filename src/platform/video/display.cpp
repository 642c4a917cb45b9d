/*
 * Owns the process's single Display, made on first use with a null backend if none was installed.
 * Install and Shutdown each raise a generation number, which WhiteTexture compares to notice that
 * its cached texture belongs to an earlier display. PollInput carries backend events into Input,
 * and Present ends the frame.
 */
#include "platform/video/display.h"

#include <vector>

#include "platform/video/texture.h"

namespace engine {
namespace {

std::unique_ptr<Display>& Slot() {
    static std::unique_ptr<Display> display;
    return display;
}

uint64_t generation = 0;

}  // namespace

uint64_t DisplayGeneration() {
    return generation;
}

Display::Display(std::unique_ptr<VideoBackend> backend, const WindowOptions& options)
    : backend_(std::move(backend)), options_(options) {}

Display& Display::Install(std::unique_ptr<VideoBackend> backend, const WindowOptions& options) {
    Slot().reset();
    ++generation;
    Display* display = new Display(std::move(backend), options);
    Slot().reset(display);
    return *display;
}

Display& Display::Current() {
    if (!Slot()) {
        WindowOptions options;
        Install(MakeNullVideo(options), options);
    }
    return *Slot();
}

void Display::Shutdown() {
    Slot().reset();
    ++generation;
}

void Display::PollInput() {
    std::vector<InputEvent> events;
    backend_->PollEvents(events);
    for (const InputEvent& e : events) input_.Push(e);
    input_.BeginFrame();
}

bool Display::Present() {
    std::string path;
    // The swap clears the request, so it serves one frame even if the write fails.
    path.swap(screenshotPath_);
    bool ok = backend_->EndFrame(path);
    if (ok && !path.empty()) ++screenshotsWritten_;
    return ok;
}

}  // namespace engine
