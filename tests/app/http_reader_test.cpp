// http_reader_test.cpp: a server's answer read within bounds, whole or a
// byte at a time, and every malformed part refused with its reason.
#include "net/http_reader.h"
#include "net/inflater.h"
#include "packed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The outcome of one run of read; ok starts false, and error holds the reader's own message.
struct Read {
    bool ok = false;
    bool done = false;
    int status = 0;
    QByteArray body;
    std::string error;
};

// Feeds `answer` in pieces of `step` bytes (0: whole), then the close.
Read read(const QByteArray& answer, qsizetype step, qint64 max_header = 16 * 1024) {
    tbapp::HttpReader reader(max_header);
    Read r;
    r.ok = true;
    // Feeding stops at the first piece the reader refuses; the body gathers across all the pieces.
    for (qsizetype at = 0; r.ok && at < answer.size();) {
        // Step 0 feeds the answer in one piece; otherwise each piece is step bytes and the last
        // one is shorter: a 10-byte answer with step 7 goes in as 7 and then 3.
        const qsizetype n = step == 0 ? answer.size() : std::min(step, answer.size() - at);
        r.ok = reader.feed(QByteArrayView(answer).sliced(at, n), r.body);
        at += n;
    }
    // If the bytes run out before the reader is done, the close marks the end: it finishes a body
    // read to the close and fails one cut short.
    if (r.ok && !reader.done())
        r.ok = reader.closed();
    // Done, status and error are read whether or not the run succeeded, so a failing case can
    // report why.
    r.done = reader.done();
    r.status = reader.status();
    r.error = reader.error().toStdString();
    return r;
}

} // namespace

// Each case is fed whole, a byte at a time and 7 at a time, which splits line ends and headers at
// odd places; all must give the same status and body.
TEST(HttpReader, ReadsEveryFramingTheSameWholeOrAByteAtATime) {
    // In "by length" the bytes past Content-Length are left out of the body, and the chunked
    // case's size "A" is hexadecimal for ten bytes.
    struct Case {
        const char* what;
        QByteArray answer;
        int status;
        QByteArray body;
    } cases[] = {
        {"by length", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n2.04and more", 200, "2.04"},
        {"to the close", "HTTP/1.0 200 OK\r\n\r\n2.04", 200, "2.04"},
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n2\r\n2.\r\nA;ext=1\r\n0123456789\r\n0\r\n\r\n",
         200, "2.0123456789"},
        {"chunked with a trailer",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n1\r\nx\r\n0\r\nA: b\r\n\r\n", 200, "x"},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", 200, "ok"},
        {"a stray blank line first", "\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 200, "ok"},
        {"interim answers first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Hints\r\nLink: x\r\n\r\n"
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         200, "ok"},
        {"no body for 204", "HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n", 204, ""},
        {"a length given twice alike", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nok",
         200, "ok"},
        {"a folded header", "HTTP/1.1 200 OK\r\nX-A: one\r\n two\r\nContent-Length: 2\r\n\r\nok", 200, "ok"},
        {"a status line without a reason", "HTTP/1.1 404\r\nContent-Length: 0\r\n\r\n", 404, ""},
    };
    for (const Case& c : cases)
        for (qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(7)}) {
            const Read r = read(c.answer, step);
            // On failure the reader's error is printed with the case and the step.
            EXPECT_TRUE(r.ok) << c.what << " step " << step << ": " << r.error;
            EXPECT_TRUE(r.done) << c.what;
            EXPECT_EQ(r.status, c.status) << c.what;
            EXPECT_EQ(r.body, c.body) << c.what << " step " << step;
        }
}

