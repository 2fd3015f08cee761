// What every HTTP transport shares: the response's header look-up and the request's completion.
#include <algorithm>
#include <cctype>

#include "engine/platform/HttpClient.h"

namespace qf {

namespace {

// The sizes are compared first because std::equal walks the length of a and would read past a
// shorter b. The casts matter: std::tolower is undefined for a negative char, which a byte above
// 127 can be.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

// The first match in list order wins when a header is repeated. A header present with an empty
// value gives an empty string, an absent one nullopt.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

std::shared_ptr<HttpRequest> HttpTransport::NewRequest(std::string url) {
  auto request = std::make_shared<HttpRequest>();
  request->url = std::move(url);
  return request;
}

void HttpTransport::Finish(HttpRequest& request, HttpResponse response) {
  // The response is stored before Complete runs, so whatever completion sets off finds it in
  // place.
  request.response = std::move(response);
  request.Complete();
}

std::optional<std::string> HttpTransport::Refusal(const HttpMessage& message) {
  // The comparison is case-sensitive, so "get" is refused.
  if (message.method != "GET" && message.method != "POST" && message.method != "PUT")
    return "the method " + message.method + " is not sent";
  for (const auto& [name, value] : message.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value))
      return "a header name or value holds a line break";
  return std::nullopt;
}

std::shared_ptr<HttpRequest> HttpTransport::Send(HttpMessage message, HttpOptions options) {
  // A plain GET goes through Get; anything else comes back as a request already finished with an
  // error, so the caller handles a refusal like any failed request.
  if (message.method == "GET" && message.headers.empty() && message.body.empty())
    return Get(std::move(message.url), options);
  std::shared_ptr<HttpRequest> request = NewRequest(std::move(message.url));
  HttpResponse refused;
  refused.error = "this transport sends plain GETs only";
  Finish(*request, std::move(refused));
  return request;
}

void HttpTransport::Wait(HttpRequest&) {}

}  // namespace qf
