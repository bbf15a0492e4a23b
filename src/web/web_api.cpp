// web_api.cpp: the machine for the web page: its ports, and the small C API
// the page calls to feed it input and time and to read its windows.
//
// The page owns no rule. It sends the player's presses and the passing of
// time here, draws the forms this file hands back as JSON, plays the sounds
// it lists and keeps the state files it saves. Every input is recorded as a
// replay, so the simulator can play a browser session to the same digest.
#include "core/money_format.h"
#include "core/state_files.h"
#include "engine.h"
#include "runtime/replay.h"
#include "windows/return_figures.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = tb::ReplayEvent::Kind;

// The page's JSON, written by hand: a few kinds of value, nothing nested deeply.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Bytes as the page holds them: each byte one character U+0000..U+00FF, in UTF-8.
std::string bytes_to_page(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// And back: a character beyond U+00FF cannot be a byte, and becomes "?".
std::string page_to_bytes(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        std::size_t more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size())
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        else
            out += '?';
        i += std::min(more, text.size() - 1 - i);
    }
    return out;
}

std::string colour(tb::Rgb c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return quoted(buf);
}

const char* kind_name(tb::ControlKind k) {
    switch (k) {
    case tb::ControlKind::picture:
        return "picture";
    case tb::ControlKind::label:
        return "label";
    case tb::ControlKind::display:
        return "display";
    case tb::ControlKind::textbox:
        return "textbox";
    case tb::ControlKind::button:
        return "button";
    case tb::ControlKind::frame:
        return "frame";
    }
    return "picture";
}

const char* frame_name(tb::FrameStyle f) {
    switch (f) {
    case tb::FrameStyle::fixed:
        return "fixed";
    case tb::FrameStyle::tool:
        return "tool";
    case tb::FrameStyle::dialog:
        return "dialog";
    case tb::FrameStyle::borderless:
        return "borderless";
    }
    return "fixed";
}

std::string control_json(const tb::Control& c, std::size_t index) {
    std::string j = "{\"i\":" + std::to_string(index) + ",\"kind\":\"" + kind_name(c.kind) +
                    "\",\"name\":" + quoted(c.name);
    j += ",\"x\":" + std::to_string(c.rect.x) + ",\"y\":" + std::to_string(c.rect.y) +
         ",\"w\":" + std::to_string(c.rect.w) + ",\"h\":" + std::to_string(c.rect.h);
    auto flag = [&](const char* name, bool v) {
        j += std::string(",\"") + name + "\":" + (v ? "true" : "false");
    };
    flag("visible", c.visible);
    flag("enabled", c.enabled);
    flag("clickable", c.clickable);
    flag("alternate", c.alternate);
    flag("focus", c.has_focus);
    flag("border", c.border);
    flag("bold", c.bold);
    flag("centred", c.centred);
    flag("transparent", c.transparent);
    j += ",\"picture\":" + quoted(c.picture) + ",\"text\":" + quoted(c.text);
    j += ",\"fore\":" + colour(c.fore) + ",\"back\":" + colour(c.back);
    j += ",\"font\":" + quoted(c.font) + ",\"points\":" + std::to_string(c.font_points);
    return j + "}";
}

// A window's own properties, without its controls and menus.
std::string form_head_json(const tb::Form& f) {
    std::string j = "\"caption\":" + quoted(f.caption);
    j += ",\"width\":" + std::to_string(f.width) + ",\"height\":" + std::to_string(f.height);
    j += ",\"background\":" + quoted(f.background) + ",\"back\":" + colour(f.back_colour);
    j += ",\"frame\":\"" + std::string(frame_name(f.frame)) + "\"";
    j += std::string(",\"visible\":") + (f.visible ? "true" : "false");
    j += std::string(",\"topmost\":") + (f.topmost ? "true" : "false");
    j += std::string(",\"noClose\":") + (f.no_close_box ? "true" : "false");
    j += ",\"front\":" + std::to_string(f.front_requests);
    return j;
}

std::string menus_json(const std::vector<tb::Menu>& menus) {
    std::string j = "[";
    for (std::size_t i = 0; i < menus.size(); ++i) {
        const tb::Menu& m = menus[i];
        j += (i ? ",{" : "{") + std::string("\"caption\":") + quoted(m.caption) + ",\"entries\":[";
        for (std::size_t k = 0; k < m.entries.size(); ++k) {
            const tb::MenuEntry& e = m.entries[k];
            j += (k ? ",{" : "{") + std::string("\"id\":") + quoted(e.id) +
                 ",\"caption\":" + quoted(e.caption);
            j += std::string(",\"checked\":") + (e.checked ? "true" : "false");
            j += std::string(",\"enabled\":") + (e.enabled ? "true" : "false");
            j += std::string(",\"visible\":") + (e.visible ? "true" : "false") + "}";
        }
        j += "]}";
    }
    return j + "]";
}

