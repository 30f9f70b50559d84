/*
 * Implements a dynamic value held in one variant: scalars, text, owned JSON, a reference into
 * linked JSON, an object or a function. at() and size() read through readJson, and set(), push(),
 * assign() and edit() change through update, so neither group needs to know whether the tree is
 * owned or reached by a link and a path. JsonLoan lends a caller's tree for a limited time; its
 * destructor cuts the link, after which values still on it read nothing. The chain of loans, the
 * spare links and the argument lists are kept per thread.
 */
#include "runtime/kernel/Value.h"

#include <array>
#include <cmath>
#include <limits>

#include "runtime/kernel/Object.h"

// Explicit instantiations put the members of these JSON templates into this object file, so code
// that declares them extern can link to them instead of instantiating its own.
template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::iter_impl<const nlohmann::ordered_json>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
template class nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
template class nlohmann::detail::json_sax_dom_callback_parser<nlohmann::ordered_json>;
template class nlohmann::detail::lexer<nlohmann::ordered_json,
                                       nlohmann::detail::iterator_input_adapter<const char*>>;
template class nlohmann::detail::parser<nlohmann::ordered_json,
                                        nlohmann::detail::iterator_input_adapter<const char*>>;
template class nlohmann::detail::lexer<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;
template class nlohmann::detail::parser<
    nlohmann::ordered_json, nlohmann::detail::iterator_input_adapter<std::string::const_iterator>>;

namespace rt {

Value::Value(bool b) : data_(b) {}
Value::Value(int v) : data_(static_cast<int64_t>(v)) {}
Value::Value(unsigned v) : data_(static_cast<int64_t>(v)) {}
Value::Value(long v) : data_(static_cast<int64_t>(v)) {}
Value::Value(long long v) : data_(static_cast<int64_t>(v)) {}
Value::Value(unsigned long v) : data_(static_cast<int64_t>(v)) {}
Value::Value(double d) : data_(d) {}
// `s` must not be null, because a std::string is built from it.
Value::Value(const char* s) : data_(std::string(s)) {}
Value::Value(std::string s) : data_(std::move(s)) {}
Value::Value(std::string_view s) : data_(std::string(s)) {}
Value::Value(std::shared_ptr<Object> o) : data_(std::move(o)) {}
Value::Value(Callback f) : data_(std::move(f)) {}
Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

namespace {

int64_t parseIntLenient(const std::string& s) {
    // The classic runtime reads "101", " 12 " and "0x1F" as numbers and anything else as 0.
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i == s.size()) return 0;
    try {
        size_t used = 0;
        // The prefix is stripped and the rest read in base 16, so "0x1F" gives 31. "0x" alone
        // makes stoull throw, which ends as 0.
        if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
            return static_cast<int64_t>(std::stoull(s.substr(i + 2), &used, 16));
        }
        double d = std::stod(s.substr(i), &used);
        if (std::isnan(d) || std::isinf(d)) return 0;
        // Whole numbers are parsed exactly, so 64-bit amounts survive the round trip.
        if (s.find_first_of(".eE", i) == std::string::npos) return std::stoll(s.substr(i));
        // Reached for text such as "1e3", which gives 1000, or "2.9", which gives 2.
        return Value(d).toInt();  // the double path clamps what lies beyond 64 bits
    } catch (...) {
        // Text that does not start with a number, and a whole number beyond 64 bits, make the
        // parsers throw and count as 0.
        return 0;
    }
}

// The item a path names below `root`; null when the path no longer leads anywhere.
template <class J>
J* find(J& root, const Json::json_pointer& path) {
    if (path.empty()) return &root;
    // The tree may have changed since the path was made. contains() turns a missing step into
    // null, where at() would throw, and a step that does not fit the data found there is treated
    // the same way.
    try {
        return root.contains(path) ? &root.at(path) : nullptr;
    } catch (const Json::exception&) {
        return nullptr;
    }
}