// Each refusal must carry its reason as a substring; the last case has an empty reason, which any
// message matches, so only the refusal is checked there.
TEST(HttpReader, RefusesWhatIsMalformedOrPastTheBoundNamingWhy) {
    struct Case {
        const char* what;
        QByteArray answer;
        std::string reason;
    } cases[] = {
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", "not a web page's (it begins \"SSH-2.0-OpenSSH\")"},
        {"a status of two digits", "HTTP/1.1 20 OK\r\n\r\n", "not a web page's"},
        {"HTTP/2 over this socket", "HTTP/2 200\r\n\r\n", "not a web page's"},
        {"a header without a colon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", "damaged header line (\"broken\")"},
        {"a space in a header's name", "HTTP/1.1 200 OK\r\nA b: c\r\n\r\n", "damaged header line"},
        {"a fold before any header", "HTTP/1.1 200 OK\r\n folded\r\n\r\n", "damaged header line"},
        {"lengths that differ", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok",
         "damaged length"},
        {"a negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", "damaged length"},
        {"a length of 19 digits", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000000000\r\n\r\n",
         "damaged length"},
        {"another transfer coding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n",
         "a form the game does not read (gzip, chunked)"},
        {"a chunk size that is not hexadecimal",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", "\"zz\" is not the size of a chunk"},
        {"a chunk longer than it says",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nxy\r\n0\r\n\r\n", "longer than it says"},
        {"a chunk line without end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray(2000, '1'), "framed wrongly"},
        {"switching protocols", "HTTP/1.1 101 Switching\r\nUpgrade: x\r\n\r\n",
         "switched to another protocol"},
        {"cut short by the close", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n2.04", ""},
    };
    for (const Case& c : cases)
        for (qsizetype step : {qsizetype(0), qsizetype(1)}) {
            const Read r = read(c.answer, step);
            EXPECT_FALSE(r.ok) << c.what;
            EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
            // The message stays short even when the server sent 2000 bytes on one line.
            EXPECT_LT(r.error.size(), 200u) << c.what;
        }
}

TEST(HttpReader, TheHeadersBoundCountsEveryByteOfEveryHeadAndTheTrailer) {
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n";
    // The head exactly at the bound is read; a byte more is refused.
    EXPECT_TRUE(read(head + "ok", 1, head.size()).ok);
    for (qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(5)}) {
        const Read r = read(head + "ok", step, head.size() - 1);
        EXPECT_FALSE(r.ok) << step;
        // The refusal names the bound it was given, here one byte under the head's size.
        EXPECT_EQ(r.error, "The server's headers are larger than the " + std::to_string(head.size() - 1) +
                               " bytes allowed.");
    }
    // An interim head counts toward the same bound, so the two heads together must fit.
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    EXPECT_TRUE(read(interim + head + "ok", 0, interim.size() + head.size()).ok);
    EXPECT_FALSE(read(interim + head + "ok", 0, interim.size() + head.size() - 1).ok);
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray trailer = "X: 1\r\n\r\n";
    const QByteArray body = "2\r\nok\r\n0\r\n";
    // The trailer counts as well, but the chunk lines of the body do not: the bound is the head
    // plus the trailer, and one byte less is refused.
    EXPECT_TRUE(read(chunked + body + trailer, 0, chunked.size() + trailer.size()).ok);
    EXPECT_FALSE(read(chunked + body + trailer, 0, chunked.size() + trailer.size() - 1).ok);
}

namespace {

// The window bits choose the wrapping: 15 + 16 gives gzip, 15 zlib's wrapping, and -15 bare
// deflate.
QByteArray gzipped(const QByteArray& data, int window_bits = 15 + 16) {
    return tbtest::packed(data, window_bits);
}

} // namespace

// A bomb is unpacked only as far as its taker wants: once told to stop,
// not another byte is unpacked.
TEST(Inflater, StopsTheMomentItsTakerHasEnough) {
    // Eight megabytes of one byte pack very small, so a few packed bytes could unpack to far more
    // than the taker wants.
    const QByteArray bomb = gzipped(QByteArray(8 * 1024 * 1024, '2'));
    tbapp::Inflater inflater(tbapp::Inflater::Format::gzip);
    int calls = 0;
    qsizetype largest = 0;
    // Pieces are at most 4096 bytes; the taker refuses after its third piece, and feed reports the
    // stop by returning false.
    EXPECT_FALSE(inflater.feed(bomb, 4096, [&](QByteArrayView piece) {
        ++calls;
        largest = std::max(largest, piece.size());
        return calls < 3;
    }));
    // Exactly three calls: nothing more is unpacked once the taker says no.
    EXPECT_EQ(calls, 3);
    EXPECT_LE(largest, 4096);
    // A stop by the taker is not damage, and the stream has not ended.
    EXPECT_FALSE(inflater.damaged());
    EXPECT_FALSE(inflater.ended());
}

// The last bytes of a stream can hold more than a piece: fed whole, the
// stream still comes out whole and ends.
TEST(Inflater, AStreamWhoseLastBytesHoldManyPiecesEndsWhole) {
    // Lengths from 4000 to 4399 straddle the 4096-byte piece, so the end of the stream unpacks
    // across a piece boundary.
    for (int length = 4000; length < 4400; ++length) {
        const QByteArray text = "2.04\r\n" + QByteArray(length, ' ');
        for (int bits : {15 + 16, 15, -15}) {
            // Only 31 means gzip; 15 and -15 both go to the deflate format, which takes zlib's
            // wrapping and bare deflate alike.
            tbapp::Inflater inflater(bits == 31 ? tbapp::Inflater::Format::gzip
                                                : tbapp::Inflater::Format::deflate);
            QByteArray out;
            ASSERT_TRUE(inflater.feed(gzipped(text, bits), 4096, [&](QByteArrayView piece) {
                out.append(piece);
                return true;
            }));
            ASSERT_TRUE(inflater.ended()) << length << " bytes, window bits " << bits;
            ASSERT_EQ(out, text) << length << " bytes, window bits " << bits;
        }
    }
}

TEST(Inflater, UnpacksEachFormFedAByteAtATimeAndTellsDamage) {
    // With the 6-byte head the text is 10006 bytes, which comes out as pieces of 4096, 4096 and
    // 1814.
    const QByteArray text = "2.04\r\n" + QByteArray(10000, ' ');
    struct Case {
        const char* what;
        tbapp::Inflater::Format format;
        QByteArray packed;
    } cases[] = {
        {"gzip", tbapp::Inflater::Format::gzip, gzipped(text)},
        {"deflate in zlib's wrapping", tbapp::Inflater::Format::deflate, gzipped(text, 15)},
        {"bare deflate", tbapp::Inflater::Format::deflate, gzipped(text, -15)},
    };
    // Whole, as a network cuts it, and a byte at a time: the last bytes of a
    // stream may unpack to many pieces, and all of them come out at once.
    for (const Case& c : cases)
        for (qsizetype step : {c.packed.size(), qsizetype(7), qsizetype(1)}) {
            tbapp::Inflater inflater(c.format);
            QByteArray out;
            // Each slice is step bytes, and the last is cut to what remains.
            for (qsizetype at = 0; at < c.packed.size(); at += step)
                ASSERT_TRUE(inflater.feed(
                    QByteArrayView(c.packed).sliced(at, std::min(step, c.packed.size() - at)), 4096,
                    [&](QByteArrayView piece) {
                        out.append(piece);
                        return true;
                    }))
                    << c.what << ", " << step << " bytes at a time";
            // The inflater has ended only once the whole stream, its end included, has been fed.
            EXPECT_TRUE(inflater.ended()) << c.what << ", " << step << " bytes at a time";
            EXPECT_EQ(out, text) << c.what << ", " << step << " bytes at a time";
        }
    tbapp::Inflater damaged(tbapp::Inflater::Format::gzip);
    // Bytes that are not gzip make feed fail and mark the inflater damaged, unlike a stop by the
    // taker, which leaves it undamaged.
    EXPECT_FALSE(damaged.feed("not gzip at all", 4096, [](QByteArrayView) { return true; }));
    EXPECT_TRUE(damaged.damaged());
}