bool same_menus(const std::vector<tb::Menu>& a, const std::vector<tb::Menu>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const tb::Menu& x, const tb::Menu& y) {
        return x.caption == y.caption &&
               std::equal(x.entries.begin(), x.entries.end(), y.entries.begin(), y.entries.end(),
                          [](const tb::MenuEntry& p, const tb::MenuEntry& q) {
                              return p.id == q.id && p.caption == q.caption && p.checked == q.checked &&
                                     p.enabled == q.enabled && p.visible == q.visible;
                          });
    });
}

// A window as the page last drew it: what changed since is all that crosses.
struct DrawnForm {
    std::string head;
    std::vector<tb::Control> controls;
    std::vector<tb::Menu> menus;
};

// What changed in a window since `drawn`, as JSON ("" for nothing), and
// `drawn` brought up to date. A window the page has not drawn comes whole.
std::string form_changes(const tb::Form& f, DrawnForm& drawn, bool whole) {
    std::string j;
    std::string head = form_head_json(f);
    if (whole || head != drawn.head) {
        j += ",\"head\":{" + head + "}";
        drawn.head = std::move(head);
    }
    if (whole || drawn.controls.size() != f.controls.size()) {
        drawn.controls.assign(f.controls.begin(), f.controls.end());
        whole = true;
    }
    std::string controls;
    for (std::size_t i = 0; i < f.controls.size(); ++i) {
        if (!whole && f.controls[i] == drawn.controls[i])
            continue;
        drawn.controls[i] = f.controls[i];
        controls += (controls.empty() ? "" : ",") + control_json(f.controls[i], i);
    }
    if (!controls.empty() || whole)
        j += ",\"count\":" + std::to_string(f.controls.size()) + ",\"controls\":[" + controls + "]";
    if (whole || !same_menus(f.menus, drawn.menus)) {
        j += ",\"menus\":" + menus_json(f.menus);
        drawn.menus = f.menus;
    }
    if (j.empty())
        return j;
    return "{\"name\":" + quoted(f.name) + j + "}";
}

class WebMachine final : tb::AudioPort, tb::DialogPort, tb::DesktopPort, tb::FileStore {
  public:
    WebMachine(std::uint64_t seed, tb::MachineSetup setup, std::map<std::string, std::string> files)
        : random_(seed) {
        replay_.version = tb::replay_version;
        replay_.seed = seed;
        replay_.setup = std::move(setup);
        replay_.files = files;
        files_.files = std::move(files);
        launch();
    }

    // One input or step of time, as the replay records it.
    void play(const tb::ReplayEvent& ev) {
        const bool time = ev.kind == Kind::advance || ev.kind == Kind::realtime;
        if (quit_)
            launch(); // the player starts the machine again on the files it saved
        if (!time)
            last_input_ = ev;
        replay_.events.push_back(ev);
        if (time)
            deliver_fetches();
        const bool may_close = engine_->play(ev);
        if (may_close && !time)
            if (tb::Form* f = engine_->form(ev.form))
                f->loaded = f->visible = false;
    }

    // The player answered Yes to the question the last input raised: the
    // machine took No then, which changes nothing, so the input is made again
    // with the answer ready.
    void answer_yes() {
        if (!last_input_)
            return;
        answers_.push_back(true);
        play(*last_input_);
    }

    // How long until the machine next changes by itself; nothing while it
    // waits for the player, or has ended.
    std::optional<tb::Millis> wait() const {
        if (quit_)
            return std::nullopt;
        if (!fetches_.empty())
            return 0;
        const auto due = engine_->next_due();
        if (!due)
            return std::nullopt;
        return std::max<tb::Millis>(0, *due - engine_->scheduler.now());
    }

    // The loaded forms' names, and for each form what changed since the last
    // call: its own properties, the controls that changed (by index) and its
    // menus. Most ticks change one lamp of one window, and only that crosses.
    std::string forms_json() {
        std::string names = "[";
        std::string changed = "[";
        std::map<std::string, DrawnForm> now;
        for (const tb::Form* f : engine_->forms()) {
            if (!f->loaded)
                continue;
            names += (names.size() > 1 ? "," : "") + quoted(f->name);
            auto before = drawn_.find(f->name);
            const bool whole = before == drawn_.end();
            DrawnForm& d = now[f->name];
            if (!whole)
                d = std::move(before->second);
            std::string j = form_changes(*f, d, whole);
            if (!j.empty())
                changed += (changed.size() > 1 ? "," : "") + j;
        }
        drawn_ = std::move(now);
        return "{\"loaded\":" + names + "],\"changed\":" + changed + "]}";
    }

