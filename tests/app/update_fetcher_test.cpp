// update_fetcher_test.cpp: the update check over real HTTP, against a server
// on 127.0.0.1 that the test runs itself.
#include "../engine/fakes.h"
#include "net/copy_url_to_file.h"
#include "net/update_fetcher.h"

#include <QEventLoop>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray http_response(int status, const QByteArray& reason, const QByteArray& body,
                         bool with_length = true) {
    QByteArray r =
        "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\nContent-Type: text/plain\r\n";
    if (with_length)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "Connection: close\r\n\r\n" + body;
}

// Answers every request with one canned response, or never answers at all;
// one that does not close leaves the rest of a promised body to come.
class CannedServer : public QObject {
  public:
    explicit CannedServer(QByteArray response, bool answers = true, bool closes = true)
        : response_(std::move(response)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        connect(&server_, &QTcpServer::newConnection, this, [this, answers, closes] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections;
                socket->setParent(this);
                if (!answers)
                    continue;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, closes] {
                    request_ += socket->readAll();
                    if (!request_.contains("\r\n\r\n"))
                        return;
                    socket->write(response_);
                    if (closes)
                        socket->disconnectFromHost();
                });
            }
        });
    }
    std::string site() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
    int connections = 0;

  private:
    QTcpServer server_;
    QByteArray response_;
    QByteArray request_;
};

// Runs the event loop until `done` holds, for at most `ms`.
template <class Done> bool wait_until(Done done, int ms = 5000) {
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
        fetcher.set_limits({64 * 1024, 300});
        ASSERT_TRUE(engine.run_start_up());
    }
    // The answer the player reads after "Check for Update".
    tbtest::FakeDialogs::Shown check(const std::string& site) {
        const std::size_t before = dialogs.shown.size();
        engine.update_check.set_site(site);
        engine.menu("Main", "updatecheck");
        EXPECT_TRUE(wait_until([&] { return dialogs.shown.size() > before; }));
        return dialogs.shown.size() > before ? dialogs.shown.back() : tbtest::FakeDialogs::Shown{};
    }

    QTemporaryDir cache;
    tbapp::UpdateFetcher fetcher{cache.path()};
    tbtest::FakeAudio audio;
    tbtest::FakeDialogs dialogs;
    NetDesktop desktop{fetcher};
    tb::MemoryFileStore files;
    tb::ScriptedRandom random;
    tb::Engine engine{tb::Platform{audio, dialogs, desktop, files}, random};
};

bool starts_with(const std::string& s, const std::string& start) {
    return s.compare(0, start.size(), start) == 0;
}

} // namespace

TEST_F(UpdateCheckOverHttp, TheSameVersionIsTheLatestAndAHigherOneIsNews) {
    CannedServer same(http_response(200, "OK", "2.03\r\n"));
    const auto latest = check(same.site());
    EXPECT_EQ(latest.text, "You currently have the latest version of this game.");
    EXPECT_EQ(latest.title, "Tumblebrass Update");
    EXPECT_EQ(latest.kind, "warning");

    CannedServer newer(http_response(200, "OK", "2.04\r\n"));
    EXPECT_EQ(check(newer.site()).text, "There is a new version of Tumblebrass available, please visit " +
                                            newer.site() + " to download it.");
    EXPECT_EQ(desktop.fetched.back(), newer.site() + "/ver/tumblebrass.txt");
}

TEST_F(UpdateCheckOverHttp, EveryFailureIsToldToThePlayerAndTheGameGoesOn) {
    struct Case {
        const char* what;
        QByteArray response;
        bool answers;
        std::string reason; // a part of the message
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
    for (const Case& c : cases) {
        CannedServer server(c.response, c.answers, c.closes);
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

TEST(CopyURLToFile, ABodyOfManyPiecesArrivesWhole) {
    QByteArray body;
    for (int i = 0; body.size() < 20000; ++i)
        body += QByteArray::number(i) + ",";
    CannedServer server(http_response(200, "OK", body));
    QTemporaryDir dir;
    QNetworkAccessManager network;
    const QString file = dir.filePath("big.txt");
    tbapp::CopyURLToFile copy(network, QString::fromStdString(server.site() + "/big.txt"), file);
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
    QNetworkAccessManager network;
    const QString address = QString::fromStdString(server.site() + "/ver/tumblebrass.txt");
    for (const auto& [from, to] :
         {std::pair{QString(), dir.filePath("v.txt")}, std::pair{address, QString()}}) {
        tbapp::CopyURLToFile copy(network, from, to);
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
    qputenv("TUMBLEBRASS_SITE", "http://127.0.0.1:9");
    EXPECT_EQ(tbapp::site_address(), "http://127.0.0.1:9");
    qunsetenv("TUMBLEBRASS_SITE");
    EXPECT_EQ(tbapp::site_address(), TB_SITE);
}
