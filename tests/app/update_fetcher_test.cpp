// update_fetcher_test.cpp: the update check over real HTTP, against a server
// on 127.0.0.1 that the test runs itself.
#include "../engine/fakes.h"
#include "net/copy_url_to_file.h"
#include "net/update_fetcher.h"
#include "packed.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

// Builds a raw HTTP/1.1 response with Connection: close. Without the Content-Length header, the
// body's end is known only when the connection closes. A body of 2.04 gets Content-Length: 4.
QByteArray http_response(int status, const QByteArray& reason, const QByteArray& body,
                         bool with_length = true) {
    QByteArray r =
        "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: text/plain\r\n";
    if (with_length)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "Connection: close\r\n\r\n" + body;
}

// How a canned server goes on after its response.
enum class Then {
    close,     // ends the connection
    hang,      // keeps it open and sends nothing more
    stream_on, // sends more of the body for ever
};

// Answers every request with one canned response, or never answers at all.
class CannedServer : public QObject {
  public:
    // With Then::stream_on the server goes on sending `more` for ever.
    explicit CannedServer(QByteArray response, bool answers = true, Then then = Then::close,
                          QByteArray more = QByteArray(16384, '9'))
        : response_(std::move(response)), more_(std::move(more)) {
        // Listens on a port the system picks on the loopback address; site() reads that port back.
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this, answers, then] {
            // Drains every pending connection. Each one is counted and parented to the server, so
            // it is deleted with the server. A server that does not answer leaves the socket open
            // and unread.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                if (!answers)
                    continue;
                // Request bytes build up until the blank line that ends the headers, and then one
                // response is written. request_ is a single buffer shared by all connections.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, then] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    last_request = request_;
                    request_.clear();
                    // Any {port} in a canned response is replaced with this server's own port, so
                    // a response can name the server that sent it.
                    socket->write(
                        QByteArray(response_).replace("{port}", QByteArray::number(server_.serverPort())));
                    if (then == Then::close) {
                        socket->disconnectFromHost();
                    } else if (then == Then::stream_on) {
                        // A 1 ms timer owned by the socket tops up the send buffer whenever less
                        // than 64 KiB is waiting. The stream never ends, but memory stays bounded,
                        // and the timer is deleted with its socket.
                        auto* more = new QTimer(socket);
                        connect(more, &QTimer::timeout, socket, [this, socket] {
                            if (socket->bytesToWrite() < 65536)
                                socket->write(more_);
                        });
                        more->start(1);
                    }
                });
            }
        });
    }
    // The server's base address with no trailing slash; callers append paths to it.
    std::string site() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    int connections = 0;
    QByteArray last_request;

  private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray more_;
    QByteArray request_;
};

// Runs the event loop until `done` holds, for at most `ms`.
template <class Done> bool wait_until(Done done, int ms = 5000) {
    // poll checks done every 5 ms, and limit stops the loop after ms. done is tested before exec,
    // so a condition already met never enters the loop, and tested again at the end for the
    // caller.
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    limit.start(ms);
    if (!done())
        loop.exec();
    return done();
}

// The engine's desktop, fetching through the real fetcher.
struct NetDesktop : tbtest::FakeDesktop {
    // Records each URL asked for, then hands the request to the real fetcher, so the engine's
    // update check goes over real HTTP.
    explicit NetDesktop(tbapp::UpdateFetcher& f) : fetcher(f) {}
    void fetch_url(const std::string& url, std::function<void(tb::FetchResult)> done) override {
        fetched.push_back(url);
        fetcher.fetch(url, std::move(done));
    }
    tbapp::UpdateFetcher& fetcher;
};

