// file_store_test.cpp: the player's data folder on disk.
#include "runtime/file_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A folder named by process id and test name, emptied at construction and removed at destruction,
// so each test starts and ends with none of its own files.
struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / ("tb-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    // Counts only the folder's direct entries; a leftover temporary file shows up as one more.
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
    // Both writes end in CRLF; the read must return exactly the bytes written.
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
    // game.dat is a folder, so the write fails; the error must be filled, and both the folder and
    // hscore.dat remain, two entries in all.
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
    // read returns an empty optional rather than an empty string, and the error carries the
    // system's No such file text.
    EXPECT_FALSE(store.read("game.dat", error));
    EXPECT_NE(error.find("No such file"), std::string::npos);
}

TEST(ReadOnlyFileStore, ReadsThroughButNeverWritesToTheFolderBelow) {
    tb::MemoryFileStore disk;
    disk.files["game.dat"] = "on disk";
    tb::ReadOnlyFileStore store(disk);
    std::string error;
    EXPECT_EQ(store.read("game.dat", error), "on disk");
    // The writes succeed but stay in the upper store: reads see them, while the MemoryFileStore
    // keeps only its one original file.
    ASSERT_TRUE(store.write("game.dat", "changed", error));
    ASSERT_TRUE(store.write("hscore.dat", "new", error));
    EXPECT_EQ(store.read("game.dat", error), "changed");
    EXPECT_TRUE(store.exists("hscore.dat"));
    EXPECT_EQ(disk.files.size(), 1u);
    EXPECT_EQ(disk.files["game.dat"], "on disk");
}

namespace {
// Writes the bytes in binary mode, with no newline translation and no trailing newline.
void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}
} // namespace

TEST(DiskFileStore, OnlyARegularFileOfAFewKilobytesIsRead) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    // A file of exactly largest_state_file bytes is still read.
    ASSERT_TRUE(store.write("ok.dat", std::string(tb::largest_state_file, 'x'), error));
    EXPECT_TRUE(store.read("ok.dat", error));
    struct Case {
        const char* name;
        const char* message;
    };
    fs::create_directory(dir.path / "folder.dat");
    ASSERT_EQ(::mkfifo((dir.path / "fifo.dat").c_str(), 0600), 0);
    // The link is followed, and its target is a device rather than a regular file.
    fs::create_symlink("/dev/zero", dir.path / "zero.dat");
    // One byte over the limit; the expected message of 16385 bytes puts the limit at 16384.
    put(dir.path / "big.dat", std::string(tb::largest_state_file + 1, 'x'));
    // A sparse file of a gigabyte is refused by its size, not read.
    { std::ofstream(dir.path / "sparse.dat"); }
    // resize_file makes a file of 1 << 30 bytes, that is 1073741824, without writing them.
    fs::resize_file(dir.path / "sparse.dat", 1ull << 30);
    for (const Case& c : {Case{"folder.dat", "a folder, not a file"}, Case{"fifo.dat", "not a regular file"},
                          Case{"zero.dat", "not a regular file"}, Case{"big.dat", "16385 bytes long"},
                          Case{"sparse.dat", "1073741824 bytes long"}}) {
        // Cleared each time so that a message left from an earlier case cannot satisfy the find.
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
    // Permissions set after the first save must survive the replacing save.
    fs::permissions(dir.path / "game.dat", fs::perms(0664));
    ASSERT_TRUE(store.write("game.dat", "new", error)) << error;
    EXPECT_EQ(fs::status(dir.path / "game.dat").permissions(), fs::perms(0664));

    // hscore.dat kept elsewhere, named by a relative link.
    fs::create_directory(dir.path / "elsewhere");
    put(dir.path / "elsewhere" / "scores", "old");
    fs::permissions(dir.path / "elsewhere" / "scores", fs::perms(0644));
    // A relative link: the save must write to elsewhere/scores and leave hscore.dat a link.
    fs::create_symlink("elsewhere/scores", dir.path / "hscore.dat");
    ASSERT_TRUE(store.write("hscore.dat", "new", error)) << error;
    EXPECT_TRUE(fs::is_symlink(dir.path / "hscore.dat"));
    EXPECT_EQ(store.read("hscore.dat", error), "new");
    // The target keeps 0644, and elsewhere holds only scores, so no temporary is left beside it.
    EXPECT_EQ(fs::status(dir.path / "elsewhere" / "scores").permissions(), fs::perms(0644));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path / "elsewhere"), fs::directory_iterator()), 1);
}

