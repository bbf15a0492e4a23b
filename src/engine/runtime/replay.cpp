// replay.cpp: writing and reading replay files.
#include "runtime/replay.h"

#include "core/concat.h"
#include "core/state_files.h"
#include "engine.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <set>
#include <string_view>

namespace tb {

namespace {

// The first line of every replay is this word followed by the format number, which must be "1".
constexpr const char* magic = "tumblebrass-replay";

using Kind = ReplayEvent::Kind;

// One row per input kind: the word that opens its line and how many words follow it, so a line has
// words + 1 words in all.
struct KindName {
    Kind kind;
    const char* name;
    int words; // after the name
};
// replay_line indexes this table by the Kind's numeric value, so the rows must stay in the enum's
// order; read_replay instead searches it by name.
constexpr std::array<KindName, 12> kinds{{{Kind::advance, "advance", 1},
                                          {Kind::mouse_down, "down", 2},
                                          {Kind::click, "click", 2},
                                          {Kind::menu, "menu", 2},
                                          {Kind::close, "close", 1},
                                          {Kind::activate, "activate", 1},
                                          {Kind::deactivate, "deactivate", 1},
                                          {Kind::enter, "enter", 1},
                                          {Kind::type, "type", 3},
                                          {Kind::answer, "answer", 1},
                                          {Kind::fetch, "fetch", 2},
                                          {Kind::realtime, "realtime", 1}}};

// 86,400,000 ms. A clock line must be below it, while a time step may equal it.
constexpr Millis one_day = 24LL * 3600 * 1000;

// A word of the file: every byte outside the printable ASCII, a blank and
// the percent sign itself written as %XX, so a word never holds a blank or a
// line end. An empty word is a lone "%".
std::string escape(const std::string& s) {
    if (s.empty())
        return "%";
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        // For example "a b%" becomes "a%20b%25", and the byte 0xE9 becomes "%E9"; reading c as
        // unsigned char keeps c >> 4 within 0..15.
        if (c > 0x20 && c < 0x7F && c != '%') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Only upper-case hex digits are accepted, which is all escape writes; a lower-case digit gives -1
// and the word is refused.
int hex_value(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The inverse of escape. It gives nothing for an empty word (escape never writes one), for a bare
// blank, control or non-ASCII byte, or for a broken %XX.
std::optional<std::string> unescape(std::string_view w) {
    if (w == "%")
        return std::string();
    if (w.empty())
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] != '%') {
            // Whether char is signed or not, every byte from 0x80 up fails one of these two tests.
            if (w[i] <= 0x20 || w[i] >= 0x7F)
                return std::nullopt;
            out += w[i];
            continue;
        }
        // Two hex digits must follow the '%': for "a%4" the size is 3 and i is 1, so i + 2 = 3 and
        // the word is refused.
        if (i + 2 >= w.size())
            return std::nullopt;
        const int hi = hex_value(w[i + 1]), lo = hex_value(w[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Steps over the two digits; the loop's ++i then moves past the second one.
        i += 2;
    }
    return out;
}

// Splits at every single blank, so "a  b" gives "a", "", "b" and "a " ends with an empty word.
// Because i may equal the size, an empty line still yields one empty word, so w[0] always exists.
std::vector<std::string_view> words_of(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i <= line.size()) {
        const std::size_t next = line.find(' ', i);
        const std::size_t end = next == std::string_view::npos ? line.size() : next;
        words.push_back(line.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

// The whole word must be the number. A leading '+' or a blank is refused, but a signed T accepts
// '-', so callers check for negatives themselves.
template <typename T> std::optional<T> number(std::string_view w) {
    T v{};
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || w.empty())
        return std::nullopt;
    return v;
}

// The windows, controls and menu entries the machine has: a replay may name
// no others. Taken once from a machine that is never started.
struct Catalogue {
    struct Window {
        std::set<std::string> controls, entries;
    };
    // Keyed by form name; each window's entries pool the ids of all its menus.
    std::map<std::string, Window> windows;
};

// Built on the first call through a function-local static and reused after that. It needs an
// Engine constructed with seed 0, in-memory files and ports that do nothing.
const Catalogue& catalogue() {
    static const Catalogue known = [] {
        // Every pure method of the three ports is a no-op here, and ask_yes_no always answers No;
        // inform and system_info keep their defaults.
        struct Silent : AudioPort, DialogPort, DesktopPort {
            void play_effect(const std::string&) override {}
            void tune(TuneCommand) override {}
            bool ask_yes_no(const std::string&, const std::string&) override { return false; }
            void warn(const std::string&, const std::string&) override {}
            void error(const std::string&, const std::string&) override {}
            void open_url(const std::string&) override {}
            void fetch_url(const std::string&, std::function<void(FetchResult)>) override {}
            void quit(int) override {}
        } silent;
        MemoryFileStore files;
        SeededRandom random(0);
        Engine e(Platform{silent, silent, silent, files}, random);
        Catalogue c;
        for (const Form* f : e.forms()) {
            Catalogue::Window& w = c.windows[f->name];
            for (const Control& control : f->controls)
                w.controls.insert(control.name);
            for (const Menu& menu : f->menus)
                for (const MenuEntry& entry : menu.entries)
                    w.entries.insert(entry.id);
        }
        return c;
    }();
    return known;
}

// What is wrong with the names of an input, if anything.
std::optional<std::string> unknown_names(const ReplayEvent& e) {
    // Time steps, answers and fetches name no window, so they always pass.
    switch (e.kind) {
    case Kind::advance:
    case Kind::realtime:
    case Kind::answer:
    case Kind::fetch:
        return std::nullopt;
    default:
        break;
    }
    const auto& windows = catalogue().windows;
    const auto w = windows.find(e.form);
    if (w == windows.end())
        return "names a window the game does not have";
    // Menu inputs are checked against entries; mouse_down, click and type against controls; close,
    // activate, deactivate and enter only need the window.
    if (e.kind == Kind::menu && !w->second.entries.count(e.control))
        return "names a menu entry the window does not have";
    if ((e.kind == Kind::mouse_down || e.kind == Kind::click || e.kind == Kind::type) &&
        !w->second.controls.count(e.control))
        return "names a control the window does not have";
    return std::nullopt;
}

} // namespace

// The first three lines are always written; the file lines come out sorted by name, because files
// is a std::map.
std::string replay_head(const Replay& r) {
    std::string out =
        concat({magic, " 1\nversion ", escape(r.version), "\nseed ", std::to_string(r.seed), "\n"});
    // The set-up lines only where it differs from the simulator's own.
    if (r.setup.time_of_day != 0)
        out += concat({"clock ", std::to_string(r.setup.time_of_day), "\n"});
    // The point is escaped, so a blank point is written as "%20".
    if (r.setup.decimal_point != '.')
        out += concat({"point ", escape(std::string(1, r.setup.decimal_point)), "\n"});
    if (!r.setup.site.empty())
        out += concat({"site ", escape(r.setup.site), "\n"});
    for (const auto& [name, bytes] : r.files)
        out += concat({"file ", escape(name), " ", escape(bytes), "\n"});
    return out;
}

std::string replay_line(const ReplayEvent& e) {
    const KindName& k = kinds[static_cast<std::size_t>(e.kind)];
    // Each word is appended on its own: "literal" + std::string would
    // bring back g++ 12's false overlap warnings.
    std::string out = k.name;
    const auto word = [&out](std::string_view w) {
        out += ' ';
        out += w;
    };
    // Only the words a kind has are written. For example, type writes "type <form> <control>
    // <text>", and close writes just "close <form>".
    switch (e.kind) {
    case Kind::advance:
    case Kind::realtime:
        word(std::to_string(e.ms));
        break;
    case Kind::answer:
        word(e.yes ? "yes" : "no");
        break;
    case Kind::fetch:
        word(e.yes ? "ok" : "fail");
        word(escape(e.text));
        break;
    default:
        word(escape(e.form));
        if (k.words >= 2)
            word(escape(e.control));
        if (k.words >= 3)
            word(escape(e.text));
    }
    out += '\n';
    return out;
}

// An unknown digest is written as "%", and read_replay turns it back into an empty string.
std::string replay_tail(const std::string& digest) {
    return concat({"end ", digest.empty() ? "%" : digest, "\n"});
}

std::string write_replay(const Replay& r) {
    std::string out = replay_head(r);
    for (const ReplayEvent& e : r.events)
        out += replay_line(e);
    return out + replay_tail(r.digest);
}

std::variant<Replay, DatError> read_replay(const std::string& bytes) {
    Replay r;
    int line_no = 0;
    auto refuse = [&](std::string what) { return DatError{line_no, std::move(what)}; };
    if (bytes.size() > largest_replay_file)
        return DatError{1, "the file is larger than any replay the game writes"};
    std::size_t pos = 0;
    bool ended = false;
    bool clock_seen = false, point_seen = false, site_seen = false;
    while (pos < bytes.size()) {
        ++line_no;
        const std::size_t nl = bytes.find('\n', pos);
        if (nl == std::string::npos)
            return refuse("the file is cut short: its last line has no line end");
        const std::string_view line(bytes.data() + pos, nl - pos);
        pos = nl + 1;
        // Checked after the line is counted, so the error names the extra line itself.
        if (ended)
            return refuse("there is more in the file after its end line");
        const auto w = words_of(line);
        auto bad = [&](const char* what) {
            return refuse(concat({quoted_for_message(std::string(line)), " ", what}));
        };
        if (line_no == 1) {
            if (w.size() != 2 || w[0] != magic)
                return refuse("this is not a replay file of the game");
            if (w[1] != "1")
                return refuse("the replay is of a format this version cannot read");
            continue;
        }
        if (line_no == 2) {
            auto v = w.size() == 2 && w[0] == "version" ? unescape(w[1]) : std::nullopt;
            if (!v)
                return bad("is not the version line");
            if (*v != replay_version)
                return refuse(concat({"the replay was made by version ", quoted_for_message(*v), ", this is ",
                                      replay_version}));
            r.version = *v;
            continue;
        }
        if (line_no == 3) {
            auto seed = w.size() == 2 && w[0] == "seed" ? number<std::uint64_t>(w[1]) : std::nullopt;
            if (!seed)
                return bad("is not the seed line");
            r.seed = *seed;
            continue;
        }
        // w[0] always exists because words_of never returns an empty list.
        if (w[0] == "file") {
            if (!r.events.empty())
                return bad("comes after the first input");
            auto name = w.size() == 3 ? unescape(w[1]) : std::nullopt;
            auto content = w.size() == 3 ? unescape(w[2]) : std::nullopt;
            if (!name || !content || name->empty())
                return bad("is not a file line");
            if (*name != game_file && *name != hscore_file)
                return refuse(concat({"the file ", quoted_for_message(*name),
                                      " is not one of the game's state files (game.dat, hscore.dat)"}));
            // The machine would refuse to start on it: the replay is refused now.
            MachineState m;
            // The decoded state is thrown away; decoding only proves that the machine would accept
            // the file.
            if (auto damage = *name == game_file ? decode_game(*content, m) : decode_hscore(*content, m))
                return refuse(concat({"the ", *name, " it holds is damaged: its line ",
                                      std::to_string(damage->line), ": ", damage->what}));
            // emplace keeps the first copy and reports false for a name seen before.
            if (!r.files.emplace(*name, *content).second)
                return bad("names a file twice");
            continue;
        }
        if (w[0] == "clock" || w[0] == "point" || w[0] == "site") {
            if (!r.events.empty())
                return bad("comes after the first input");
            // One flag per set-up kind, so each may appear at most once.
            bool& seen = w[0] == "clock" ? clock_seen : w[0] == "point" ? point_seen : site_seen;
            if (seen)
                return bad("is there twice");
            seen = true;
            if (w[0] == "clock") {
                auto ms = w.size() == 2 ? number<Millis>(w[1]) : std::nullopt;
                if (!ms || *ms < 0 || *ms >= one_day)
                    return bad("is not a time of day in milliseconds");
                r.setup.time_of_day = *ms;
            } else if (w[0] == "point") {
                auto point = w.size() == 2 ? unescape(w[1]) : std::nullopt;
                // The point must be exactly one ASCII byte after unescaping; a blank or any other
                // ASCII byte passes.
                if (!point || point->size() != 1 || static_cast<unsigned char>((*point)[0]) >= 0x80)
                    return bad("is not a decimal point");
                r.setup.decimal_point = (*point)[0];
            } else {
                auto site = w.size() == 2 ? unescape(w[1]) : std::nullopt;
                // The site must hold 1 to 2000 bytes after unescaping.
                if (!site || site->empty() || site->size() > 2000)
                    return bad("is not an update site");
                r.setup.site = *site;
            }
            continue;
        }
        if (w[0] == "end") {
            if (w.size() != 2)
                return bad("is not the end line");
            // The digest is stored as written; it is not unescaped.
            r.digest = w[1] == "%" ? "" : std::string(w[1]);
            ended = true;
            continue;
        }
        const KindName* k = nullptr;
        for (const KindName& candidate : kinds)
            if (w[0] == candidate.name)
                k = &candidate;
        // The word count must match exactly, so "type f c" or "close f x" is refused.
        if (!k || static_cast<int>(w.size()) != k->words + 1)
            return bad("is not an input the game knows");
        ReplayEvent e;
        e.kind = k->kind;
        if (e.kind == Kind::advance || e.kind == Kind::realtime) {
            auto ms = number<Millis>(w[1]);
            // A step may be from 0 to one_day inclusive, unlike the clock line.
            if (!ms || *ms < 0 || *ms > one_day)
                return bad("is not a time step from 0 to one day");
            e.ms = *ms;
        } else if (e.kind == Kind::answer) {
            if (w[1] != "yes" && w[1] != "no")
                return bad("is not a yes or no");
            e.yes = w[1] == "yes";
        } else if (e.kind == Kind::fetch) {
            auto text = unescape(w[2]);
            if ((w[1] != "ok" && w[1] != "fail") || !text)
                return bad("is not a fetch result");
            e.yes = w[1] == "ok";
            e.text = *text;
        } else {
            // Holds at most three words, the most any input kind has in the table.
            std::optional<std::string> parts[3];
            for (int i = 0; i < k->words; ++i)
                if (!(parts[i] = unescape(w[static_cast<std::size_t>(i) + 1])))
                    return bad("has a word with a broken %-escape");
            e.form = *parts[0];
            if (k->words >= 2)
                e.control = *parts[1];
            if (k->words >= 3)
                e.text = *parts[2];
            // Applied only to window inputs, against the catalogue of the game's real windows.
            if (auto unknown = unknown_names(e))
                return bad(unknown->c_str());
        }
        r.events.push_back(std::move(e));
    }
    if (line_no < 3)
        return DatError{line_no + 1, "the file ends before its seed line"};
    // The reported line is the one after the last line read.
    if (!ended)
        return DatError{line_no + 1, "the file is cut short: it has no end line"};
    return r;
}

// The site is set only when given, so an empty setup.site leaves the machine's own site in place.
void prepare_machine(Engine& e, const MachineSetup& setup) {
    e.scheduler.set_time_of_day_at_start(setup.time_of_day);
    e.decimal_point = setup.decimal_point;
    if (!setup.site.empty())
        e.update_check.set_site(setup.site);
}

// All the state is first written out as one text, and that text is then hashed one byte at a time
// (xor, then multiply) into 64 bits.
std::string machine_digest(Engine& e, long launches) {
    auto amount = [](double v) {
        char buf[64];
        // Six decimal places and a ';' after each, so neighbouring amounts cannot run together.
        std::snprintf(buf, sizeof buf, "%.6f;", v);
        return std::string(buf);
    };
    std::string all = encode_game(e.m) + encode_hscore(e.m);
    // As Singles, as the state files would hold them.
    for (Pence v : {e.main.credits, e.m.bank, e.m.win_amount})
        all += amount(static_cast<double>(to_single(v)));
    // The launch count is part of the digest, so the same end state reached after a different
    // number of starts gives a different digest.
    all += std::to_string(e.scheduler.now()) + ";" + std::to_string(launches) + ";";
    for (const Form* f : e.forms()) {
        // Each form adds its name and L/V flags; each control adds E/V flags, its picture, '|',
        // its text and ';'. Any change in what a window shows changes the digest.
        all += f->name + (f->loaded ? "L" : "-") + (f->visible ? "V" : "-");
        for (const Control& c : f->controls)
            all +=
                c.name + (c.enabled ? "E" : "-") + (c.visible ? "V" : "-") + c.picture + "|" + c.text + ";";
    }
    // The names follow running()'s order, which is the order in which the timers were started, so
    // that order is part of the digest too.
    for (const Timer* t : e.scheduler.running())
        all += t->name() + ",";
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : all)
        h = (h ^ c) * 1099511628211ull;
    char buf[17];
    // This gives 16 lower-case hex digits, zero-padded; the 17th byte holds the terminator.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

} // namespace tb
