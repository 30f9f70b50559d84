// What a frame change of a package clip keeps and what it makes anew, and that every label it
// makes is the symbol's field as if set up from its data, however often the symbol is made.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Events.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/package/TextSymbolBuilder.h"
#include "runtime/text/TextField.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using rt::ApplicationDomain;

std::shared_ptr<ApplicationDomain> tableDomain() {
    std::ifstream in(CASINO_BINARY_DIR "/assets/packages/TableMain.pkg", std::ios::binary);
    const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto domain = ApplicationDomain::createChild();
    domain->addPackage(rt::PackageReader::readPacked(bytes));
    return domain;
}

void probe(rt::DisplayObject& o) {
    rt::Event e{"probe"};
    o.dispatchEvent(e);
}

// The table's card: each face is a frame with its own picture and two labels; the mask stands
// on every frame.
TEST(TimelineChildren, AFaceChangeKeepsTheMaskAndMakesTheFacesLabelsAnew) {
    auto card = std::dynamic_pointer_cast<rt::MovieClip>(tableDomain()->instance("TXHGDNCard"));
    ASSERT_NE(card, nullptr);
    card->gotoAndStop(rt::Value("2S"));
    auto mask = card->getChildByName("Mask_mc");
    auto rank = std::dynamic_pointer_cast<rt::TextField>(card->getChildByName("Rank_txt"));
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->text(), "2");
    int maskHeard = 0, rankHeard = 0;
    mask->addEventListener("probe", rt::Listener([&](rt::Event&) { ++maskHeard; }));
    rank->addEventListener("probe", rt::Listener([&](rt::Event&) { ++rankHeard; }));
    mask->setAlpha(0.5);
    rank->setText("code's");
    std::weak_ptr<rt::DisplayObject> oldRank = rank;

    card->gotoAndStop(rt::Value("3S"));
    // The mask is the same object with its name, state and listener.
    EXPECT_EQ(card->getChildByName("Mask_mc"), mask);
    EXPECT_EQ(mask->name(), "Mask_mc");
    EXPECT_DOUBLE_EQ(mask->alpha(), 0.5);
    probe(*mask);
    EXPECT_EQ(maskHeard, 1);
    // The label left: off the card, and gone with its listener once nothing holds it.
    EXPECT_EQ(rank->parent(), nullptr);
    auto three = std::dynamic_pointer_cast<rt::TextField>(card->getChildByName("Rank_txt"));
    ASSERT_NE(three, nullptr);
    EXPECT_NE(three, rank);
    EXPECT_EQ(three->text(), "3");
    probe(*three);
    EXPECT_EQ(rankHeard, 0);
    rank.reset();
    EXPECT_TRUE(oldRank.expired());

    // Back on the first face: a new label again, as the package gives it, not as code left the
    // one before.
    card->gotoAndStop(rt::Value("2S"));
    auto again = std::dynamic_pointer_cast<rt::TextField>(card->getChildByName("Rank_txt"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->text(), "2");
    EXPECT_EQ(card->numChildren(), 4);  // the face's picture, two labels and the mask
    EXPECT_EQ(card->getChildIndex(card->getChildByName("Mask_mc").get()), 3);
}

// Every label a symbol makes equals one set up from the symbol's data, and each is its own.
TEST(TimelineChildren, EachLabelOfASymbolIsSetUpFromItsDataAndIsItsOwn) {
    const std::string manifest = R"({"symbols": {"Panel": {"children": [
        {"name": "Plain_txt", "text": {"width": 80, "height": 14, "text": "Bet 1,000\nnow",
                                        "size": 9, "color": "#ffcc00", "align": "right",
                                        "bold": true, "multiline": true, "wordWrap": true}},
        {"name": "Name_txt", "text": {"width": 120, "height": 20, "type": "input",
                                       "selectable": false, "embedFonts": true, "text": "typed"}},
        {"name": "Rich_txt", "text": {"width": 60, "height": 30,
                                       "htmlText": "<b>Win</b> <a href='event:go'>go</a>"}}]}}})";
    auto domain = ApplicationDomain::createChild();
    auto package = rt::PackageReader::readPacked(testpkg::pack(manifest));
    domain->addPackage(package);
    for (int place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        const rt::Symbol* symbol = package->find("Panel#" + std::to_string(place));
        ASSERT_NE(symbol, nullptr);
        auto alone = std::static_pointer_cast<rt::TextField>(rt::buildTextField(*symbol->text));
        auto first = std::dynamic_pointer_cast<rt::TextField>(domain->instance(symbol->name));
        auto second = std::dynamic_pointer_cast<rt::TextField>(domain->instance(symbol->name));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        for (const auto& made : {first, second}) {
            EXPECT_EQ(made->htmlText(), alone->htmlText());
            EXPECT_EQ(made->text(), alone->text());
            EXPECT_EQ(made->type(), alone->type());
            EXPECT_EQ(made->selectable(), alone->selectable());
            EXPECT_EQ(made->multiline(), alone->multiline());
            EXPECT_EQ(made->wordWrap(), alone->wordWrap());
            EXPECT_EQ(made->embedFonts(), alone->embedFonts());
            EXPECT_EQ(made->needsSoftKeyboard(), alone->needsSoftKeyboard());
            // Typing and links are the field's own listeners, booked on it, not on the one copied.
            EXPECT_EQ(made->hasEventListener("click"), alone->hasEventListener("click"));
            EXPECT_EQ(made->hasEventListener("keyDown"), alone->hasEventListener("keyDown"));
            EXPECT_DOUBLE_EQ(made->width(), alone->width());
            EXPECT_DOUBLE_EQ(made->height(), alone->height());
            EXPECT_DOUBLE_EQ(made->textWidth(), alone->textWidth());
            EXPECT_EQ(made->numLines(), alone->numLines());
            EXPECT_EQ(made->caretIndex(), alone->caretIndex());
            const auto format = made->defaultTextFormat();
            const auto expected = alone->defaultTextFormat();
            EXPECT_EQ(format->font, expected->font);
            EXPECT_EQ(format->size, expected->size);
            EXPECT_EQ(format->color, expected->color);
            EXPECT_EQ(format->bold, expected->bold);
            EXPECT_EQ(format->align, expected->align);
        }
        // What code does to one is not the next one's.
        first->setText("changed");
        first->setWidth(5);
        auto third = std::dynamic_pointer_cast<rt::TextField>(domain->instance(symbol->name));
        EXPECT_EQ(third->text(), alone->text());
        EXPECT_DOUBLE_EQ(third->width(), alone->width());
        EXPECT_EQ(second->text(), alone->text());
    }
}

}  // namespace
