#include <gtest/gtest.h>

#include <time.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "TestFolder.h"
#include "runtime/io/Files.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Memory.h"
#include "runtime/io/TextOps.h"
#include "runtime/io/Xml.h"
#include "runtime/io/Zip.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

namespace fs = std::filesystem;
using rt::Json;

TEST(JsonTextTest, ParsesWithBomAndKeepsBigIntegersExact) {
    auto j = rt::parseJson(
        "\xEF\xBB\xBF{\"a\":9007199254740993,\"b\":9223372036854775807,"
        "\"c\":18446744073709551615,\"d\":-9223372036854775808}");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["a"].get<int64_t>(), 9007199254740993);
    EXPECT_EQ((*j)["b"].get<int64_t>(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ((*j)["c"].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ((*j)["d"].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(rt::dumpJson(*j),
              "{\"a\":9007199254740993,\"b\":9223372036854775807,"
              "\"c\":18446744073709551615,\"d\":-9223372036854775808}");
    std::string error;
    EXPECT_FALSE(rt::parseJson("{\"a\":", &error));
    EXPECT_FALSE(error.empty());
}

TEST(JsonTextTest, RefusesNestingDeeperThanTheLimit) {
    auto nest = [](std::string_view open, std::string_view close, int depth) {
        std::string t;
        for (int i = 0; i < depth; ++i) t += open;
        for (int i = 0; i < depth; ++i) t += close;
        return t;
    };
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {nest("[", "]", rt::kMaxJsonDepth), true},
        {nest("{\"k\":[", "]}", rt::kMaxJsonDepth / 2), true},
        {nest("[", "]", rt::kMaxJsonDepth + 1), false},
        {nest("{\"k\":", "}", rt::kMaxJsonDepth + 1), false},
        {nest("[", "]", 100000), false},
        {nest("[", "", 100000), false},  // never closed
        // brackets inside texts are not nesting
        {"[\"" + nest("[", "", 100000) + "\"]", true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto j = rt::parseJson(c.text, &error);
        EXPECT_EQ(j.has_value(), c.ok) << c.text.size() << " " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
        if (j) {
            EXPECT_EQ(rt::dumpJson(*j), c.text);  // what is accepted can be copied and written
        }
    }
}

// The reader must build exactly the tree nlohmann builds (kinds included, since callers test
// is_number_unsigned and friends) and refuse with exactly its message.
TEST(JsonTextTest, BuildsTheSameTreeAndErrorsAsNlohmann) {
    struct Same {
        bool operator()(const Json& a, const Json& b) const {
            if (a.type() != b.type()) return false;
            if (a.is_object()) {
                if (a.size() != b.size()) return false;
                for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
                    if (i.key() != k.key() || !(*this)(*i, *k)) return false;
                return true;
            }
            if (a.is_array()) {
                if (a.size() != b.size()) return false;
                for (size_t i = 0; i < a.size(); ++i)
                    if (!(*this)(a[i], b[i])) return false;
                return true;
            }
            if (a.is_number_float())
                return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
            return a == b;
        }
    };
    auto large = [] {  // past the size whose buffers the reader keeps
        std::string t = "[";
        for (int i = 0; i < 70000; ++i) t += "{\"i\":" + std::to_string(i - 7) + ",\"s\":\"x\"},";
        return t + "-0.5]";
    };
    auto repeats = [] {  // keys told apart by a table, not a scan, and repeated as it grows
        std::string t = "{";
        for (int i = 0; i < 100; ++i)
            t += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        return t + R"("k0":"a","k50":[1],"k99":{},"k9":2,"k10":3,"k0":null})";
    };
    const std::string cases[] = {
        // accepted
        large(),
        repeats(),
        R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"a":10,"i":11,"j":12,"e":13})",
        R"({"z":1,"a":2,"m":{"y":[],"b":{}}})",            // text order kept
        R"({"a":1,"b":2,"a":3})",                          // a repeated key
        R"({"ab":1,"ac":2,"ab":3,"":4,"":5,"ac":6})",      // keys alike in length and start
        R"([0,5,-5,-0,-0.0,0.5,-0e1,1E2,2.5e-3,1e-400])",  // kinds of numbers
        R"({"d":"2026-01-02","t":[-0]})",                  // a bare -0 beside a date
        "[18446744073709551615,18446744073709551616,-9223372036854775809]",  // past 64 bits
        "[123456789012345678901234567890,2.2250738585072011e-308]",
        R"(["\u0000x","\ud83d\ude00","\u0e01\/\"\\\b\f\n\r\t"])",
        "\xEF\xBB\xBF [\"\xE0\xB8\x81\", true, false, null] \r\n\t",
        "\"\x7F\"",
        // refused
        " ",
        "{\"a\":1} x",
        "[1,]",
        "{\"a\" 1}",
        "[1]\n[2]",
        "01",
        "1.",
        "-",
        "[1e400]",
        "tru",
        "\"\\ud800\"",
        "\"\\udc00x\"",
        "\"\\x\"",
        "\"a\x01\"",
        "[\"\xFF\"]",
        "[\"\xED\xA0\x80\"]",
        "{\"a\":\"\xE0\xB8\"}",
        "\n\n  {\"a\": [1, 2,\n  }",
    };
    for (const std::string& text : cases) {
        std::string_view body = text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        Json expected(Json::value_t::discarded);
        std::string expectedError;
        try {
            expected = Json::parse(body.begin(), body.end());
        } catch (const Json::exception& e) {
            expectedError = e.what();
        }
        const std::string shown = text.substr(0, 100);
        std::string error;
        auto j = rt::parseJson(text, &error);
        ASSERT_EQ(j.has_value(), !expected.is_discarded()) << shown << " " << error;
        if (j) {
            EXPECT_TRUE(Same{}(*j, expected)) << shown;
        } else {
            EXPECT_EQ(error, expectedError) << shown;
        }
    }
    auto j = rt::parseJson(R"({"a":1,"b":2,"a":3,"n":[-0,0,-1,7.0]})");
    ASSERT_TRUE(j);
    EXPECT_EQ(rt::dumpJson(*j), R"({"a":3,"b":2,"n":[0,0,-1,7.0]})");
    EXPECT_TRUE((*j)["n"][1].is_number_unsigned());
    EXPECT_FALSE((*j)["n"][0].is_number_unsigned());
    std::string error;
    EXPECT_FALSE(rt::parseJson("\xEF\xBB\xBF{\n  \"a\": 1,\n  \"b\": ]\n}", &error));
    EXPECT_NE(error.find("parse error at line 3, column 8: syntax error"), std::string::npos)
        << error;
}

