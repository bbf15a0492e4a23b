// update_check.cpp: asking the vendor's site for the latest version, and the
// help and home pages.
#include "windows/update_check.h"

#include "core/datfile.h"
#include "engine.h"

namespace tb {

namespace {

// Title of every update-check message; online help's warning uses the engine's title instead.
const std::string message_title = "Tumblebrass Update";

std::string without_closing_slash(std::string site) {
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site;
}

} // namespace

std::string version_file_url(const std::string& site) {
    return without_closing_slash(site) + "/ver/tumblebrass.txt";
}

std::string help_page_url(const std::string& site) {
    return without_closing_slash(site) + "/help/tumblebrass/help.htm";
}

// The home page address keeps exactly one closing slash.
std::string home_page_url(const std::string& site) {
    return without_closing_slash(site) + "/";
}

namespace {

// The version file's first item, taken as the state files take a number:
// up to the next comma, blank or line end ("2.04 beta" is 2.04).
std::string first_item(const std::string& body) {
    // Skips only spaces and tabs, so a body starting with a newline gives an empty item and the
    // "does not start with a version number" warning; an empty body gives "" too.
    const std::size_t start = body.find_first_not_of(" \t");
    if (start == std::string::npos)
        return {};
    return body.substr(start, body.find_first_of(", \t\r\n", start) - start);
}

} // namespace

// Help and update are always handled; "vws" is registered only by set_site.
UpdateCheck::UpdateCheck(Engine& e) : e_(e) {
    e.on_menu("Main", "updatecheck", [this] { check_for_update(); });
    e.on_menu("Main", "co", [this] { online_help(); });
}

// "Visit Website" is handled, and so shown, only while there is a site.
void UpdateCheck::set_site(std::string address) {
    site_ = std::move(address);
    if (!site_.empty())
        e_.on_menu("Main", "vws", [this] { visit_website(); });
    else if (MenuEntry* entry = e_.main_form.menu_entry("vws"))
        entry->visible = false;
}

void UpdateCheck::check_for_update() {
    if (site_.empty()) {
        e_.platform.dialogs.warn(message_title, "This build of Tumblebrass has no update site, so it cannot "
                                                "check for a new version.\n\nNew versions come with the "
                                                "package you installed the game from.");
        return;
    }
    const std::string url = version_file_url(site_);
    // url is captured by copy, as the local is gone when the answer arrives.
    e_.platform.desktop.fetch_url(url,
                                  [this, url](FetchResult result) { version_file_arrived(url, result); });
}

void UpdateCheck::version_file_arrived(const std::string& url, const FetchResult& result) {
    DialogPort& dialogs = e_.platform.dialogs;
    if (!result.ok) {
        dialogs.warn(message_title, "Tumblebrass could not check for a new version.\n\n" + result.error);
        return;
    }
    Single latest = 0;
    DatReader reader(first_item(result.body));
    // The item is read as the state files read a number; text that is not one gives the warning.
    if (!reader.single(latest)) {
        dialogs.warn(message_title, "Tumblebrass could not check for a new version.\n\nThe version file at " +
                                        url + " does not start with a version number.");
        return;
    }
    // Stored before comparing; only a strictly greater version counts as new, an equal or older
    // one gets the "latest version" message.
    e_.m.latest_version = latest;
    if (latest > e_.m.app_version)
        dialogs.warn(message_title, "There is a new version of Tumblebrass available, please visit " +
                                        without_closing_slash(site_) + " to download it.");
    else
        dialogs.warn(message_title, "You currently have the latest version of this game.");
}

void UpdateCheck::online_help() {
    // The vendor's page comes first, then the installed file, then a warning when neither exists.
    if (!site_.empty())
        e_.platform.desktop.open_url(help_page_url(site_));
    else if (!installed_help.empty())
        e_.platform.desktop.open_url(installed_help);
    else
        e_.platform.dialogs.warn(e_.title(), "The help page that comes with Tumblebrass is not installed.");
}

void UpdateCheck::visit_website() {
    if (!site_.empty())
        e_.platform.desktop.open_url(home_page_url(site_));
}

} // namespace tb
