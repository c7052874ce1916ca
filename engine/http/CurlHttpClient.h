#pragma once
// The HTTP client on libcurl: one worker thread runs every request (a curl multi handle), and
// each completion is posted to the main thread's dispatcher. Destroying the client (or Shutdown)
// cancels what is in flight and joins the worker; completions already posted but not yet run are
// dropped too. The dispatcher must outlive the client.
#include "engine/HttpClient.h"
#include "engine/MainThreadDispatcher.h"

#include <atomic>
#include <memory>
#include <thread>

namespace engine::http {

class CurlHttpClient : public IHttpClient {
 public:
  // Throws std::invalid_argument without a dispatcher.
  explicit CurlHttpClient(MainThreadDispatcher* dispatcher = MainThreadDispatcher::Current());
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestId Send(HttpRequest request, Completion done) override;
  void Cancel(HttpRequestId id) override;
  void CancelAll() override;
  std::size_t Pending() const override;

  // Cancels everything and stops the worker; later requests fail at once ("shut down").
  void Shutdown();

  // One request on the worker (defined in the .cpp).
  struct Job;

 private:
  struct Shared;
  void Worker();
  void Complete(HttpRequestId id, HttpResponse response);

  MainThreadDispatcher* dispatcher_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  std::atomic<uint64_t> nextId_{1};
};

}  // namespace engine::http
