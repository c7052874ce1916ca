#pragma once
// HTTP requests made off the main thread. A request is sent from the main thread; its completion
// runs later on the main thread (through the MainThreadDispatcher), exactly once, unless the
// request was cancelled first: a cancelled request's completion never runs. The implementation
// is engine/http (libcurl); tests may put their own client behind this interface.
//
// Addresses: https:// to any host, with the server's certificate and name checked; plain http://
// only to this machine (localhost, 127.0.0.0/8, [::1]). Any other address is refused without a
// connection. Redirects are not followed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;
  // The whole exchange, connection included.
  double timeoutSeconds = 10;
  // A longer answer body fails the request.
  std::size_t maxResponseBytes = std::size_t{4} << 20;
};

enum class HttpResult {
  Completed,  // an answer came, whatever its status
  Failed,     // no answer: the connection, the name look-up or the exchange failed
  TimedOut,   // no whole answer within the time-out
  Refused,    // the address is not one that may be asked
};
const char* HttpResultName(HttpResult result);

struct HttpResponse {
  HttpResult result = HttpResult::Failed;
  int status = 0;  // the answer's status code when Completed
  std::vector<HttpHeader> headers;
  std::string body;
  std::string error;  // why, when not Completed

  bool Completed() const { return result == HttpResult::Completed; }
  // The value of the first header of that name, names compared without regard to case; null when
  // the answer has none.
  const std::string* Header(std::string_view name) const;
};

using HttpRequestId = uint64_t;

class IHttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  virtual ~IHttpClient() = default;

  // Main thread. Returns the request's id (never 0).
  virtual HttpRequestId Send(HttpRequest request, Completion done) = 0;
  // Main thread. Unknown and finished ids are ignored.
  virtual void Cancel(HttpRequestId id) = 0;
  virtual void CancelAll() = 0;
  // Requests sent whose completion has neither run nor been cancelled.
  virtual std::size_t Pending() const = 0;
};

// Empty when the address may be asked (see above); otherwise why not.
std::string CheckHttpAddress(std::string_view url);
// Whether a host name (as it appears in an address, IPv6 in brackets) is this machine.
bool IsLoopbackHost(std::string_view host);

}  // namespace engine