// What nlohmann would let through or leave unplaced: an empty text, a NUL it takes for the end
// of the text, and the place where a too-deep text stopped.
TEST(JsonTextTest, RefusesEmptyTextsAndBytesAfterTheValueAndSaysWhere) {
    const std::string deep = std::string(rt::kMaxJsonDepth + 1, '[');
    struct Case {
        std::string text;
        const char* says;  // null: accepted
    };
    const Case cases[] = {
        {"123", nullptr},
        {" 123 \r\n", nullptr},
        {"\xEF\xBB\xBF[1]", nullptr},
        {"", "not JSON: the text is empty"},
        {"\xEF\xBB\xBF", "not JSON: the text is empty"},
        {std::string("123\0", 4), "NUL byte at byte 3"},
        {std::string("[1] \0", 5), "NUL byte at byte 4"},
        {std::string("{\"a\":1}\0{\"b\":2}", 15), "NUL byte at byte 7"},
        {std::string("\xEF\xBB\xBF" "1\0", 5), "NUL byte at byte 4"},
        {std::string("[1,\0]", 5), "NUL byte at byte 3"},
        {"123 x", "syntax error"},
        {"{} {}", "syntax error"},
        {"[1]]", "syntax error"},
        {"\"a\"\"b\"", "syntax error"},
        {deep, "nested deeper than 512 levels at byte 512"},
        {"\xEF\xBB\xBF" + deep, "at byte 515"},
        {"{\"k\":" + deep + "]", "at byte 516"},
        {"[\"[[{\\\"[\"," + deep, "at byte 521"},  // brackets in texts are not levels
        {"-0," + deep, "syntax error"},             // the reference reader stops at its error
        {"[-0," + deep, "at byte 515"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto j = rt::parseJson(c.text, &error);
        const std::string shown = c.text.substr(0, 40);
        if (!c.says) {
            EXPECT_TRUE(j) << shown << " " << error;
            continue;
        }
        EXPECT_FALSE(j) << shown;
        EXPECT_NE(error.find(c.says), std::string::npos) << shown << ": " << error;
    }
}

// An object of N keys parses in time linear in N on both readers (the fast one and the reference
// one that a bare -0 sends a text to), and the later value of a repeated key still wins in the
// place of the first. Ten times the keys must cost well under the thirty times that would show a
// walk over the earlier members per key (which costs a hundred times).
TEST(JsonTextTest, ObjectsOfManyKeysParseInLinearTime) {
    auto object = [](int keys, bool negativeZero) {
        std::string t = "{";
        for (int i = 0; i < keys; ++i)
            t += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        return t + "\"key0\":" + (negativeZero ? "-0" : "-1") + "}";
    };
    // The thread's own processor time, so other work on the machine does not count; the best of
    // `runs`. The last value read is kept in `read`.
    auto seconds = [](const std::string& text, int runs, std::optional<Json>& read) {
        auto now = [] {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
        };
        double best = 1e9;
        for (int run = 0; run < runs; ++run) {
            const double start = now();
            read = rt::parseJson(text);
            best = std::min(best, now() - start);
        }
        return best;
    };
    for (bool negativeZero : {false, true}) {
        SCOPED_TRACE(negativeZero ? "reference reader" : "fast reader");
        std::optional<Json> j;
        const double small = seconds(object(10000, negativeZero), 5, j);
        ASSERT_TRUE(j);
        const double large = seconds(object(100000, negativeZero), 1, j);
        ASSERT_TRUE(j);
        ASSERT_EQ(j->size(), 100000u);
        EXPECT_EQ(j->begin().key(), "key0");
        EXPECT_EQ((*j)["key0"].get<int64_t>(), negativeZero ? 0 : -1);
        auto last = j->end();
        EXPECT_EQ((--last).key(), "key99999");
        EXPECT_EQ((*j)["key54321"].get<int64_t>(), 54321);
        EXPECT_LT(large / small, 30);
    }
}

TEST(JsonTextTest, DumpNeverThrows) {
    Json j = Json::object();
    j["nick"] = std::string("ab\xE0\xB8");  // a Thai character cut in half
    j["nan"] = std::nan("");
    j["inf"] = std::numeric_limits<double>::infinity();
    std::string out;
    ASSERT_NO_THROW(out = rt::dumpJson(j));
    EXPECT_EQ(out, "{\"nick\":\"ab\xEF\xBF\xBD\",\"nan\":null,\"inf\":null}");
}

TEST(JsonTextTest, ReleasedTreesAreLeftEmptyOfTheirKind) {
    auto packet = rt::parseJson(
        R"({"proto":"X","seats":[{"nick":"a long nickname here","cards":[-1,[2,{"k":[]}]]}],)"
        R"("pot":{"side":[1,2]},"n":5})");
    ASSERT_TRUE(packet);
    struct Case {
        Json tree;
        Json want;
    };
    const std::vector<Case> cases = {
        {*packet, Json::object()},
        {(*packet)["seats"], Json::array()},
        {Json("text"), Json("text")},
        {Json(42), Json(42)},
        {Json(), Json()},
    };
    for (const auto& c : cases) {
        Json tree = c.tree;
        rt::releaseTree(tree);
        EXPECT_EQ(tree, c.want) << c.tree.dump();
        EXPECT_EQ(tree.type(), c.want.type()) << c.tree.dump();
    }
    // Built in code far deeper than any parse gives: the walk stops at the parse limit and leaves
    // the rest to the destructor, whose own walk is flat.
    Json deep = Json::array();
    Json* at = &deep;
    for (int i = 0; i < 1000000; ++i) at = &at->emplace_back(Json::array());
    at->emplace_back("leaf");
    rt::releaseTree(deep);
    EXPECT_EQ(deep, Json::array());
}

TEST(JsonTextTest, ReaderSaysWhatIsMissingOrIllTyped) {
    auto pkt = rt::parseJson(R"({"proto":"X","coins":"101","n":5,"f":2.0,"name":"a","flag":true,
        "sub":"{\"k\":1}","bad":"{oops","nul":null,"arr":[1]})")
                   .value();
    rt::JsonReader strict(pkt, "Pkt_X");
    EXPECT_EQ(strict.int64("n"), 5);
    EXPECT_EQ(strict.int64("f"), 2);
    EXPECT_EQ(strict.text("name"), "a");
    EXPECT_TRUE(strict.flag("flag"));
    EXPECT_EQ(strict.nested("sub")["k"], 1);
    EXPECT_EQ(strict.array("arr").size(), 1u);
    EXPECT_EQ(strict.optInt64("nul", 7), 7);
    EXPECT_EQ(strict.optText("absent", "d"), "d");
    EXPECT_TRUE(strict.ok()) << strict.error();

    EXPECT_EQ(strict.int64("coins", -1), -1);  // a text is not a number unless asked
    EXPECT_EQ(strict.error(), "Pkt_X: field \"coins\" is not a whole number");
    strict.text("missing");
    strict.nested("bad");
    strict.object("n");
    ASSERT_EQ(strict.errors().size(), 4u);
    EXPECT_EQ(strict.errors()[1], "Pkt_X: field \"missing\" is missing");

    rt::JsonReader lenient(pkt, "Pkt_X", rt::JsonReader::Numbers::FromText);
    EXPECT_EQ(lenient.int64("coins"), 101);
    EXPECT_EQ(lenient.text("n"), "5");
    EXPECT_TRUE(lenient.ok());
    EXPECT_FALSE(rt::JsonReader(Json::array(), "Pkt_Y").ok());
}

