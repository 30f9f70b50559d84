/*
 * Drives a text field through its public calls and checks the text, formats, selection and events
 * that result. Most tests use a field that stands alone, feeding it typed text with
 * `receiveTextInput` and clicks or keys as dispatched events; two attach it to a stage, to see
 * redraw counting, focus and bubbling. Indices, lengths and limits count UTF-16 units, so many
 * cases place an emoji where a range or a cut would split it. Each test builds its own fields, and
 * nothing is shared between tests but the string constants and helpers.
 */
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <vector>

#include <functional>

#include "runtime/display/DisplayEvents.h"
#include "runtime/display/DumpTree.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Utf16.h"
#include "runtime/text/StyleSheet.h"

namespace {

// Four UTF-8 bytes but two UTF-16 units, so an index can fall in the middle of it.
const std::string kEmoji = "\xF0\x9F\x98\x80";
// Twelve UTF-8 bytes but four UTF-16 units: a limit counted in bytes would give a different cut.
const std::string kSawat = "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA";  // "สวัส"

// The type is what lets the field accept typing; a dynamic one refuses it.
std::shared_ptr<rt::TextField> inputField() {
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf->setType("input");
    return tf;
}

// Dispatches straight to the field in its own coordinates, so no stage, hit test or focus change
// is involved.
void clickAt(rt::TextField& tf, double x, double y) {
    rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
    e.localX = x;
    e.localY = y;
    tf.dispatchEvent(e);
}

TEST(TextField, LinksRaiseLinkEventsWithTheirEventText) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    // Only an address that starts with "event:" raises a link event, and the event carries what
    // follows the prefix: "event:gift_7" arrives as "gift_7".
    tf.setHtmlText("<a href=\"event:gift_7\">Get</a> it <a href='http://example.com'>web</a>");
    std::vector<std::string> links;
    tf.addEventListener(rt::TextEvent::LINK, rt::Listener([&](rt::Event& e) {
                            links.push_back(e.as<rt::TextEvent>()->text);
                            EXPECT_TRUE(e.bubbles());
                        }));
    clickAt(tf, 4, 5);   // on "G"
    clickAt(tf, 28, 5);  // on "it": no link
    clickAt(tf, 45, 5);  // on "web": not an event link, nothing happens
    EXPECT_EQ(links, std::vector<std::string>{"gift_7"});
    EXPECT_EQ(tf.text(), "Get it web");
}

// A table shows a thousand labels: one that only shows text books no listener, and a link given
// to it later still answers its click.
TEST(TextField, ALabelListensOnlyOnceALinkComes) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("_sans", 10));
    tf.setText("Pot 1,200");
    // The field registers its own click and key listeners only when it needs them, so a plain
    // label reports neither.
    EXPECT_FALSE(tf.hasEventListener(rt::MouseEvent::CLICK));
    EXPECT_FALSE(tf.hasEventListener(rt::KeyboardEvent::KEY_DOWN));
    rt::TextFormat link;
    link.url = "event:pot";
    // A url set by format, without markup, makes characters 0 to 2 ("Pot") a link; the click below
    // lands on the first of them.
    tf.setTextFormat(link, 0, 3);
    std::vector<std::string> links;
    tf.addEventListener(rt::TextEvent::LINK, rt::Listener([&](rt::Event& e) {
                            links.push_back(e.as<rt::TextEvent>()->text);
                        }));
    clickAt(tf, 4, 5);
    EXPECT_EQ(links, std::vector<std::string>{"pot"});
}

TEST(TextField, MarkupNeverRunsAndPlainTextDropsIt) {
    rt::TextField tf;
    tf.setHtmlText("<script>go()</script><b>x</b>");
    EXPECT_EQ(tf.text(), "<script>go()</script>x");
    // The fallback is the opposite of the expected value, here and in the plain-text check below,
    // so a format that leaves bold unset fails too.
    EXPECT_TRUE(tf.getTextFormat(tf.length() - 1)->bold.value_or(false));
    tf.setText("<b>y</b>");
    EXPECT_EQ(tf.text(), "<b>y</b>");
    EXPECT_FALSE(tf.getTextFormat()->bold.value_or(true));
    EXPECT_EQ(tf.htmlText().find("<b>"), std::string::npos);
    // Setting plain text has to forget the earlier markup and must not treat the new text as
    // markup. Otherwise this call would bring back the script text or turn the field into "y".
    tf.setStyleSheet(std::make_shared<rt::StyleSheet>());  // re-reads markup it still shows
    EXPECT_EQ(tf.text(), "<b>y</b>");
}