    // The next forms_json() gives every form whole.
    void redraw_all() { drawn_.clear(); }

    // What happened since the last call: sounds, tune commands, messages,
    // questions, saved files and the end of the program.
    std::string take_outputs() {
        std::string j = "[";
        for (std::size_t i = 0; i < outputs_.size(); ++i)
            j += (i ? "," : "") + outputs_[i];
        outputs_.clear();
        return j + "]";
    }

    std::optional<std::string> file(const std::string& name) const {
        auto it = files_.files.find(name);
        if (it == files_.files.end())
            return std::nullopt;
        return it->second;
    }

    std::string digest() { return tb::machine_digest(*engine_, launches_); }

    // What the Return to Player window shows: the return this build's
    // simulator measured (`measured` is its figures file, "key: value"
    // lines), this session's and the machine's overall, as three bars and
    // three lines of text.
    std::string return_figures(const std::string& measured) const {
        tb::MeasuredReturn read;
        if (measured.empty())
            read.error = "the site carries no measured return";
        else
            read = tb::read_measured_return(measured);
        const tb::ReturnFigures f = tb::return_figures(*engine_, read);
        char bars[96];
        std::snprintf(bars, sizeof bars, "[%.4f,%.4f,%.4f]", f.measured, f.session, f.overall);
        return std::string("{\"bars\":") + bars + ",\"texts\":[" + quoted(f.measured_text) + "," +
               quoted(f.session_text) + "," + quoted(f.overall_text) + "]}";
    }

    std::string replay() {
        replay_.digest = digest();
        return tb::write_replay(replay_);
    }

  private:
    void launch() {
        engine_.reset();
        quit_.reset();
        fetches_.clear();
        engine_ = std::make_unique<tb::Engine>(
            tb::Platform{static_cast<tb::AudioPort&>(*this), static_cast<tb::DialogPort&>(*this),
                         static_cast<tb::DesktopPort&>(*this), static_cast<tb::FileStore&>(*this)},
            random_);
        tb::prepare_machine(*engine_, replay_.setup);
        engine_->update_check.installed_help = "help/help.htm"; // served with the page
        engine_->start();
        ++launches_;
    }

    void out(const std::string& type, const std::string& rest) {
        outputs_.push_back("{\"type\":\"" + type + "\"" + rest + "}");
    }

    // The page has no update check: a fetch fails at the next passing of
    // time, and the replay says so where the simulator expects it.
    void deliver_fetches() {
        while (!fetches_.empty()) {
            auto done = std::move(fetches_.front());
            fetches_.pop_front();
            const std::string why = "The web page of Tumblebrass does not fetch anything.";
            tb::ReplayEvent f;
            f.kind = Kind::fetch;
            f.yes = false;
            f.text = why;
            replay_.events.push_back(f);
            done(tb::FetchResult{false, "", why});
        }
    }

    // AudioPort
    void play_effect(const std::string& name) override { out("sound", ",\"name\":" + quoted(name)); }
    void tune(tb::TuneCommand command) override {
        const char* names[] = {"open", "play", "stop", "close"};
        out("tune", std::string(",\"command\":\"") + names[static_cast<int>(command)] + "\"");
    }

    // DialogPort
    bool ask_yes_no(const std::string& title, const std::string& text) override {
        bool yes = false;
        if (!answers_.empty()) {
            yes = answers_.front();
            answers_.pop_front();
        } else {
            out("question", ",\"title\":" + quoted(title) + ",\"text\":" + quoted(text));
        }
        tb::ReplayEvent ev;
        ev.kind = Kind::answer;
        ev.yes = yes;
        replay_.events.push_back(ev);
        return yes;
    }
    void message(const char* icon, const std::string& title, const std::string& text) {
        out("message", std::string(",\"icon\":\"") + icon + "\",\"title\":" + quoted(title) +
                           ",\"text\":" + quoted(text));
    }
    void warn(const std::string& title, const std::string& text) override { message("warning", title, text); }
    void error(const std::string& title, const std::string& text) override { message("error", title, text); }
    void inform(const std::string& title, const std::string& text) override { message("", title, text); }

    // DesktopPort
    void open_url(const std::string& url) override { out("open", ",\"url\":" + quoted(url)); }
    void fetch_url(const std::string&, std::function<void(tb::FetchResult)> done) override {
        fetches_.push_back(std::move(done));
    }
    void quit(int status) override {
        if (!quit_) {
            quit_ = status;
            out("quit", ",\"status\":" + std::to_string(status));
        }
    }
    std::optional<std::string> system_info() override { return std::nullopt; }