TEST(XmlTest, LanguageFileKeepsBareAmpersandsAndDecodesEntities) {
    auto text =
        rt::Files::readText(fs::path(CASINO_SOURCE_DIR) / "tests/runtime/io/fixtures/lang.xml");
    ASSERT_TRUE(text);
    pugi::xml_document doc;
    std::string error;
    ASSERT_TRUE(rt::parseXml(doc, "\xEF\xBB\xBF" + *text, &error)) << error;
    auto msg = [&](const char* id) {
        return std::string(doc.child("Lang").find_child_by_attribute("Msg", "id", id).text().get());
    };
    EXPECT_EQ(msg("LobbyMsg5"), "ยินดีด้วย &p0 ได้รับ &p1 เหรียญ");
    EXPECT_EQ(msg("Rules"), "กด && ค้าง &gn");
    // The standard entities are decoded: "&amp;" gives a single "&".
    EXPECT_EQ(msg("Amp"), "A & B <3>");
    EXPECT_EQ(std::string(doc.child("Lang")
                              .find_child_by_attribute("Msg", "id", "Attr")
                              .attribute("text")
                              .value()),
              "&p0 && x");
    EXPECT_FALSE(rt::parseXml(doc, "<Lang><Msg></Lang>", &error));
    EXPECT_FALSE(error.empty());
}

