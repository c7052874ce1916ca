/*
 * Runs HTTP requests on one worker thread through a libcurl multi handle and hands the results
 * back through the dispatcher. Send checks a request, files its completion in the live map, queues
 * a Job and wakes the worker, which starts it, drives it and posts the outcome. A completion runs
 * only if its id is still in the live map, so erasing the entry is what cancels it, even after the
 * result was posted. The mutex guards the maps, queues and flags, while running jobs and their
 * easy handles belong to the worker alone.
 */
#include "engine/http/CurlHttpClient.h"

#include "engine/Log.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine::http {

// State shared by the client, its worker and the completions posted to the main thread (which
// may run after the client is gone: they hold it weakly and then do nothing).
struct CurlHttpClient::Shared {
  // Does not guard multi: that is set before the worker starts and cleaned up after it has joined,
  // and in between other threads only call curl_multi_wakeup on it, which libcurl allows.
  std::mutex mutex;
  // Main thread: the completion of every request that has neither completed nor been cancelled.
  std::unordered_map<HttpRequestId, Completion> live;
  // Handed to the worker.
  std::vector<std::unique_ptr<Job>> incoming;
  // Ids already erased from live whose transfer may still be running; the worker ignores those it
  // no longer has.
  std::vector<HttpRequestId> cancels;
  bool stop = false;
  bool shutDown = false;
  CURLM* multi = nullptr;
};

// libcurl keeps raw pointers to the job, its response, body and error buffer, so a Job must stay
// at one address and outlive its transfer. Its easy handle has to leave the multi handle before
// the destructor runs.
struct CurlHttpClient::Job {
  HttpRequestId id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  // Set by OnBody, so the worker can tell this abort from other write errors.
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }
};

namespace {

// Also strips the line ending that libcurl leaves on header lines; a text of blanks only gives "".
std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// A line break inside a header would end it early and turn the rest into another header line.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Why the request cannot be sent as it stands; empty when it can.
std::string CheckRequest(const HttpRequest& r) {
  if (std::string why = CheckHttpAddress(r.url); !why.empty()) return why;
  if (r.method.empty()) return "the request has no method";
  for (char c : r.method)
    if (c < 'A' || c > 'Z') return "the method must be upper-case letters";
  // Infinity and NaN must not reach the rounding to milliseconds in Worker.
  if (!std::isfinite(r.timeoutSeconds) || r.timeoutSeconds <= 0) return "the time-out must be a positive number";
  for (const HttpHeader& h : r.headers) {
    if (h.name.empty() || h.name.find(':') != std::string::npos || HasLineBreak(h.name) || HasLineBreak(h.value))
      return "a header name or value is empty or holds a colon or a line break";
  }
  return {};
}

// libcurl calls this once per header line, including the status line and the closing blank line,
// which has no colon and is skipped. Returning anything but the full size would abort the
// transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& response = *static_cast<HttpResponse*>(user);
  std::string_view line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    response.headers.clear();  // a new answer (after an interim one such as 100 Continue)
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    // A line starting with a blank continues the previous header and is joined to it with one
    // space.
    if (!response.headers.empty()) response.headers.back().value += " " + Trim(line);
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon only: "Host: a:80" gives "Host" and "a:80".
    response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
  }
  return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& job = *static_cast<CurlHttpClient::Job*>(user);
  size_t n = size * count;
  // The limit covers the whole body: with a limit of 100 and 90 bytes stored, a chunk of 10 is
  // taken and one of 20 ends the transfer.
  if (job.response.body.size() + n > job.request.maxResponseBytes) {
    job.tooLarge = true;
    return 0;  // stops the transfer
  }
  job.response.body.append(data, n);
  return n;
}

// If the start fails, the exception leaves the flag unset, so the next client tries again.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot start");
  });
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadDispatcher* dispatcher)
    : dispatcher_(dispatcher), shared_(std::make_shared<Shared>()) {
  if (!dispatcher_) throw std::invalid_argument("CurlHttpClient needs the main thread's dispatcher");
  InitCurlOnce();
  shared_->multi = curl_multi_init();
  if (!shared_->multi) throw std::runtime_error("libcurl cannot make a multi handle");
  // Started last, because Worker reads the multi handle as soon as it runs.
  worker_ = std::thread([this] { Worker(); });
}

