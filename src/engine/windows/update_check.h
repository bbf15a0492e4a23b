// update_check.h: "Check for Update", "Online Help" and "Visit Website".
#pragma once

#include "runtime/ports.h"

#include <string>

namespace tb {

class Engine;

// The vendor's pages, from the site's address ("https://host", with or
// without a closing slash).
std::string version_file_url(const std::string& site);
std::string help_page_url(const std::string& site);
std::string home_page_url(const std::string& site);

class UpdateCheck {
  public:
    explicit UpdateCheck(Engine& e);

    // Fetches the version file; the answer comes in a message box later,
    // and the game goes on meanwhile. A build without a site says so instead.
    void check_for_update();
    // The vendor's help page, or without a site the one installed with the game.
    void online_help();
    void visit_website();

    // The vendor's web address, "" for a build that has none: "Visit Website"
    // is then not shown. The front end sets it before start-up.
    void set_site(std::string address);
    const std::string& site() const { return site_; }
    // The help page installed with the game, as a file:// address; "" when
    // it cannot be found.
    std::string installed_help;

  private:
    void version_file_arrived(const std::string& url, const FetchResult& result);
    std::string site_;
    Engine& e_;
};

} // namespace tb
