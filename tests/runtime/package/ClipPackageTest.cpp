/*
 * Checks how a JSON manifest becomes a ClipPackage and which manifests are refused. Most tests
 * hand manifest text to parse(), look a symbol up by name and read its timeline, text, graphics or
 * actions as plain data, without playing anything. Two tests go through PackageReader instead, to
 * cover the packed and the source form. The refusal tests are tables: an accepted bad row is
 * recorded as a failure, and a refused one must raise an rt::Error whose message contains the
 * row's phrase.
 */
#include <gtest/gtest.h>

#include "runtime/kernel/Error.h"
#include "runtime/package/ClipPackage.h"
#include "runtime/package/PackageReader.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using rt::ClipPackage;
using rt::FrameAction;
using rt::Json;

// The media map is empty unless a caller passes one, so a manifest that names a picture file finds
// no bytes for it. The text has to be valid JSON, because Json::parse runs first; the checks of
// interest are those fromManifest makes on the parsed value.
std::shared_ptr<ClipPackage> parse(const char* text, std::map<std::string, rt::Bytes> media = {}) {
    return ClipPackage::fromManifest(Json::parse(text), std::move(media));
}

TEST(ClipPackage, SpreadsPlacementsOverFramesWithHeldKeys) {
    // A_mc gives no span and stays for all four frames; B_mc runs from 2 to 3, both ends included.
    // The key on frame 3 moves A_mc's x from 1 to 9 and sets its alpha to 0.5. Dot is empty but
    // has to be listed, since a child naming an unknown symbol is refused.
    auto pkg = parse(R"({"symbols": {
        "Main": {"frames": 4, "labels": {"b": 3, "a": 1},
                 "children": [
                   {"name": "A_mc", "symbol": "Dot", "x": 1, "keys": [{"frame": 3, "x": 9, "alpha": 0.5}]},
                   {"name": "B_mc", "symbol": "Dot", "from": 2, "to": 3, "visible": false}
                 ]},
        "Dot": {}
    }})");
    const rt::Symbol* main = pkg->find("Main");
    ASSERT_NE(main, nullptr);
    const rt::Timeline& t = *main->timeline;
    ASSERT_EQ(t.totalFrames, 4);
    ASSERT_EQ(t.frames.size(), 4u);
    ASSERT_EQ(t.labels.size(), 2u);
    EXPECT_EQ(t.labels[0].name, "a");  // in frame order
    EXPECT_EQ(t.labels[1].frame, 3);

    // Manifest frames count from 1 and the vector from 0, hence f - 1. Writing each child as
    // name@depth lets one string comparison check who is present, in which order and at which
    // depth.
    auto names = [&](int f) {
        std::string s;
        for (const auto& c : t.frames[f - 1].children)
            s += c.name + "@" + std::to_string(c.depth) + " ";
        return s;
    };
    EXPECT_EQ(names(1), "A_mc@0 ");
    EXPECT_EQ(names(2), "A_mc@0 B_mc@1 ");
    EXPECT_EQ(names(3), "A_mc@0 B_mc@1 ");
    EXPECT_EQ(names(4), "A_mc@0 ");
    // Frame 2 lies before the key and keeps the placement's own x of 1; frame 3 has the key's 9.
    // Each frame stores its own values, so reading one never means looking back for the last key.
    EXPECT_EQ(t.frames[1].children[0].x, 1);
    EXPECT_EQ(t.frames[2].children[0].x, 9);
    EXPECT_EQ(t.frames[3].children[0].alpha, 0.5);  // held after its key
    EXPECT_FALSE(t.frames[1].children[1].visible);
}

