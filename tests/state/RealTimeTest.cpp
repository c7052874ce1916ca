// Real time through the libcurl client against a cpp-httplib server this test starts on
// 127.0.0.1 (an ephemeral port). Every wait is bounded.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/HttpClient.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/http/CurlHttpClient.h"
#include "state/CGameTime.h"
#include "state/GameTimeManager.h"
#include "tests/ui/UiWorld.h"

namespace state::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDate = "Tue, 15 Nov 1994 08:12:31 GMT";

// The time server: a Date header in the forms the cases need, a slow answer, and a count of the
// requests it is answering at once.
class TimeServer {
 public:
  explicit TimeServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    auto& s = *server_;
    s.Get("/date", [](const httplib::Request&, httplib::Response& r) { r.set_header("Date", kDate); });
    s.Get("/lower", [](const httplib::Request&, httplib::Response& r) { r.set_header("date", kDate); });
    s.Get("/none", [](const httplib::Request&, httplib::Response& r) { r.set_content("no date", "text/plain"); });
    s.Get("/garbage", [](const httplib::Request&, httplib::Response& r) { r.set_header("Date", "half past noon"); });
    s.Get("/error", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_header("Date", kDate);
    });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(800ms);
      r.set_header("Date", kDate);
    });
    s.Get("/counted", [this](const httplib::Request&, httplib::Response& r) {
      const int now = ++active;
      for (int seen = maxActive.load(); now > seen && !maxActive.compare_exchange_weak(seen, now);) {
      }
      std::this_thread::sleep_for(120ms);
      --active;
      ++served;
      r.set_header("Date", kDate);
    });
    port_ = s.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (auto until = std::chrono::steady_clock::now() + 5s;
         !s.is_running() && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(1ms);
  }
  ~TimeServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path, const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  bool Running() const { return port_ > 0 && server_->is_running(); }

  std::atomic<int> active{0};
  std::atomic<int> maxActive{0};
  std::atomic<int> served{0};

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_ = -1;
  std::thread thread_;
};

class RealTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<uitest::UiWorld>();
    ASSERT_TRUE(server.Running());
    client = std::make_shared<engine::http::CurlHttpClient>(engine::MainThreadDispatcher::Current());
  }
  void TearDown() override {
    client.reset();
    world.reset();
  }
  // Frames (which drain the dispatcher) until done() or the time is up.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    for (auto until = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < until;) {
      if (done()) return true;
      world->Frames(1);
      std::this_thread::sleep_for(2ms);
    }
    return done();
  }
  void Pump(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
  }
  // One server-time ask of that path; nothing when no answer came.
  std::optional<int64_t> Ask(const std::string& path, double timeoutSeconds = 3) {
    CGameTime& real = CGameTime::Instance();
    real.Configure(server.Url(path), timeoutSeconds, client);
    std::optional<int64_t> got;
    real.GetServiceTime([&](int64_t x) { got = x; });
    EXPECT_TRUE(PumpUntil([&] { return !real.Busy(); })) << path << " never finished";
    return got;
  }

  TimeServer server;
  std::unique_ptr<uitest::UiWorld> world;
  std::shared_ptr<engine::http::CurlHttpClient> client;
};

TEST_F(RealTimeTest, TheDateHeaderAnswers) {
  EXPECT_EQ(Ask("/date"), 784887151);
  EXPECT_EQ(Ask("/lower"), 784887151);
  EXPECT_EQ(Ask("/none"), std::nullopt) << "no Date header: the callback is not called";
  const std::optional<int64_t> garbage = Ask("/garbage");
  ASSERT_TRUE(garbage);
  EXPECT_LT(*garbage, 0);
  EXPECT_EQ(Ask("/error"), -1);
  EXPECT_EQ(Ask("/slow", 0.2), -1);
}

