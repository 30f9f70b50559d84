#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lobby_screens/ChatExample2.h"
#include "lobby_screens/ChatTextAreaUtil.h"
#include "lobby_screens/RichTextArea.h"
#include "runtime/display/Bitmap.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/package/ClassRegistry.h"
#include "testkit/TestWebServer.h"
#include "tests/runtime/package/PackageFixture.h"
#include "tests/runtime/package/TestPictures.h"

namespace {

using namespace lobby_screens;

// A module the client knows, served where a face should be: it loads whole, as no picture.
class NotAFaceRoot : public rt::MovieClip {
    RT_OBJECT(NotAFaceRoot, rt::MovieClip)
};
RT_REGISTER_CLASS("NotAFaceRoot", NotAFaceRoot);

// The width of a text on one line in the message format: cases say what must fit.
double W(const std::string& s) {
    rt::TextBlock block(std::make_shared<rt::TextElement>(s, ChatTextAreaUtil::createFormat(0)));
    auto line = block.createTextLine();
    return line ? std::floor(line->textWidth()) : 0;
}

std::shared_ptr<rt::GroupElement> Group(const std::string& s) {
    ChatElements els;
    ChatTextAreaUtil::getContentArrColor(s, 0, els);
    return std::make_shared<rt::GroupElement>(std::move(els));
}

template <class Area>
std::shared_ptr<Area> MakeArea(double width, double startY = 0) {
    auto area = std::make_shared<Area>();
    SetUpArea(*area, 0, 0, width, 240, 0, startY);
    return area;
}

// Each row's lines' texts, rows joined by "|".
std::string Rows(const RichTextArea& area) {
    std::string out;
    for (const auto& row : area.viewArray) {
        if (!out.empty()) out += "|";
        for (const auto& line : row->Lines()) out += line->text();
    }
    return out;
}

std::vector<int32_t> ShownNumbers(const RichTextArea& area) {
    std::vector<int32_t> out;
    for (const auto& s : area.shownRows()) out.push_back(s.iRow);
    return out;
}

testkit::Reply PngReply(const testpics::Bytes& png) {
    testkit::Reply r;
    r.body.assign(png.begin(), png.end());
    r.contentType = "image/png";
    return r;
}

class ChatKit : public ::testing::Test {
protected:
    void SetUp() override { FaceLoader::SetFaceHost("http://127.0.0.1:9/"); }
    void TearDown() override {
        ChatTextAreaUtil::stopAndClearFaces();
        ChatTextAreaUtil2::stopAndClearFaces();
    }
    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
};

TEST_F(ChatKit, SplitsFacesAndTokens) {
    using P = ChatPiece;
    struct Case {
        const char* text;
        std::vector<ChatPiece> want;
    } cases[] = {
        {"[<0]", {P{true, 0, ""}}},
        {"[<07]", {P{true, 7, ""}}},
        {"[<31]", {P{true, 31, ""}}},
        {"a[<32]b[<99]", {P{false, -1, "a"}, P{false, -1, "b"}}},  // above 31: nothing at all
        {"[<123]", {P{false, -1, "[<123]"}}},
        {"[<x]", {P{false, -1, "[<x]"}}},
        {"[<]", {P{false, -1, "[<]"}}},
        {"x[<7", {P{false, -1, "x[<7"}}},
        {"ab[<1][<2]cd", {P{false, -1, "ab"}, P{true, 1, ""}, P{true, 2, ""}, P{false, -1, "cd"}}},
        {"hi [vip] there", {P{false, -1, "hi "}, P{false, -1, "[vip]"}, P{false, -1, " there"}}},
        {"[p[<3]", {P{false, -1, "[p"}, P{true, 3, ""}}},
        {"plain", {P{false, -1, "plain"}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitChatText(c.text), c.want) << c.text;
}

TEST_F(ChatKit, FacesAreBoxesThatLoadTheirNumberedFile) {
    ChatElements els;
    ChatTextAreaUtil::getContentArrColor("ab[<07]cd", 0x123456, els);
    ASSERT_EQ(els.size(), 3u);
    auto face = std::dynamic_pointer_cast<rt::GraphicElement>(els[1]);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->elementWidth, 24);
    EXPECT_EQ(face->elementHeight, 0);
    EXPECT_EQ(face->align, rt::GraphicAlign::Top);
    auto loader = std::dynamic_pointer_cast<FaceLoader>(face->graphic);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->picLoader()->sFileName, "http://127.0.0.1:9/VAZider/f7.pkg");
    EXPECT_EQ(loader->picLoader()->y(), -5);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextElement>(els[0])->elementFormat.color, 0x123456u);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextElement>(els[2])->elementFormat.fontSize, 12);
    // Each kit keeps its own list of the faces it made.
    EXPECT_EQ(ChatTextAreaUtil::faceVec.size(), 1u);
    EXPECT_TRUE(ChatTextAreaUtil2::faceVec.empty());
    ChatElements small;
    ChatTextAreaUtil2::getContentArr("[<1]x", small);
    EXPECT_EQ(std::dynamic_pointer_cast<rt::TextElement>(small[1])->elementFormat.fontSize, 8);
    EXPECT_EQ(ChatTextAreaUtil2::faceVec.size(), 1u);
    // A show of an area clears the list of its own kit only.
    auto date = MakeArea<RichTextArea3>(120);
    date->showAllText();
    EXPECT_TRUE(ChatTextAreaUtil2::faceVec.empty());
    EXPECT_EQ(ChatTextAreaUtil::faceVec.size(), 1u);
}