// Shared constant data: readable by every holder, never written.
class ConstantLink final : public JsonLink {
public:
    explicit ConstantLink(Json j) : data_(std::make_shared<const Json>(std::move(j))) {}
    bool read(const std::function<void(const Json&)>& fn) const override {
        fn(*data_);
        return true;
    }
    // Refusing here makes Value::update return false, so set() or push() on constant data changes
    // nothing and says so.
    bool write(const std::function<void(Json&)>&) const override { return false; }

private:
    std::shared_ptr<const Json> data_;
};

}  // namespace

// Points at a tree it does not own. A value that outlives the loan still holds this link, finds
// null in it and reads nothing, instead of following a pointer to a tree that may be gone.
class JsonLoan::Link final : public JsonLink {
public:
    explicit Link(const Json* tree) : tree_(tree) {}
    bool read(const std::function<void(const Json&)>& fn) const override {
        if (!tree_) return false;
        fn(*tree_);
        return true;
    }
    bool write(const std::function<void(Json&)>&) const override { return false; }
    // A non-null answer marks the values on this link as lent; jsonInPlace and keepable rely on
    // it.
    const Json* lent() const override { return tree_; }
    void lend(const Json* tree) { tree_ = tree; }
    void end() { tree_ = nullptr; }

private:
    const Json* tree_;
};

namespace {
// The loans that live now, innermost first (through JsonLoan::outer_).
thread_local JsonLoan* innermostLoan = nullptr;
}  // namespace

namespace {
// Ended loans' links and values that nothing reaches any more, for the next loans to reuse. The
// runtime is one thread; another thread keeps its own.
struct SpareLoan {
    std::shared_ptr<JsonLink> link;
    Value value;  // a reference to the link's whole tree
};
thread_local std::vector<SpareLoan> spareLoans;
// With this many already spare, an ended loan lets go of its link and value instead of keeping
// them.
constexpr size_t kSpareLoans = 8;
}  // namespace

namespace {
constexpr size_t kKeptArgs = 4;
// Lent again and again, so that a call need not build a new list each time.
thread_local std::array<Args, kKeptArgs> keptArgs;
thread_local size_t keptArgsOut = 0;  // the kept lists lent now, the first ones
}  // namespace

// Takes the next kept list while one is free; a fifth lease nested on the same thread uses its own
// list. Leases must end in the reverse order of their start, because keptArgsOut works as the top
// of a stack.
ArgsLease::ArgsLease() : args_(&own_), kept_(keptArgsOut < kKeptArgs) {
    if (kept_) args_ = &keptArgs[keptArgsOut++];
}

ArgsLease::~ArgsLease() {
    // Cleared while the slot still counts as lent: destroying an argument may run code that takes
    // a lease itself, and that lease must not get this list.
    args_->clear();
    if (kept_) --keptArgsOut;
}

JsonLoan::JsonLoan(const Json& tree) : tree_(&tree), outer_(innermostLoan) {
    // When the innermost loan already lends this tree, its value is shared. link_ stays null,
    // which tells the destructor that this loan has no link to end.
    if (outer_ && outer_->tree_ == &tree) {
        value_ = outer_->value_;
        innermostLoan = this;
        return;
    }
    if (!spareLoans.empty()) {
        SpareLoan& spare = spareLoans.back();
        link_ = std::static_pointer_cast<Link>(std::move(spare.link));
        value_ = std::move(spare.value);
        spareLoans.pop_back();
        // The spare value already refers to this link with an empty path, so pointing the link at
        // the new tree makes both ready without an allocation.
        link_->lend(&tree);
    } else {
        link_ = std::make_shared<Link>(&tree);
        value_ = Value::reference(link_);
    }
    innermostLoan = this;
}

