// state_files.cpp: the order and types of the values in each state file.
#include "core/state_files.h"

namespace tb {

namespace {
// The amounts of game.dat, in file order (the spare value after them is no amount).
struct AmountField {
    // The value as game.dat holds it, a Single.
    Single GameDat::*file;
    // The same value as the machine keeps it, in Pence. Pairing both member pointers lets one
    // table drive both directions of conversion, so the two cannot pair the fields differently.
    Pence MachineState::*machine;
};
// The order here matches the first eight Singles written by encode_game(GameDat). A new amount
// needs an entry here and a place in the encode and decode lists.
constexpr AmountField amount_fields[] = {
    {&GameDat::total_staked, &MachineState::total_staked},
    {&GameDat::total_paid, &MachineState::total_paid},
    {&GameDat::last_win, &MachineState::last_win},
    {&GameDat::cashbox, &MachineState::cashbox},
    {&GameDat::cashbox_overflow, &MachineState::cashbox_overflow},
    {&GameDat::pool4, &MachineState::pool4},
    {&GameDat::pool16, &MachineState::pool16},
    {&GameDat::pool5, &MachineState::pool5},
};
} // namespace

// Each amount goes through to_single. Every other field is copied as it is, including stat_spare,
// which is not in the amount table.
GameDat game_dat_of(const MachineState& m) {
    GameDat d;
    for (const AmountField& f : amount_fields)
        d.*f.file = to_single(m.*f.machine);
    d.stat_spare = m.stat_spare;
    d.reel1_stop = m.reel1_stop;
    d.reel2_stop = m.reel2_stop;
    d.reel3_stop = m.reel3_stop;
    d.reelspin_mode = m.reelspin_mode;
    d.sound_mode = m.sound_mode;
    d.flash_logo = m.flash_logo;
    d.display_colour = m.display_colour;
    return d;
}

// Only the fields game.dat covers are overwritten. Every other MachineState field, such as the
// high-score table, is left as it was.
void take_game_dat(const GameDat& d, MachineState& m) {
    for (const AmountField& f : amount_fields)
        m.*f.machine = pence_of_single(d.*f.file);
    m.stat_spare = d.stat_spare;
    m.reel1_stop = d.reel1_stop;
    m.reel2_stop = d.reel2_stop;
    m.reel3_stop = d.reel3_stop;
    m.reelspin_mode = d.reelspin_mode;
    m.sound_mode = d.sound_mode;
    m.flash_logo = d.flash_logo;
    m.display_colour = d.display_colour;
}

std::string encode_game(const MachineState& m) {
    return encode_game(game_dat_of(m));
}

// Decodes into a separate GameDat first, and take_game_dat runs only after that succeeds. On any
// error, m is left untouched.
std::optional<DatError> decode_game(const std::string& bytes, MachineState& m) {
    GameDat d;
    if (auto error = decode_game(bytes, d))
        return error;
    take_game_dat(d, m);
    return std::nullopt;
}

// The file layout: nine Singles, then four Integers, two texts and one Integer.
// decode_game(GameDat) must read exactly this sequence.
std::string encode_game(const GameDat& m) {
    DatWriter w;
    for (Single v : {m.total_staked, m.total_paid, m.last_win, m.cashbox, m.cashbox_overflow, m.pool4,
                     m.pool16, m.pool5, m.stat_spare})
        w.single(v);
    for (Integer v : {m.reel1_stop, m.reel2_stop, m.reel3_stop, m.reelspin_mode})
        w.integer(v);
    w.text(m.sound_mode);
    w.text(m.flash_logo);
    w.integer(m.display_colour);
    return w.bytes();
}

// All scores are written, then all names. The counts come from the sizes of hs_scores and
// hs_names, and decode_hscore reads the same counts back.
std::string encode_hscore(const MachineState& m) {
    DatWriter w;
    for (Integer v : m.hs_scores)
        w.integer(v);
    for (const auto& name : m.hs_names)
        w.text(name);
    return w.bytes();
}

std::optional<DatError> decode_game(const std::string& bytes, GameDat& m) {
    // Reads go into a copy, so m changes only when every value and finish() succeed.
    GameDat n = m;
    DatReader r(bytes);
    bool ok = true;
    // Every finite amount the file's number format holds is read: a machine
    // that ran long enough writes totals in E-notation (1.234568E+07), and
    // must load what it wrote.
    for (Single* v : {&n.total_staked, &n.total_paid, &n.last_win, &n.cashbox, &n.cashbox_overflow, &n.pool4,
                      &n.pool16, &n.pool5, &n.stat_spare})
        ok = ok && r.single(*v);
    for (Integer* v : {&n.reel1_stop, &n.reel2_stop, &n.reel3_stop, &n.reelspin_mode})
        ok = ok && r.integer(*v);
    ok = ok && r.text(n.sound_mode) && r.text(n.flash_logo) && r.integer(n.display_colour) && r.finish();
    if (!ok)
        return r.error();
    m = n;
    return std::nullopt;
}

std::optional<DatError> decode_hscore(const std::string& bytes, MachineState& m) {
    // The whole MachineState is copied so that fields outside the high-score table are written
    // back unchanged on success.
    MachineState n = m;
    DatReader r(bytes);
    bool ok = true;
    for (Integer& v : n.hs_scores)
        ok = ok && r.integer(v);
    for (std::string& name : n.hs_names)
        ok = ok && r.text(name);
    ok = ok && r.finish();
    if (!ok)
        return r.error();
    m = n;
    return std::nullopt;
}

} // namespace tb