TEST_F(ChatKit, FillsEachRowToItsEndAndBreaksAWordAcrossRows) {
    // The row holds "abc " and the start of "defgh"; the rest of the word opens the next row.
    const double width = W("abc de") + 2;
    ASSERT_LT(width, W("abc defgh"));
    auto area = MakeArea<RichTextArea4>(width);
    area->appendGroupE(Group("abc defgh"), true);
    ASSERT_EQ(area->viewArray.size(), 2u);
    const auto first = area->viewArray[0]->Lines();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->text(), "abc ");
    // The next part starts after the blank the first was broken at.
    const auto& run = first[0]->glyphRuns().back();
    EXPECT_EQ(first[1]->x(), std::floor(run.x + run.width));
    EXPECT_GT(first[1]->x(), std::floor(first[0]->textWidth()));
    EXPECT_LE(first[1]->x() + first[1]->textWidth(), width);
    EXPECT_EQ(Rows(*area).find('|'), first[0]->text().size() + first[1]->text().size());
    EXPECT_EQ(Rows(*area), "abc " + first[1]->text() + "|" +
                               std::string("defgh").substr(first[1]->text().size()));
    // A wrapped message's rows stand 14 px apart without the one-line shift.
    const auto& shown = area->shownRows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].y, 7);
    EXPECT_EQ(shown[1].y, 21);
    // An empty text adds no row.
    area->appendGroupE(Group(""), true);
    EXPECT_EQ(area->viewArray.size(), 2u);
}

TEST_F(ChatKit, ShowsAWindowThatFollowsTheNewestRow) {
    auto area = MakeArea<RichTextArea2>(200, 10);
    for (int i = 1; i <= 3; ++i) area->appendGroupE(Group("m" + std::to_string(i)), true);
    EXPECT_EQ(ShownNumbers(*area), (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(area->shownRows().size(), 3u);
    EXPECT_EQ(area->shownRows()[0].y, 17);  // startY + 7
    EXPECT_EQ(area->shownRows()[1].y, 38);  // pitch 21
    EXPECT_EQ(area->numChildren(), 4);      // the background and the three shown lines
    for (int i = 4; i <= 7; ++i) area->appendGroupE(Group("m" + std::to_string(i)), true);
    EXPECT_EQ(ShownNumbers(*area), (std::vector<int32_t>{3, 4, 5, 6, 7}));

    // The wheel holds the window between the first row and the last full window.
    for (int i = 0; i < 5; ++i) area->scrollWheel(1);
    EXPECT_EQ(area->tumbNum, 1);
    area->appendGroupE(Group("m8"), true);
    EXPECT_EQ(ShownNumbers(*area), (std::vector<int32_t>{1, 2, 3, 4, 5}));  // stays put
    for (int i = 0; i < 9; ++i) area->scrollWheel(-1);
    EXPECT_EQ(area->tumbNum, area->maxScrollV);
    EXPECT_EQ(area->maxScrollV, 4);

    // The history keeps 50 rows; the followed window keeps showing the newest.
    for (int i = 9; i <= 51; ++i) area->appendGroupE(Group("m" + std::to_string(i)), true);
    ASSERT_EQ(area->viewArray.size(), 50u);
    EXPECT_EQ(area->viewArray.front()->Lines()[0]->text(), "m2");
    EXPECT_EQ(ShownNumbers(*area), (std::vector<int32_t>{46, 47, 48, 49, 50}));
    EXPECT_EQ(area->viewArray.back()->Lines()[0]->text(), "m51");
}

TEST_F(ChatKit, TheMessageAreaDrawsOneLineMessagesFivePixelsLower) {
    auto area = MakeArea<RichTextArea4>(W("abc") + 2, 0);
    area->appendGroupE(Group("abc"), true);
    area->appendGroupE(Group("abc abc"), true);  // wraps onto a second row
    area->appendGroupE(Group("abc"), true);
    const auto& shown = area->shownRows();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].y, 12);       // 7 + 5
    EXPECT_EQ(shown[1].y, 26);       // + 14, wrapped: no shift
    EXPECT_EQ(shown[2].y, 40);
    EXPECT_EQ(shown[3].y, 59);       // + 14 + 5
}

