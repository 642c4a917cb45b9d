#pragma once
// The process's screen: the chosen video backend, the logical screen size
// (portrait 720x1280, letter-boxed into the window) and the frame's input.
// Chosen once at start; tests and headless runs get the null backend.

#include <memory>
#include <string>

#include "platform/video/input.h"
#include "platform/video/video_backend.h"

namespace engine {

class Display {
public:
    // Replaces the current display (closing the window of the previous one).
    static Display& Install(std::unique_ptr<VideoBackend> backend, const WindowOptions& options);
    // The installed display; a null one of the default size when none was installed.
    static Display& Current();
    // Closes the window and forgets the display (at exit, and between tests).
    static void Shutdown();

    VideoBackend& Backend() { return *backend_; }
    Input& GetInput() { return input_; }
    int Width() const { return options_.logicalWidth; }
    int Height() const { return options_.logicalHeight; }
    bool Windowed() const { return backend_->Windowed(); }
    // Whether drawn frames are seen by anyone (a window, a test recording the quads).
    bool PresentsFrames() const { return backend_->PresentsFrames(); }

    // Moves the window's events into the input; call once at the start of a frame.
    void PollInput();
    // The next presented frame is also written to this PNG file.
    void RequestScreenshot(std::string path) { screenshotPath_ = std::move(path); }
    // Returns false when the screenshot could not be written (the log says why).
    bool Present();
    // Screenshots written so far.
    int ScreenshotsWritten() const { return screenshotsWritten_; }

private:
    Display(std::unique_ptr<VideoBackend> backend, const WindowOptions& options);

    std::unique_ptr<VideoBackend> backend_;
    WindowOptions options_;
    Input input_;
    std::string screenshotPath_;
    int screenshotsWritten_ = 0;
};

}  // namespace engine
