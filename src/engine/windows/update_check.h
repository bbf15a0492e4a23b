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
    // and the game goes on meanwhile.
    void check_for_update();
    void online_help();
    void visit_website();

    // The vendor's web address; the front end sets it before start-up.
    std::string site;

  private:
    void version_file_arrived(const std::string& url, const FetchResult& result);
    Engine& e_;
};

} // namespace tb
