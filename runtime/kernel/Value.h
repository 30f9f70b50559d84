// The runtime's dynamic value: what travels through calls by name, event data and by-name fields.
// It holds null, a flag, a 64-bit integer, a real, a UTF-8 text, JSON data, an object reference or
// a callback. It is not a JSON document: JSON data is one of its kinds, kept with its key order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {

using Json = nlohmann::ordered_json;

class Object;
class Value;
using Args = std::vector<Value>;
using Callback = std::function<Value(const Args&)>;

class Value {
public:
    enum class Kind { Null, Bool, Int, Double, String, JsonData, ObjectRef, Function };

    // construction
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int v) : data_(static_cast<int64_t>(v)) {}
    Value(unsigned v) : data_(static_cast<int64_t>(v)) {}
    Value(long v) : data_(static_cast<int64_t>(v)) {}
    Value(long long v) : data_(static_cast<int64_t>(v)) {}
    Value(unsigned long v) : data_(static_cast<int64_t>(v)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(Json j);
    Value(std::shared_ptr<Object> o) : data_(std::move(o)) {}
    Value(Callback f) : data_(std::move(f)) {}

    // A non-owning reference to an object whose lifetime is managed elsewhere.
    static Value ref(Object* o);

    // inspection
    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isJson() const { return kind() == Kind::JsonData; }
    bool isObject() const { return kind() == Kind::ObjectRef; }
    bool isCallback() const { return kind() == Kind::Function; }
    static std::string_view kindName(Kind k);

    // conversion (lenient, in the classic runtime's manner: "101" reads as 101, null as 0 or "")
    bool toBool() const;
    int64_t toInt() const;
    double toDouble() const;
    std::string toString() const;
    Json toJson() const;
    std::shared_ptr<Object> toObject() const;
    Object* objectPtr() const;
    Callback toCallback() const;

    // Calls a callback value; a value that is not a callback gives null.
    Value operator()(const Args& args = {}) const;

    bool operator==(const Value& other) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Json, std::shared_ptr<Object>,
                 Callback>
        data_;
};

}  // namespace rt
