// update_check.cpp: asking the vendor's site for the latest version, and the
// help and home pages.
#include "windows/update_check.h"

#include "core/datfile.h"
#include "engine.h"

namespace tb {

namespace {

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

std::string home_page_url(const std::string& site) {
    return without_closing_slash(site) + "/";
}

UpdateCheck::UpdateCheck(Engine& e) : e_(e) {
    e.on_menu("Main", "updatecheck", [this] { check_for_update(); });
    e.on_menu("Main", "co", [this] { online_help(); });
    e.on_menu("Main", "vws", [this] { visit_website(); });
}

void UpdateCheck::check_for_update() {
    const std::string url = version_file_url(site);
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
    DatReader reader(result.body);
    if (!reader.single(latest)) {
        dialogs.warn(message_title, "Tumblebrass could not check for a new version.\n\nThe version file at " +
                                        url + " does not start with a version number.");
        return;
    }
    e_.m.latest_version = latest;
    if (latest > e_.m.app_version)
        dialogs.warn(message_title, "There is a new version of Tumblebrass available, please visit " +
                                        without_closing_slash(site) + " to download it.");
    else
        dialogs.warn(message_title, "You currently have the latest version of this game.");
}

void UpdateCheck::online_help() {
    e_.platform.desktop.open_url(help_page_url(site));
}

void UpdateCheck::visit_website() {
    e_.platform.desktop.open_url(home_page_url(site));
}

} // namespace tb
