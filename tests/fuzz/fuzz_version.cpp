// fuzz_version.cpp: any body of the version file ends in one readable
// message, and a version is taken only when the file starts with one.
#include "engine.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// One object serves as all three ports: warnings and errors both land in messages, and fetch_url
// calls done before it returns, handing over body as a successful fetch with an empty third field.
struct Quiet : tb::AudioPort, tb::DialogPort, tb::DesktopPort {
    void play_effect(const std::string&) override {}
    void tune(tb::TuneCommand) override {}
    bool ask_yes_no(const std::string&, const std::string&) override { return false; }
    void warn(const std::string&, const std::string& text) override { messages.push_back(text); }
    void error(const std::string&, const std::string& text) override { messages.push_back(text); }
    void open_url(const std::string&) override {}
    void fetch_url(const std::string&, std::function<void(tb::FetchResult)> done) override {
        done({true, body, ""});
    }
    void quit(int) override {}
    std::string body;
    std::vector<std::string> messages;
};

} // namespace

// Each input becomes the fetched body of the version file. The check must then leave exactly one
// message, with no NUL and at most 400 characters, and latest_version must agree with what that
// message says.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Quiet ports;
    static tb::MemoryFileStore files;
    static tb::SeededRandom random(1);
    // The engine is built and started once for the whole run and reused for every input; if
    // start-up fails, no input could be judged, so the run aborts.
    static tb::Engine* engine = [] {
        auto* e = new tb::Engine(tb::Platform{ports, ports, ports, files}, random);
        e->update_check.set_site("https://example.org");
        if (!e->run_start_up())
            std::abort();
        return e;
    }();
    ports.body.assign(reinterpret_cast<const char*>(data), size);
    ports.messages.clear();
    // Reset to 0 before each check so a value taken from the previous input cannot count for this
    // one, and so a check that takes no version can be told apart.
    engine->m.latest_version = 0;
    engine->menu("Main", "updatecheck");
    if (ports.messages.size() != 1 || ports.messages[0].find('\0') != std::string::npos ||
        ports.messages[0].size() > 400)
        std::abort();
    // Any message other than the "does not start with a version" one counts as having taken a
    // version, and that version must then be a finite number.
    const bool told_a_version = ports.messages[0].find("does not start with a version") == std::string::npos;
    if (told_a_version && !std::isfinite(engine->m.latest_version))
        std::abort();
    // When the message says the file has no version, latest_version must still hold the 0 set
    // above.
    if (!told_a_version && engine->m.latest_version != 0)
        std::abort();
    return 0;
}
