/*
 * Drives HttpClient against a local server and checks what a finished request reports. A worker
 * does the transfer, but a request becomes done on the main thread, when DispatchCompleted, Wait
 * or an engine frame hands the answer over; the two helpers below wait for one stage or the other.
 * Server handlers run on other threads, so what they record is guarded by a mutex or read after
 * the server thread has been joined.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServedDate.h"

namespace {

using namespace std::chrono_literals;
using qf::HttpClient;
using qf::HttpOptions;
using qf::HttpRequest;
using qftest::LoopbackHttpServer;

// Pumps the client like the frame loop does until the request is handed over.
// The limit only keeps a broken build from hanging the suite.
bool WaitDone(HttpClient& client, const std::shared_ptr<HttpRequest>& request,
              std::chrono::seconds limit = 20s) {
  // The steady clock is not moved by changes to the system time, so the limit holds.
  auto until = std::chrono::steady_clock::now() + limit;
  while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
    client.DispatchCompleted();
    std::this_thread::sleep_for(1ms);
  }
  return request->IsDone();
}

// Waits, without dispatching, until the worker holds `count` answers ready for the main thread.
// The limit only keeps a broken build from hanging the suite.
bool WaitReady(HttpClient& client, int count = 1, std::chrono::seconds limit = 20s) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (client.Ready() < count && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  // Checks again after the loop, so that running out of time is told apart from success.
  return client.Ready() >= count;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server.Server();
    qftest::RouteDate(s, "/ok", "Sun, 06 Nov 1994 08:49:37 GMT",
                      [](const httplib::Request&, httplib::Response& res) {
                        res.set_content("hello", "text/plain");
                        return true;
                      });
    qftest::RouteDate(s, "/status/(\\d+)", "Mon, 07 Nov 1994 08:49:37 GMT",
                      [](const httplib::Request& req, httplib::Response& res) {
                        // The number in the path becomes the status, so /status/404 answers 404.
                        res.status = std::stoi(req.matches[1]);
                        return true;
                      });
    // Each hop dated Tue 08, the end of the chain Sun 06.
    qftest::RouteDate(
        s, "/chain/(\\d+)",
        [](const httplib::Request& req) {
          return std::string(std::stoi(req.matches[1]) == 0 ? "Sun, 06 Nov 1994 08:49:37 GMT"
                                                            : "Tue, 08 Nov 1994 08:49:37 GMT");
        },
        [](const httplib::Request& req, httplib::Response& res) {
          // The number counts the redirects left: /chain/2 leads to /chain/1, then to /chain/0,
          // which answers without a redirect.
          const int left = std::stoi(req.matches[1]);
          if (left > 0) res.set_redirect("/chain/" + std::to_string(left - 1));
          return true;
        });
    // The redirect itself works, so the request's failure must come from the status at its end.
    s.Get("/redirect-to-404",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/404"); });
    s.Get("/odd-case", [](const httplib::Request&, httplib::Response& res) {
      // Odd letter case on purpose, to show that header names are matched without regard to it.
      res.set_header("dAtE", "Sun, 06 Nov 1994 08:49:37 GMT");
    });
    s.Get("/hang", [this](const httplib::Request&, httplib::Response&) { server.Hang(); });
    s.Put("/mirror", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      // Sends back what arrived, so one body shows the method, the header and the payload
      // together.
      res.set_content(req.method + " " + req.get_header_value("Authorization") + " " + req.body,
                      "text/plain");
    });
    s.Get("/long", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    s.Get("/echo", [this](const httplib::Request& req, httplib::Response&) {
      // This runs on a server thread while the test thread may read the same members.
      std::lock_guard lock(seenMutex);
      seenHeaders.clear();
      for (const auto& [k, v] : req.headers) seenHeaders.emplace_back(k, v);
      seenMethod = req.method;
    });
    server.Start();
  }
  // The handlers write to the members below: stop the server (joining a request still being
  // answered) before they go.
  void TearDown() override { server.Stop(); }

  LoopbackHttpServer server;
  HttpClient client;
  // Guards seenHeaders and seenMethod.
  std::mutex seenMutex;
  std::vector<std::pair<std::string, std::string>> seenHeaders;
  std::string seenMethod;
};

struct RouteCase {
  const char* path;
  bool succeeded;
  long status;
  const char* date;  // expected Date header of the final response; nullptr: not checked
};

// Makes a failing case show its path; otherwise gtest would print the struct as raw bytes.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.path; }

class HttpClientRouteTest : public HttpClientTest,
                            public ::testing::WithParamInterface<RouteCase> {};

TEST_P(HttpClientRouteTest, FinalResponseDecides) {
  const RouteCase& c = GetParam();
  auto request = client.Get(server.Url(c.path));
  ASSERT_TRUE(WaitDone(client, request));
  const auto& r = request->Response();
  // A completed transfer is not enough: the status decides too, with 399 still a success and 400 a
  // failure.
  EXPECT_EQ(r.Succeeded(), c.succeeded) << r.error;
  EXPECT_EQ(r.status, c.status);
  if (c.date) {
    EXPECT_EQ(r.Header("Date").value_or("<none>"), c.date);
  }
}

// The statuses 399 and 400 mark the edge of success. /chain/5 uses up the five redirects that are
// followed, while /chain/6 stops with the 302 it received last.
INSTANTIATE_TEST_SUITE_P(
    Routes, HttpClientRouteTest,
    ::testing::Values(RouteCase{"/ok", true, 200, "Sun, 06 Nov 1994 08:49:37 GMT"},
                      RouteCase{"/status/204", true, 204, nullptr},
                      RouteCase{"/status/399", true, 399, nullptr},
                      RouteCase{"/status/400", false, 400, nullptr},
                      RouteCase{"/status/404", false, 404, "Mon, 07 Nov 1994 08:49:37 GMT"},
                      RouteCase{"/status/500", false, 500, nullptr},
                      // Redirect headers never leak into the final response's.
                      RouteCase{"/chain/1", true, 200, "Sun, 06 Nov 1994 08:49:37 GMT"},
                      RouteCase{"/chain/5", true, 200, "Sun, 06 Nov 1994 08:49:37 GMT"},
                      // The sixth redirect is not followed: the transfer fails.
                      RouteCase{"/chain/6", false, 302, nullptr},
                      RouteCase{"/redirect-to-404", false, 404, nullptr}));

TEST_F(HttpClientTest, HeaderNameMatchesInAnyLetterCase) {
  auto request = client.Get(server.Url("/odd-case"));
  ASSERT_TRUE(WaitDone(client, request));
  for (const char* name : {"date", "Date", "DATE", "dAtE"}) {
    EXPECT_EQ(request->Response().Header(name).value_or("<none>"), "Sun, 06 Nov 1994 08:49:37 GMT")
        << name;
  }
  // Longer than the real name by one letter, so a match on the beginning alone would be caught.
  EXPECT_FALSE(request->Response().Header("dates").has_value());
}

TEST_F(HttpClientTest, SilentServerEndsAsTimeOut) {
  HttpOptions options;
  // Far below the 20 seconds WaitDone allows, so it is the client's own limit that ends the
  // request.
  options.totalTimeout = 300ms;
  auto request = client.Get(server.Url("/hang"), options);
  ASSERT_TRUE(WaitDone(client, request));
  const auto& r = request->Response();
  EXPECT_FALSE(r.completed);
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.Succeeded());
}

TEST_F(HttpClientTest, RefusedConnectionFails) {
  auto request = client.Get(qftest::RefusedUrl("/ok"));
  ASSERT_TRUE(WaitDone(client, request));
  const auto& r = request->Response();
  EXPECT_FALSE(r.completed);
  // A refusal is told apart from a time-out, although neither completes.
  EXPECT_FALSE(r.timedOut);
  EXPECT_FALSE(r.error.empty());
  // No response arrived, so there is no status to report.
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpClientTest, MalformedUrlFailsWithoutThrowing) {
  // An empty URL, one without a scheme and one with a scheme that is not HTTP: each still gives a
  // request that ends as failed.
  for (const char* url : {"", "not a url", "ftp://127.0.0.1/"}) {
    auto request = client.Get(url);
    ASSERT_TRUE(WaitDone(client, request)) << url;
    EXPECT_FALSE(request->Response().Succeeded()) << url;
  }
}

TEST_F(HttpClientTest, RequestCarriesOnlyFixedHeaders) {
  auto request = client.Get(server.Url("/echo"));
  ASSERT_TRUE(WaitDone(client, request));
  // The handler filled these members on a server thread, so the lock is needed for reading too.
  std::lock_guard lock(seenMutex);
  EXPECT_EQ(seenMethod, "GET");
  for (const auto& [name, value] : seenHeaders) {
    // cpp-httplib adds the peer's address fields itself.
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
        name == "LOCAL_PORT")
      continue;
    // A list of what may be sent, so a header added by default later fails here until it is
    // listed.
    EXPECT_TRUE(name == "Host" || name == "Accept" || name == "User-Agent")
        << name << ": " << value;
    if (name == "User-Agent") {
      EXPECT_EQ(value, "Quillfen");
    }
  }
}

TEST_F(HttpClientTest, APutCarriesItsHeadersAndBodyAndKeepsTheAnswersBody) {
  HttpOptions options;
  // Bodies are kept when a limit is set; without one the last check would see an empty body.
  options.maxBodyBytes = 1024;
  auto request =
      client.Send({"PUT", server.Url("/mirror"), {{"Authorization", "Bearer t"}}, "{}"}, options);
  ASSERT_TRUE(WaitDone(client, request));
  EXPECT_EQ(request->Response().status, 201);
  EXPECT_EQ(request->Response().body, "PUT Bearer t {}");
}

TEST_F(HttpClientTest, AnAnswerLongerThanItsLimitOrAHeaderWithALineBreakFails) {
  HttpOptions options;
  // The route sends 4096 bytes, well past this limit.
  options.maxBodyBytes = 100;
  auto longer = client.Send({"GET", server.Url("/long"), {}, ""}, options);
  ASSERT_TRUE(WaitDone(client, longer));
  EXPECT_FALSE(longer->Response().completed);
  // The part that arrived before the limit is not handed over as if it were the answer.
  EXPECT_TRUE(longer->Response().body.empty());
  EXPECT_NE(longer->Response().error.find("100 bytes"), std::string::npos);
  // Never sent: the answer is there at once and the server saw nothing.
  auto injected = client.Send({"PUT", server.Url("/mirror"), {{"X", "a\r\nEvil: 1"}}, ""});
  // Done without a dispatch, because the request was refused before it reached the worker. Sent as
  // given, the line break would end the header and start a second one.
  EXPECT_TRUE(injected->IsDone());
  EXPECT_FALSE(injected->Response().completed);
  // Without a limit the body is dropped, as for the network clock.
  auto dropped = client.Get(server.Url("/long"));
  ASSERT_TRUE(WaitDone(client, dropped));
  EXPECT_TRUE(dropped->Response().Succeeded());
  EXPECT_TRUE(dropped->Response().body.empty());
}

TEST_F(HttpClientTest, WaitReturnsOnceTheRequestHasItsAnswer) {
  auto request = client.Get(server.Url("/ok"));
  // No dispatch is called here: Wait has to hand the answer over itself.
  client.Wait(*request);
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->Response().Succeeded());
}

TEST_F(HttpClientTest, ResultIsHandedOverOnlyByDispatch) {
  auto request = client.Get(server.Url("/ok"));
  // The worker has the answer; without a dispatch the main-thread state must not change.
  ASSERT_TRUE(WaitReady(client));
  EXPECT_FALSE(request->IsDone());
  // A request counts as pending until it is dispatched, even when its answer is ready.
  EXPECT_EQ(client.Pending(), 1);
  ASSERT_TRUE(WaitDone(client, request));
  EXPECT_EQ(client.Pending(), 0);
}

TEST_F(HttpClientTest, DroppedRequestIsDiscarded) {
  std::weak_ptr<HttpRequest> weak;
  {
    auto request = client.Get(server.Url("/ok"));
    weak = request;
  }
  // The caller held the last owning pointer, so the client does not keep a request alive.
  EXPECT_TRUE(weak.expired());
  auto until = std::chrono::steady_clock::now() + 20s;
  // WaitDone needs the request, which is gone, so the loop watches the pending count. The transfer
  // still has to be collected by a dispatch.
  while (client.Pending() > 0 && std::chrono::steady_clock::now() < until) {
    client.DispatchCompleted();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(client.Pending(), 0);
}

TEST_F(HttpClientTest, ClientShutdownAbortsRequestInFlight) {
  std::shared_ptr<HttpRequest> request;
  {
    HttpClient local;
    request = local.Get(server.Url("/hang"));
    // Makes sure the server is holding the request, so that the client is destroyed in the middle
    // of a transfer and not before it began.
    ASSERT_TRUE(server.WaitUntilHanging());
  }
  // Shutdown does not hand over a result: the request stays as it was, even for someone who still
  // holds it.
  EXPECT_FALSE(request->IsDone());
}

TEST_F(HttpClientTest, EngineFramesHandOverResults) {
  // Two engines in turn, very likely at the same address: each must be hooked afresh.
  for (int round = 0; round < 2; ++round) {
    qf::Engine engine(qf::EngineOptions{.headless = true, .persistPreferences = false});
    auto request = client.Get(server.Url("/ok"));
    // No frame runs during this wait, so the answer is ready but not yet handed over.
    ASSERT_TRUE(WaitReady(client)) << "round " << round;
    EXPECT_FALSE(request->IsDone()) << "only a frame may complete it";
    bool completedEvent = false;
    // Added before the first frame, which is the earliest the event can be raised.
    request->completed.Add([&completedEvent] { completedEvent = true; });
    EXPECT_TRUE(engine.RunUntil(
        [&request] {
          // A short pause between frames, so the loop does not spin at full speed.
          std::this_thread::sleep_for(1ms);
          return request->IsDone();
        },
        20000))
        << "round " << round;
    EXPECT_TRUE(completedEvent);
    EXPECT_TRUE(request->Response().Succeeded());
  }
}

// A self-signed certificate for 127.0.0.1, made fresh for the test.
struct SelfSigned {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  SelfSigned() {
    key = EVP_RSA_gen(2048);
    cert = X509_new();
    // The version field of X.509 counts from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid from now for 24 * 3600 = 86400 seconds, one day.
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer equals the subject, which together with signing by its own key makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above; a later change would
    // make it invalid.
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST(HttpClientTls, UntrustedCertificateIsRejected) {
  SelfSigned credentials;
  httplib::SSLServer tls(credentials.cert, credentials.key);
  ASSERT_TRUE(tls.is_valid());
  // Written on the server thread and read after the join below, so it needs no lock.
  bool served = false;
  qftest::RouteDate(tls, "/ok", "Sun, 06 Nov 1994 08:49:37 GMT",
                    [&served](const httplib::Request&, httplib::Response&) {
                      served = true;
                      return true;
                    });
  // Binding before the thread starts makes the port known here and lets the system choose a free
  // one.
  int port = tls.bind_to_any_port("127.0.0.1");
  std::thread thread([&tls] { tls.listen_after_bind(); });
  qftest::WaitUntilRunning(tls);

  HttpClient client;
  auto request = client.Get("https://127.0.0.1:" + std::to_string(port) + "/ok");
  // Stored and asserted after the join: a failed ASSERT returns at once, and destroying a thread
  // that was not joined ends the process.
  bool done = WaitDone(client, request);
  tls.stop();
  thread.join();

  ASSERT_TRUE(done);
  EXPECT_FALSE(request->Response().completed);
  // Looks for the reason, so that another failure, such as a refused connection, does not pass as
  // a rejection.
  EXPECT_NE(request->Response().error.find("certificate"), std::string::npos)
      << request->Response().error;
  // The handler did not run: the connection ended before the request was answered.
  EXPECT_FALSE(served);
}

}  // namespace