class UpdateCheckOverHttp : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(cache.isValid());
        // Judging by the messages the tests expect, these limits are a 65536-byte body cap and a
        // 0.3 s deadline, so silent and slow servers fail quickly.
        fetcher.set_limits({64 * 1024, 300});
        ASSERT_TRUE(engine.run_start_up());
    }
    // The answer the player reads after "Check for Update".
    tbtest::FakeDialogs::Shown check(const std::string& site) {
        // Counts dialogs before the check, so only a dialog raised by this check ends the wait. On
        // timeout an empty Shown is returned, so the comparisons fail instead of reading a dialog
        // that is not there.
        const std::size_t before = dialogs.shown.size();
        engine.update_check.set_site(site);
        engine.menu("Main", "updatecheck");
        EXPECT_TRUE(wait_until([&] { return dialogs.shown.size() > before; }));
        return dialogs.shown.size() > before ? dialogs.shown.back() : tbtest::FakeDialogs::Shown{};
    }

    // Members are built in declaration order. The fetcher needs the cache path, the desktop needs
    // the fetcher, and the engine needs audio, dialogs, desktop and files, so reordering them
    // would hand over unbuilt objects.
    QTemporaryDir cache;
    tbapp::UpdateFetcher fetcher{cache.path()};
    tbtest::FakeAudio audio;
    tbtest::FakeDialogs dialogs;
    NetDesktop desktop{fetcher};
    tb::MemoryFileStore files;
    tb::ScriptedRandom random;
    tb::Engine engine{tb::Platform{audio, dialogs, desktop, files}, random};
};

// True when s begins with start; a shorter s compares unequal.
bool starts_with(const std::string& s, const std::string& start) {
    return s.compare(0, start.size(), start) == 0;
}

} // namespace

TEST_F(UpdateCheckOverHttp, TheSameVersionIsTheLatestAndAHigherOneIsNews) {
    // Per the test name, 2.03 is the game's own version, so the check answers with the
    // latest-version message, shown as a warning.
    CannedServer same(http_response(200, "OK", "2.03\r\n"));
    const auto latest = check(same.site());
    EXPECT_EQ(latest.text, "You currently have the latest version of this game.");
    EXPECT_EQ(latest.title, "Tumblebrass Update");
    EXPECT_EQ(latest.kind, "warning");

    CannedServer newer(http_response(200, "OK", "2.04\r\n"));
    EXPECT_EQ(check(newer.site()).text, "There is a new version of Tumblebrass available, please visit " +
                                            newer.site() + " to download it.");
    // The engine asks for /ver/tumblebrass.txt under the site it was given.
    EXPECT_EQ(desktop.fetched.back(), newer.site() + "/ver/tumblebrass.txt");
}

TEST_F(UpdateCheckOverHttp, EveryFailureIsToldToThePlayerAndTheGameGoesOn) {
    struct Case {
        const char* what;
        QByteArray response;
        bool answers;
        std::string reason; // a part of the message
        // false keeps the connection open after the response. The slow download announces 100
        // bytes but sends 3, so only the deadline can end it.
        bool closes = true;
    } cases[] = {
        {"not found", http_response(404, "Not Found", "no such file"), true, "404"},
        {"silent server", {}, false, "did not answer within 0.3 seconds"},
        {"slow download", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n2.0", true,
         "did not finish within 0.3 seconds", false},
        {"too large, announced", http_response(200, "OK", QByteArray(70 * 1024, '2')), true, "larger"},
        {"too large, unannounced", http_response(200, "OK", QByteArray(70 * 1024, '2'), false), true,
         "larger"},
        {"broken compression",
         "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 12\r\nConnection: close\r\n\r\n"
         "not gzip at all",
         true, "compressed (gzip), and it could not be unpacked"},
        {"not a number", http_response(200, "OK", "hello\r\n"), true, "version number"},
    };
    // Each case gets a fresh server, destroyed at the end of its iteration. After every failure
    // the game must neither quit nor hide its main form.
    for (const Case& c : cases) {
        CannedServer server(c.response, c.answers, c.closes ? Then::close : Then::hang);
        const auto shown = check(server.site());
        EXPECT_EQ(shown.kind, "warning") << c.what;
        EXPECT_EQ(shown.title, "Tumblebrass Update") << c.what;
        EXPECT_TRUE(starts_with(shown.text, "Tumblebrass could not check for a new version.")) << c.what;
        EXPECT_NE(shown.text.find(c.reason), std::string::npos) << c.what << ": " << shown.text;
        EXPECT_TRUE(desktop.quits.empty());
        EXPECT_TRUE(engine.main_form.visible);
    }
    // Failed downloads leave nothing behind in the cache: only the one that
    // arrived (and was not a number) is there.
    EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files), QStringList{"tumblebrass.txt"});
}

