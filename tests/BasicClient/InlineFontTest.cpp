/*
 * Checks how one font choice, kept in static state, is applied to text fields, to a container's
 * children and to the states of a button. InlineFontInit makes the choice: a shared font wins,
 * otherwise a device font is taken if the device lists it, and with neither the fields stay
 * untouched. Dispose drops only the shared font. Because the state outlives each test, the fixture
 * resets it before and after.
 */
#include "BasicClient/InlineFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/display/Display.h"
#include "runtime/kernel/Console.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace {

using bc::InlineFont;

// The field starts with a known font and bold HTML, so a test can tell both whether the font
// changed and whether the markup was flattened.
std::shared_ptr<rt::TextField> Field(const std::string& text) {
    auto t = std::make_shared<rt::TextField>();
    rt::TextFormat f;
    f.font = "_sans";
    t->setDefaultTextFormat(f);
    t->setHtmlText("<b>" + text + "</b>");
    return t;
}

std::string FontOf(const rt::TextField& t) {
    return t.defaultTextFormat()->font.value_or("");
}

// Fonts and the console sink are global to the process, so whatever SetUp replaces, TearDown must
// put back for the tests that follow.
struct InlineFontTest : ::testing::Test {
    rt::Console::Sink previous;
    void SetUp() override {
        previous = rt::Console::setSink([](std::string_view) {});
        rt::Font::setDeviceFonts({"Tahoma", "Noto Sans Thai"});
        Reset();
    }
    void TearDown() override {
        Reset();
        rt::Font::setDeviceFonts({});
        rt::Font::clearRegisteredFonts();
        rt::Console::setSink(previous);
    }
    // Back to unset: no shared font, and no device font found.
    static void Reset() {
        // Both calls are needed: Dispose leaves a device font in place, and only the failed lookup
        // of an unknown name clears that one.
        InlineFont::Dispose("test");
        InlineFont::InlineFontInit(nullptr, "No Such Font");
    }
};

TEST_F(InlineFontTest, UnsetLeavesEveryFieldAsItWas) {
    auto t = Field("hello");
    // The markup is compared as well as the font, since setting even the same font could rewrite
    // it.
    const std::string html = t->htmlText();
    InlineFont::SetInlineFont(*t);
    auto box = std::make_shared<rt::Sprite>();
    box->addChild(t);
    InlineFont::SetUIInlineFont(box.get());
    EXPECT_EQ(t->htmlText(), html);
    EXPECT_EQ(FontOf(*t), "_sans");
    EXPECT_FALSE(t->embedFonts());
    EXPECT_EQ(InlineFont::GetShareFontName(), "");
}

TEST_F(InlineFontTest, ASharedFontWinsAndReachesOnlyDirectTextChildren) {
    auto shared = std::make_shared<rt::Font>("OrbThai");
    rt::Font::registerFont(shared);
    // Both fonts are available here, so the result shows the order of preference: "OrbThai" is
    // used although the device has "Tahoma".
    InlineFont::InlineFontInit(shared, "Tahoma");
    EXPECT_EQ(InlineFont::GetShareFontName(), "OrbThai");

    auto box = std::make_shared<rt::Sprite>();
    auto direct = Field("direct");
    auto nested = Field("nested");
    auto inner = std::make_shared<rt::Sprite>();
    inner->addChild(nested);
    box->addChild(direct);
    box->addChild(inner);
    InlineFont::SetUIInlineFont(box.get());
    EXPECT_EQ(FontOf(*direct), "OrbThai");
    // Embedding is switched on for a shared font only; the device font test expects it to stay
    // off.
    EXPECT_TRUE(direct->embedFonts());
    EXPECT_EQ(direct->text(), "direct");
    // An absent bold value fails too, because value_or(true) then yields true; the format must say
    // false outright.
    EXPECT_EQ(direct->getTextFormat()->bold.value_or(true), false) << "richer formatting goes";
    // The walk does not go down into the inner sprite.
    EXPECT_EQ(FontOf(*nested), "_sans");

    // Dispose ends the shared font: the class is unset again (no device font was taken).
    InlineFont::Dispose("test");
    auto later = Field("later");
    InlineFont::SetInlineFont(*later);
    EXPECT_EQ(FontOf(*later), "_sans");
    // Registered fonts come before device fonts, and "OrbThai" is still listed: Dispose ends its
    // use but does not unregister it.
    EXPECT_EQ(InlineFont::GetDeviceFontInfo(),
              (std::vector<std::string>{"OrbThai", "Tahoma", "Noto Sans Thai"}));
}

TEST_F(InlineFontTest, ADeviceFontIsTakenOnlyWhenTheDeviceHasIt) {
    // This device lists only "Tahoma" and "Noto Sans Thai", so the lookup finds nothing.
    InlineFont::InlineFontInit(nullptr, "Arial Unicode");
    auto t = Field("x");
    InlineFont::SetInlineFont(*t);
    EXPECT_EQ(FontOf(*t), "_sans") << "a font the device lacks leaves the class unset";

    InlineFont::InlineFontInit(nullptr, "Tahoma");
    InlineFont::SetInlineFont(*t);
    EXPECT_EQ(FontOf(*t), "Tahoma");
    EXPECT_FALSE(t->embedFonts());
    // An empty name keeps the device font; Dispose keeps it too.
    InlineFont::InlineFontInit(nullptr, "");
    InlineFont::Dispose("test");
    auto u = Field("y");
    InlineFont::SetInlineFont(*u);
    EXPECT_EQ(FontOf(*u), "Tahoma");
}

TEST_F(InlineFontTest, AButtonGetsTheChangeInEachStateUntilOneIsNoContainer) {
    InlineFont::InlineFontInit(nullptr, "Tahoma");
    auto upText = Field("up");
    auto up = std::make_shared<rt::Sprite>();
    up->addChild(std::make_shared<rt::Shape>());
    up->addChild(upText);
    auto over = std::make_shared<rt::Sprite>();
    over->addChild(std::make_shared<rt::Shape>());
    over->addChild(std::make_shared<rt::Shape>());  // no text field at index 1
    auto downText = Field("down");
    auto down = std::make_shared<rt::Sprite>();
    down->addChild(std::make_shared<rt::Shape>());
    down->addChild(downText);
    rt::SimpleButton button(up, over, down);
    // The index picks the same child in each state. Up and down have a text field at 1; over has a
    // shape there, which is skipped without ending the call.
    InlineFont::SetBtnInlineFont(button, 1);
    EXPECT_EQ(FontOf(*upText), "Tahoma");
    EXPECT_EQ(FontOf(*downText), "Tahoma");

    // An over state that is no container stops the call before the down state.
    auto upText2 = Field("up");
    auto downText2 = Field("down");
    auto up2 = std::make_shared<rt::Sprite>();
    up2->addChild(upText2);
    auto down2 = std::make_shared<rt::Sprite>();
    down2->addChild(downText2);
    // The states are handled in the order up, over, down. The bare shape in the middle has no
    // children to index, so up is already changed when the call ends and down keeps "_sans".
    rt::SimpleButton broken(up2, std::make_shared<rt::Shape>(), down2);
    InlineFont::SetBtnInlineFont(broken, 0);
    EXPECT_EQ(FontOf(*upText2), "Tahoma");
    EXPECT_EQ(FontOf(*downText2), "_sans");
}

}  // namespace