TEST(TextField, TypedTextIsFilteredAndCutInUtf16Units) {
    // A limit of 0 means no limit, and no pattern means no filter, unlike an empty one. Filtering
    // comes before cutting: "12a34567" with digits only and a limit of 5 loses the "a" first and
    // gives "12345", where cutting first would leave "1234".
    struct Case {
        int32_t maxChars;
        std::optional<std::string> restrict;
        std::string before, typed, want;
    } cases[] = {
        {5, "0-9", "", "12a34567", "12345"},
        {3, std::nullopt, "", "a" + kEmoji + kEmoji, "a" + kEmoji},  // 3 units: one pair fits
        {2, std::nullopt, "", "a" + kEmoji, "a"},                    // half a pair never enters
        {4, std::nullopt, "", kSawat + "\xE0\xB8\x94\xE0\xB8\xB5", kSawat},  // Thai: 1 unit each
        {0, "^a-z", "", "Ab1-c", "A1-"},
        {0, "a-z\\-", "", "x-Y", "x-"},
        {0, "", "", "abc", ""},  // an empty pattern lets nothing in
        {6, std::nullopt, "abcd", "xyz", "abcdxy"},
        {4, std::nullopt, "abcd", "x", "abcd"},
    };
    for (const auto& c : cases) {
        auto tf = inputField();
        // This leaves the caret at the end, so typing goes after the existing text: "abcd" with a
        // limit of 6 has room for two more units and takes "xy" of "xyz".
        tf->setText(c.before);
        tf->setMaxChars(c.maxChars);
        tf->setRestrict(c.restrict);
        int changes = 0;
        tf->addEventListener(rt::Event::CHANGE, rt::Listener([&](rt::Event&) { ++changes; }));
        // The result says whether the text changed. One call raises at most one change event,
        // however many characters it inserts, and none if the filter or the limit leaves nothing.
        const bool changed = tf->receiveTextInput(c.typed);
        EXPECT_EQ(tf->text(), c.want) << c.typed;
        EXPECT_EQ(changed, c.want != c.before) << c.typed;
        EXPECT_EQ(changes, changed ? 1 : 0) << c.typed;
        EXPECT_EQ(tf->length(), static_cast<int32_t>(rt::utf16::length(c.want)));
    }
}