struct ZipTest : ::testing::Test {
    iotest::TestFolder dirs;

    rt::Bytes zipOf(const std::string& files, const std::string& flags) {
        EXPECT_TRUE(
            iotest::run(dirs.base, "rm -f out.zip && zip -r " + flags + " out.zip " + files));
        return rt::Files::readBytes(dirs.base / "out.zip").value_or(rt::Bytes{});
    }
};

TEST_F(ZipTest, FirstEntrySkipsTheFolderEntryStoredOrDeflated) {
    const std::string body(20000, 'x');
    ASSERT_TRUE(rt::Files::writeText(dirs.base / "pkg/module.txt", body));
    for (const char* flags : {"-0", "-9"}) {
        rt::Bytes archive = zipOf("pkg", flags);
        std::string error;
        auto entry = rt::firstZipEntry(archive, &error);
        ASSERT_TRUE(entry) << flags << " " << error;
        EXPECT_EQ(entry->name, "pkg/module.txt");
        EXPECT_EQ(std::string(entry->bytes.begin(), entry->bytes.end()), body);
        if (std::string(flags) == "-9") {
            EXPECT_LT(archive.size(), body.size() / 10);
        }
    }
    std::string error;
    EXPECT_FALSE(rt::firstZipEntry(rt::Bytes{'P', 'K', 1, 2}, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ZipTest, UnzipsATreeIntoStorage) {
    ASSERT_TRUE(rt::Files::writeText(dirs.base / "ui/a.txt", "A"));
    ASSERT_TRUE(rt::Files::writeText(dirs.base / "ui/deep/b.txt", "B"));
    ASSERT_TRUE(rt::Files::createFolders(dirs.base / "ui/empty"));
    rt::Bytes archive = zipOf("ui", "-9");
    ASSERT_TRUE(rt::unzipTo(archive, dirs.storage / "patch"));
    EXPECT_EQ(rt::Files::readText(dirs.storage / "patch/ui/a.txt"), "A");
    EXPECT_EQ(rt::Files::readText(dirs.storage / "patch/ui/deep/b.txt"), "B");
    EXPECT_TRUE(rt::Files::isFolder(dirs.storage / "patch/ui/empty"));
}

TEST_F(ZipTest, HostileEntryNameIsRefusedBeforeAnythingIsWritten) {
    for (const char* hostile : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "a\\..\\x"}) {
        const fs::path file = dirs.base / "hostile.zip";
        std::error_code ec;
        fs::remove(file, ec);
        int err = 0;
        zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        ASSERT_TRUE(z);
        static const char kOk[] = "fine";
        static const char kEvil[] = "evil";
        zip_file_add(z, "ok.txt", zip_source_buffer(z, kOk, 4, 0), 0);
        ASSERT_GE(zip_file_add(z, hostile, zip_source_buffer(z, kEvil, 4, 0), 0), 0) << hostile;
        ASSERT_EQ(zip_close(z), 0);

        rt::IoResult r = rt::unzipTo(rt::Files::readBytes(file).value(), dirs.storage / "patch");
        EXPECT_FALSE(r) << hostile;
        EXPECT_FALSE(rt::Files::exists(dirs.storage / "patch/ok.txt")) << hostile;
        EXPECT_FALSE(rt::Files::exists(dirs.storage / "evil.txt"));
        EXPECT_FALSE(rt::Files::exists(dirs.base / "evil.txt"));
    }
}

TEST(ZipReaderTest, DamagedEntriesAndFalseSizesFail) {
    using testpics::ZipField;
    struct Case {
        ZipField field;
        uint32_t value;
        const char* says;
    };
    const Case cases[] = {
        {ZipField::Crc, 0x12345678, "damaged"},
        {ZipField::UnpackedSize, 0xFFFFFFFE, "too large"},  // nothing the size of 4 GB is made
        {ZipField::UnpackedSize, 100, "damaged"},           // the data runs on past what it says
        {ZipField::UnpackedSize, 2000, "damaged"},          // or stops short of it
    };
    const rt::Bytes intact = testpics::makeRawZip({{"a", std::string(1000, 'z')}});
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::firstZipEntry(testpics::patchZip(intact, c.field, c.value), &error))
            << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    auto entry = rt::firstZipEntry(intact);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->bytes.size(), 1000u);
}