TEST_F(RealTimeTest, ASlowServerNeverSeesTwoTimeRequestsAtOnce) {
  GameTimeManager& clock = GameTimeManager::Instance();
  clock.SetTimeSource(server.Url("/counted"), 3, client);
  clock.startMove = true;
  const auto until = std::chrono::steady_clock::now() + 1200ms;
  int minuteChecks = 0;
  while (std::chrono::steady_clock::now() < until) {
    clock.ClockStep(1.0f);  // a second check every step
    if (++minuteChecks % 40 == 0) clock.RealityTimeProcess();
    world->Frames(1);
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(PumpUntil([] { return !CGameTime::Instance().Busy(); }));
  EXPECT_EQ(server.maxActive.load(), 1);
  EXPECT_GE(server.served.load(), 3);
  EXPECT_EQ(clock.curFuWuQiTime, 784887151);
}

TEST_F(RealTimeTest, PlainHttpOffThisMachineIsRefusedWithoutAConnection) {
  std::optional<engine::HttpResponse> got;
  engine::HttpRequest request;
  request.url = "http://192.0.2.1/time";
  client->Send(request, [&](const engine::HttpResponse& r) { got = r; });
  EXPECT_FALSE(got) << "the completion comes later, on the main thread";
  ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->result, engine::HttpResult::Refused);
  EXPECT_NE(got->error.find("https://"), std::string::npos) << got->error;

  CGameTime::Instance().Configure("http://192.0.2.1/time", 3, client);
  std::optional<int64_t> answer;
  CGameTime::Instance().GetServiceTime([&](int64_t x) { answer = x; });
  ASSERT_TRUE(PumpUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer, -1);
}

TEST(HttpAddress, HttpsAnywherePlainHttpOnlyToThisMachine) {
  const std::pair<const char*, bool> cases[] = {
      {"https://time.example.com/now", true},
      {"https://203.0.113.9:8443", true},
      {"http://localhost:8080/now", true},
      {"http://127.0.0.1/", true},
      {"http://127.200.3.4:1", true},
      {"http://[::1]:9000/x", true},
      {"HTTP://LOCALHOST", true},
      {"http://time.example.com/now", false},
      {"http://10.0.0.1/", false},
      {"http://127.0.0.1.example.com/", false},
      {"http://128.0.0.1/", false},
      {"http://[::2]/", false},
      {"https://user:secret@time.example.com/", false},
      {"ftp://127.0.0.1/", false},
      {"https://time example.com", false},
      {"https://:443/", false},
      {"", false},
  };
  for (auto& [url, ok] : cases) EXPECT_EQ(engine::CheckHttpAddress(url).empty(), ok) << url;
}

TEST_F(RealTimeTest, ACancelledRequestNeverCompletes) {
  bool completed = false;
  engine::HttpRequest request;
  request.url = server.Url("/slow");
  const auto id = client->Send(request, [&](const engine::HttpResponse&) { completed = true; });
  EXPECT_EQ(client->Pending(), 1u);
  client->Cancel(id);
  EXPECT_EQ(client->Pending(), 0u);
  Pump(1000ms);
  EXPECT_FALSE(completed);
}

TEST_F(RealTimeTest, ShuttingDownMidRequestIsClean) {
  bool completed = false;
  engine::HttpRequest request;
  request.url = server.Url("/slow");
  client->Send(request, [&](const engine::HttpResponse&) { completed = true; });
  std::this_thread::sleep_for(100ms);  // the request is at the server
  client.reset();
  Pump(1000ms);
  EXPECT_FALSE(completed);
}

// A server whose certificate no authority signed: the client checks it and fails.
TEST_F(RealTimeTest, AnHttpsServerWithAnUntrustedCertificateFails) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  {
    TimeServer tls(std::make_unique<httplib::SSLServer>(cert, key));
    ASSERT_TRUE(tls.Running());
    std::optional<engine::HttpResponse> got;
    engine::HttpRequest request;
    request.url = tls.Url("/date", "https");
    client->Send(request, [&](const engine::HttpResponse& r) { got = r; });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->result, engine::HttpResult::Failed) << got->error;
    EXPECT_NE(got->error.find("certificate"), std::string::npos) << got->error;
  }
  X509_free(cert);
  EVP_PKEY_free(key);
}

}  // namespace
}  // namespace state::testing