// A leading ^ starts from everything allowed and takes characters away; a later one takes them out
// of what came before, so "a-z^m" admits n but not m. A backslash makes ^ or - an ordinary
// character.
TEST(TextField, RestrictPatterns) {
    struct Case {
        const char* pattern;
        char32_t cp;
        bool allowed;
    } cases[] = {
        {"A-Z", 'Q', true},
        {"A-Z", 'q', false},
        {"^0-9", '5', false},
        {"^0-9", 'x', true},
        {"a-z^m", 'm', false},
        {"a-z^m", 'n', true},
        {"\\^\\-", '^', true},
        {"\\^\\-", '-', true},
        {"\\^\\-", 'a', false},
        {"\xE0\xB8\x81-\xE0\xB9\x9B", 0x0E2A, true},  // the Thai block
        {"\xE0\xB8\x81-\xE0\xB9\x9B", 'a', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::restrictAllows(c.pattern, c.cp), c.allowed)
            << c.pattern << " " << static_cast<uint32_t>(c.cp);
}

TEST(TextField, CancelledInputLeavesTheTextUnchanged) {
    auto tf = inputField();
    tf->setText("keep");
    int changes = 0;
    tf->addEventListener(rt::Event::CHANGE, rt::Listener([&](rt::Event&) { ++changes; }));
    // This event comes before the text is touched and carries the typed characters. Preventing its
    // default drops them, and then no change event follows.
    tf->addEventListener(rt::TextEvent::TEXT_INPUT, rt::Listener([&](rt::Event& e) {
                             EXPECT_TRUE(e.cancelable());
                             if (e.as<rt::TextEvent>()->text == "!") e.preventDefault();
                         }));
    EXPECT_FALSE(tf->receiveTextInput("!"));
    EXPECT_EQ(tf->text(), "keep");
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(tf->receiveTextInput("s"));
    EXPECT_EQ(tf->text(), "keeps");
    EXPECT_EQ(changes, 1);
    // A dynamic field takes no typing at all.
    tf->setType("dynamic");
    EXPECT_FALSE(tf->receiveTextInput("x"));
}

TEST(TextField, EditingKeysKeepSurrogatePairsWhole) {
    auto tf = inputField();
    tf->setText("a" + kEmoji + "b");
    tf->setSelection(3, 3);  // after the emoji
    // Key 8 deletes backwards from the caret. The emoji fills units 1 and 2, so both go and the
    // caret moves from 3 to 1; removing one unit would leave half a pair.
    rt::KeyboardEvent back(std::string(rt::KeyboardEvent::KEY_DOWN), 8);
    tf->dispatchEvent(back);
    EXPECT_EQ(tf->text(), "ab");
    EXPECT_EQ(tf->caretIndex(), 1);
    tf->setText("x" + kEmoji);
    tf->setSelection(1, 2);  // half a pair selects all of it
    EXPECT_EQ(tf->selectionEndIndex(), 3);
    // Typing replaces the selection, which has grown to units 1 to 3, so only the "x" remains
    // before the "z".
    EXPECT_TRUE(tf->receiveTextInput("\n\tz"));  // single line: the break and tab are dropped
    EXPECT_EQ(tf->text(), "xz");
    tf->setMultiline(true);
    // A typed CR LF pair is stored as a single CR.
    EXPECT_TRUE(tf->receiveTextInput("\r\n"));
    EXPECT_EQ(tf->text(), "xz\r");
}

TEST(TextField, FormatsOverRanges) {
    rt::TextField tf;
    tf.setDefaultTextFormat(rt::TextFormat("Tahoma", 12, 0x112233));
    tf.setText("hello world");
    // Fields left empty in a format keep what the text already has: font and size stay Tahoma 12
    // while colour and bold change.
    tf.setTextFormat(rt::TextFormat(std::nullopt, std::nullopt, 0xFF0000, true), 0, 5);
    auto head = tf.getTextFormat(0, 5);
    EXPECT_EQ(head->color.value_or(0), 0xFF0000u);
    EXPECT_TRUE(head->bold.value_or(false));
    auto all = tf.getTextFormat();
    EXPECT_FALSE(all->color.has_value());  // mixed over the range
    EXPECT_EQ(all->font.value_or(""), "Tahoma");
    EXPECT_EQ(all->size.value_or(0), 12);
    // The text has 11 units, so an end of 99 is out of range; the next call fails because its
    // begin lies after its end.
    EXPECT_THROW(tf.setTextFormat(rt::TextFormat(), 3, 99), rt::Error);
    EXPECT_THROW(tf.replaceText(5, 2, "x"), rt::Error);
    tf.setTextColor(0x00FF00);
    EXPECT_EQ(tf.textColor(), 0x00FF00u);
    // Text appended later takes the colour just set, not the one of the original default format.
    tf.appendText("!");
    EXPECT_EQ(tf.getTextFormat(11, 12)->color.value_or(0), 0x00FF00u);
    tf.setText(kEmoji + "z");
    tf.replaceText(1, 2, "y");  // inside the pair: the whole pair goes
    EXPECT_EQ(tf.text(), "yz");
}

TEST(TextField, StyleSheetAppliesToMarkupSetBeforeAndAfter) {
    rt::TextField tf;
    tf.setHtmlText("<p class='hot'>x</p>");
    auto sheet = std::make_shared<rt::StyleSheet>();
    sheet->parseCSS(".hot { color: #FF0000; font-size: 18 }");
    // The class in the markup has no style until now, so the field must keep the markup it was
    // given and read it again when a sheet arrives.
    tf.setStyleSheet(sheet);
    EXPECT_EQ(tf.getTextFormat()->color.value_or(0), 0xFF0000u);
    EXPECT_EQ(tf.getTextFormat()->size.value_or(0), 18);
}

// Only `text()` gives the real characters; the description and the drawn runs show one asterisk
// for each.
TEST(TextField, PasswordFieldsNeverShowTheirText) {
    auto tf = inputField();
    tf->setDisplayAsPassword(true);
    tf->receiveTextInput("s3cret");
    EXPECT_EQ(tf->text(), "s3cret");
    EXPECT_EQ(tf->describe().find("s3cret"), std::string::npos);
    EXPECT_NE(tf->describe().find("******"), std::string::npos);
    ASSERT_EQ(tf->visibleRuns().size(), 1u);
    EXPECT_EQ(tf->visibleRuns()[0].text, "******");
}

TEST(TextField, ReachableByName) {
    auto tf = std::make_shared<rt::TextField>();
    // Scripts reach the field by property and method names, so everything here goes through the
    // base type with string keys.
    rt::Object& o = *tf;
    EXPECT_TRUE(o.setProperty("text", "ab" + kEmoji));
    EXPECT_EQ(o.getProperty("length").toInt(), 4);
    EXPECT_TRUE(o.setProperty("htmlText", "<b>x</b>"));
    EXPECT_EQ(o.getProperty("text").toString(), "x");
    o.callMethod("appendText", {"y"});
    EXPECT_EQ(tf->text(), "xy");
    EXPECT_TRUE(o.setProperty("restrict", "0-9"));
    EXPECT_EQ(o.getProperty("restrict").toString(), "0-9");
    // Null removes the filter and must read back as null, since an empty string would be a filter
    // that lets nothing in.
    EXPECT_TRUE(o.setProperty("restrict", rt::Value()));
    EXPECT_TRUE(o.getProperty("restrict").isNull());
    auto fmt = std::make_shared<rt::TextFormat>();
    fmt->setProperty("color", 0x0000FF);
    // Without a range the format applies to the whole text.
    o.callMethod("setTextFormat", {rt::Value(fmt)});
    EXPECT_EQ(tf->textColor(), 0x0000FFu);
    // The box resizes; the scale stays.
    EXPECT_TRUE(o.setProperty("width", 250));
    EXPECT_DOUBLE_EQ(tf->width(), 250);
    EXPECT_DOUBLE_EQ(tf->scaleX(), 1);
}

}  // namespace

