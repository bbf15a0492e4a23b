// fuzz_http.cpp: any bytes a server sends end in one answer or one readable
// refusal, whatever pieces the network cuts them into, and an unpacked body
// never passes its bound.
#include "net/http_reader.h"
#include "net/inflater.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A broken check names itself and stops the run.
#define check(ok)                                                                                            \
    do {                                                                                                     \
        if (!(ok)) {                                                                                         \
            std::fprintf(stderr, "broken: %s (line %d)\n", #ok, __LINE__);                                   \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace {

using tbapp::HttpReader;
using tbapp::Inflater;

constexpr qint64 max_header_bytes = 2048;
constexpr qsizetype max_unpacked = 65536;
constexpr qsizetype piece = 4096;

// The first byte of the input picks how the bytes are cut.
class Cuts {
  public:
    explicit Cuts(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}
    qsizetype next(qsizetype most) {
        state_ = state_ * 1103515245u + 12345u;
        return 1 + qsizetype((state_ >> 16) % std::uint32_t(most));
    }

  private:
    std::uint32_t state_;
};

struct Answer {
    bool ok = false;   // not refused
    bool done = false; // and whole
    QString error;
    int status = 0;
    QByteArray body;
    QByteArray coding;
    qint64 header_bytes = 0;
};

Answer read(QByteArrayView bytes, Cuts* cuts) {
    HttpReader reader(max_header_bytes);
    Answer a;
    bool ok = true;
    while (ok && !bytes.isEmpty()) {
        const qsizetype n = cuts ? qMin(cuts->next(17), bytes.size()) : bytes.size();
        ok = reader.feed(bytes.first(n), a.body);
        bytes = bytes.sliced(n);
        // Once refused, nothing more is read.
        check(ok == !reader.failed());
    }
    // The server closes the connection: that ends a body read to the close,
    // and leaves any other answer cut short (the caller says so).
    if (ok && !reader.done())
        reader.closed();
    a.ok = ok && !reader.failed();
    a.done = reader.done();
    a.error = reader.error();
    a.status = reader.has_head() ? reader.status() : 0;
    a.coding = reader.header("Content-Encoding").trimmed().toLower();
    a.header_bytes = reader.header_bytes();
    return a;
}

struct Unpacked {
    bool ok = true;
    bool damaged = false;
    bool ended = false;
    QByteArray out;
};

Unpacked unpack(Inflater::Format format, QByteArrayView packed, Cuts* cuts) {
    Inflater inflater(format);
    Unpacked u;
    bool over = false;
    while (u.ok && !packed.isEmpty()) {
        const qsizetype n = cuts ? qMin(cuts->next(64), packed.size()) : packed.size();
        u.ok = inflater.feed(packed.first(n), piece, [&](QByteArrayView bytes) {
            check(bytes.size() <= piece && !bytes.isEmpty());
            if (u.out.size() + bytes.size() > max_unpacked) {
                over = true;
                return false;
            }
            u.out.append(bytes);
            return true;
        });
        packed = packed.sliced(n);
    }
    check(u.out.size() <= max_unpacked);
    check(!over || !u.ok);
    u.damaged = inflater.damaged();
    u.ended = inflater.ended();
    if (over)
        u.damaged = false; // stopped by the bound, not by the data
    return u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Cuts cuts(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));

    const Answer whole = read(bytes, nullptr);
    const Answer pieces = read(bytes, &cuts);

    // A refusal is one readable sentence.
    check(whole.ok == whole.error.isEmpty());
    check(whole.error.size() <= 300 && !whole.error.contains(QChar(0)));
    // The headers never pass their bound unnoticed.
    check(!whole.ok || whole.header_bytes <= max_header_bytes);
    check(!whole.done || whole.ok);
    // The network's cuts change nothing.
    check(whole.ok == pieces.ok && whole.error == pieces.error && whole.status == pieces.status &&
          whole.done == pieces.done && whole.body == pieces.body);
    // A body can never be longer than what was sent.
    check(whole.body.size() <= bytes.size());

    if (whole.done && (whole.coding == "gzip" || whole.coding == "deflate")) {
        const auto format = whole.coding == "gzip" ? Inflater::Format::gzip : Inflater::Format::deflate;
        const Unpacked at_once = unpack(format, whole.body, nullptr);
        const Unpacked in_pieces = unpack(format, whole.body, &cuts);
        check(at_once.ok == in_pieces.ok && at_once.damaged == in_pieces.damaged &&
              at_once.ended == in_pieces.ended);
        // The cuts may stop the bound at a different piece, never let more through.
        if (at_once.ok)
            check(at_once.out == in_pieces.out);
    }
    return 0;
}
