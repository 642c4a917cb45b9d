// Rolling backups of a save store: whole copies made by the online backup, the newest eight
// kept, and a copy put back over the store file without its old journals.

#include "platform/store/save_backups.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store/save_store.h"
#include "platform/store/temp_folder.h"

namespace engine {
namespace {

TEST(SaveBackupsTest, KeepsTheNewestEightWholeCopiesOfThisSaveOnly) {
    testing::TempFolder folder;
    const auto file = folder / "save.db";
    SaveStore store(file);
    SaveBackups backups(file);
    for (int i = 0; i < 11; ++i) {
        ASSERT_TRUE(store.Save("round", i));
        ASSERT_TRUE(backups.Make(store, 1000 + i));
    }
    // Another save's copies in the same folder are not this one's.
    SaveStore other(folder / "other.db");
    other.Save("round", -1);
    ASSERT_TRUE(SaveBackups(folder / "other.db").Make(other, 5000));

    const auto list = backups.List();
    ASSERT_EQ(list.size(), SaveBackups::kKeep);
    EXPECT_EQ(list.front().unixSeconds, 1010);  // newest first
    EXPECT_EQ(list.back().unixSeconds, 1003);
    // Each copy is a store of its own, read back whole.
    EXPECT_EQ(SaveStore(list.back().file).Load("round", -5), 3);
    EXPECT_EQ(SaveBackups::ReadKey(list.front().file, "round"), "10");
    // Two copies in one second do not overwrite each other.
    ASSERT_TRUE(backups.Make(store, 1010));
    EXPECT_EQ(backups.List()[0].unixSeconds, 1010);
    EXPECT_EQ(backups.List()[1].unixSeconds, 1010);
}

TEST(SaveBackupsTest, ACopyPutBackReplacesTheStoreAndItsJournals) {
    testing::TempFolder folder;
    const auto file = folder / "save.db";
    SaveBackups backups(file);
    {
        SaveStore store(file);
        store.Save("wave", 12);
        ASSERT_TRUE(backups.Make(store, 2000));
        store.Save("wave", 99);
        store.Save("later", true);
    }
    ASSERT_TRUE(SaveBackups::CopyInto(backups.List()[0].file, file));
    SaveStore restored(file);
    ASSERT_TRUE(restored.IsOpen());
    EXPECT_TRUE(restored.SetAsideFile().empty());
    EXPECT_EQ(restored.Load("wave", 0), 12);
    EXPECT_FALSE(restored.HasKey("later"));
    // A file that is no store cannot be put back, and the save stays as it was.
    testing::WriteBytes(folder / "junk.db", "no database");
    EXPECT_FALSE(SaveBackups::CopyInto(folder / "junk.db", file));
    EXPECT_EQ(SaveStore(file).Load("wave", 0), 12);
}

TEST(SaveBackupsTest, NoCopyOfAStoreThatIsNotOpen) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "file", "a file where the folder should be");
    SaveStore store(folder / "file" / "save.db");
    ASSERT_FALSE(store.IsOpen());
    EXPECT_FALSE(SaveBackups(store.File()).Make(store, 1));
}

}  // namespace
}  // namespace engine