TEST(DiskFileStore, StaleTemporariesOfOurOwnNamingAreRemovedAndNothingElse) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("game.dat", "kept", error));
    // A player's own copies, named as a player would name them, stay whatever
    // their names look like.
    const std::set<std::string> players = {"game.dat.backup",
                                           "game.dat.old123",
                                           "hscore.dat.before",
                                           "hscore.dat.mybest",
                                           "game.dat.Ab3xZ9",
                                           "game.dat.XXXXXX",
                                           ".game.dat.tumblebrass-tmp-abc",
                                           "notes.txt"};
    for (const std::string& name : players)
        put(dir.path / name, "x");
    // What a save cut short by a kill leaves, and one a running save is writing.
    put(dir.path / ".game.dat.tumblebrass-tmp-Ab3xZ9", "x");
    // Stale temporaries are named with a dot, the file name, .tumblebrass-tmp- and six characters:
    // Ab3xZ9 and 000000 go, while .game.dat.tumblebrass-tmp-abc in the player set, with only
    // three, stays.
    put(dir.path / ".hscore.dat.tumblebrass-tmp-000000", "x");
    put(dir.path / ".game.dat.tumblebrass-tmp-WRITNG", "x");
    // An exclusive flock on this temporary marks it as held by a running save, so it must be kept.
    const int writing = ::open((dir.path / ".game.dat.tumblebrass-tmp-WRITNG").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    // A folder and a link with the temporary naming are kept as well.
    fs::create_directory(dir.path / ".game.dat.tumblebrass-tmp-FOLDER");
    fs::create_symlink("game.dat", dir.path / ".game.dat.tumblebrass-tmp-LINKED");
    store.remove_stale_temporaries("game.dat");
    store.remove_stale_temporaries("hscore.dat");
    ::close(writing);
    // After tidying both names, the folder must hold the player's files, game.dat and the three
    // kept temporaries.
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path))
        left.insert(entry.path().filename().string());
    std::set<std::string> expected = players;
    expected.insert({"game.dat", ".game.dat.tumblebrass-tmp-WRITNG", ".game.dat.tumblebrass-tmp-FOLDER",
                     ".game.dat.tumblebrass-tmp-LINKED"});
    EXPECT_EQ(left, expected);
}

TEST(DiskFileStore, TemporariesBesideALinksTargetAreRemovedThere) {
    TempFolder dir;
    fs::create_directories(dir.path / "elsewhere");
    put(dir.path / "elsewhere" / "scores", "kept");
    fs::create_symlink("elsewhere/scores", dir.path / "hscore.dat");
    // The temporary sits beside the link's target rather than beside the link, and is named after
    // the target.
    put(dir.path / "elsewhere" / ".scores.tumblebrass-tmp-Ab3xZ9", "left by a kill");
    put(dir.path / "elsewhere" / "scores.old", "the player's");
    tb::DiskFileStore store(dir.path.string());
    // Tidying by the link's name reaches the target's folder: the temporary goes, while scores.old
    // and scores stay.
    store.remove_stale_temporaries("hscore.dat");
    EXPECT_FALSE(fs::exists(dir.path / "elsewhere" / ".scores.tumblebrass-tmp-Ab3xZ9"));
    EXPECT_TRUE(fs::exists(dir.path / "elsewhere" / "scores.old"));
    EXPECT_TRUE(fs::exists(dir.path / "elsewhere" / "scores"));
}

TEST(DiskFileStore, ASaveIsNotUndoneByAStartUpTidyingTheFolderMeanwhile) {
    TempFolder dir;
    fs::create_directories(dir.path);
    // The child saves while the parent tidies, like two copies of the game sharing one folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tb::DiskFileStore saver(dir.path.string());
        std::string why;
        // 400 saves of 4000 bytes each; at the first failed save the child ends with status 1, so
        // the parent sees it.
        for (int n = 0; n < 400; ++n)
            if (!saver.write("game.dat", std::string(4000, char('a' + n % 26)), why))
                ::_exit(1);
        ::_exit(0);
    }
    tb::DiskFileStore other(dir.path.string());
    int status = 0;
    // WNOHANG polls the child without blocking, so tidying repeats for as long as the saves run.
    while (::waitpid(child, &status, WNOHANG) == 0)
        other.remove_stale_temporaries("game.dat");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a save failed while the other copy tidied up";
}

