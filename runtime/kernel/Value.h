// The runtime's dynamic value: what travels through calls by name, event data and by-name fields.
// It holds null, a flag, a 64-bit integer, a real, a UTF-8 text, JSON data, a reference to JSON
// that an object owns or that a caller lends for a call, an object reference or a callback. It is
// not a JSON document: JSON data is one of its kinds, kept with its key order.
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

}  // namespace rt

// The JSON type's members, and those of the library's parts that parse text (from a C string or a
// std::string), write it and walk it, are compiled once, in Value.cpp, instead of in every file
// that uses them.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::iter_impl<const nlohmann::ordered_json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
extern template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
extern template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
extern template class nlohmann::detail::lexer<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<const char*>>;
extern template class nlohmann::detail::parser<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<const char*>>;
extern template class nlohmann::detail::lexer<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
extern template class nlohmann::detail::parser<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;

namespace rt {

class Object;
class Value;
using Args = std::vector<Value>;
using Callback = std::function<Value(const Args&)>;

// What a JSON reference reaches: a map or list member of a live object, or shared constant data.
// A reference never outlives what it reaches: once the owner is gone, reads and writes fail.
class JsonLink {
public:
    virtual ~JsonLink() = default;
    // Calls `fn` with the JSON; false, without calling it, once the owner is gone.
    virtual bool read(const std::function<void(const Json&)>& fn) const = 0;
    // Calls `fn` to change the JSON in place; false when read-only or the owner is gone.
    virtual bool write(const std::function<void(Json&)>& fn) const = 0;
    // The tree a loan lends (see JsonLoan); null for every other link and once the loan ended.
    virtual const Json* lent() const { return nullptr; }
};

class Value {
public:
    enum class Kind { Null, Bool, Int, Double, String, JsonData, JsonRef, ObjectRef, Function };

    // construction
    Value() = default;
    Value(std::nullptr_t) {}
    // Out of line, as the copy, move and destruction below: the variant's construction is
    // compiled once, in Value.cpp, instead of in every file that makes a value.
    Value(bool b);
    Value(int v);
    Value(unsigned v);
    Value(long v);
    Value(long long v);
    Value(unsigned long v);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(std::string_view s);
    Value(Json j);
    Value(std::shared_ptr<Object> o);
    Value(Callback f);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // A non-owning reference to an object whose lifetime is managed elsewhere.
    static Value ref(Object* o);
    // A reference to JSON held elsewhere: every holder reads and writes the same data.
    static Value reference(std::shared_ptr<const JsonLink> link);
    // Constant data: maps and lists come as read-only references, anything else as a plain value.
    static Value constant(Json j);

    // inspection
    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isJson() const { return kind() == Kind::JsonData || kind() == Kind::JsonRef; }
    bool isJsonRef() const { return kind() == Kind::JsonRef; }
    bool isObject() const { return kind() == Kind::ObjectRef; }
    bool isCallback() const { return kind() == Kind::Function; }
    static std::string_view kindName(Kind k);

    // conversion (lenient, in the classic runtime's manner: "101" reads as 101, null as 0 or "")
    bool toBool() const;
    int64_t toInt() const;
    double toDouble() const;
    std::string toString() const;
    Json toJson() const;  // a copy, also of referenced data
    std::shared_ptr<Object> toObject() const;
    Object* objectPtr() const;
    Callback toCallback() const;

    // Calls a callback value; a value that is not a callback gives null.
    Value operator()(const Args& args = {}) const;

    // Values compare by content: a reference equals data that holds the same JSON.
    bool operator==(const Value& other) const;

    // ---- lent JSON (see JsonLoan) -------------------------------------------------------------
    // The JSON a `const Json&` parameter of a by-name call reads in place: this value's own data,
    // or the tree (or the item of it) a loan reaches. Null for anything else, which the
    // parameter receives as a copy.
    const Json* jsonInPlace() const;
    // The text a `std::string_view` parameter of a by-name call views in place: this value's
    // own text; null for any other kind, which the parameter receives converted.
    const std::string* textInPlace() const;
    // Moves this value's own text (its buffer too) into `into` and leaves this value null; false,
    // changing nothing, for any other kind.
    bool takeText(std::string& into);
    // True while this value reaches a lent tree.
    bool isLent() const;
    // What a callee may keep: a copy of a lent tree as data; any other value as it is.
    Value keepable() const;

    // ---- JSON in place: a reference changes what it refers to, data changes this value --------
    // An item of a map or list; structured items of a reference come as references too. Null
    // when absent, not JSON, or the owner is gone.
    Value at(std::string_view key) const;
    Value at(size_t index) const;
    size_t size() const;  // items of a list or keys of a map; 0 otherwise
    // Each gives false, changing nothing, when not JSON of that shape (null counts as empty), when
    // read-only, or when the owner is gone.
    bool set(std::string_view key, const Value& item);
    bool push(const Value& item);
    bool assign(const Value& content);
    bool edit(const std::function<void(Json&)>& fn);

private:
    friend class JsonLoan;  // reuses its value's reference data with its link

    struct JsonRefData {
        std::shared_ptr<const JsonLink> link;
        Json::json_pointer path;  // below the linked JSON: references to nested items
    };

    // Calls `fn` with the JSON this value holds or reaches; false when there is none.
    bool readJson(const std::function<void(const Json&)>& fn) const;
    // Calls `fn` to change the JSON this value holds or reaches; `fn` says whether it did.
    bool update(const std::function<bool(Json&)>& fn);
    // The plain value of what a reference reaches (this value itself when not a reference).
    Value resolved() const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Json,
                 std::shared_ptr<const JsonRefData>, std::shared_ptr<Object>, Callback>
        data_;
};

// Lends a JSON tree to the calls made while the loan lives, so that every receiver reads the
// lender's own tree instead of a copy: a by-name call binds a `const Json&` parameter to it, and
// hands every other kind of parameter (and a dynamic or variadic member) a copy, as for data. The
// loan's value is a read-only reference; once the loan ends, reads through a value that was kept
// fail, as a reference's do once its owner is gone. The lender keeps the tree unchanged meanwhile.
// A loan lives in a scope. A receiver that lends on the tree it was lent (the innermost loan's)
// shares that loan's value: the tree is lent already, for longer.
class JsonLoan {
public:
    explicit JsonLoan(const Json& tree);
    ~JsonLoan();
    JsonLoan(const JsonLoan&) = delete;
    JsonLoan& operator=(const JsonLoan&) = delete;

    const Value& value() const { return value_; }

private:
    class Link;
    std::shared_ptr<Link> link_;  // null while the loan shares the enclosing one's
    Value value_;
    const Json* tree_;
    JsonLoan* outer_;  // the loan that was innermost when this one began
};

// An argument list for a call by name made again and again (one for every packet or line): each
// thread keeps a few lists whose buffers outlive the calls. Leases live in scopes and so nest;
// past the kept lists a lease has a list of its own. The list is emptied when the lease ends.
class ArgsLease {
public:
    ArgsLease();
    ~ArgsLease();
    ArgsLease(const ArgsLease&) = delete;
    ArgsLease& operator=(const ArgsLease&) = delete;

    Args& args() { return *args_; }

private:
    Args own_;
    Args* args_;
    bool kept_;
};

}  // namespace rt
