// The one checked way to read a received packet or record, shared by the shell, the login and
// lobby controllers and the game modules. A plain field that is missing or of the wrong kind reads
// as its type's empty value with one debug line naming the packet and the field, and the handler
// goes on; an id that selects what to act on is read with Id(), whose miss tells the handler to
// drop the packet. Where a record's own rules say a bad field ends it, the strict reader throws
// the same message instead. It is not a schema: the handler decides what each field means.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/io/JsonText.h"
#include "runtime/kernel/Value.h"

namespace OrbAPI {

class PacketReader {
public:
    // Where the debug lines go (the caller's own debug-line operation, which tags and redacts).
    using DebugSink = std::function<void(const std::string&)>;

    // ---- making one ------------------------------------------------------------------------
    // Reads `pkt`, named by its "proto" unless `context` names it; each miss is one line to `sink`.
    PacketReader(const rt::Json& pkt, DebugSink sink, std::string context = {});
    // Reads `record`; each miss throws an rt::Error "<context>: field "<key>" ...".
    static PacketReader Strict(const rt::Json& record, std::string context);
    // A reader of a record inside this one (a list entry, a decoded JSON text), with this reader's
    // sink or strictness, named "<this context> <what>".
    PacketReader Inner(const rt::Json& record, std::string_view what) const;
    // The same named "<this context> <what>[<index>]" (entry `index` of the list `what`).
    PacketReader Inner(const rt::Json& record, std::string_view what, size_t index) const;

    // The name the reader's lines give. A packet named by its "proto" is named only when a line
    // or an inner reader needs the name.
    std::string Context() const;

    // ---- plain fields ----------------------------------------------------------------------
    bool Has(std::string_view key) const;
    std::string Text(std::string_view key);  // a number is taken as its decimal text
    // A decimal text is taken as its number. `fallback` is what a miss reads as, for a value that
    // must not be made up (a balance stays as it was).
    int64_t Int(std::string_view key, int64_t fallback = 0);
    // The same for an amount the caller works with before it shows it: nullopt, with the one
    // line, when it cannot be read (missing, 1e300, "NaN", a text), and the caller keeps its own.
    std::optional<int64_t> Amount(std::string_view key);
    int32_t Int32(std::string_view key);     // outside the 32-bit range is a miss
    double Number(std::string_view key);
    bool Flag(std::string_view key);         // the numbers 0 and 1 are taken as well
    const rt::Json& Array(std::string_view key);
    const rt::Json& Object(std::string_view key);
    // A list read only as far as its caller can use it (the seats, the rows of a page): the first
    // `iMax` entries of the array in `key`, the rest skipped with one line. A miss is the empty
    // list, with the line Array gives.
    std::span<const rt::Json> List(std::string_view key, size_t iMax);
    // The same for a list already in hand, named `what`.
    std::span<const rt::Json> Head(const rt::Json& list, size_t iMax, std::string_view what);
    // Fields that may be absent: missing or null gives the fallback with no line; a wrong kind
    // is still a miss.
    std::string OptText(std::string_view key, std::string fallback = {});
    int64_t OptInt(std::string_view key, int64_t fallback = 0);
    bool OptFlag(std::string_view key, bool fallback = false);

    // ---- ids that select what to act on ----------------------------------------------------
    // The id, or nullopt with a line saying the packet is dropped: never act on id 0 instead.
    std::optional<int64_t> Id(std::string_view key);

    // ---- JSON texts ------------------------------------------------------------------------
    // A field holding JSON text of an object (an object is taken as it stands), decoded with the
    // runtime's depth-limited parser. A miss reads as the empty object.
    rt::Json JsonText(std::string_view key);
    // The same where a text that cannot be decoded ends the packet: a miss throws, whatever the
    // reader's mode (the core's packet-error stop or the caller's guard takes it).
    rt::Json NeedJsonText(std::string_view key);
    // A JSON text that is not a field (a list entry); throws naming `what` when it is no object.
    static rt::Json DecodeObject(std::string_view sText, std::string_view what);

    // ---- result texts ----------------------------------------------------------------------
    struct Result {
        int64_t iResult = 0;
        rt::Json mReason = rt::Json::object();  // language code -> text; empty when absent
        bool ok() const { return iResult == 0; }
        std::string ReasonText(std::string_view sLang) const;
    };
    // The result text in `key`: JSON text of {"result", "reason"}, the reason itself JSON text
    // keyed by language code and decoded only when the result is not 0. A result text that cannot
    // be read throws (like NeedJsonText): no reply is taken as a success by default.
    Result ReadResult(std::string_view key = "result");
    // The text of `mTexts` (an object keyed by language code) for `sLang`, or empty.
    static std::string TextForLang(const rt::Json& mTexts, std::string_view sLang);

private:
    PacketReader(const rt::Json& pkt, DebugSink sink, std::string context, bool strict);
    // Passes the misses the runtime reader recorded since the last call on, one line each.
    void Flush(std::string_view suffix = {});
    // A miss the runtime reader recorded, as its line.
    std::string Line(const std::string& error) const;
    void Miss(std::string_view key, std::string_view what);
    [[noreturn]] void Throw(std::string_view key, std::string_view what) const;

    const rt::Json& pkt_;
    // Named by the packet's "proto": the runtime reader's lines then come without a name.
    bool namedByProto_ = false;
    DebugSink sink_;
    bool strict_ = false;
    rt::JsonReader reader_;
    size_t reported_ = 0;
};

}  // namespace OrbAPI
