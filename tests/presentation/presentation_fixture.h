#pragma once
// A scene over the test content (tests/presentation/fixtures/content) or the
// game's content, with a save store in a fresh folder.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/core/content.h"
#include "platform/core/scene.h"
#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"

namespace pixling::testing {

inline std::filesystem::path FixtureContent() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "content";
}

inline std::filesystem::path GameContent() {
    return PIXLING_CONTENT_DIR;
}

// The save store outlives the scenes made over it, so a test can restart the game.
class StoreFolder {
public:
    engine::SaveStore& Store() {
        if (!store_) store_ = std::make_unique<engine::SaveStore>(folder_ / "save.db");
        return *store_;
    }

private:
    engine::testing::TempFolder folder_;
    std::unique_ptr<engine::SaveStore> store_;
};

struct TestScene {
    explicit TestScene(std::filesystem::path root = FixtureContent())
        : content(std::move(root)), scene(content, clock) {}

    engine::Content content;
    engine::FixedClock clock;
    engine::Scene scene;
};

}  // namespace pixling::testing