TEST_F(UpdateCheckOverHttp, AHostileServerIsToldClearlyInBoundedTimeAndTheGameGoesOn) {
    // Builds a 302 response with an empty body that points at to. The relative x/ resolves against
    // the current path, so each hop asks for a deeper path and the same server redirects again.
    auto redirect = [](const QByteArray& to) {
        return QByteArray("HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n");
    };
    // A deflated body of 16 MB of digits, a few kilobytes on the wire.
    QByteArray bomb = qCompress(QByteArray(16 * 1024 * 1024, '2'), 9).mid(4);
    // The bomb is qCompress output with its four-byte length prefix cut off by mid(4), which
    // leaves the zlib stream that HTTP calls deflate.
    struct Case {
        const char* what;
        QByteArray response;
        Then then;
        std::string reason;
    } cases[] = {
        {"redirect to a file", redirect("file:///etc/passwd"), Then::close,
         "redirected the download somewhere the game will not follow"},
        {"endless redirects", redirect("x/"), Then::close, "redirected the download more than 5 times"},
        {"a reason phrase of 12 KB", http_response(500, QByteArray(12000, 'x'), "oops"), Then::close,
         "500 xxx"},
        {"a huge length, a small body", "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n2.04",
         Then::close, "larger"},
        {"a body that never ends", http_response(200, "OK", "2.0", false), Then::hang, "did not finish"},
        {"an endless body", http_response(200, "OK", "2", false), Then::stream_on, "larger"},
        {"a compressed bomb",
         "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
             QByteArray::number(bomb.size()) + "\r\n\r\n" + bomb,
         Then::close, "larger than the 65536 bytes allowed once unpacked"},
    };
    // Besides giving the reason, each message must stay under 400 characters. The expected 500 xxx
    // shows that only the start of the 12 KB phrase survives. A length of 10^12 is refused as
    // larger without waiting for the body.
    for (const Case& c : cases) {
        CannedServer server(c.response, true, c.then);
        const auto shown = check(server.site());
        EXPECT_TRUE(starts_with(shown.text, "Tumblebrass could not check for a new version.")) << c.what;
        EXPECT_NE(shown.text.find(c.reason), std::string::npos) << c.what << ": " << shown.text;
        EXPECT_LT(shown.text.size(), 400u) << c.what;
        EXPECT_TRUE(desktop.quits.empty());
    }
}

