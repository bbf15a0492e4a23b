// update_check_test.cpp: the update check's answers, and the help and home pages.
#include "fakes.h"

#include <gtest/gtest.h>

using namespace tbtest;

namespace {
// Passed to set_site with a trailing slash. The expected results show that the stored site has no
// doubled slash in the fetched and opened paths, and no trailing slash in the new-version message.
const std::string site = "http://127.0.0.1:8080";

void started(Bench& b) {
    ASSERT_TRUE(b.start());
    // Runs after b.start(), so the site is set on the engine that start created; ASSERT_TRUE only
    // returns from this helper if start fails.
    b.e().update_check.set_site(site + "/");
}
} // namespace

TEST(UpdateCheck, AsksForTheVersionFileWithoutWaitingForIt) {
    Bench b;
    started(b);
    // The menu item only records a fetch. No dialog is shown until its answer arrives.
    b.e().menu("Main", "updatecheck");
    EXPECT_EQ(b.desktop.fetched, std::vector<std::string>{site + "/ver/tumblebrass.txt"});
    EXPECT_TRUE(b.dialogs.shown.empty());
}

TEST(UpdateCheck, TellsThePlayerWhatTheVersionFileSays) {
    struct Case {
        tb::FetchResult result;
        std::string message; // its start
    } cases[] = {
        {{true, "2.03", ""}, "You currently have the latest version of this game."},
        {{true, "2.03\r\n", ""}, "You currently have the latest version of this game."},
        {{true, "1.5,\"old\"\r\n", ""}, "You currently have the latest version of this game."},
        {{true, "2.04 beta\r\n", ""},
         "There is a new version of Tumblebrass available, please visit " + site + " to download it."},
        {{true, "  2.04,\"notes\"", ""},
         "There is a new version of Tumblebrass available, please visit " + site + " to download it."},
        {{true, "2.03\t2.10", ""}, "You currently have the latest version of this game."},
        {{true, "2.04\r\n", ""},
         "There is a new version of Tumblebrass available, please visit " + site + " to download it."},
        {{true, "<html>Moved</html>", ""}, "Tumblebrass could not check for a new version."},
        {{true, "", ""}, "Tumblebrass could not check for a new version."},
        {{false, "", "The server answered 404 Not Found."}, "Tumblebrass could not check for a new version."},
    };
    for (const Case& c : cases) {
        Bench b;
        started(b);
        b.e().menu("Main", "updatecheck");
        ASSERT_EQ(b.desktop.pending.size(), 1u);
        // pending holds the callback the fetch registered, and calling it delivers c.result as the
        // server's answer.
        b.desktop.pending[0](c.result);
        ASSERT_EQ(b.dialogs.shown.size(), 1u) << c.result.body;
        EXPECT_EQ(b.dialogs.shown[0].kind, "warning");
        EXPECT_EQ(b.dialogs.shown[0].title, "Tumblebrass Update");
        // Only the message's start is compared. For a failed fetch, the error text must also
        // appear somewhere after it.
        EXPECT_EQ(b.dialogs.shown[0].text.substr(0, c.message.size()), c.message) << c.result.body;
        if (!c.result.ok) {
            EXPECT_NE(b.dialogs.shown[0].text.find(c.result.error), std::string::npos);
        }
        // The game goes on.
        EXPECT_TRUE(b.desktop.quits.empty());
        EXPECT_TRUE(b.e().main_form.visible);
    }
}

TEST(UpdateCheck, HelpAndWebsiteOpenTheVendorsPagesInTheBrowser) {
    Bench b;
    started(b);
    b.e().menu("Main", "co");
    b.e().menu("Main", "vws");
    // "co" opens the help page under the site, and "vws" opens the site root.
    EXPECT_EQ(b.desktop.opened, (std::vector<std::string>{site + "/help/tumblebrass/help.htm", site + "/"}));
}

TEST(UpdateCheck, ABuildWithoutASiteOpensTheInstalledHelpAndSaysUpdatesComeWithThePackage) {
    Bench b;
    ASSERT_TRUE(b.start());
    tb::Engine& e = b.e();
    e.update_check.installed_help = "file:///usr/share/tumblebrass/help/help.htm";
    // With no site set, Visit Website is hidden, while help and update check stay available.
    EXPECT_FALSE(e.main_form.menu_entry("vws")->visible);
    EXPECT_TRUE(e.main_form.menu_entry("co")->visible);
    EXPECT_TRUE(e.main_form.menu_entry("updatecheck")->visible);

    e.menu("Main", "updatecheck");
    // With no site, the update check fetches nothing and only shows a dialog naming the missing
    // site and the package.
    EXPECT_TRUE(b.desktop.fetched.empty()) << "nothing is fetched from nowhere";
    ASSERT_EQ(b.dialogs.shown.size(), 1u);
    EXPECT_EQ(b.dialogs.shown[0].title, "Tumblebrass Update");
    EXPECT_NE(b.dialogs.shown[0].text.find("no update site"), std::string::npos);
    EXPECT_NE(b.dialogs.shown[0].text.find("package"), std::string::npos);

    e.menu("Main", "co");
    e.menu("Main", "vws");
    // vws is hidden and opens nothing; co opens installed_help.
    EXPECT_EQ(b.desktop.opened, std::vector<std::string>{"file:///usr/share/tumblebrass/help/help.htm"});

    e.update_check.installed_help.clear();
    // With installed_help empty, help opens nothing and shows a second dialog saying it is not
    // installed.
    e.menu("Main", "co");
    EXPECT_EQ(b.desktop.opened.size(), 1u);
    ASSERT_EQ(b.dialogs.shown.size(), 2u);
    EXPECT_NE(b.dialogs.shown[1].text.find("not installed"), std::string::npos);
}

TEST(UpdateCheck, ASiteSetLaterShowsVisitWebsiteAndNoSiteHidesItAgain) {
    Bench b;
    started(b);
    EXPECT_TRUE(b.e().main_form.menu_entry("vws")->visible);
    // An empty site hides Visit Website, and choosing it then opens nothing.
    b.e().update_check.set_site("");
    EXPECT_FALSE(b.e().main_form.menu_entry("vws")->visible);
    b.e().menu("Main", "vws");
    EXPECT_TRUE(b.desktop.opened.empty());
}
