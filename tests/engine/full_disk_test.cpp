// full_disk_test.cpp: a save that cannot be written, because the disk is
// full, the file may not grow or the folder is read-only, tells the player
// which file and why, and leaves the old file whole.
#include "core/default_files.h"
#include "core/state_files.h"
#include "fakes.h"
#include "runtime/file_store.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t entries(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

fs::path fresh_folder(const char* what) {
    const fs::path p = fs::temp_directory_path() / ("tb-full-" + std::to_string(::getpid()) + "-" + what);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// A machine whose files are in `folder`, started up to the main window.
struct DiskBench {
    tbtest::FakeAudio audio;
    tbtest::FakeDialogs dialogs;
    tbtest::FakeDesktop desktop;
    tb::DiskFileStore files;
    tb::ScriptedRandom random;
    tb::Engine engine{tb::Platform{audio, dialogs, desktop, files}, random};
    explicit DiskBench(const fs::path& folder) : files(folder.string()) {}
    // Plays a little (the figures change) and exits by the menu: what the
    // player is told last.
    std::string exit_after_play() {
        engine.m.total_staked += 1_gbp;
        dialogs.shown.clear();
        engine.menu("Main", "exitgame");
        if (dialogs.shown.empty())
            return "(nothing told)";
        return dialogs.shown.back().kind + ": " + dialogs.shown.back().text;
    }
};

} // namespace

namespace {
// Everything the child wrote into the pipe `out`, once it has ended.
std::string what_the_child_told(int out[2], pid_t child, int& status) {
    ::close(out[1]);
    std::string told;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        told.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(child, &status, 0);
    return told;
}
} // namespace

TEST(FullDisk, AFileTheSystemWillNotLetGrowFailsTheSaveAndKeepsTheOldFile) {
    const fs::path dir = fresh_folder("fsize");
    const std::string old_file = tb::defaults::game_dat;
    std::ofstream(dir / "game.dat", std::ios::binary) << old_file;
    std::ofstream(dir / "hscore.dat", std::ios::binary) << tb::defaults::hscore_dat;
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DiskBench b(dir);
        const bool started = b.engine.run_start_up();
        // From here no file may grow past a few bytes: writes fail with EFBIG.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const std::string told = started ? b.exit_after_play() : "(no start)";
        [[maybe_unused]] auto n = ::write(out[1], told.data(), told.size());
        ::_exit(0);
    }
    int status = 0;
    const std::string told = what_the_child_told(out, child, status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game survives the failed write";
    EXPECT_NE(told.find("error: Tumblebrass could not save game.dat in " + dir.string()), std::string::npos)
        << told;
    EXPECT_NE(told.find("does not let the file grow that large (File too large)"), std::string::npos) << told;
    EXPECT_EQ(contents(dir / "game.dat"), old_file);
    EXPECT_EQ(entries(dir), 2u) << "no temporary left behind";
    fs::remove_all(dir);
}

namespace {
// A small disk of its own, for as long as the test runs.
struct SmallDisk {
    fs::path path = fresh_folder("tmpfs");
    bool mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    ~SmallDisk() {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
        fs::remove_all(path);
    }
};
} // namespace

TEST(FullDisk, AFullDiskOrAReadOnlyFolderFailsTheSaveWithAClearMessageAndKeepsTheOldFile) {
    SmallDisk disk;
    if (!disk.mounted)
        GTEST_SKIP() << "mounting a small disk needs root";
    {
        DiskBench first(disk.path);
        ASSERT_TRUE(first.engine.run_start_up());
        ASSERT_EQ(first.exit_after_play(), "(nothing told)");
        ASSERT_EQ(first.desktop.quits, std::vector<int>{0});
    }
    const std::string old_game = contents(disk.path / "game.dat");
    const std::string old_hscore = contents(disk.path / "hscore.dat");
    ASSERT_FALSE(old_game.empty());

    {
        // Fill the disk to the last byte.
        std::ofstream filler(disk.path / "filler", std::ios::binary);
        const std::string block(1024, 'x');
        for (int i = 0; i < 1000 && filler.write(block.data(), 1024); ++i)
            filler.flush();
    }
    DiskBench full(disk.path);
    ASSERT_TRUE(full.engine.run_start_up());
    std::string told = full.exit_after_play();
    EXPECT_NE(told.find("error: Tumblebrass could not save game.dat in " + disk.path.string()),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("the disk is full"), std::string::npos) << told;
    EXPECT_EQ(contents(disk.path / "game.dat"), old_game);
    EXPECT_EQ(entries(disk.path), 3u) << "no temporary left behind";

    fs::remove(disk.path / "filler");
    ASSERT_EQ(::mount(nullptr, disk.path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    // Start-up says so before the session is played; the save at the end says it again.
    DiskBench read_only(disk.path);
    ASSERT_TRUE(read_only.engine.run_start_up());
    ASSERT_FALSE(read_only.dialogs.shown.empty());
    EXPECT_NE(read_only.dialogs.shown[0].text.find("cannot save in " + disk.path.string() +
                                                   ":\nthe folder is read-only"),
              std::string::npos)
        << read_only.dialogs.shown[0].text;
    told = read_only.exit_after_play();
    EXPECT_NE(told.find("error: Tumblebrass could not save game.dat in " + disk.path.string()),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("the folder is read-only"), std::string::npos) << told;
    EXPECT_EQ(contents(disk.path / "game.dat"), old_game);
    EXPECT_EQ(contents(disk.path / "hscore.dat"), old_hscore);
}

TEST(FullDisk, AFolderThatCannotBeListedStillTakesEverySave) {
    // A folder the player may write in but not list (mode 300). As root the
    // game runs as an ordinary user, for whom the mode counts.
    const fs::path dir = fresh_folder("unlisted");
    std::ofstream(dir / "game.dat", std::ios::binary) << tb::defaults::game_dat;
    std::ofstream(dir / "hscore.dat", std::ios::binary) << tb::defaults::hscore_dat;
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const fs::path& p : {dir, dir / "game.dat", dir / "hscore.dat"})
            ASSERT_EQ(::chown(p.c_str(), nobody, nobody), 0);
    }
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (root && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        fs::permissions(dir, fs::perms(0300));
        DiskBench b(dir);
        const bool started = b.engine.run_start_up();
        b.engine.m.hs_names[0] = "Unlisted";
        const std::string told = started ? b.exit_after_play() : "(no start)";
        [[maybe_unused]] auto n = ::write(out[1], told.data(), told.size());
        ::_exit(0);
    }
    int status = 0;
    const std::string told = what_the_child_told(out, child, status);
    fs::permissions(dir, fs::perms(0700));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(told, "(nothing told)");
    tb::MachineState m;
    ASSERT_FALSE(tb::decode_game(contents(dir / "game.dat"), m));
    ASSERT_FALSE(tb::decode_hscore(contents(dir / "hscore.dat"), m));
    EXPECT_EQ(m.total_staked, 101_gbp) << "game.dat is saved";
    EXPECT_EQ(m.hs_names[0], "Unlisted") << "and so is hscore.dat";
    EXPECT_EQ(entries(dir), 2u) << "no temporary left behind";
    fs::remove_all(dir);
}