TEST(FolderLock, OneCopyAtATimeHoldsTheFolderAndADeadOnesLockIsTakenOver) {
    TempFolder dir;
    std::string error;
    {
        // Two locks in one process: the second is refused while the first is held.
        tb::FolderLock first, second;
        ASSERT_TRUE(first.take(dir.path.string(), error)) << error;
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(second.take(dir.path.string(), error));
        EXPECT_EQ(error, "another copy of Tumblebrass is using the folder");
    }
    // A holder killed outright leaves the folder free.
    int ready[2];
    // The pipe tells the parent when the child has tried the lock, so the parent never tests
    // before the child holds it.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        tb::FolderLock held;
        std::string why;
        const char ok = held.take(dir.path.string(), why) ? 1 : 0;
        // One byte, 1 when the child took the lock.
        [[maybe_unused]] auto n = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    tb::FolderLock mine;
    // Refused while the child lives.
    EXPECT_FALSE(mine.take(dir.path.string(), error));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // After SIGKILL, with no chance to release it, the lock is taken over.
    EXPECT_TRUE(mine.take(dir.path.string(), error)) << error;
    EXPECT_TRUE(fs::exists(dir.path / tb::folder_lock_file));
    // The lock file must not be writable by others.
    EXPECT_EQ((fs::status(dir.path / tb::folder_lock_file).permissions() & fs::perms::others_write),
              fs::perms::none);
}

TEST(DiskFileStore, AFileWithoutWritePermissionIsTheirsAndIsNotReplaced) {
    TempFolder dir;
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    ASSERT_TRUE(store.write("game.dat", "kept", error));
    EXPECT_FALSE(store.read_only("game.dat"));
    fs::permissions(dir.path / "game.dat", fs::perms(0444));
    // Even where the system would let the superuser replace it.
    EXPECT_TRUE(store.read_only("game.dat"));
    // The write is refused with this exact message; the content, the 0444 mode and the single
    // entry show that nothing was swapped in.
    EXPECT_FALSE(store.write("game.dat", "lost", error));
    EXPECT_EQ(error, "the file is read-only");
    EXPECT_EQ(store.read("game.dat", error), "kept");
    EXPECT_EQ(fs::status(dir.path / "game.dat").permissions(), fs::perms(0444));
    EXPECT_EQ(dir.entries(), 1u);
    // Through a link, the target's permission counts.
    fs::create_symlink("game.dat", dir.path / "hscore.dat");
    // hscore.dat links to the 0444 game.dat and so counts as read-only; a missing file does not.
    EXPECT_TRUE(store.read_only("hscore.dat"));
    EXPECT_FALSE(store.read_only("missing.dat"));
}