TEST_F(ChatKit, AFaceShowsItsPictureOrKeepsAnEmptyGap) {
    testkit::TestWebServer web;
    const auto png = testpics::makePng(24, 12, [](int, int) { return 0xFF00FF00u; });
    web.on("/VAZider/f4.pkg", PngReply(png));
    web.on("/VAZider/f3.pkg", testkit::Reply::text("gone", 404));
    web.on("/VAZider/f5.pkg", testkit::Reply::text("not a picture"));
    // A module file that loads whole but is not a still picture: the load completes, and the
    // face's own completion handler unloads it.
    const rt::Bytes module = testpkg::pack(R"({"root": "NotAFaceRoot", "symbols": {"NotAFaceRoot": {"frames": 1}}})");
    testkit::Reply moduleReply;
    moduleReply.body.assign(module.begin(), module.end());
    moduleReply.contentType = "application/octet-stream";
    web.on("/VAZider/f6.pkg", moduleReply);
    FaceLoader::SetFaceHost(web.url("/"));
    auto area = MakeArea<RichTextArea4>(300);
    area->appendGroupE(Group("a[<3]b[<4]c[<5]d[<6]"), true);
    ASSERT_EQ(area->viewArray.size(), 1u);
    const auto lines = area->viewArray[0]->Lines();
    ASSERT_EQ(lines.size(), 1u);
    const double width = lines[0]->textWidth();
    EXPECT_NEAR(width, W("a") + W("b") + W("c") + W("d") + 4 * 24, 4);
    std::vector<std::shared_ptr<FaceLoader>> faces;
    for (int i = 0; i < lines[0]->numChildren(); ++i)
        if (auto f = std::dynamic_pointer_cast<FaceLoader>(lines[0]->getChildAt(i)))
            faces.push_back(f);
    ASSERT_EQ(faces.size(), 4u);
    // How each load ended, and what its loader held right after the face's handler had run.
    std::vector<std::string> ends(faces.size());
    std::vector<std::shared_ptr<rt::DisplayObject>> held(faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        auto loader = faces[i]->picLoader();
        // Held weakly: a listener on the loader that kept the loader would never be freed.
        const std::weak_ptr<bc::PicLoader> weak = loader;
        loader->addEventListener(bc::PicLoader::PIC_LOAD_COMPLETE, [&ends, &held, weak, i](rt::Event&) {
            ends[i] = "complete";
            if (auto l = weak.lock()) held[i] = l->GetSwfControl();
        });
        loader->addEventListener(bc::PicLoader::PIC_LOAD_ERROR, [&ends, i](rt::Event&) { ends[i] = "error"; });
    }
    ASSERT_TRUE(loop.pumpUntil([&] {
        return std::all_of(ends.begin(), ends.end(), [](const std::string& e) { return !e.empty(); });
    }));
    EXPECT_EQ(ends, (std::vector<std::string>{"error", "complete", "error", "complete"}));
    EXPECT_EQ(faces[0]->picLoader()->GetSwfControl(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(held[1]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<rt::Bitmap>(faces[1]->picLoader()->GetSwfControl()), nullptr);
    EXPECT_EQ(faces[2]->picLoader()->GetSwfControl(), nullptr);
    EXPECT_EQ(held[3], nullptr) << "the module file is unloaded by the face's completion handler";
    EXPECT_EQ(faces[3]->picLoader()->GetSwfControl(), nullptr);
    // Each file is asked once: nothing is retried.
    size_t asked = 0;
    for (const auto& r : web.requests()) asked += r.path == "/VAZider/f3.pkg";
    EXPECT_EQ(asked, 1u);
    // The line keeps the three gaps whatever arrived.
    EXPECT_EQ(lines[0]->textWidth(), width);
    // A completed load leaves none of the face's listeners on its loader (the test's own are
    // bound to no owner).
    for (size_t i : {size_t{1}, size_t{3}})
        for (std::string_view type : {bc::PicLoader::PIC_LOAD_COMPLETE, bc::PicLoader::PIC_LOAD_ERROR})
            EXPECT_FALSE(faces[i]->picLoader()->hasEventListenerBesides(type, nullptr)) << i << " " << type;
}

TEST_F(ChatKit, AFaceWhoseFileFailsLeavesNoListenerOnTheLoader) {
    // A face no chat area has released yet ends both of its watches with the failure.
    testkit::TestWebServer web;
    web.on("/VAZider/f3.pkg", testkit::Reply::text("gone", 404));
    FaceLoader::SetFaceHost(web.url("/"));
    auto face = std::make_shared<FaceLoader>();
    face->load(FaceLoader::FaceUrl(3));
    const std::shared_ptr<bc::PicLoader> loader = face->picLoader();
    ASSERT_TRUE(loader->hasEventListenerBesides(bc::PicLoader::PIC_LOAD_COMPLETE, nullptr));
    bool bFailed = false;
    loader->addEventListener(bc::PicLoader::PIC_LOAD_ERROR, [&bFailed](rt::Event&) { bFailed = true; });
    ASSERT_TRUE(loop.pumpUntil([&] { return bFailed; }));
    for (std::string_view type : {bc::PicLoader::PIC_LOAD_COMPLETE, bc::PicLoader::PIC_LOAD_ERROR})
        EXPECT_FALSE(loader->hasEventListenerBesides(type, nullptr)) << type;
}

}  // namespace
