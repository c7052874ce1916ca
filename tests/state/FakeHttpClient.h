#pragma once
// An HTTP client the test answers by hand: it keeps what was sent, and a request completes when
// the test answers it (as a real client completes later, on the main thread).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/HttpClient.h"

namespace state::testing {

class FakeHttpClient : public engine::IHttpClient {
 public:
  struct Sent {
    engine::HttpRequestId id = 0;
    engine::HttpRequest request;
    Completion done;
  };

  engine::HttpRequestId Send(engine::HttpRequest request, Completion done) override {
    sent.push_back({next_, std::move(request), std::move(done)});
    live_.push_back(next_);
    return next_++;
  }
  void Cancel(engine::HttpRequestId id) override {
    if (std::erase(live_, id) > 0) cancelled.push_back(id);
  }
  void CancelAll() override {
    for (auto id : live_) cancelled.push_back(id);
    live_.clear();
  }
  std::size_t Pending() const override { return live_.size(); }

  // Completes the oldest open request; false when none is open.
  bool Answer(const engine::HttpResponse& response) {
    if (live_.empty()) return false;
    const engine::HttpRequestId id = live_.front();
    live_.erase(live_.begin());
    Completion done;
    for (auto& s : sent)
      if (s.id == id) done = s.done;  // copied: the completion may send again
    if (done) done(response);
    return true;
  }
  // Answers until nothing is open (a completion may send the next request); how many.
  int AnswerAll(const engine::HttpResponse& response) {
    int n = 0;
    while (n < 1000 && Answer(response)) ++n;
    return n;
  }

  static engine::HttpResponse Dated(const std::string& date, int status = 200, const std::string& name = "Date") {
    engine::HttpResponse r;
    r.result = engine::HttpResult::Completed;
    r.status = status;
    r.headers.push_back({name, date});
    return r;
  }
  static engine::HttpResponse Failing(engine::HttpResult result) {
    engine::HttpResponse r;
    r.result = result;
    r.error = "test";
    return r;
  }

  std::vector<Sent> sent;
  std::vector<engine::HttpRequestId> cancelled;

 private:
  engine::HttpRequestId next_ = 1;
  std::vector<engine::HttpRequestId> live_;
};

}  // namespace state::testing