CurlHttpClient::~CurlHttpClient() {
  Shutdown();
  if (shared_->multi) curl_multi_cleanup(shared_->multi);
  shared_->multi = nullptr;
}

// May be called repeatedly: each call clears live, but only the first stops the worker. The lock
// is released before the join, since the worker needs it to see the stop flag.
void CurlHttpClient::Shutdown() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->live.clear();
    if (shared_->shutDown) return;
    shared_->shutDown = true;
    shared_->stop = true;
  }
  curl_multi_wakeup(shared_->multi);
  if (worker_.joinable()) worker_.join();
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, Completion done) {
  const HttpRequestId id = nextId_.fetch_add(1);
  std::string refused = CheckRequest(request);
  bool shutDown;
  {
    std::lock_guard lock(shared_->mutex);
    shutDown = shared_->shutDown;
    // Filed before the job is queued, so the completion is there however fast the answer arrives.
    shared_->live.emplace(id, std::move(done));
  }
  // Refusals take the same route through Complete as other results, so the caller handles a single
  // path.
  if (shutDown || !refused.empty()) {
    HttpResponse r;
    r.result = shutDown ? HttpResult::Failed : HttpResult::Refused;
    r.error = shutDown ? "the HTTP client is shut down" : refused;
    if (!shutDown) log::Warn("http: {} refused: {}", request.method, refused);
    Complete(id, std::move(r));
    return id;
  }
  auto job = std::make_unique<Job>();
  job->id = id;
  job->request = std::move(request);
  {
    std::lock_guard lock(shared_->mutex);
    shared_->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(shared_->multi);
  return id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
  {
    std::lock_guard lock(shared_->mutex);
    // Nothing to erase means the request has completed or was cancelled before, so the worker is
    // not woken.
    if (shared_->live.erase(id) == 0) return;
    shared_->cancels.push_back(id);
  }
  curl_multi_wakeup(shared_->multi);
}

void CurlHttpClient::CancelAll() {
  {
    std::lock_guard lock(shared_->mutex);
    for (const auto& [id, done] : shared_->live) shared_->cancels.push_back(id);
    shared_->live.clear();
  }
  curl_multi_wakeup(shared_->multi);
}

std::size_t CurlHttpClient::Pending() const {
  std::lock_guard lock(shared_->mutex);
  // Includes requests whose transfer is over but whose posted completion has not run yet.
  return shared_->live.size();
}

void CurlHttpClient::Complete(HttpRequestId id, HttpResponse response) {
  std::weak_ptr<Shared> weak = shared_;
  dispatcher_->Post(
      [weak, id, response = std::move(response)] {
        auto shared = weak.lock();
        if (!shared) return;
        // Moved out and erased under the lock, then called without it: a completion may call Send
        // or Cancel, which take the same non-recursive mutex.
        Completion done;
        {
          std::lock_guard lock(shared->mutex);
          auto it = shared->live.find(id);
          if (it == shared->live.end()) return;  // cancelled
          done = std::move(it->second);
          shared->live.erase(it);
        }
        if (done) done(response);
      },
      "HTTP completion");
}

void CurlHttpClient::Worker() {
  CURLM* multi = shared_->multi;
  std::unordered_map<HttpRequestId, std::unique_ptr<Job>> jobs;
  // Detaches the handle before erasing the job, whose destructor frees it. An unknown id is
  // normal, as a transfer can finish just before its cancel is read.
  auto drop = [&](HttpRequestId id) {
    auto it = jobs.find(id);
    if (it == jobs.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    jobs.erase(it);
  };
  for (;;) {
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<HttpRequestId> cancels;
    {
      std::lock_guard lock(shared_->mutex);
      if (shared_->stop) break;
      // Both queues are taken under one lock and cancels are applied after the starts, so a
      // request sent and cancelled between two rounds is started and then dropped.
      incoming.swap(shared_->incoming);
      cancels.swap(shared_->cancels);
    }
    for (auto& job : incoming) {
      Job& j = *job;
      j.easy = curl_easy_init();
      if (!j.easy) {
        HttpResponse r;
        r.error = "libcurl cannot make a request handle";
        Complete(j.id, std::move(r));
        continue;
      }
      const HttpRequest& q = j.request;
      curl_easy_setopt(j.easy, CURLOPT_PRIVATE, &j);
      curl_easy_setopt(j.easy, CURLOPT_URL, q.url.c_str());
      curl_easy_setopt(j.easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(j.easy, CURLOPT_PROTOCOLS_STR, "http,https");
      // Redirects are not followed: a 302 reaches the caller as a completed answer with that
      // status.
      curl_easy_setopt(j.easy, CURLOPT_FOLLOWLOCATION, 0L);
      curl_easy_setopt(j.easy, CURLOPT_SSL_VERIFYPEER, 1L);
      curl_easy_setopt(j.easy, CURLOPT_SSL_VERIFYHOST, 2L);
      // A proxy from the environment never sees what is meant for this machine.
      curl_easy_setopt(j.easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
      curl_easy_setopt(j.easy, CURLOPT_USERAGENT, "RuinCity");
      // 1.5 s becomes 1500. A time-out of 0.0004 s would round to 0, which libcurl takes as no
      // limit, so the minimum is 1 ms.
      const long timeoutMs = std::max(1L, static_cast<long>(std::llround(q.timeoutSeconds * 1000.0)));
      curl_easy_setopt(j.easy, CURLOPT_TIMEOUT_MS, timeoutMs);
      curl_easy_setopt(j.easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
      curl_easy_setopt(j.easy, CURLOPT_ERRORBUFFER, j.errorBuffer);
      curl_easy_setopt(j.easy, CURLOPT_HEADERFUNCTION, &OnHeader);
      curl_easy_setopt(j.easy, CURLOPT_HEADERDATA, &j.response);
      curl_easy_setopt(j.easy, CURLOPT_WRITEFUNCTION, &OnBody);
      curl_easy_setopt(j.easy, CURLOPT_WRITEDATA, &j);
      if (q.method == "GET") {
        curl_easy_setopt(j.easy, CURLOPT_HTTPGET, 1L);
      } else if (q.method == "HEAD") {
        curl_easy_setopt(j.easy, CURLOPT_NOBODY, 1L);
      } else {
        // A PUT with a body is sent as a post under another method name; a DELETE without one sets
        // only the name.
        if (q.method != "POST") curl_easy_setopt(j.easy, CURLOPT_CUSTOMREQUEST, q.method.c_str());
        if (q.method == "POST" || !q.body.empty()) {
          // The explicit size lets the body hold zero bytes. libcurl does not copy the data, so it
          // must stay in the job.
          curl_easy_setopt(j.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(q.body.size()));
          curl_easy_setopt(j.easy, CURLOPT_POSTFIELDS, q.body.data());
        }
      }
      for (const HttpHeader& h : q.headers) j.headers = curl_slist_append(j.headers, (h.name + ": " + h.value).c_str());
      if (j.headers) curl_easy_setopt(j.easy, CURLOPT_HTTPHEADER, j.headers);
      curl_multi_add_handle(multi, j.easy);
      // Only the pointer moves, so the addresses given to libcurl above stay valid.
      jobs.emplace(j.id, std::move(job));
    }
    for (HttpRequestId id : cancels) drop(id);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Job* j = nullptr;
      curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&j));
      if (!j) continue;
      HttpResponse r = std::move(j->response);
      // Copied out now, because removing the handle in drop() invalidates m.
      const CURLcode code = m->data.result;
      if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(j->easy, CURLINFO_RESPONSE_CODE, &status);
        // Completed means an answer arrived, whatever its status; a 404 or 500 lands here too.
        r.result = HttpResult::Completed;
        r.status = static_cast<int>(status);
      } else {
        r.result = code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::Failed;
        r.error = j->tooLarge ? "the answer is longer than the request allows"
                              : (j->errorBuffer[0] ? std::string(j->errorBuffer) : curl_easy_strerror(code));
        // A partial answer is not passed on.
        r.headers.clear();
        r.body.clear();
      }
      const HttpRequestId id = j->id;
      drop(id);
      Complete(id, std::move(r));
    }
    // Waits up to a second, less on network activity or a wakeup. A wakeup sent before the wait
    // begins still ends it, so new work is not held up.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [id, job] : jobs) curl_multi_remove_handle(multi, job->easy);
  jobs.clear();
}

}  // namespace engine::http
