// The network side of the update feeds, against servers of the test's own on the loopback and
// against files of every kind.
#include "platform/qt/network_feed_source.h"

#include "platform/qt/environment_proxy.h"
#include "qt/feed_server.h"
#include "qt/feed_source_fixture.h"
#include "qt/self_signed_certificate.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessellon {
namespace {

using PlainLoopback = NetworkFeedSource::PlainLoopback;
using Server = FeedServer;

Server::Answer sends(const std::string& head, const std::string& body) {
    return Server::sends(head, body);
}

class NetworkFeedSourceTest : public FeedSourceTest {
  protected:
    FeedResult fetch(const std::string& address) const {
        NetworkFeedSource source("1.2.3", limits, plainLoopback);
        return resultOf(source, address);
    }

    /// The document, else nothing.
    std::optional<std::string> document(const std::string& address) {
        const auto result = fetch(address);
        const auto* const bytes = std::get_if<std::vector<std::uint8_t>>(&result);
        return bytes != nullptr ? std::optional(std::string(bytes->begin(), bytes->end()))
                                : std::nullopt;
    }

    std::optional<FeedError> error(const std::string& address) { return errorOf(fetch(address)); }

    NetworkFeedSource::Limits limits;
    PlainLoopback plainLoopback = PlainLoopback::allowed;
};

TEST_F(NetworkFeedSourceTest, FetchesADocumentAndTellsNothingOfTheUser) {
    Server server(sends("200 OK\r\nSet-Cookie: id=1; Path=/", "{}"));
    EXPECT_EQ(document(server.address()), "{}");
    EXPECT_EQ(document(server.address()), "{}");
    ASSERT_EQ(server.requests.size(), 2U);
    EXPECT_EQ(server.requests[0], server.requests[1]) << "a cookie or a cached copy";
    const auto& head = server.requests[0];
    EXPECT_NE(head.find("User-Agent: Tessellon/1.2.3\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("Accept-Language: *\r\n"), std::string::npos) << head;
    EXPECT_EQ(head.find("Cookie"), std::string::npos) << head;
}

TEST_F(NetworkFeedSourceTest, AnswersThatAreNoDocumentAreErrors) {
    const auto status = [this](const std::string& head) {
        Server server(sends(head, "{}"));
        return fetch(server.address());
    };
    EXPECT_EQ(status("404 Not Found"), FeedResult(FeedFailure{FeedError::httpStatus, 404}));
    EXPECT_EQ(status("503 Busy"), FeedResult(FeedFailure{FeedError::httpStatus, 503}));
    EXPECT_EQ(status("204 No Content"), FeedResult(FeedFailure{FeedError::httpStatus, 204}));
    EXPECT_EQ(status("302 Found"), FeedResult(FeedFailure{FeedError::httpStatus, 302}))
        << "to nowhere";
    EXPECT_EQ(status("401 No\r\nWWW-Authenticate: Basic realm=\"x\""),
              FeedResult(FeedFailure{FeedError::httpStatus, 401}));

    Server liar([](QTcpSocket& socket) {
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{}");
        socket.disconnectFromHost();
    });
    EXPECT_EQ(error(liar.address()), FeedError::unreachable) << "half a document";
    Server noise([](QTcpSocket& socket) {
        socket.write("SSH-2.0-OpenSSH\r\n");
        socket.disconnectFromHost();
    });
    EXPECT_EQ(error(noise.address()), FeedError::unreachable);
    std::string gone;
    {
        const Server closed(sends("200 OK", "{}"));
        gone = closed.address();
    }
    EXPECT_EQ(error(gone), FeedError::unreachable);
}

TEST_F(NetworkFeedSourceTest, NoMoreThanTheLimitIsTaken) {
    Server full(sends("200 OK", std::string(limits.size, ' ')));
    EXPECT_EQ(document(full.address())->size(), limits.size);
    Server larger(sends("200 OK", std::string(limits.size + 1, ' ')));
    EXPECT_EQ(error(larger.address()), FeedError::tooLarge);

    bool wasLeft = false;
    Server endless(
        Server::sendsForEver("HTTP/1.1 200 OK\r\n\r\n", std::string(16384, ' '), wasLeft));
    EXPECT_EQ(error(endless.address()), FeedError::tooLarge);
    EXPECT_TRUE(waitFor([&] { return wasLeft; })) << "the connection was kept";
}

TEST_F(NetworkFeedSourceTest, ServersThatDawdleAreLeft) {
    limits.idle = Seconds{0.2};
    Server silent([](QTcpSocket&) {});
    EXPECT_EQ(error(silent.address()), FeedError::timedOut);
    Server stops(
        [](QTcpSocket& socket) { socket.write("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{"); });
    EXPECT_EQ(error(stops.address()), FeedError::timedOut);

    limits.idle = Seconds{10};
    limits.total = Seconds{0.3};
    Server drips([](QTcpSocket& socket) {
        QObject::connect(&socket, &QTcpSocket::bytesWritten, &socket, [&socket] {
            QTimer::singleShot(10, &socket, [&] { socket.write(" "); });
        });
        socket.write("HTTP/1.1 200 OK\r\nContent-Length: 60000\r\n\r\n{");
    });
    EXPECT_EQ(error(drips.address()), FeedError::timedOut);
}

TEST_F(NetworkFeedSourceTest, RedirectsAreFollowedAFewTimesAndOnlyToSafety) {
    Server end(sends("200 OK", "{}"));
    std::vector<std::unique_ptr<Server>> chain;
    auto next = end.address();
    for (int i = 0; i < 6; ++i) {
        chain.push_back(std::make_unique<Server>(sends("302 Found\r\nLocation: " + next, "moved")));
        next = chain.back()->address();
    }
    EXPECT_EQ(document(chain[4]->address()), "{}");
    EXPECT_EQ(error(chain[5]->address()), FeedError::tooManyRedirects);
    Server circle(sends("301 Moved\r\nLocation: /feed.json", ""));
    EXPECT_EQ(error(circle.address()), FeedError::tooManyRedirects);
    EXPECT_EQ(circle.requests.size(), 6U);

    writeFile(temporary.path() / "feed.json", "{}");
    for (const auto& target :
         {std::string("http://localhost:1/"), "file://" + (temporary.path() / "feed.json").string(),
          std::string("ftp://127.0.0.1/"), std::string("https://"), std::string("//"),
          std::string("https://me@127.0.0.1/")}) {
        Server server(sends("307 Away\r\nLocation: " + target, ""));
        const auto got = error(server.address());
        EXPECT_EQ(got, FeedError::insecureRedirect) << target;
    }
}

TEST_F(NetworkFeedSourceTest, OnlyServersThatProveWhoTheyAreAreAsked) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPrivateKey(QSslKey(selfSignedKey, QSsl::Ec));
    configuration.setLocalCertificate(QSslCertificate(selfSignedCertificate));
    auto tls = std::make_unique<QSslServer>();
    tls->setSslConfiguration(configuration);
    Server selfSigned(std::move(tls), sends("200 OK", "{}"));
    EXPECT_EQ(error(selfSigned.address("https")), FeedError::notTrusted);
    EXPECT_TRUE(selfSigned.requests.empty());

    const auto before = QSslConfiguration::defaultConfiguration();
    auto trusting = before;
    trusting.addCaCertificate(QSslCertificate(selfSignedCertificate));
    QSslConfiguration::setDefaultConfiguration(trusting);
    EXPECT_EQ(document(selfSigned.address("https")), "{}") << "now somebody vouches for it";
    QSslConfiguration::setDefaultConfiguration(before);

    plainLoopback = PlainLoopback::refused;
    Server plain(sends("200 OK", "{}"));
    for (const auto& address :
         {plain.address(), std::string("ftp://127.0.0.1/"), std::string("https://"), std::string(),
          std::string("feed.json"), std::string("https://me:secret@127.0.0.1/"),
          std::string("file://server/feed.json"), std::string("file:///srv/feed%00.json")}) {
        EXPECT_EQ(error(address), FeedError::addressNotAllowed) << address;
    }
    EXPECT_TRUE(plain.requests.empty());
}

TEST_F(NetworkFeedSourceTest, NobodyIsCalledAfterTheTokenIsGone) {
    bool wasLeft = false;
    Server silent([&wasLeft](QTcpSocket& socket) {
        QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { wasLeft = true; });
    });
    NetworkFeedSource source("1", limits, plainLoopback);
    const auto fails = [](const FeedResult&) { ADD_FAILURE() << "called"; };
    auto token = source.fetch(silent.address(), fails);
    ASSERT_TRUE(waitFor([&] { return !silent.requests.empty(); }));
    token.reset();
    EXPECT_TRUE(waitFor([&] { return wasLeft; }));
    source.fetch("file:///", fails).reset();
    QCoreApplication::processEvents();

    // From within the callback, too.
    Server server(sends("200 OK", "{}"));
    bool called = false;
    token = source.fetch(server.address(), [&](const FeedResult&) {
        called = true;
        token.reset();
    });
    EXPECT_TRUE(waitFor([&] { return called; }));
    QCoreApplication::processEvents();
}

TEST_F(NetworkFeedSourceTest, FilesAreReadWithoutWaiting) {
    const auto file = temporary.path() / "a feed.json";
    const auto address = [](const std::filesystem::path& path) {
        return "file://" + path.string();
    };
    writeFile(file, "{}");
    EXPECT_EQ(document("file://" + temporary.path().string() + "/a%20feed.json"), "{}");
    writeFile(temporary.path() / "empty", "");
    EXPECT_EQ(document(address(temporary.path() / "empty")), "");
    writeFile(temporary.path() / "full", std::string(limits.size, ' '));
    EXPECT_EQ(document(address(temporary.path() / "full"))->size(), limits.size);

    writeFile(temporary.path() / "large", std::string(limits.size + 1, ' '));
    EXPECT_EQ(error(address(temporary.path() / "large")), FeedError::tooLarge);
    EXPECT_EQ(error(address(temporary.path() / "absent")), FeedError::noSuchFile);
    EXPECT_EQ(error(address(temporary.path() / "full" / "below")), FeedError::noSuchFile);
    EXPECT_EQ(error(address(temporary.path())), FeedError::notAFile);
    EXPECT_EQ(error("file:///dev/zero"), FeedError::notAFile);
    const auto pipe = temporary.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(error(address(pipe)), FeedError::notAFile);
    if (::geteuid() != 0) {
        std::filesystem::permissions(temporary.path() / "full", std::filesystem::perms::none);
        EXPECT_EQ(error(address(temporary.path() / "full")), FeedError::fileNotReadable);
    }
}

TEST(EnvironmentProxyTest, TakesWhatTheEnvironmentNames) {
    for (const auto* name :
         {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
        qunsetenv(name);
    }
    const auto proxyFor = [](const char* url) {
        const auto found = EnvironmentProxy().queryProxy(QNetworkProxyQuery(QUrl(url)));
        const auto& proxy = found.front();
        return proxy.type() == QNetworkProxy::NoProxy
                   ? QStringLiteral("none")
                   : QStringLiteral("%1 %2:%3 %4")
                         .arg(proxy.type() == QNetworkProxy::HttpProxy ? "http" : "socks",
                              proxy.hostName(), QString::number(proxy.port()), proxy.user());
    };
    constexpr auto* site = "https://www.example.org/";
    EXPECT_EQ(proxyFor(site), "none");
    qputenv("ALL_PROXY", "socks5h://gate");
    EXPECT_EQ(proxyFor(site), "socks gate:1080 ");
    qputenv("https_proxy", "http://me:pass@proxy:3128/");
    EXPECT_EQ(proxyFor(site), "http proxy:3128 me");
    qputenv("https_proxy", "proxy");
    EXPECT_EQ(proxyFor(site), "http proxy:8080 ");
    EXPECT_EQ(proxyFor("https://127.0.0.1:9/"), "none");
    for (const auto* exempt : {"*", "localhost, .example.org", "EXAMPLE.org", "www.example.org"}) {
        qputenv("no_proxy", exempt);
        EXPECT_EQ(proxyFor(site), "none") << exempt;
    }
    qputenv("no_proxy", "ample.org,,.");
    EXPECT_EQ(proxyFor(site), "http proxy:8080 ");
    for (const auto* odd : {"gopher://proxy", "http://", "://", "%"}) {
        qputenv("https_proxy", odd);
        EXPECT_EQ(proxyFor(site), "none") << odd;
    }
    for (const auto* name : {"https_proxy", "ALL_PROXY", "no_proxy"}) {
        qunsetenv(name);
    }
}

}  // namespace
}  // namespace tessellon