TEST(ClipPackage, ReadsFrameActionsAsData) {
    auto pkg = parse(R"({"symbols": {"Main": {"frames": 5, "labels": {"loop": 2}, "actions": {
        "2": [{"do": "play"}],
        "5": [{"do": "stop"}, {"do": "hide"}, {"do": "gotoAndPlay", "label": "loop"},
              {"do": "gotoAndStop", "frame": 1},
              {"do": "call", "method": "OnAniEnd", "ancestor": 2, "args": [3, "x", true]}]
    }}}})");
    // frames[4] is frame 5. Its actions keep the order of the manifest's list, which the indexes
    // below rely on, and the size is asserted first so that none of them can run past the end.
    const auto& f5 = pkg->find("Main")->timeline->frames[4].actions;
    ASSERT_EQ(f5.size(), 5u);
    EXPECT_EQ(f5[0].kind, FrameAction::Kind::Stop);
    EXPECT_EQ(f5[1].kind, FrameAction::Kind::Hide);
    EXPECT_EQ(f5[2].kind, FrameAction::Kind::GotoAndPlay);
    // target holds whichever form the manifest gave: the label stays the text "loop" and is not
    // resolved to its frame 2 while parsing, whereas the next action carries the number 1.
    EXPECT_EQ(f5[2].target.toString(), "loop");
    EXPECT_EQ(f5[3].target.toInt(), 1);
    EXPECT_EQ(f5[4].kind, FrameAction::Kind::CallAncestor);
    EXPECT_EQ(f5[4].method, "OnAniEnd");
    EXPECT_EQ(f5[4].ancestor, 2);
    ASSERT_EQ(f5[4].args.size(), 3u);
    EXPECT_EQ(f5[4].args[0].toInt(), 3);
    EXPECT_TRUE(f5[4].args[2].toBool());
    EXPECT_EQ(pkg->find("Main")->timeline->frames[1].actions.size(), 1u);
}

TEST(ClipPackage, InlineTextsAndShapesBecomeLibraryEntries) {
    auto pkg = parse(R"({"symbols": {"Main": {"children": [
        {"name": "T_txt", "text": {"text": "hi", "type": "input", "color": "0x112233", "width": 50}},
        {"shape": [["beginFill", "#ff0000"], ["drawRect", 0, 0, 5, 5]]}
    ]}}})");
    // Main gives no "frames", yet its timeline still has a first frame to hold the children.
    const auto& kids = pkg->find("Main")->timeline->frames.front().children;
    ASSERT_EQ(kids.size(), 2u);
    // Neither child named a symbol in the manifest; the parser made an entry for each and put its
    // name in the placement. Going through that name keeps the test independent of how it is
    // formed.
    const rt::Symbol* text = pkg->find(kids[0].symbol);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->kind, rt::SymbolKind::Text);
    EXPECT_TRUE(text->text->input);
    EXPECT_EQ(text->text->color, 0x112233u);
    const rt::Symbol* shape = pkg->find(kids[1].symbol);
    ASSERT_NE(shape, nullptr);
    const auto& drawn = shape->graphics.commands();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, rt::GraphicsCommand::Kind::BeginFill);
    EXPECT_EQ(drawn[0].color, 0xff0000u);
    EXPECT_EQ(drawn[1].kind, rt::GraphicsCommand::Kind::Rect);
}

TEST(ClipPackage, RefusesBrokenManifests) {
    struct Case {
        const char* manifest;
        const char* says;
    };
    // The phrase ties each row to one check, so a manifest refused for another reason fails too.
    // Label 3 and action frame 3 sit just one past a two-frame timeline. In the last row 11
    // children, each present on 100,000 frames, would need 1,100,000 placements.
    const Case cases[] = {
        {R"({"symbols": {"A": {"children": [{"symbol": "Nope"}]}}})", "unknown symbol Nope"},
        {R"({"symbols": {"A": {"children": [{"symbol": "B"}]}, "B": {"children": [{"symbol": "A"}]}}})",
         "contain each other"},
        {R"({"symbols": {"A": {"children": [{"symbol": "A"}]}}})", "cannot contain itself"},
        {R"({"symbols": {"A": {"frames": 2, "labels": {"x": 3}}}})", "off the timeline"},
        {R"({"symbols": {"A": {"frames": 2, "actions": {"3": [{"do": "stop"}]}}}})",
         "off the timeline"},
        {R"({"symbols": {"A": {"actions": {"1": [{"do": "eval", "code": "x"}]}}}})",
         "unknown action"},
        {R"({"symbols": {"A": {"actions": {"1": [{"do": "call"}]}}}})", "needs a method"},
        {R"({"symbols": {"A": {"actions": {"1": [{"do": "gotoAndStop"}]}}}})", "label or a frame"},
        {R"({"symbols": {"A": {"graphics": [["system", "rm"]]}}})", "unknown drawing operation"},
        {R"({"symbols": {"P": {"kind": "picture", "file": "../secret.png"}}})", "unsafe media"},
        {R"({"symbols": {"P": {"kind": "picture", "file": "gone.png"}}})", "missing media"},
        {R"({"symbols": {"A": {"kind": "script"}}})", "unknown kind"},
        {R"({"root": "Z", "symbols": {"A": {}}})", "unknown symbol Z"},
        {R"({"symbols": {"A": {"children": [{"symbol": "A2", "from": 3, "to": 2}]}, "A2": {}}})",
         "bad frame span"},
        {R"([1, 2])", "not an object"},
        {R"({"symbols": {"A": {"frames": 100000, "children": [{"symbol": "B"}, {"symbol": "B"},
            {"symbol": "B"}, {"symbol": "B"}, {"symbol": "B"}, {"symbol": "B"}, {"symbol": "B"},
            {"symbol": "B"}, {"symbol": "B"}, {"symbol": "B"}, {"symbol": "B"}]}, "B": {}}})",
         "timeline too large"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.manifest);
            // ADD_FAILURE neither throws nor returns, so one wrongly accepted row does not hide
            // the rows after it.
            ADD_FAILURE() << "accepted " << c.manifest;
        } catch (const rt::Error& e) {
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
    }
}