JsonLoan::~JsonLoan() {
    // A loan that ends while a later one still lives is taken out of the middle of the chain, so
    // that no outer_ is left pointing at a dead loan.
    if (innermostLoan == this) {
        innermostLoan = outer_;
    } else {
        for (JsonLoan* l = innermostLoan; l; l = l->outer_) {
            if (l->outer_ == this) {
                l->outer_ = outer_;
                break;
            }
        }
    }
    if (!link_) return;
    // From here on, every value on this link reads nothing, whether or not the link is reused
    // below.
    link_->end();
    // The link and value are reused only when this loan holds them alone (the value's reference
    // data holds the link's other count): a value kept past the loan, or a reference to an item
    // of it, must never reach the next loan's tree.
    const auto& ref = std::get<std::shared_ptr<const Value::JsonRefData>>(value_.data_);
    // A copy of the value raises the first count to 2, and an item taken with at() raises the
    // link's count to 3; either one rules out reuse.
    if (ref.use_count() == 1 && link_.use_count() == 2 && spareLoans.size() < kSpareLoans) {
        if (spareLoans.capacity() < kSpareLoans) spareLoans.reserve(kSpareLoans);
        spareLoans.push_back({std::move(link_), std::move(value_)});
    }
}

// Unpacks scalars into their own kinds, so Json(5) becomes an Int and behaves like one everywhere
// else. What remains for the default case, arrays and objects above all, is kept as JSON. A null
// leaves data_ as it was initialised.
Value::Value(Json j) {
    switch (j.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            break;
        case Json::value_t::boolean:
            data_ = j.get<bool>();
            break;
        case Json::value_t::number_integer:
            data_ = j.get<int64_t>();
            break;
        case Json::value_t::number_unsigned:
            data_ = static_cast<int64_t>(j.get<uint64_t>());
            break;
        case Json::value_t::number_float:
            data_ = j.get<double>();
            break;
        case Json::value_t::string:
            data_ = j.get<std::string>();
            break;
        default:
            data_ = std::move(j);
            break;
    }
}

// The caller must keep the object alive while this value or a copy of it is in use, since none of
// them holds it.
Value Value::ref(Object* o) {
    // Aliasing constructor with an empty owner: a pointer that does not own.
    return Value(std::shared_ptr<Object>(std::shared_ptr<Object>(), o));
}

// The empty path stands for the whole tree, and at() makes longer ones from it. A null link gives
// a null value.
Value Value::reference(std::shared_ptr<const JsonLink> link) {
    Value v;
    if (link)
        v.data_ =
            std::make_shared<const JsonRefData>(JsonRefData{std::move(link), Json::json_pointer()});
    return v;
}

Value Value::constant(Json j) {
    // Only arrays and objects gain from sharing; a scalar becomes a plain value.
    if (!j.is_structured()) return Value(std::move(j));
    return reference(std::make_shared<const ConstantLink>(std::move(j)));
}

// Hands the JSON to `fn` in place and returns whether `fn` was called. It is not called for other
// kinds, after a loan has ended or when the path leads nowhere, so callers set their result to a
// default first. `fn` must not keep the reference it gets.
bool Value::readJson(const std::function<void(const Json&)>& fn) const {
    if (kind() == Kind::JsonData) {
        fn(std::get<Json>(data_));
        return true;
    }
    if (kind() != Kind::JsonRef) return false;
    const JsonRefData& r = *std::get<std::shared_ptr<const JsonRefData>>(data_);
    bool found = false;
    r.link->read([&](const Json& root) {
        if (const Json* j = find(root, r.path)) {
            found = true;
            fn(*j);
        }
    });
    return found;
}

// Copies what a reference names into a value of its own, so a scalar found there takes its own
// kind and a path that leads nowhere gives null. The result is never a reference, which lets the
// conversions below call themselves on it.
Value Value::resolved() const {
    if (kind() != Kind::JsonRef) return *this;
    return Value(toJson());
}