// The first file as the archive reader alone finds it through libzip's own decoder, for
// comparing with firstZipEntry.
std::optional<rt::ZipEntry> firstThroughReader(const rt::Bytes& archive) {
    std::string error;
    auto z = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    for (size_t i = 0; z && i < z->count(); ++i) {
        auto name = z->name(i);
        if (!name || name->ends_with('/')) continue;
        auto bytes = z->readStreamed(i, &error);
        if (!bytes) return std::nullopt;
        return rt::ZipEntry{*name, *bytes};
    }
    return std::nullopt;
}

// Every entry read in one piece and as its bytes arrive: the same bytes, or the same refusal.
void expectEntryReadsAgree(const rt::Bytes& archive, const char* what) {
    std::string error;
    auto whole = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    auto streamed = rt::ZipReader::open(archive, rt::ZipLimits{}, &error);
    ASSERT_EQ(whole != nullptr, streamed != nullptr) << what;
    for (size_t i = 0; whole && i < whole->count(); ++i) {
        std::string wholeError, streamedError;
        EXPECT_EQ(whole->read(i, &wholeError), streamed->readStreamed(i, &streamedError)) << what;
        EXPECT_EQ(wholeError, streamedError) << what;
    }
}

// firstZipEntry reads plain archives straight from their bytes and sends every other form to the
// archive reader: either way it finds what the reader finds. The reader's own read of each entry
// in one piece agrees with its streaming read.
TEST_F(ZipTest, FirstEntryAgreesWithTheArchiveReaderOnEveryForm) {
    const std::string body = "line one\nline two " + std::string(3000, 'x');
    ASSERT_TRUE(rt::Files::writeText(dirs.base / "a.txt", body));
    ASSERT_TRUE(iotest::run(dirs.base, "rm -f c.zip && echo remark | zip -q -9 -z c.zip a.txt"));
    ASSERT_TRUE(iotest::run(dirs.base, "rm -f s.zip && cat a.txt | zip -q -9 s.zip -"));
    ASSERT_TRUE(iotest::run(dirs.base, "rm -f st.zip && zip -q -0 st.zip a.txt"));
    const rt::Bytes stored = rt::Files::readBytes(dirs.base / "st.zip").value();
    const rt::Bytes utf8Name = testpics::makeRawZip({{"caf\xC3\xA9.txt", body}});
    rt::Bytes prefixed(100, 'J');
    const rt::Bytes plain = testpics::makeRawZip({{"a.txt", body}});
    prefixed.insert(prefixed.end(), plain.begin(), plain.end());
    rt::Bytes damaged = plain;
    // A byte early in the deflated data, past the local header's name and extra field.
    damaged.at(30 + damaged.at(26) + 256u * damaged.at(27) + damaged.at(28) +
               256u * damaged.at(29) + 2) ^= 0xFF;
    const uint32_t size = static_cast<uint32_t>(body.size());
    // One stored entry whose name, flagged UTF-8 (where a NUL is valid), is ".", NUL, "/evil.txt".
    static const char kNulName[] =
        "\x50\x4B\x03\x04\x14\x00\x01\x00\x00\x00\xB3\xA3\x9B\x5D\x83\x16\xDC\x8C\x01\x00\x00\x00\x01\x00"
        "\x00\x00\x0B\x00\x00\x00\x2E\x2E\x2F\x65\x76\x69\x6C\x2E\x74\x78\x74\x78\x50\x4B\x01\x02\x14\x03"
        "\x14\x00\x00\x79\x00\x00\xB3\xA3\x9B\x5D\x83\x16\xDC\x8C\x01\x00\x00\x00\x01\x00\x00\x00\x0B\x00"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\x2E\x00\x2F\x65\x76\x69\x6C\x2E"
        "\x74\x78\x74\x50\x4B\x05\x06\x00\x00\x00\x00\x01\x00\x01\x00\x39\x00\x00\x00\x2A\x00\x00\x00\x00"
        "\x00";
    const rt::Bytes nulName(kNulName, kNulName + sizeof kNulName - 1);
    // The same with a control byte for the NUL in the central name: libzip's UTF-8 has none.
    rt::Bytes controlInUtf8Name = nulName;
    controlInUtf8Name.at(42 + 46 + 1) = 0x02;
    // An empty first file, then a second whose central header is changed: libzip reads every
    // central header at open, so what it refuses in the second is no file at all.
    auto secondChanged = [&](size_t field, uint32_t value, size_t width) {
        rt::Bytes archive = testpics::makeRawZip({{"empty", ""}, {"b.txt", body}});
        const uint8_t central[] = {'P', 'K', 1, 2};
        auto c =
            std::search(archive.begin(), archive.end(), std::begin(central), std::end(central));
        c = std::search(c + 4, archive.end(), std::begin(central), std::end(central));
        const auto at = static_cast<size_t>(c - archive.begin()) + field;
        for (size_t k = 0; k < width; ++k)
            archive.at(at + k) = static_cast<uint8_t>(value >> (8 * k));
        return archive;
    };
    struct Case {
        const char* what;
        rt::Bytes archive;
        const char* name;             // nullptr: no entry
        const char* bytes = nullptr;  // nullptr: the body
    };
    const Case cases[] = {
        {"an archive comment", rt::Files::readBytes(dirs.base / "c.zip").value(), "a.txt"},
        {"sizes in a data descriptor", rt::Files::readBytes(dirs.base / "s.zip").value(), "-"},
        {"a name flagged UTF-8", utf8Name, "caf\xC3\xA9.txt"},
        {"a name in code page 437", testpics::makeRawZip({{"caf\x82.txt", body}}),
         "caf\xC3\xA9.txt"},
        // A control byte makes the whole name code page 437, where 0x0F is a sun (U+263C).
        {"a control byte in a name", testpics::makeRawZip({{"dir\x0F", body}}), "dir\xE2\x98\xBC"},
        // The reader reads such a name its own way (""): the direct read leaves it to the reader.
        {"a NUL byte in a name", nulName, "", "x"},
        {"a control byte in a name flagged UTF-8", controlInUtf8Name, nullptr},
        {"bytes before the archive", prefixed, nullptr},
        {"an empty file", testpics::makeRawZip({{"empty", ""}}), "empty", ""},
        {"a bad CRC", testpics::patchZip(plain, testpics::ZipField::Crc, 1), nullptr},
        {"a stored file", stored, "a.txt"},
        {"a stored file with a bad CRC", testpics::patchZip(stored, testpics::ZipField::Crc, 1),
         nullptr},
        {"data past the declared size",
         testpics::patchZip(plain, testpics::ZipField::UnpackedSize, size - 1), nullptr},
        {"data short of the declared size",
         testpics::patchZip(plain, testpics::ZipField::UnpackedSize, size + 1), nullptr},
        {"damaged deflated data", damaged, nullptr},
        // Two end records, each over its own directory: libzip weighs both and takes the first.
        {"a second end record in an entry's comment",
         rt::Files::readBytes(fs::path(CASINO_SOURCE_DIR) /
                              "tests/runtime/io/fixtures/two-end-records.zip")
             .value(),
         "a", "hello"},
        {"an unknown method in a later file", secondChanged(10, 0x9B00, 2), "empty", ""},
        {"a zip64 size in a later file without its field", secondChanged(20, 0xFFFFFFFF, 4),
         nullptr},
        {"a zip64 offset in a later file without its field", secondChanged(42, 0xFFFFFFFF, 4),
         nullptr},
        {"AES in a later file without its header", secondChanged(10, 99, 2), nullptr},
    };
    for (const Case& c : cases) {
        expectEntryReadsAgree(c.archive, c.what);
        const auto direct = rt::firstZipEntry(c.archive);
        const auto reader = firstThroughReader(c.archive);
        const auto text = rt::firstZipText(c.archive);
        ASSERT_EQ(direct.has_value(), reader.has_value()) << c.what;
        ASSERT_EQ(text.has_value(), reader.has_value()) << c.what;
        if (!c.name) {
            EXPECT_FALSE(direct) << c.what;
            continue;
        }
        ASSERT_TRUE(direct) << c.what;
        EXPECT_EQ(direct->name, reader->name) << c.what;
        if (*c.name) {
            EXPECT_EQ(direct->name, c.name) << c.what;
        }
        EXPECT_EQ(direct->bytes, reader->bytes) << c.what;
        const std::string expected = c.bytes ? c.bytes : body;
        EXPECT_EQ(std::string(direct->bytes.begin(), direct->bytes.end()), expected) << c.what;
        EXPECT_EQ(*text, expected) << c.what;
    }
}

