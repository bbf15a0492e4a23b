// ports.h: what the machine asks of the platform it runs on.
//
// The engine never touches a window system, a sound card or the network.
// It calls these small interfaces; the Qt app implements them for real and
// the tests implement them with fakes that record every call.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tb {

// The background tune, always under the one alias the machine uses for it.
enum class TuneCommand {
    open,            // load the tune (start-up banner)
    play_from_start, // "play mid1 from 0"
    stop,            // "stop mid1"
    close,           // "close mid1"
};

class AudioPort {
  public:
    virtual ~AudioPort() = default;
    // Starts the effect `name` (no folder, no ".wav") at once and returns;
    // a new effect cuts off the one still playing. A missing file plays nothing.
    virtual void play_effect(const std::string& name) = 0;
    // Results are ignored by the machine, so there is nothing to return.
    virtual void tune(TuneCommand command) = 0;
};

class DialogPort {
  public:
    virtual ~DialogPort() = default;
    // A question with Yes/No buttons and a question-mark icon; true for Yes.
    virtual bool ask_yes_no(const std::string& title, const std::string& text) = 0;
    // A warning with an exclamation icon and an OK button.
    virtual void warn(const std::string& title, const std::string& text) = 0;
    // An error the player must acknowledge (a file that cannot be read or written).
    virtual void error(const std::string& title, const std::string& text) = 0;
    // A plain message with an OK button and no icon.
    virtual void inform(const std::string& title, const std::string& text) { warn(title, text); }
};

// The outcome of fetching a web address.
struct FetchResult {
    bool ok = false;
    std::string body;  // the whole body when ok
    std::string error; // a description for the player otherwise
};

class DesktopPort {
  public:
    virtual ~DesktopPort() = default;
    // Opens a web address in the desktop's browser; the result is not examined.
    virtual void open_url(const std::string& url) = 0;
    // Fetches a web address without blocking; `done` is called later, from the
    // same thread that drives the engine, exactly once.
    virtual void fetch_url(const std::string& url, std::function<void(FetchResult)> done) = 0;
    // Ends the program with the given exit status once the current event is over.
    virtual void quit(int status) = 0;
    // Facts about this program and system for a bug report (versions, audio
    // driver, data folder); nothing when they cannot be gathered.
    virtual std::optional<std::string> system_info() { return std::nullopt; }
};

} // namespace tb