// Gives the address only where it is known to hold for a while: owned data, or a tree that is lent
// now. For another link the answer is null and readJson has to be used. The pointer is no longer
// valid once the value changes or the loan ends.
const Json* Value::jsonInPlace() const {
    if (kind() == Kind::JsonData) return &std::get<Json>(data_);
    if (kind() != Kind::JsonRef) return nullptr;
    const JsonRefData& r = *std::get<std::shared_ptr<const JsonRefData>>(data_);
    const Json* tree = r.link->lent();
    return tree ? find(*tree, r.path) : nullptr;
}

const std::string* Value::textInPlace() const {
    return kind() == Kind::String ? &std::get<std::string>(data_) : nullptr;
}

bool Value::takeText(std::string& into) {
    auto* text = std::get_if<std::string>(&data_);
    if (!text) return false;
    into = std::move(*text);
    // A moved-from string would leave the kind as String with unspecified content, so the value is
    // made null.
    data_ = std::monostate();
    return true;
}

bool Value::isLent() const {
    return kind() == Kind::JsonRef &&
           std::get<std::shared_ptr<const JsonRefData>>(data_)->link->lent() != nullptr;
}

// A lent reference reads nothing once its loan ends, so its data is copied out while the tree is
// still there. Other values do not depend on a loan and are copied as they are.
Value Value::keepable() const {
    return isLent() ? Value(toJson()) : *this;
}

// Within a reference, an array or object item becomes a longer path on the same link: nothing is
// copied, and a change made through it goes to the linked tree. A scalar, or an item of owned
// data, is copied, so changing it leaves this value alone. A missing key gives null.
Value Value::at(std::string_view key) const {
    Value out;
    readJson([&](const Json& j) {
        if (!j.is_object()) return;
        auto it = j.find(std::string(key));
        if (it == j.end()) return;
        if (kind() == Kind::JsonRef && it->is_structured()) {
            const auto& r = *std::get<std::shared_ptr<const JsonRefData>>(data_);
            out.data_ =
                std::make_shared<const JsonRefData>(JsonRefData{r.link, r.path / std::string(key)});
        } else {
            out = Value(*it);
        }
    });
    return out;
}

// Follows the same sharing rule as the lookup by key; an index past the end, or data that is not
// an array, gives null.
Value Value::at(size_t index) const {
    Value out;
    readJson([&](const Json& j) {
        if (!j.is_array() || index >= j.size()) return;
        const Json& item = j[index];
        if (kind() == Kind::JsonRef && item.is_structured()) {
            const auto& r = *std::get<std::shared_ptr<const JsonRefData>>(data_);
            out.data_ = std::make_shared<const JsonRefData>(JsonRefData{r.link, r.path / index});
        } else {
            out = Value(item);
        }
    });
    return out;
}

// Text and other kinds without JSON give 0, because readJson never calls back for them.
size_t Value::size() const {
    size_t n = 0;
    readJson([&](const Json& j) { n = j.is_structured() ? j.size() : 0; });
    return n;
}

// Runs `fn` on the owned data or on the item a reference names, and passes on its answer. Other
// kinds return false, so set() on a plain null value does not turn it into an object.
bool Value::update(const std::function<bool(Json&)>& fn) {
    if (kind() == Kind::JsonData) {
        // The data is moved out for the edit, so it has to be put back even when `fn` reports no
        // change.
        Json j = std::move(std::get<Json>(data_));
        const bool changed = fn(j);
        *this = Value(std::move(j));  // data that became a primitive is kept as a plain value
        return changed;
    }
    if (kind() != Kind::JsonRef) return false;
    const JsonRefData& r = *std::get<std::shared_ptr<const JsonRefData>>(data_);
    bool changed = false;
    r.link->write([&](Json& root) {
        if (Json* j = find(root, r.path)) changed = fn(*j);
    });
    return changed;
}