TEST(ZipReaderTest, LimitsHoldForEachEntryAndTheirSum) {
    const rt::Bytes archive =
        testpics::makeRawZip({{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}});
    std::string error;
    auto reader = rt::ZipReader::open(archive, {2, 1000}, &error);
    ASSERT_TRUE(reader) << error;
    EXPECT_TRUE(reader->read(0, &error));
    EXPECT_FALSE(reader->read(1, &error));  // 1200 in all
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    EXPECT_FALSE(rt::ZipReader::open(archive, {1, 1000}, &error));
    EXPECT_EQ(error, "too many entries");
}

TEST(TextOpsTest, ReplacesLiterallyAndByExpression) {
    EXPECT_EQ(rt::replaceAll("&p0 และ &p0 &p1", "&p0", "ก"), "ก และ ก &p1");
    EXPECT_EQ(rt::replaceAll("aaa", "aa", "a"), "aa");  // no rescan of what was put in
    EXPECT_EQ(rt::replaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(rt::regexReplace("a1b22c333", "[0-9]+", "#"), "a#b#c#");
    EXPECT_EQ(rt::regexReplace("a1b22", "[0-9]+", "#", false), "a#b22");
    EXPECT_EQ(rt::regexReplace("2027-01-05", "(\\d+)-(\\d+)-(\\d+)", "$3/$2/$1"), "05/01/2027");
    EXPECT_FALSE(rt::regexReplace("x", "(", "y"));
}

TEST(TextOpsTest, FormatsNumbers) {
    const std::pair<int64_t, std::string> grouped[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {-1234567, "-1,234,567"},
        {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}};
    for (const auto& [v, s] : grouped) EXPECT_EQ(rt::groupThousands(v), s);
    EXPECT_EQ(rt::groupThousands(1234567, "."), "1.234.567");

    EXPECT_EQ(rt::formatFixed(2.5, 0), "3");
    EXPECT_EQ(rt::formatFixed(0.125, 2), "0.13");  // an exact tie goes away from zero
    EXPECT_EQ(rt::formatFixed(1.005, 2), "1.00");  // 1.005 is just below the tie in binary
    EXPECT_EQ(rt::formatFixed(-9.995, 1), "-10.0");
    EXPECT_EQ(rt::formatFixed(12, 3), "12.000");
}

TEST(TextOpsTest, FormatsDatesAtTheGivenOffset) {
    const int64_t instant =
        1798761600000LL + 5 * 3600000LL + 7 * 60000 + 9 * 1000 + 45;  // 05:07:09.045 UTC
    EXPECT_EQ(rt::formatDate(instant, 420, "YYYY-MM-DD HH:mm:ss.SSS"), "2027-01-01 12:07:09.045");
    EXPECT_EQ(rt::formatDate(instant, 480, "YYYY/M/D H:mm"), "2027/1/1 13:07");
    EXPECT_EQ(rt::formatDate(instant, -360, "DD.MM.YYYY HH"), "31.12.2026 23");
}

TEST(MemoryTest, GivesFiguresAndReclaims) {
    auto before = rt::memoryFigures();
    // The sanitizer's allocator reports no figures to mallinfo2 (g++ names the sanitizer with a
    // macro, clang as a feature).
#if defined(__SANITIZE_ADDRESS__)
#define MEMORY_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEMORY_TEST_SANITIZED 1
#endif
#endif
#ifndef MEMORY_TEST_SANITIZED
    EXPECT_GT(before.inUse, 0);
#endif
    EXPECT_GT(before.privateBytes, 0);
    EXPECT_GE(before.free, 0);
    rt::reclaimMemory();  // whether pages were released depends on the heap's state
}

// A package's manifest is read once; the reader it grew must not stay that size while packets
// are read after it.
TEST(JsonTextTest, GivesBackALargeTextsReaderBuffersAtTheNextSmallText) {
#ifdef MEMORY_TEST_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator reports no heap figures";
#endif
    std::string large = "[";
    for (int i = 0; i < 20000; ++i) large += R"({"name":"Player_mc","x":12.5,"y":3},)";
    large += "0]";
    ASSERT_GT(large.size(), size_t{600} * 1024);
    ASSERT_TRUE(rt::parseJson(R"({"proto":"ping"})"));
    const int64_t before = rt::memoryFigures().inUse;
    ASSERT_TRUE(rt::parseJson(large));
    ASSERT_TRUE(rt::parseJson(R"({"proto":"ping"})"));
    // The grown reader held about eight times the text.
    EXPECT_LT(rt::memoryFigures().inUse - before, int64_t{512} * 1024);
}

}  // namespace