// A counter set again to the number it shows changes nothing the stage draws; a set that
// differs in anything besides the text (markup, formats, the selection, the default format)
// still applies in full.
TEST(TextField, SettingTheShownTextAgainChangesNothingAndAnyOtherDifferenceApplies) {
    rt::EventLoop loop(std::make_shared<rt::ManualClock>());
    rt::Stage stage(800, 480, &loop);
    auto tf = std::make_shared<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat("_sans", 10));
    stage.addChild(tf);
    tf->setText("1,200");
    // Read after the field is attached and has its text, so only the repeated call can move it.
    const uint64_t count = stage.changeCount();
    tf->setText("1,200");
    EXPECT_EQ(stage.changeCount(), count);

    rt::TextFormat bold;
    bold.bold = true;
    auto boldAt0 = [&] { return tf->getTextFormat(0, 1)->bold.value_or(false); };
    // `apply` makes one difference while the shown text stays "1,200"; `setAgainApplied` tells
    // whether setting that same text then did its full work.
    struct Case {
        const char* before;
        std::function<void()> apply;
        std::function<bool()> setAgainApplied;
    };
    // The default format must come last: it stays bold for the rest of the test, and the first two
    // cases expect a reset to clear bold. A reset also puts the caret at the end, which is 5 for
    // "1,200".
    const Case cases[] = {
        {"markup", [&] { tf->setHtmlText("<b>1,200</b>"); }, [&] { return !boldAt0(); }},
        {"a format", [&] { tf->setTextFormat(bold, 0, 2); }, [&] { return !boldAt0(); }},
        {"a selection", [&] { tf->setSelection(0, 2); },
         [&] { return tf->selectionBeginIndex() == 5 && tf->selectionEndIndex() == 5; }},
        {"the default format", [&] { tf->setDefaultTextFormat(bold); },
         [&] { return boldAt0(); }},
    };
    for (const Case& c : cases) {
        c.apply();
        tf->setText("1,200");
        EXPECT_TRUE(c.setAgainApplied()) << c.before;
        EXPECT_EQ(tf->text(), "1,200") << c.before;
    }
}

