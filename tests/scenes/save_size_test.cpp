// The save stays small however often it is written: its write-ahead log is folded back into the
// file after every save, so a player on a small quota keeps saving.

#include <gtest/gtest.h>

#include <filesystem>

#include "numbers/value_assets.h"
#include "platform/store/save_store.h"
#include "scenes/game_scene.h"
#include "scenes/shop_helpers.h"

namespace pixling {
namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOf(const fs::path& file) {
    std::error_code missing;
    const std::uintmax_t size = fs::file_size(file, missing);
    return missing ? 0 : size;
}

TEST(SaveSizeTest, ManySavesKeepTheJournalSmall) {
    testing::ScratchSave save("save-size");
    const fs::path wal = save.Path().string() + "-wal";
    testing::GameScene game(save);
    game.Frames(2);
    std::uintmax_t largest = 0;
    for (int i = 0; i < 400; ++i) {
        testing::Pixels().SetValue(BigInteger(1000 + i));
        // The player switches away and back: each time the game saves what changed.
        game.Focus(false);
        game.Focus(true);
        game.Frames(1);
        largest = std::max(largest, SizeOf(wal));
    }
    const std::uintmax_t file = SizeOf(save.Path());
    EXPECT_LE(largest, 2 * 64 * 1024u) << "the log is folded back, not grown by every save";
    EXPECT_LE(file, 256 * 1024u);
    engine::SaveStore store(save.Path());
    EXPECT_EQ(store.Load("pixel", BigIntegerVariable{}).Value(), BigInteger(1399));
}

}  // namespace
}  // namespace pixling