    // FileStore: the browser's storage, kept by the page.
    bool exists(const std::string& name) const override { return files_.exists(name); }
    std::optional<std::string> read(const std::string& name, std::string& error) const override {
        return files_.read(name, error);
    }
    bool write(const std::string& name, const std::string& bytes, std::string& error) override {
        if (!files_.write(name, bytes, error))
            return false;
        out("saved", ",\"name\":" + quoted(name));
        return true;
    }
    std::string location() const override { return "this browser's storage"; }

    tb::SeededRandom random_;
    tb::MemoryFileStore files_;
    std::unique_ptr<tb::Engine> engine_;
    std::optional<int> quit_;
    long launches_ = 0;
    std::deque<std::function<void(tb::FetchResult)>> fetches_;
    std::deque<bool> answers_;
    std::optional<tb::ReplayEvent> last_input_;
    std::vector<std::string> outputs_;
    std::map<std::string, DrawnForm> drawn_;
    tb::Replay replay_;
};

std::unique_ptr<WebMachine> machine;
std::string returned; // the text the last call handed back, alive until the next

const char* hand_back(std::string s) {
    returned = std::move(s);
    return returned.c_str();
}

} // namespace

extern "C" {

// A new machine from a seed (two 32-bit halves), the time of day in ms, and
// the state files' texts ("" for a file the browser does not hold yet).
int tb_create(std::uint32_t seed_high, std::uint32_t seed_low, double time_of_day, const char* game_dat,
              const char* hscore_dat) {
    std::map<std::string, std::string> files;
    if (game_dat && *game_dat)
        files[tb::game_file] = page_to_bytes(game_dat);
    if (hscore_dat && *hscore_dat)
        files[tb::hscore_file] = page_to_bytes(hscore_dat);
    tb::MachineSetup setup;
    setup.time_of_day = static_cast<tb::Millis>(time_of_day);
    machine.reset();
    machine = std::make_unique<WebMachine>((std::uint64_t{seed_high} << 32) | seed_low, setup, files);
    return 1;
}

// The player's input: kind is a replay word ("mouse_down", "click", "menu",
// "close", "activate", "deactivate", "enter", "type").
void tb_input(const char* kind, const char* form, const char* control, const char* text) {
    if (!machine)
        return;
    static const std::pair<const char*, Kind> kinds[] = {
        {"mouse_down", Kind::mouse_down}, {"click", Kind::click},       {"menu", Kind::menu},
        {"close", Kind::close},           {"activate", Kind::activate}, {"deactivate", Kind::deactivate},
        {"enter", Kind::enter},           {"type", Kind::type},
    };
    for (const auto& [name, k] : kinds)
        if (std::string(kind) == name) {
            machine->play(
                tb::ReplayEvent::input(k, form ? form : "", control ? control : "", text ? text : ""));
            return;
        }
}

void tb_answer_yes() {
    if (machine)
        machine->answer_yes();
}

// Time as the page's clock moves it; a long stall is not replayed.
void tb_advance(double ms) {
    if (machine && ms >= 0)
        machine->play(tb::ReplayEvent::step(Kind::realtime, static_cast<tb::Millis>(ms)));
}

// How long until the machine next changes by itself, in ms; -1 for never
// (it waits for the player).
double tb_next_due() {
    if (!machine)
        return -1;
    const auto wait = machine->wait();
    return wait ? static_cast<double>(*wait) : -1;
}

const char* tb_forms() {
    return hand_back(machine ? machine->forms_json() : "{\"loaded\":[],\"changed\":[]}");
}

void tb_redraw_all() {
    if (machine)
        machine->redraw_all();
}

const char* tb_take_outputs() {
    return hand_back(machine ? machine->take_outputs() : "[]");
}

// A state file's text, or "" when the machine has none.
const char* tb_file(const char* name) {
    if (!machine)
        return hand_back("");
    return hand_back(bytes_to_page(machine->file(name).value_or("")));
}

const char* tb_replay() {
    return hand_back(machine ? bytes_to_page(machine->replay()) : "");
}

const char* tb_return_figures(const char* measured) {
    return hand_back(machine ? machine->return_figures(measured ? measured : "") : "{}");
}

const char* tb_digest() {
    return hand_back(machine ? machine->digest() : "");
}

// Whether a state file's text reads: "" when it does, else the line and what is wrong.
const char* tb_check_files(const char* name, const char* text) {
    tb::MachineState m;
    const std::string bytes = page_to_bytes(text ? text : "");
    auto error =
        std::string(name) == tb::hscore_file ? tb::decode_hscore(bytes, m) : tb::decode_game(bytes, m);
    if (!error)
        return hand_back("");
    return hand_back("line " + std::to_string(error->line) + ": " + error->what);
}

} // extern "C"