namespace {

using tbtest::packed;

QByteArray packed_response(const char* coding, const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Encoding: " + QByteArray(coding) +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// Packed answers and headers each have a bound of their own, and a server
// past one is refused as soon as it passes it: the deadline here is long,
// and a refusal that waited for it would say so.
TEST_F(UpdateCheckOverHttp, PackedAnswersAndHeadersAreRefusedTheMomentTheyPassTheirBounds) {
    // A 5 s deadline, as long as check() waits, so each case must be refused by a size bound. A
    // refusal from the deadline would come too late or would name the deadline.
    fetcher.set_limits({64 * 1024, 5000});
    const QByteArray digits(16 * 1024 * 1024, '2'); // 16 MB, a few kilobytes packed
    QByteArray many_headers = "HTTP/1.1 200 OK\r\n";
    // Each line is about 115 bytes, so 200,000 lines make about 23 MB of headers, far past the
    // 16384-byte header bound, with a valid body after them.
    for (int i = 0; i < 200'000; ++i)
        many_headers += "X-Padding-" + QByteArray::number(i) + ": " + QByteArray(96, 'p') + "\r\n";
    many_headers += "Content-Length: 6\r\n\r\n2.04\r\n";
    QByteArray interim;
    // Each 100 Continue answer is 25 bytes, so a thousand make 25,000 bytes, and the expected
    // reason shows they count against the header bound.
    for (int i = 0; i < 1000; ++i)
        interim += "HTTP/1.1 100 Continue\r\n\r\n";
    interim += http_response(200, "OK", "2.04\r\n");
    // The second argument to packed pairs with the wrappers as the case names say: 15 + 16 with
    // gzip, 15 with deflate, -15 with bare deflate.
    struct Case {
        const char* what;
        QByteArray response;
        Then then;
        QByteArray more; // what the server goes on sending for ever
        std::string reason;
    } cases[] = {
        {"a gzip bomb",
         packed_response("gzip", packed(digits, 15 + 16)),
         Then::close,
         {},
         "larger than the 65536 bytes allowed once unpacked"},
        {"a deflate bomb",
         packed_response("deflate", packed(digits, 15)),
         Then::close,
         {},
         "larger than the 65536 bytes allowed once unpacked"},
        {"a bare deflate bomb",
         packed_response("deflate", packed(digits, -15)),
         Then::close,
         {},
         "larger than the 65536 bytes allowed once unpacked"},
        {"a bomb that never closes",
         packed_response("gzip", packed(digits, 15 + 16)),
         Then::hang,
         {},
         "larger than the 65536 bytes allowed once unpacked"},
        {"a packing the game cannot unpack",
         packed_response("br", "2.04"),
         Then::close,
         {},
         "compressed (br), which the game cannot unpack"},
        {"gzip cut short",
         packed_response("gzip", packed("2.04\r\n", 15 + 16).chopped(6)),
         Then::close,
         {},
         "compressed (gzip), and it could not be unpacked: the data is cut short"},
        {"200,000 headers, then a good body",
         many_headers,
         Then::close,
         {},
         "headers are larger than the 16384 bytes allowed"},
        {"one endless header", "HTTP/1.1 200 OK\r\nX-Long: ", Then::stream_on, QByteArray(16384, 'x'),
         "headers are larger than the 16384 bytes allowed"},
        {"endless headers", "HTTP/1.1 200 OK\r\n", Then::stream_on, "X-More: more\r\n",
         "headers are larger than the 16384 bytes allowed"},
        {"an endless status line", "HTTP/1.1 200 ", Then::stream_on, QByteArray(16384, 'O'),
         "headers are larger than the 16384 bytes allowed"},
        {"a reason phrase of 60 KB",
         http_response(500, QByteArray(60000, 'x'), "oops"),
         Then::close,
         {},
         "headers are larger than the 16384 bytes allowed"},
        {"a thousand interim answers",
         interim,
         Then::close,
         {},
         "headers are larger than the 16384 bytes allowed"},
        {"an endless trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\n2.04\r\n0\r\nX-Trailer: ",
         Then::stream_on, QByteArray(4096, 't'), "headers are larger than the 16384 bytes allowed"},
        {"endless chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", Then::stream_on,
         "4000\r\n" + QByteArray(0x4000, '2') + "\r\n", "larger than the 65536 bytes allowed"},
        {"a chunk size past any bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nfffffffffffffff\r\n",
         Then::hang,
         {},
         "not the size of a chunk"},
    };
    // In the endless-chunks case each chunk is 0x4000, or 16384, bytes, so the fifth chunk passes
    // the 65536-byte cap. In the last case the fifteen-digit size is sent with no data after it,
    // and the connection is held open.
    for (const Case& c : cases) {
        CannedServer server(c.response, true, c.then, c.more);
        const auto shown = check(server.site());
        EXPECT_TRUE(starts_with(shown.text, "Tumblebrass could not check for a new version.")) << c.what;
        EXPECT_NE(shown.text.find(c.reason), std::string::npos) << c.what << ": " << shown.text;
        EXPECT_LT(shown.text.size(), 400u) << c.what;
        EXPECT_TRUE(desktop.quits.empty());
    }
}

// Within the bounds, what a server may send arrives: packed though not asked
// for, chunked, with long headers or an interim answer first.
TEST_F(UpdateCheckOverHttp, AnAnswerWithinTheBoundsArrivesHoweverItIsFramed) {
    // Every case below must produce the new-version message.
    const std::string news = "There is a new version of Tumblebrass available";
    struct Case {
        const char* what;
        QByteArray response;
    } cases[] = {
        {"gzip", packed_response("gzip", packed("2.04\r\n", 15 + 16))},
        {"deflate", packed_response("deflate", packed("2.04\r\n", 15))},
        {"bare deflate", packed_response("deflate", packed("2.04\r\n", -15))},
        {"packed, 64 KiB once unpacked",
         packed_response("gzip", packed("2.04" + QByteArray(64 * 1024 - 4, ' '), 15 + 16))},
        {"chunked, with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2;x=y\r\n2.\r\n4\r\n04\r\n\r\n0\r\nX-T: "
         "1\r\n\r\n"},
        {"headers of 15,000 bytes",
         "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(15000, 'l') + "\r\nContent-Length: 4\r\n\r\n2.04"},
        {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + http_response(200, "OK", "2.04")},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 4\n\n2.04"},
        {"no length, ended by the close", http_response(200, "OK", "2.04", false)},
    };
    // The chunked case joins 2. and 04 into 2.04, skipping the ;x=y extension and the X-T trailer.
    // The 64 KiB case unpacks to exactly 65536 bytes, so a body equal to the cap is accepted.
    // Every request must still ask for Accept-Encoding: identity.
    for (const Case& c : cases) {
        CannedServer server(c.response);
        const auto shown = check(server.site());
        EXPECT_TRUE(starts_with(shown.text, news)) << c.what << ": " << shown.text;
        EXPECT_NE(server.last_request.indexOf("\r\nAccept-Encoding: identity\r\n"), -1) << c.what;
    }
}

// A symbolic link, named like the cache file, points at a file in another folder. After a
// successful check, that file must still hold its original bytes.
TEST_F(UpdateCheckOverHttp, ALinkPlantedInTheCacheFolderIsNotWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("victim");
    QFile victim(target);
    ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
    victim.write("keep me");
    victim.close();
    ASSERT_TRUE(QFile::link(target, QDir(cache.path()).filePath("tumblebrass.txt")));
    CannedServer server(http_response(200, "OK", "2.04\r\n"));
    check(server.site());
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), "keep me");
}

TEST(CopyURLToFile, ABodyOfManyPiecesArrivesWhole) {
    QByteArray body;
    // Numbers joined by commas until the body reaches at least 20000 bytes, so it cannot arrive as
    // one piece of at most 4096.
    for (int i = 0; body.size() < 20000; ++i)
        body += QByteArray::number(i) + ",";
    CannedServer server(http_response(200, "OK", body));
    QTemporaryDir dir;
    const QString file = dir.filePath("big.txt");
    tbapp::CopyURLToFile copy(QString::fromStdString(server.site() + "/big.txt"), file);
    bool finished = false, ok = false;
    QObject::connect(&copy, &tbapp::CopyURLToFile::finished, [&](bool success, const QString&) {
        finished = true;
        ok = success;
    });
    copy.start();
    ASSERT_TRUE(wait_until([&] { return finished; }));
    EXPECT_TRUE(ok);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), body);
    // pieces() must list at least two sizes, none above 4096, and together they must add up to the
    // body size.
    EXPECT_GT(copy.pieces().size(), 1u);
    qint64 total = 0;
    for (qint64 piece : copy.pieces()) {
        EXPECT_LE(piece, 4096);
        total += piece;
    }
    EXPECT_EQ(total, body.size());
}

