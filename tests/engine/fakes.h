// fakes.h: a machine on a test bench: recording ports, files in memory and
// scripted draws.
#pragma once

#include "core/money_format.h"
#include "engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace tb::money_literals;

namespace tb {
// Amounts in test messages read as the display shows them.
inline std::ostream& operator<<(std::ostream& os, Pence p) {
    return os << fixed(p);
}
inline void PrintTo(Pence p, std::ostream* os) {
    *os << fixed(p);
}
} // namespace tb

namespace tbtest {

struct FakeAudio : tb::AudioPort {
    std::vector<std::string> effects;
    std::vector<tb::TuneCommand> tunes;
    void play_effect(const std::string& name) override { effects.push_back(name); }
    void tune(tb::TuneCommand c) override { tunes.push_back(c); }
};

struct FakeDialogs : tb::DialogPort {
    struct Shown {
        std::string kind, title, text;
    };
    std::vector<Shown> shown;
    std::vector<bool> answers;          // the answers to the next questions, in order
    std::function<void()> while_asking; // what the player does while a question is up
    bool ask_yes_no(const std::string& title, const std::string& text) override {
        shown.push_back({"question", title, text});
        if (while_asking)
            while_asking();
        if (answers.empty())
            return false;
        bool a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    void warn(const std::string& title, const std::string& text) override {
        shown.push_back({"warning", title, text});
    }
    void error(const std::string& title, const std::string& text) override {
        shown.push_back({"error", title, text});
    }
    void inform(const std::string& title, const std::string& text) override {
        shown.push_back({"message", title, text});
    }
};

struct FakeDesktop : tb::DesktopPort {
    std::vector<std::string> opened;
    std::vector<std::string> fetched;
    std::vector<std::function<void(tb::FetchResult)>> pending;
    std::vector<int> quits;
    std::optional<std::string> info; // what system_info() answers
    void open_url(const std::string& url) override { opened.push_back(url); }
    void fetch_url(const std::string& url, std::function<void(tb::FetchResult)> done) override {
        fetched.push_back(url);
        pending.push_back(std::move(done));
    }
    void quit(int status) override { quits.push_back(status); }
    std::optional<std::string> system_info() override { return info; }
};

// A whole machine with fakes around it. Files start as the shipped defaults
// unless a test puts others in `files` before start().
struct Bench {
    FakeAudio audio;
    FakeDialogs dialogs;
    FakeDesktop desktop;
    tb::MemoryFileStore files;
    tb::ScriptedRandom random;
    std::unique_ptr<tb::Engine> engine;

    Bench() { engine = std::make_unique<tb::Engine>(tb::Platform{audio, dialogs, desktop, files}, random); }
    tb::Engine& e() { return *engine; }
    // Runs start-up to the end, banner included; true when the main window
    // loaded. What the banner played is forgotten, so records start with the
    // game itself.
    bool start() {
        const bool started = engine->run_start_up();
        audio.effects.clear();
        audio.tunes.clear();
        return started;
    }
    const std::string& display() { return engine->main_form.displayline.text; }
};

} // namespace tbtest
