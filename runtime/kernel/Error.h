// The runtime's error type: what the system's code throws and catches, and what the uncaught-error
// event reports. It carries the classic numeric id, an error name and a message.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace rt {

class Error : public std::runtime_error {
public:
    Error(int32_t id, std::string name, std::string message)
        : std::runtime_error(message),
          id_(id),
          name_(std::move(name)),
          message_(std::move(message)) {}
    explicit Error(std::string message) : Error(0, "Error", std::move(message)) {}

    int32_t errorID() const { return id_; }
    const std::string& name() const { return name_; }
    const std::string& message() const { return message_; }
    // "Error #2109: ArgumentError: ..." as the classic runtime prints it.
    std::string toString() const {
        return id_ ? "Error #" + std::to_string(id_) + ": " + name_ + ": " + message_
                   : name_ + ": " + message_;
    }

private:
    int32_t id_;
    std::string name_;
    std::string message_;
};

// Classic ids the runtime itself raises.
namespace errors {
inline constexpr int32_t kArgumentError = 2025;
inline constexpr int32_t kFrameLabelNotFound = 2109;
inline constexpr int32_t kNullReference = 1009;
inline constexpr int32_t kTypeCoercion = 1034;
inline constexpr int32_t kNoSuchMethod = 1006;
}  // namespace errors

}  // namespace rt