TEST(CopyURLToFile, AnEmptyAddressOrFileNameFailsBeforeAnyRequest) {
    CannedServer server(http_response(200, "OK", "2.04"));
    QTemporaryDir dir;
    const QString address = QString::fromStdString(server.site() + "/ver/tumblebrass.txt");
    // One case lacks the address and the other the file name. Each must finish with an error
    // reported only once the event loop runs, and the server must see no connection.
    for (const auto& [from, to] :
         {std::pair{QString(), dir.filePath("v.txt")}, std::pair{address, QString()}}) {
        tbapp::CopyURLToFile copy(from, to);
        bool finished = false;
        QString error;
        QObject::connect(&copy, &tbapp::CopyURLToFile::finished, [&](bool ok, const QString& why) {
            finished = true;
            EXPECT_FALSE(ok);
            error = why;
        });
        copy.start();
        EXPECT_FALSE(finished); // reported later, from the event loop
        ASSERT_TRUE(wait_until([&] { return finished; }));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(server.connections, 0);
}

TEST(UpdateFetcher, KeepsItsDownloadsInTheGamesOwnCacheFolder) {
    // Test mode points QStandardPaths at test folders, so the player's real cache is untouched. At
    // the end the folder is removed and test mode is turned off.
    QStandardPaths::setTestModeEnabled(true);
    tbapp::UpdateFetcher fetcher;
    EXPECT_EQ(fetcher.folder(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    CannedServer server(http_response(200, "OK", "2.04\r\n"));
    std::optional<tb::FetchResult> result;
    fetcher.fetch(server.site() + "/ver/tumblebrass.txt", [&](tb::FetchResult r) { result = std::move(r); });
    ASSERT_TRUE(wait_until([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->body, "2.04\r\n");
    EXPECT_TRUE(QFile::exists(QDir(fetcher.folder()).filePath("tumblebrass.txt")));
    QDir(fetcher.folder()).removeRecursively();
    QStandardPaths::setTestModeEnabled(false);
}

TEST(UpdateFetcher, TheSiteComesFromTheEnvironmentWhenSet) {
    // When set, the environment variable overrides the built-in address. Once it is unset,
    // site_address falls back to TB_SITE, which is fixed at build time.
    qputenv("TUMBLEBRASS_SITE", "http://127.0.0.1:9");
    EXPECT_EQ(tbapp::site_address(), "http://127.0.0.1:9");
    qunsetenv("TUMBLEBRASS_SITE");
    EXPECT_EQ(tbapp::site_address(), TB_SITE);
}

TEST(UpdateFetcher, TheRealLimitsHoldAgainstSlowAndEndlessServers) {
    // Uses the shipped limits, which the expected reasons show to be 10 seconds and 65536 bytes.
    // Because the run is slow, it happens only when TB_SLOW_TESTS is set.
    if (qEnvironmentVariableIsEmpty("TB_SLOW_TESTS"))
        GTEST_SKIP() << "takes ten seconds or more; set TB_SLOW_TESTS=1 to run it";
    QTemporaryDir cache;
    tbapp::UpdateFetcher fetcher(cache.path()); // the limits the game ships with
    QByteArray many_headers = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 200'000; ++i)
        many_headers += "X-Padding-" + QByteArray::number(i) + ": " + QByteArray(96, 'p') + "\r\n";
    many_headers += "Content-Length: 6\r\n\r\n2.04\r\n";
    struct Case {
        const char* what;
        QByteArray response;
        Then then;
        QByteArray more;
        std::string reason;
    } cases[] = {
        {"a body that never ends", http_response(200, "OK", "2", false), Then::hang, {}, "within 10 seconds"},
        {"an endless body", http_response(200, "OK", "2", false), Then::stream_on, QByteArray(16384, '9'),
         "larger than the 65536 bytes"},
        {"a gzip bomb",
         packed_response("gzip", packed(QByteArray(16 * 1024 * 1024, '2'), 15 + 16)),
         Then::hang,
         {},
         "larger than the 65536 bytes allowed once unpacked"},
        {"200,000 headers (22 MB)", many_headers, Then::close, {}, "headers are larger than the 16384 bytes"},
        {"a header of 64 MB and more", "HTTP/1.1 200 OK\r\nX-Long: ", Then::stream_on, QByteArray(65536, 'x'),
         "headers are larger than the 16384 bytes"},
    };
    for (const Case& c : cases) {
        CannedServer server(c.response, true, c.then, c.more);
        std::optional<tb::FetchResult> result;
        QElapsedTimer took;
        took.start();
        fetcher.fetch(server.site() + "/ver/tumblebrass.txt", [&](tb::FetchResult r) { result = r; });
        // Waits up to 15 s, past the 10 s deadline, then prints how long each refusal took.
        ASSERT_TRUE(wait_until([&] { return result.has_value(); }, 15000)) << c.what;
        std::printf("%s: refused after %lld ms\n", c.what, static_cast<long long>(took.elapsed()));
        EXPECT_FALSE(result->ok);
        EXPECT_NE(result->error.find(c.reason), std::string::npos) << c.what << ": " << result->error;
    }
}
