// file_store_test.cpp: the player's data folder on disk.
#include "runtime/file_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
} // namespace

TEST(DiskFileStore, OnlyARegularFileOfAFewKilobytesIsRead) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("ok.dat", std::string(tb::largest_state_file, 'x'), error));
    EXPECT_TRUE(store.read("ok.dat", error));
    struct Case {
        const char* name;
        const char* message;
    };
    fs::create_directory(dir.path / "folder.dat");
    ASSERT_EQ(::mkfifo((dir.path / "fifo.dat").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.path / "zero.dat");
    put(dir.path / "big.dat", std::string(tb::largest_state_file + 1, 'x'));
    // A sparse file of a gigabyte is refused by its size, not read.
    { std::ofstream(dir.path / "sparse.dat"); }
    fs::resize_file(dir.path / "sparse.dat", 1ull << 30);
    for (const Case& c : {Case{"folder.dat", "a folder, not a file"}, Case{"fifo.dat", "not a regular file"},
                          Case{"zero.dat", "not a regular file"}, Case{"big.dat", "16385 bytes long"},
                          Case{"sparse.dat", "1073741824 bytes long"}}) {
        error.clear();
        EXPECT_FALSE(store.read(c.name, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DiskFileStore, ASaveKeepsTheFilesPermissionsAndWritesThroughALink) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("game.dat", "old", error)) << error;
    fs::permissions(dir.path / "game.dat", fs::perms(0664));
    ASSERT_TRUE(store.write("game.dat", "new", error)) << error;
    EXPECT_EQ(fs::status(dir.path / "game.dat").permissions(), fs::perms(0664));

    // hscore.dat kept elsewhere, named by a relative link.
    fs::create_directory(dir.path / "elsewhere");
    put(dir.path / "elsewhere" / "scores", "old");
    fs::permissions(dir.path / "elsewhere" / "scores", fs::perms(0644));
    fs::create_symlink("elsewhere/scores", dir.path / "hscore.dat");
    ASSERT_TRUE(store.write("hscore.dat", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.path / "hscore.dat"));
    EXPECT_EQ(store.read("hscore.dat", error), "new");
    EXPECT_EQ(fs::status(dir.path / "elsewhere" / "scores").permissions(), fs::perms(0644));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "elsewhere"), fs::directory_iterator()), 1);
}

TEST(DiskFileStore, StaleTemporariesOfOurOwnNamingAreRemovedAndNothingElse) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("game.dat", "kept", error));
    for (const char* name : {"game.dat.Ab3xZ9", "game.dat.000000", "game.dat.abc", "game.dat.Ab3xZ9x",
                             "game.dat.bak", "hscore.dat.Ab3xZ9", "notes.txt"})
        put(dir.path / name, "x");
    fs::create_directory(dir.path / "game.dat.FOLDER");
    store.remove_stale_temporaries("game.dat");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"game.dat", "game.dat.abc", "game.dat.Ab3xZ9x", "game.dat.bak",
                                           "hscore.dat.Ab3xZ9", "notes.txt", "game.dat.FOLDER"}));
}

TEST(DiskFileStore, AFolderThatCannotBeMadeIsReportedWithItsCause) {
    TempFolder dir;
    fs::create_directory(dir.path);
    put(dir.path / "plain", "a file, not a folder");
    tb::DiskFileStore store((dir.path / "plain" / "tumblebrass").string());
    std::string error;
    EXPECT_FALSE(store.can_write(error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(store.write("game.dat", "x", error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;

    tb::DiskFileStore fine(dir.path.string());
    EXPECT_TRUE(fine.can_write(error)) << error;
    EXPECT_EQ(dir.entries(), 1u) << "the probe leaves nothing behind";
}

TEST(DataFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> folder;
    };
    for (const Case& c : {Case{"/x/data", "/home/p", "/x/data/tumblebrass"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{"", "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{"relative/data", "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{nullptr, nullptr, std::nullopt}, Case{nullptr, "", std::nullopt},
                          Case{"", "relative", std::nullopt}, Case{"/x", "", "/x/tumblebrass"}})
        EXPECT_EQ(tb::default_data_folder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

TEST(DiskFileStore, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewWholeAndStartUpTidiesUp) {
    TempFolder dir;
    std::string error;
    tb::DiskFileStore store(dir.path.string());
    // Two versions that differ over their whole length, so half of one is no other.
    const std::string a = std::string(3000, 'a') + "\r\n", b = std::string(5000, 'b') + "\r\n";
    ASSERT_TRUE(store.write("game.dat", a, error));
    std::mt19937 chance(7);
    int temporaries_seen = 0;
    for (int kill = 0; kill < 150; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tb::DiskFileStore saver(dir.path.string());
            std::string why;
            for (int n = 0;; ++n)
                saver.write("game.dat", n % 2 ? a : b, why);
        }
        ::usleep(static_cast<useconds_t>(chance() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        const auto read = store.read("game.dat", error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(*read == a || *read == b) << "after kill " << kill << ": " << read->size() << " bytes";
        temporaries_seen += static_cast<int>(dir.entries()) - 1;
        store.remove_stale_temporaries("game.dat");
        ASSERT_EQ(dir.entries(), 1u) << "start-up removes what the kill left";
    }
    RecordProperty("temporaries_left_by_kills", temporaries_seen);
}