TEST(TextField, WorksOnTheStage) {
    rt::EventLoop loop(std::make_shared<rt::ManualClock>());
    rt::Stage stage(800, 480, &loop);
    auto root = std::make_shared<rt::Sprite>();
    stage.addChild(root);
    auto tf = inputField();
    tf->setName("Msg_txt");
    tf->setX(100);
    tf->setY(50);
    tf->setHtmlText("<a href='event:LinkURL'>open</a>");
    root->addChild(tf);
    std::string link;
    root->addEventListener(rt::TextEvent::LINK,
                           rt::Listener([&](rt::Event& e) { link = e.as<rt::TextEvent>()->text; }));
    // The field sits at (100, 50), so this is (5, 5) inside it, on the link's text.
    stage.click(105, 55);  // bubbles to the parent
    EXPECT_EQ(link, "LinkURL");
    EXPECT_EQ(stage.focus(), tf.get());  // an input field takes the focus on a press
    // The stage passes the key to the focused field. The last letter goes, so the caret is still
    // at the end after the click.
    stage.keyDown(8);
    EXPECT_EQ(tf->text(), "ope");
    EXPECT_NE(rt::dumpTree(*root).find("\"Msg_txt\" at (100, 50) text=\"ope\""), std::string::npos)
        << rt::dumpTree(*root);
}

// A package shows hundreds of labels built one after another in one format: each keeps its text,
// not a copy of the format of its own (nor one per text set in it).
TEST(TextField, LabelsOfOneFormatShareItsStyle) {
    // Adds the bytes in use on the heap to those in separately mapped blocks, so large allocations
    // count too. As doubles, a difference can go below zero without wrapping.
    auto heapBytes = [] {
        const struct mallinfo2 m = mallinfo2();
        return static_cast<double>(m.uordblks + m.hblkhd);
    };
    constexpr int kLabels = 2000;
    std::vector<std::shared_ptr<rt::TextField>> labels;
    // Reserved before the first reading, so the vector's own storage is not charged to the labels.
    labels.reserve(kLabels);
    const double before = heapBytes();
    for (int i = 0; i < kLabels; ++i) {
        auto label = std::make_shared<rt::TextField>();
        // Each label gets a newly built format, so sharing has to come from equal values rather
        // than from passing one object around.
        label->setDefaultTextFormat(rt::TextFormat("Tahoma", 18, 0xFFCC00, true));
        label->setText("Somchai");
        label->setText("Malee");
        labels.push_back(std::move(label));
    }
    // The average covers the field object itself as well as its text and style.
    const double perLabel = (heapBytes() - before) / kLabels;
    EXPECT_LT(perLabel, 1000);
    // Sharing changes nothing a label shows or reports.
    auto& last = *labels.back();
    EXPECT_EQ(last.text(), "Malee");
    EXPECT_EQ(last.defaultTextFormat()->font, "Tahoma");
    // Recolouring one label must give it a style of its own; writing into the shared one would
    // recolour the first label too.
    last.setTextColor(0x112233);
    EXPECT_EQ(last.textColor(), 0x112233u);
    EXPECT_EQ(labels.front()->textColor(), 0xFFCC00u);
    EXPECT_EQ(labels.front()->getTextFormat()->color, 0xFFCC00u);
}