bool Value::set(std::string_view key, const Value& item) {
    Json v = item.toJson();  // taken first: the item may refer to the same data
    return update([&](Json& j) {
        // A null item inside a linked tree is accepted too, since operator[] turns it into an
        // object.
        if (!j.is_object() && !j.is_null()) return false;
        j[std::string(key)] = std::move(v);
        return true;
    });
}

bool Value::push(const Value& item) {
    Json v = item.toJson();
    return update([&](Json& j) {
        // As in set(), a null item is accepted: push_back turns it into an array.
        if (!j.is_array() && !j.is_null()) return false;
        j.push_back(std::move(v));
        return true;
    });
}

// Replaces the whole item whatever its type. On owned data this can change the kind of the value:
// assigning 5 leaves an Int.
bool Value::assign(const Value& content) {
    Json v = content.toJson();
    return update([&](Json& j) {
        j = std::move(v);
        return true;
    });
}

// Reports a change whenever `fn` ran, since `fn` has no way to say that it left the data alone.
bool Value::edit(const std::function<void(Json&)>& fn) {
    return update([&](Json& j) {
        fn(j);
        return true;
    });
}

std::string_view Value::kindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "Boolean";
        case Kind::Int:
            return "int";
        case Kind::Double:
            return "Number";
        case Kind::String:
            return "String";
        case Kind::JsonData:
        case Kind::JsonRef:
            return "Object";
        case Kind::ObjectRef:
            return "Object reference";
        case Kind::Function:
            return "Function";
    }
    return "?";
}

bool Value::toBool() const {
    switch (kind()) {
        case Kind::Null:
            return false;
        case Kind::Bool:
            return std::get<bool>(data_);
        case Kind::Int:
            return std::get<int64_t>(data_) != 0;
        case Kind::Double: {
            double d = std::get<double>(data_);
            // NaN also differs from 0.0, so it needs its own test to count as false.
            return d != 0.0 && !std::isnan(d);
        }
        case Kind::String:
            // Text is not parsed here: "0" and "false" are true.
            return !std::get<std::string>(data_).empty();
        case Kind::JsonData:
            return true;
        case Kind::JsonRef:
            return resolved().toBool();
        case Kind::ObjectRef:
            return std::get<std::shared_ptr<Object>>(data_) != nullptr;
        case Kind::Function:
            return static_cast<bool>(std::get<Callback>(data_));
    }
    return false;
}

int64_t Value::toInt() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Kind::Int:
            return std::get<int64_t>(data_);
        case Kind::Double: {
            double d = std::get<double>(data_);
            // Casting NaN or a double outside the int64_t range is undefined behaviour, so these
            // cases are settled first. The bound 9.2e18 lies just inside the limit of about
            // 9.22e18. The final cast drops the fraction: -2.7 gives -2.
            if (std::isnan(d)) return 0;
            if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
            if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(d);
        }
        case Kind::String:
            return parseIntLenient(std::get<std::string>(data_));
        case Kind::JsonRef:
            return resolved().toInt();
        default:
            return 0;
    }
}

double Value::toDouble() const {
    switch (kind()) {
        case Kind::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Kind::Int:
            return static_cast<double>(std::get<int64_t>(data_));
        case Kind::Double:
            return std::get<double>(data_);
        case Kind::String: {
            const auto& s = std::get<std::string>(data_);
            try {
                size_t used = 0;
                double d = std::stod(s, &used);
                return d;
            } catch (...) {
                // Text that stod refuses is NaN, except that empty text counts as 0.
                return s.empty() ? 0.0 : std::numeric_limits<double>::quiet_NaN();
            }
        }
        case Kind::Null:
            return 0.0;
        case Kind::JsonRef:
            return resolved().toDouble();
        default:
            // Owned JSON, objects and functions are NaN here, while toInt() gives 0 for them.
            return std::numeric_limits<double>::quiet_NaN();
    }
}