// The manifest entry of a packed package is read as JSON text: an empty entry (no bytes to point
// at), a value with a NUL after it or anything else that is not one JSON value is refused.
TEST(ClipPackage, RefusesPackedManifestsThatAreNotJson) {
    // The second string needs its explicit length: 14 characters of JSON are followed by a NUL,
    // and a std::string built from the bare literal would stop before it and hold a valid
    // manifest.
    const std::string manifests[] = {"", std::string("{\"symbols\":{}}\0", 15), "{\"symbols\":{}} x",
                                     "\xEF\xBB\xBF"};
    for (const std::string& m : manifests) {
        try {
            rt::PackageReader::readPacked(testpkg::pack(m));
            ADD_FAILURE() << "accepted a manifest of " << m.size() << " bytes";
        } catch (const rt::Error& e) {
            EXPECT_NE(e.message().find("manifest is not JSON"), std::string::npos) << e.message();
        }
    }
    // The same 14 characters with nothing after them are accepted, so the refusals above come from
    // the extra bytes and not from the empty symbol table.
    EXPECT_NO_THROW(rt::PackageReader::readPacked(testpkg::pack("{\"symbols\":{}}")));
}

TEST(ClipPackage, RefusesSymbolsThatWouldInstanceTooMuch) {
    struct Case {
        int levels, wide;
        const char* says;  // null: accepted
    };
    // Both limits are tried from either side. 65,641 is 1 + 40 + 1,600 + 64,000; one more level
    // would add 40 x 64,000 = 2,560,000. The nesting rows use a width of 1, which keeps the object
    // count low and leaves depth to decide.
    const Case cases[] = {
        {4, 40, nullptr},  // 65,641 objects
        {5, 40, "would make more than 100000 objects"},
        {ClipPackage::kMaxNesting, 1, nullptr},
        {ClipPackage::kMaxNesting + 1, 1, "nested too deep"},
    };
    for (const Case& c : cases) {
        const std::string manifest = testpkg::nestedManifest(c.levels, c.wide);
        // Accepted rows have to leave the loop here, because their null phrase must not reach
        // find() below.
        if (!c.says) {
            EXPECT_NO_THROW(parse(manifest.c_str())) << c.levels << "x" << c.wide;
            continue;
        }
        try {
            parse(manifest.c_str());
            ADD_FAILURE() << "accepted " << c.levels << "x" << c.wide;
        } catch (const rt::Error& e) {
            EXPECT_NE(e.message().find(c.says), std::string::npos) << e.message();
        }
    }
}

TEST(ClipPackage, SourceFormReadsTheShippedDemo) {
    auto pkg =
        rt::PackageReader::readSource(CASINO_SOURCE_DIR "/assets/packages/testkit_demo.json");
    EXPECT_EQ(pkg->name(), "testkit_demo");
    EXPECT_EQ(pkg->rootSymbol(), "DemoRoot");
    const rt::Symbol* pic = pkg->find("BallPic");
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pkg->mediaOf(*pic).empty());
    // The packed form holds the same library.
    auto packed =
        rt::PackageReader::packSource(CASINO_SOURCE_DIR "/assets/packages/testkit_demo.json");
    ASSERT_TRUE(rt::PackageReader::looksPacked(packed));
    auto again = rt::PackageReader::readPacked(packed);
    // Packing may neither drop a symbol nor alter media: the counts must agree, and the sound's
    // bytes must be equal after the trip through the archive.
    EXPECT_EQ(again->symbols().size(), pkg->symbols().size());
    EXPECT_EQ(again->mediaOf(*again->find("DemoDing")), pkg->mediaOf(*pkg->find("DemoDing")));
}

}  // namespace
