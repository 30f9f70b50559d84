// Event families shared by the I/O services (sockets, HTTP, loaders, sound): data, progress,
// status and the two error kinds. Display input events live with the display list.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/kernel/Event.h"

namespace rt {

// A received text (socket "data") or a link/text event payload.
class DataEvent : public Event {
public:
    static constexpr std::string_view DATA = "data";
    DataEvent(std::string eventType, std::string text)
        : Event(std::move(eventType)), data(std::move(text)) {}
    std::string data;
    bool invalidUtf8 = false;  // the received bytes were not UTF-8 and were repaired
};

// What went wrong, for "ioError" and "securityError": a kind word, a code and a text.
class ErrorEvent : public Event {
public:
    static constexpr std::string_view IO_ERROR = "ioError";
    static constexpr std::string_view SECURITY_ERROR = "securityError";
    ErrorEvent(std::string eventType, int32_t id, std::string errorKind, std::string message)
        : Event(std::move(eventType)),
          errorID(id),
          kind(std::move(errorKind)),
          text(std::move(message)) {}
    int32_t errorID;   // the classic id (2031 socket error, 2032 stream error, 2048 security ...)
    std::string kind;  // "refused", "reset", "timeout", "dns", "tls", "http", "policy", ...
    std::string text;
};

class ProgressEvent : public Event {
public:
    static constexpr std::string_view PROGRESS = "progress";
    ProgressEvent(std::string eventType, uint64_t loaded, uint64_t total)
        : Event(std::move(eventType)), bytesLoaded(loaded), bytesTotal(total) {}
    uint64_t bytesLoaded;
    uint64_t bytesTotal;  // 0 when unknown
};

class StatusEvent : public Event {
public:
    static constexpr std::string_view HTTP_STATUS = "httpStatus";
    static constexpr std::string_view STATUS = "status";
    StatusEvent(std::string eventType, int32_t statusCode, std::string statusLevel = {},
                std::string statusText = {})
        : Event(std::move(eventType)),
          status(statusCode),
          level(std::move(statusLevel)),
          code(std::move(statusText)) {}
    int32_t status;     // HTTP status, or 0
    std::string level;  // native-extension status level
    std::string code;   // native-extension status code text
};

}  // namespace rt
