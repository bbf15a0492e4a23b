// file_store_test.cpp: the player's data folder on disk.
#include "runtime/file_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / ("tb-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::size_t entries() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(path), fs::directory_iterator()));
    }
};
} // namespace

TEST(DiskFileStore, AWriteReplacesTheWholeFileAndLeavesNothingElseBehind) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("game.dat", "old\r\n", error)) << error;
    ASSERT_TRUE(store.write("game.dat", "new\r\n", error)) << error;
    EXPECT_EQ(store.read("game.dat", error), "new\r\n");
    EXPECT_EQ(dir.entries(), 1u) << "no temporary file is left in the folder";
}

TEST(DiskFileStore, AWriteThatCannotHappenKeepsTheOldFileAndSaysWhy) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("hscore.dat", "kept", error));
    // A folder where the file should go cannot be replaced by a file.
    fs::create_directory(dir.path / "game.dat");
    EXPECT_FALSE(store.write("game.dat", "lost", error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir.path / "game.dat"));
    EXPECT_EQ(dir.entries(), 2u);
}

TEST(DiskFileStore, AMissingFileIsReportedNotInvented) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    EXPECT_FALSE(store.exists("game.dat"));
    EXPECT_FALSE(store.read("game.dat", error));
    EXPECT_NE(error.find("No such file"), std::string::npos);
}

TEST(ReadOnlyFileStore, ReadsThroughButNeverWritesToTheFolderBelow) {
    tb::MemoryFileStore disk;
    disk.files["game.dat"] = "on disk";
    tb::ReadOnlyFileStore store(disk);
    std::string error;
    EXPECT_EQ(store.read("game.dat", error), "on disk");
    ASSERT_TRUE(store.write("game.dat", "changed", error));
    ASSERT_TRUE(store.write("hscore.dat", "new", error));
    EXPECT_EQ(store.read("game.dat", error), "changed");
    EXPECT_TRUE(store.exists("hscore.dat"));
    EXPECT_EQ(disk.files.size(), 1u);
    EXPECT_EQ(disk.files["game.dat"], "on disk");
}
