// datfile.h: the delimited text of game.dat and hscore.dat.
//
// One value per line, lines ending in CR LF; numbers in plain decimal with a
// point, Singles with up to seven significant digits; strings between double
// quotes with nothing escaped. Text in memory is UTF-8, on disk Windows-1252.
#pragma once

#include "core/state.h"

#include <optional>
#include <string>

namespace tb {

class DatWriter {
  public:
    void single(Single v);
    void integer(Integer v);
    // A double quote cannot be written inside a string: it becomes an
    // apostrophe, and control characters are dropped.
    void text(const std::string& utf8);
    const std::string& bytes() const { return out_; }

  private:
    std::string out_;
};

// What is wrong with a file, and on which line.
struct DatError {
    int line = 0;
    std::string what;
};

// A piece of a file as a message can quote it: UTF-8, control characters
// and NUL shown as "?", cut to a readable length.
std::string quoted_for_message(const std::string& cp1252);

class DatReader {
  public:
    explicit DatReader(std::string bytes) : in_(std::move(bytes)) {}

    // Each reads the next value; on failure it returns false and error() says why.
    bool single(Single& v);
    bool integer(Integer& v);
    bool text(std::string& utf8);
    // After the last value only blanks and line ends may follow: a file with
    // more values than it should hold is refused, not read shifted.
    bool finish();
    // Refuses the value just read (a number out of range) on its own line.
    bool refuse(std::string what) { return fail(std::move(what)); }
    const DatError& error() const { return error_; }

  private:
    std::optional<std::string> field(bool& quoted, bool is_text = false);
    bool fail(std::string what);

    std::string in_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int value_line_ = 1;
    // The first line that held two values side by side ("100,25"): when the
    // count goes wrong, that line is the likely cause.
    int shared_line_ = 0;
    DatError error_;
};

} // namespace tb