TEST(DiskFileStore, StrangeThingsAtTheNameAreToldAsWhatTheyAre) {
    TempFolder dir;
    fs::create_directories(dir.path);
    tb::DiskFileStore store(dir.path.string());
    std::string error;
    // Binding a Unix socket leaves a socket file at socket.dat.
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sock_path = (dir.path / "socket.dat").string();
    // sun_path has a fixed size; the strict less-than leaves room for the terminating zero of the
    // zero-initialised address.
    ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
    std::copy(sock_path.begin(), sock_path.end(), addr.sun_path);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // dangling.dat points into a folder that does not exist, and loop1 and loop2 point at each
    // other.
    fs::create_symlink(dir.path / "nowhere" / "game.dat", dir.path / "dangling.dat");
    fs::create_symlink("loop2.dat", dir.path / "loop1.dat");
    fs::create_symlink("loop1.dat", dir.path / "loop2.dat");
    struct Case {
        const char* name;
        std::string message;
    };
    for (const Case& c : {Case{"socket.dat", "it is not a regular file"},
                          Case{"dangling.dat", "it is a symbolic link to " + (dir.path / "nowhere").string() +
                                                   "/game.dat, which does not exist"},
                          Case{"loop1.dat", "it is a symbolic link that leads round in a loop"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(store.exists(c.name)) << "something is there: no first run to be seeded over";
        error.clear();
        EXPECT_FALSE(store.read(c.name, error));
        // Each thing must be named exactly, the dangling link together with its full target path.
        EXPECT_EQ(error, c.message);
    }
    // A save never replaces a link of the loop by a file.
    EXPECT_FALSE(store.write("loop1.dat", "new", error));
    EXPECT_EQ(error, "it is a symbolic link that leads round in a loop");
    EXPECT_TRUE(fs::is_symlink(dir.path / "loop1.dat"));
    EXPECT_TRUE(fs::is_symlink(dir.path / "loop2.dat"));
    ::close(sock);
}

TEST(DiskFileStore, AFolderThatCannotBeMadeIsReportedWithItsCause) {
    TempFolder dir;
    fs::create_directory(dir.path);
    put(dir.path / "plain", "a file, not a folder");
    // The data folder would sit inside plain, which is a regular file, so it cannot be made.
    tb::DiskFileStore store((dir.path / "plain" / "tumblebrass").string());
    std::string error;
    EXPECT_FALSE(store.can_write(error));
    // The cause is the system's Not a directory text.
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
    // XDG_DATA_HOME counts only when it is absolute; otherwise HOME/.local/share is used, and with
    // HOME unset, empty or relative there is no folder. An absolute XDG_DATA_HOME needs no HOME:
    // /x with an empty HOME gives /x/tumblebrass.
    for (const Case& c : {Case{"/x/data", "/home/p", "/x/data/tumblebrass"},
                          Case{nullptr, "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{"", "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{"relative/data", "/home/p", "/home/p/.local/share/tumblebrass"},
                          Case{nullptr, nullptr, std::nullopt}, Case{nullptr, "", std::nullopt},
                          Case{"", "relative", std::nullopt}, Case{"/x", "", "/x/tumblebrass"}})
        EXPECT_EQ(tb::default_data_folder(c.xdg, c.home), c.folder)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

namespace {
// A copy of the game saving a and b in turn into `folder`, killed after a
// moment drawn from `chance`; false when the kill did not end it.
bool kill_a_saver(const fs::path& folder, const std::string& a, const std::string& b, std::mt19937& chance) {
    const pid_t child = ::fork();
    // Returns false when fork fails.
    if (child < 0)
        return false;
    // The child saves forever, b on even passes and a on odd ones, until it is killed; it never
    // returns.
    if (child == 0) {
        tb::DiskFileStore saver(folder.string());
        std::string why;
        for (int n = 0;; ++n)
            saver.write("game.dat", n % 2 ? a : b, why);
    }
    ::usleep(static_cast<useconds_t>(chance() % 3000));
    ::kill(child, SIGKILL);
    // The parent sleeps for 0 to 2999 microseconds taken from chance and then kills; WIFSIGNALED
    // is true only if the signal ended the child.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}
} // namespace

TEST(DiskFileStore, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewWholeAndStartUpTidiesUp) {
    TempFolder dir;
    std::string error;
    tb::DiskFileStore store(dir.path.string());
    // Two versions that differ over their whole length, so half of one is no other.
    const std::string a = std::string(3000, 'a') + "\r\n", b = std::string(5000, 'b') + "\r\n";
    ASSERT_TRUE(store.write("game.dat", a, error));
    // A fixed seed gives the same kill moments on every run.
    std::mt19937 chance(7);
    int temporaries_seen = 0;
    for (int kill = 0; kill < 150; ++kill) {
        ASSERT_TRUE(kill_a_saver(dir.path, a, b, chance));
        const auto read = store.read("game.dat", error);
        ASSERT_TRUE(read) << error;
        ASSERT_TRUE(*read == a || *read == b) << "after kill " << kill << ": " << read->size() << " bytes";
        // Each entry beyond game.dat is a temporary the kill left behind.
        temporaries_seen += static_cast<int>(dir.entries()) - 1;
        // The tidying that start-up runs must bring the folder back to game.dat alone.
        store.remove_stale_temporaries("game.dat");
        ASSERT_EQ(dir.entries(), 1u) << "start-up removes what the kill left";
    }
    // The count goes into the test report; no particular number is required.
    RecordProperty("temporaries_left_by_kills", temporaries_seen);
}

TEST(DiskFileStore, ASaveThroughALinkKilledAtAnyMomentLeavesNothingBesideTheTargetAfterStartUp) {
    TempFolder dir;
    fs::create_directories(dir.path / "elsewhere");
    // game.dat is a link to elsewhere/game.txt, which first appears with the save that follows.
    fs::create_symlink("elsewhere/game.txt", dir.path / "game.dat");
    std::string error;
    tb::DiskFileStore store(dir.path.string());
    const std::string a = std::string(3000, 'a') + "\r\n", b = std::string(5000, 'b') + "\r\n";
    ASSERT_TRUE(store.write("game.dat", a, error)) << error;
    std::mt19937 chance(11);
    int temporaries_seen = 0;
    for (int kill = 0; kill < 60; ++kill) {
        ASSERT_TRUE(kill_a_saver(dir.path, a, b, chance));
        const auto read = store.read("game.dat", error);
        ASSERT_TRUE(read && (*read == a || *read == b)) << "after kill " << kill;
        const auto beside =
            std::distance(fs::directory_iterator(dir.path / "elsewhere"), fs::directory_iterator());
        // Entries beside the target other than game.txt itself are temporaries the kill left.
        temporaries_seen += static_cast<int>(beside) - 1;
        store.remove_stale_temporaries("game.dat");
        ASSERT_EQ(std::distance(fs::directory_iterator(dir.path / "elsewhere"), fs::directory_iterator()), 1)
            << "start-up removes what the kill left beside the target";
        // Every save and every tidying must leave game.dat a link.
        ASSERT_TRUE(fs::is_symlink(dir.path / "game.dat"));
    }
    RecordProperty("temporaries_left_by_kills", temporaries_seen);
}
