// The HTTP loader's own details on the shared event families: the status event with the address
// answered and the headers, and the error event with the library's code and the HTTP status.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Events.h"
#include "runtime/net/Url.h"

namespace rt {

class HttpStatusEvent : public StatusEvent {
public:
    HttpStatusEvent(int32_t statusCode, std::string url, UrlFields headers)
        : StatusEvent(std::string(HTTP_STATUS), statusCode),
          responseURL(std::move(url)),
          responseHeaders(std::move(headers)) {}
    std::string responseURL;    // after redirects
    UrlFields responseHeaders;  // as received, names as sent
};

// kind: "refused", "dns", "reset", "timeout", "tls", "http" (status 400 and above), "redirect",
// "file", "policy" (securityError), "io" (anything else).
class LoadErrorEvent : public ErrorEvent {
public:
    LoadErrorEvent(std::string eventType, int32_t id, std::string errorKind, int32_t errorCode,
                   int32_t httpStatus, std::string message)
        : ErrorEvent(std::move(eventType), id, std::move(errorKind), std::move(message)),
          code(errorCode),
          status(httpStatus) {}
    int32_t code;    // the HTTP library's code, errno for files, the status for "http"
    int32_t status;  // the HTTP status when one arrived, else 0
};

}  // namespace rt