std::string Value::toString() const {
    switch (kind()) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Kind::Int:
            return std::to_string(std::get<int64_t>(data_));
        case Kind::Double: {
            double d = std::get<double>(data_);
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            // Whole numbers print without a fraction, so 3.0 gives "3". The 1e15 bound keeps the
            // cast well within int64_t; larger values and fractions go to the JSON writer.
            if (d == std::floor(d) && std::fabs(d) < 1e15) {
                return std::to_string(static_cast<int64_t>(d));
            }
            return Json(d).dump();
        }
        case Kind::String:
            return std::get<std::string>(data_);
        case Kind::JsonData:
            // With the replace handler, invalid UTF-8 inside the data is written as U+FFFD; the
            // default handler would throw.
            return std::get<Json>(data_).dump(-1, ' ', false, Json::error_handler_t::replace);
        case Kind::JsonRef:
            return resolved().toString();
        case Kind::ObjectRef: {
            auto* o = std::get<std::shared_ptr<Object>>(data_).get();
            return o ? "[object " + std::string(o->className()) + "]" : "null";
        }
        case Kind::Function:
            return "function Function() {}";
    }
    return "";
}

Json Value::toJson() const {
    switch (kind()) {
        case Kind::Null:
            return nullptr;
        case Kind::Bool:
            return std::get<bool>(data_);
        case Kind::Int:
            return std::get<int64_t>(data_);
        case Kind::Double: {
            double d = std::get<double>(data_);
            // JSON has no form for NaN or infinity, so they become null.
            if (std::isnan(d) || std::isinf(d)) return nullptr;
            return d;
        }
        case Kind::String:
            return std::get<std::string>(data_);
        case Kind::JsonData:
            return std::get<Json>(data_);
        case Kind::JsonRef: {
            // Stays null when readJson finds nothing to copy.
            Json out;
            readJson([&](const Json& j) { out = j; });
            return out;
        }
        default:
            // Objects and functions have no JSON form, so storing one with set() or push() stores
            // null.
            return nullptr;
    }
}

std::shared_ptr<Object> Value::toObject() const {
    if (kind() != Kind::ObjectRef) return nullptr;
    return std::get<std::shared_ptr<Object>>(data_);
}

// Adds no count to the object, so the pointer must not be used after the values that hold the
// object are gone.
Object* Value::objectPtr() const {
    if (kind() != Kind::ObjectRef) return nullptr;
    return std::get<std::shared_ptr<Object>>(data_).get();
}

Callback Value::toCallback() const {
    if (kind() != Kind::Function) return nullptr;
    return std::get<Callback>(data_);
}

// Calling a value that is no function, or holds an empty one, gives null instead of an error.
Value Value::operator()(const Args& args) const {
    if (kind() != Kind::Function) return Value();
    const auto& f = std::get<Callback>(data_);
    return f ? f(args) : Value();
}

bool Value::operator==(const Value& other) const {
    // A reference equals owned data with the same content. Since resolved() returns no reference,
    // this calls itself only once.
    if (isJsonRef() || other.isJsonRef()) return resolved() == other.resolved();
    if (isNumber() && other.isNumber()) {
        // Two Ints compare exactly, which keeps apart large values that round to the same double.
        // Mixed numbers compare as doubles, so 1 equals 1.0.
        if (isInt() && other.isInt()) return toInt() == other.toInt();
        return toDouble() == other.toDouble();
    }
    // Past this line both sides hold the same kind, so std::get on `other` cannot throw. Text is
    // not converted: "1" does not equal 1.
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return std::get<bool>(data_) == std::get<bool>(other.data_);
        case Kind::String:
            return std::get<std::string>(data_) == std::get<std::string>(other.data_);
        case Kind::JsonData:
            return std::get<Json>(data_) == std::get<Json>(other.data_);
        case Kind::ObjectRef:
            return objectPtr() == other.objectPtr();
        default:
            return false;  // callbacks have no identity to compare
    }
}

}  // namespace rt
