/*
 * Checks which definition and which class state a name leads to in a tree of class domains, and
 * what the instances made from it look like. Packages are packed from JSON manifests, then loaded
 * as bytes under a LoaderContext, added to a domain directly, or left waiting until a name needs
 * them. The small registered classes at the top record what happens while they are constructed,
 * and the tests read that back from the instances. The order of adding matters throughout, because
 * the first definition of a name in a domain stays.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/kernel/Error.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/PackageReader.h"
#include "tests/runtime/package/PackageFixture.h"

namespace {

using rt::ApplicationDomain;

// Class-wide state of the kind a loader's byte cache is: one per class domain.
struct UseCount {
    // Starts at zero for each domain, since the first request for the state in a domain creates it
    // there.
    int n = 0;
};

class CountingClip : public rt::MovieClip {
    RT_OBJECT(CountingClip, rt::MovieClip)
public:
    // current() is the domain that the clip is being made in, so it has to be asked during
    // construction. The count is raised in that domain's state only.
    CountingClip() : domain(ApplicationDomain::current()) { ++domain->classState<UseCount>()->n; }
    // Shared ownership keeps the domain alive as long as the clip, so a test can still compare it
    // after loading.
    std::shared_ptr<ApplicationDomain> domain;
};
// The registered string is what ties a manifest symbol of the same name to this C++ class.
RT_REGISTER_CLASS("CountingClip", CountingClip);

// A registered sprite class that makes a clip of its own while it is constructed.
class BadgeSprite : public rt::Sprite {
    RT_OBJECT(BadgeSprite, rt::Sprite)
public:
    // The inner clip is constructed while the badge's own symbol is still being built. A timeline
    // simply handed to the next clip constructed would end up on this one.
    BadgeSprite() : own(std::make_shared<rt::MovieClip>()) {}
    std::shared_ptr<rt::MovieClip> own;
};
RT_REGISTER_CLASS("BadgeSprite", BadgeSprite);

// A registered sprite class that draws a frame of its own before the package's drawing comes.
class FramedSprite : public rt::Sprite {
    RT_OBJECT(FramedSprite, rt::Sprite)
public:
    // Leaves exactly one Rect command in the list before any drawing from a package is applied.
    FramedSprite() { graphics().drawRect(0, 0, 9, 9); }
};
RT_REGISTER_CLASS("FramedSprite", FramedSprite);
// Inherits the rectangle and has a name of its own, so a manifest can give it a drawing that
// begins with a clear.
class ReframedSprite : public FramedSprite {
    RT_OBJECT(ReframedSprite, FramedSprite)
};
RT_REGISTER_CLASS("ReframedSprite", ReframedSprite);

// "root" names the symbol whose instance becomes the loader's content.
const char* kCounting = R"({"root": "CountingClip", "symbols": {"CountingClip": {"frames": 2}}})";

class ApplicationDomainTest : public testpkg::PackageTest {};

TEST_F(ApplicationDomainTest, ModeZeroSharesClassStateModeOneKeepsItsOwn) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    // Each call hands out the same domain, so the packages loaded with it share definitions and
    // class state.
    auto inApp = [&] {
        rt::LoaderContext c;
        c.applicationDomain = app;
        return c;
    };
    // Each call creates a new child, so two loads get sibling domains that share only their
    // parent.
    auto own = [&] {
        rt::LoaderContext c;
        c.applicationDomain = ApplicationDomain::createChild(app);
        return c;
    };
    auto a = loadBytes(testpkg::pack(kCounting), inApp());
    auto b = loadBytes(testpkg::pack(kCounting), inApp());
    auto c = loadBytes(testpkg::pack(kCounting), own());
    auto d = loadBytes(testpkg::pack(kCounting), own());
    for (auto* l : {a.get(), b.get(), c.get(), d.get()}) {
        // A failed load leaves no CountingClip as content, and the event record is printed to show
        // what happened instead.
        ASSERT_NE(std::dynamic_pointer_cast<CountingClip>(l->content()), nullptr) << events;
    }
    // Only a and b count here. If the child domains used their parent's state, the number would be
    // 4.
    EXPECT_EQ(app->classState<UseCount>()->n, 2);
    auto domainOf = [](rt::Loader& l) {
        return std::dynamic_pointer_cast<CountingClip>(l.content())->domain;
    };
    EXPECT_EQ(domainOf(*a), app);
    // The child answers with its own state and not the parent's 2, so class state is not inherited
    // the way definitions are.
    EXPECT_EQ(domainOf(*c)->classState<UseCount>()->n, 1);
    EXPECT_EQ(domainOf(*d)->classState<UseCount>()->n, 1);
    EXPECT_NE(domainOf(*c), domainOf(*d));
    EXPECT_EQ(domainOf(*c)->parentDomain(), app);
}

TEST_F(ApplicationDomainTest, ModeZeroTakesTheApplicationsDefinitionModeOneItsOwn) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    const char* first = R"({"symbols": {"Shared_mc": {"frames": 2}}})";
    // Defines Shared_mc again with five frames and places it by name, so the frame count of the
    // placed child shows which definition won.
    const char* second = R"({"root": "Holder", "symbols": {
        "Holder": {"children": [{"name": "S", "symbol": "Shared_mc"}]},
        "Shared_mc": {"frames": 5}}})";
    rt::LoaderContext joined;
    joined.applicationDomain = app;
    // Has to come before the second package: in the joined domain the two-frame definition is then
    // already present, and the later one with five frames is passed over.
    loadBytes(testpkg::pack(first), joined);
    auto inApp = loadBytes(testpkg::pack(second), joined);
    rt::LoaderContext separate;
    // In a child domain the package's own five-frame definition is taken before the parent's
    // two-frame one.
    separate.applicationDomain = ApplicationDomain::createChild(app);
    auto inOwn = loadBytes(testpkg::pack(second), separate);

    auto framesOfS = [](rt::Loader& l) {
        auto holder = std::dynamic_pointer_cast<rt::MovieClip>(l.content());
        auto s = holder ? holder->childAs<rt::MovieClip>("S") : nullptr;
        // -1 stands for missing content or a missing child, so a failed load cannot be mistaken
        // for a frame count.
        return s ? s->totalFrames() : -1;
    };
    EXPECT_EQ(framesOfS(*inApp), 2);
    EXPECT_EQ(framesOfS(*inOwn), 5);
    // No class is registered under this name, so the instance is a plain MovieClip.
    EXPECT_EQ(app->instance("Shared_mc")->className(), "MovieClip");
}

TEST_F(ApplicationDomainTest, RegisteredClassesOfOtherKindsGetTheirFirstFrame) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    app->addPackage(rt::PackageReader::readPacked(testpkg::pack(R"({"symbols": {
        "BadgeSprite": {"frames": 3, "children": [{"name": "Icon", "symbol": "Dot", "x": 4, "y": 5,
                                                   "scaleX": 2, "scaleY": 3, "rotation": 30,
                                                   "alpha": 0.5, "visible": false},
                                                  {"name": "Later", "symbol": "Dot", "from": 2}]},
        "Dot": {"graphics": [["beginFill", 255], ["drawCircle", 0, 0, 2]]}}})")));
    auto badge = std::dynamic_pointer_cast<BadgeSprite>(app->instance("BadgeSprite"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->own->totalFrames(), 1) << "the inner clip did not take the symbol's timeline";
    // "Later" is placed from frame 2 on. A sprite has no timeline to advance, so it holds the
    // children of the first frame only.
    ASSERT_EQ(badge->numChildren(), 1);
    EXPECT_EQ(badge->getChildAt(0)->name(), "Icon");
    const auto& placed = *badge->getChildAt(0);
    // Comparing one vector shows all six values together when any of them is wrong.
    EXPECT_EQ((std::vector<double>{placed.x(), placed.y(), placed.scaleX(), placed.scaleY(),
                                   placed.rotation(), placed.alpha()}),
              (std::vector<double>{4, 5, 2, 3, 30, 0.5}));
    EXPECT_FALSE(placed.visible());
    auto icon = std::dynamic_pointer_cast<rt::Sprite>(badge->getChildAt(0));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->graphics().empty()) << "the placed symbol's drawing";
}

// Nine seats place the same art: each instance shows the package's one recorded drawing, and one
// that draws again changes only itself.
TEST_F(ApplicationDomainTest, InstancesShareTheirSymbolsDrawingUntilOneDrawsAgain) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    app->addPackage(rt::PackageReader::readPacked(testpkg::pack(R"({"symbols": {
        "Seat": {"graphics": [["beginFill", 255], ["drawCircle", 0, 0, 20]], "children": [
            {"name": "Chip", "shape": [["beginFill", 65280], ["drawRect", 0, 0, 4, 4]]}]},
        "Table": {"children": [{"name": "A", "symbol": "Seat"}, {"name": "B", "symbol": "Seat"}]},
        "FramedSprite": {"graphics": [["beginFill", 1], ["drawCircle", 0, 0, 2]]},
        "ReframedSprite": {"graphics": [["clear"], ["drawCircle", 0, 0, 2]]},
        "Cleared": {"kind": "shape", "records": [["drawRect", 0, 0, 1, 1], ["clear"],
                                                  ["drawCircle", 0, 0, 3]]}}})")));
    auto table = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(app->instance("Table"));
    ASSERT_NE(table, nullptr);
    auto seat = [&](const char* name) {
        return std::dynamic_pointer_cast<rt::MovieClip>(table->getChildByName(name));
    };
    auto chip = [&](const char* name) {
        return std::dynamic_pointer_cast<rt::Shape>(seat(name)->getChildByName("Chip"));
    };
    // The seats are tested first because chip() follows the seat pointer without checking it, and
    // && stops at the first null.
    ASSERT_TRUE(seat("A") && seat("B") && chip("A") && chip("B"));
    // Compares the addresses of the command lists, not their contents, so equal copies would fail.
    // Both seats must refer to the same recorded list.
    EXPECT_EQ(&seat("A")->graphics().commands(), &seat("B")->graphics().commands());
    EXPECT_EQ(&chip("A")->graphics().commands(), &chip("B")->graphics().commands());
    EXPECT_EQ(seat("A")->graphics().bounds(), seat("B")->graphics().bounds());

    // The first change to a shared drawing must give this chip a list of its own. It then holds
    // the two recorded commands plus the line, while chip B keeps two commands and its 4 by 4
    // bounds.
    chip("A")->graphics().lineTo(8, 8);
    EXPECT_EQ(chip("A")->graphics().commands().size(), 3u);
    EXPECT_EQ(chip("B")->graphics().commands().size(), 2u);
    EXPECT_EQ(chip("B")->graphics().bounds(), (rt::Rectangle{0, 0, 4, 4}));
    // Clearing one instance must empty neither the recorded drawing nor the other seat, which
    // still has its fill and circle.
    seat("B")->graphics().clear();
    EXPECT_TRUE(seat("B")->graphics().empty());
    EXPECT_EQ(seat("A")->graphics().commands().size(), 2u);

    // A class's own drawing stays under the symbol's; a drawing that clears starts afresh.
    auto framed = std::dynamic_pointer_cast<rt::Sprite>(app->instance("FramedSprite"));
    ASSERT_NE(framed, nullptr);
    // The constructor's rectangle comes first, followed by the symbol's fill and circle, which
    // makes three.
    ASSERT_EQ(framed->graphics().commands().size(), 3u);
    EXPECT_EQ(framed->graphics().commands()[0].kind, rt::GraphicsCommand::Kind::Rect);
    auto reframed = std::dynamic_pointer_cast<rt::Sprite>(app->instance("ReframedSprite"));
    ASSERT_NE(reframed, nullptr);
    // The clear removes the inherited rectangle and is not itself kept as a command, so only the
    // circle is left.
    EXPECT_EQ(reframed->graphics().commands().size(), 1u);
    auto cleared = std::dynamic_pointer_cast<rt::Shape>(app->instance("Cleared"));
    // The same holds within one recorded drawing: the rectangle before the clear is gone.
    ASSERT_EQ(cleared->graphics().commands().size(), 1u);
    EXPECT_EQ(cleared->graphics().commands()[0].kind, rt::GraphicsCommand::Kind::Circle);
}

TEST_F(ApplicationDomainTest, ColoursPastTheNumberRangeDrawBlack) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    // Converting a double that does not fit the integer type is undefined in C++, so 1e300 and
    // -1e300 have to be caught before the conversion. The third colour, 16711680, is 255 * 65536
    // and fits.
    app->addPackage(rt::PackageReader::readPacked(testpkg::pack(R"({"symbols": {
        "S": {"kind": "shape", "records": [["beginFill", 1e300], ["lineStyle", 1, -1e300],
                                           ["beginFill", 16711680]]}}})")));
    auto shape = std::dynamic_pointer_cast<rt::Shape>(app->instance("S"));
    ASSERT_NE(shape, nullptr);
    const auto& drawn = shape->graphics().commands();
    // The out-of-range colours do not drop their commands. All three records are kept, with black
    // in the first two.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, 0u);
    EXPECT_EQ(drawn[1].color, 0u);
    EXPECT_EQ(drawn[2].color, 0xFF0000u);
}

TEST_F(ApplicationDomainTest, DefinitionsByName) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    app->addPackage(rt::PackageReader::readPacked(
        testpkg::pack(R"({"symbols": {"Panel_mc": {"frames": 3}}})")));
    auto child = ApplicationDomain::createChild(app);

    EXPECT_TRUE(child->hasDefinition("Panel_mc"));      // from the parent
    EXPECT_TRUE(child->hasDefinition("CountingClip"));  // a registered class
    EXPECT_FALSE(child->hasDefinition("Nothing_mc"));
    try {
        child->getDefinition("Nothing_mc");
        // Reached only if getDefinition() returned normally, which would otherwise let the test
        // pass without checking the error.
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.errorID(), 1065);
        EXPECT_EQ(e.name(), "ReferenceError");
    }
    // The definition was found through the parent, and it still makes an instance with the three
    // frames of the package.
    auto made = child->getDefinition("Panel_mc")->newInstance();
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->totalFrames(), 3);
    // by name, as the system's code reaches it
    EXPECT_TRUE(child->callMethod("hasDefinition", {"Panel_mc"}).toBool());

    EXPECT_EQ(ApplicationDomain::forMode(0), ApplicationDomain::application());
    // A mode such as 7 gives the application domain, just as 0 does. Mode 1 gives a separate
    // domain whose parent is the application domain.
    EXPECT_EQ(ApplicationDomain::forMode(7), ApplicationDomain::application());
    auto m1 = ApplicationDomain::forMode(1);
    EXPECT_NE(m1, ApplicationDomain::application());
    EXPECT_EQ(m1->parentDomain(), ApplicationDomain::application());
}

// Packages added when first needed: each is read only for a name it defines (or a place inside
// a package), waiting packages come before any added later, and a name keeps the definition it
// would have had with every package added in order.
TEST_F(ApplicationDomainTest, WaitingPackagesAreReadWhenANameNeedsThem) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    // Records the labels in the order the packages are actually read, which is what the checks
    // below compare.
    std::vector<std::string> read;
    auto waiting = [&](std::string label, std::string manifest) {
        const rt::Bytes bytes = testpkg::pack(manifest);
        auto names = rt::PackageReader::symbolNames(bytes);
        // Inside a lambda an ASSERT leaves only the lambda, so after a failure here the test goes
        // on without this package.
        ASSERT_TRUE(names.has_value()) << label;
        // The callback runs after waiting() has returned, so it holds label and bytes as copies.
        // Only the log in the test body is captured by reference.
        app->addPackageWhenNeeded(*names, [&read, label, bytes](ApplicationDomain& d) {
            read.push_back(label);
            d.addPackage(rt::PackageReader::readPacked(bytes));
        });
    };
    waiting("first", R"({"symbols": {"Shared_mc": {"frames": 2}, "Login_mc": {}}})");
    waiting("second", R"({"symbols": {"Shared_mc": {"frames": 5}, "Lobby_mc": {}}})");
    waiting("third", R"({"symbols": {"Bank_mc": {"children": [{"text": {"text": "x"}}]}}})");

    // A registered class, or a name no package defines, reads nothing.
    EXPECT_TRUE(app->hasDefinition("CountingClip"));
    EXPECT_FALSE(app->hasDefinition("Nothing_mc"));
    EXPECT_TRUE(read.empty());
    // Asking whether a name exists is already enough to read the package that lists it.
    EXPECT_TRUE(app->hasDefinition("Login_mc"));
    EXPECT_EQ(read, (std::vector<std::string>{"first"}));
    // The second is read for its own name, and the first definition of a shared name stays.
    EXPECT_NE(app->instance("Lobby_mc"), nullptr);
    // Reading the second package also brings its five-frame Shared_mc, but the first package's two
    // frames must remain.
    EXPECT_EQ(read, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(app->instance("Shared_mc"))->totalFrames(),
              2);
    // A package added now comes after the one still waiting.
    app->addPackage(rt::PackageReader::readPacked(
        testpkg::pack(R"({"symbols": {"Bank_mc": {"frames": 9}}})")));
    // Adding a package directly first reads the one still waiting, so the third package's Bank_mc
    // with one frame wins over the nine-frame one added here.
    EXPECT_EQ(read, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(std::dynamic_pointer_cast<rt::MovieClip>(app->instance("Bank_mc"))->totalFrames(), 1);
    // This name belongs to the unnamed text child inside the third package's Bank_mc. The
    // nine-frame definition has no children, so it could not supply it.
    EXPECT_TRUE(app->hasDefinition("Bank_mc#0"));
}

// A place inside a waiting package, looked up through a child domain, reads what waits.
TEST_F(ApplicationDomainTest, APlaceInsideAPackageReadsWhatWaits) {
    auto app = std::make_shared<ApplicationDomain>(nullptr);
    const rt::Bytes bytes =
        testpkg::pack(R"({"symbols": {"Bank_mc": {"children": [{"shape": [["endFill"]]}]}}})");
    // The names handed over include Bank_mc but not the place "Bank_mc#0", so the domain cannot
    // find the place in that list and has to read the package to answer.
    app->addPackageWhenNeeded(*rt::PackageReader::symbolNames(bytes), [bytes](ApplicationDomain& d) {
        d.addPackage(rt::PackageReader::readPacked(bytes));
    });
    EXPECT_TRUE(ApplicationDomain::createChild(app)->hasDefinition("Bank_mc#0"));
}

// The names of a packed package, read without building it, are those the package defines (its
// places inside excepted); what is no package gives none.
TEST_F(ApplicationDomainTest, SymbolNamesAreThePackagesNames) {
    for (const char* name : {"main_shell", "login", "lobby_bank", "chat_screens", "TableMain"}) {
        std::ifstream in(std::string(CASINO_BINARY_DIR "/assets/packages/") + name + ".pkg",
                         std::ios::binary);
        // The extra parentheses around the first iterator keep this a variable. Without them C++
        // would read the line as a function declaration.
        const rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened also yields no bytes, so this check catches a missing
        // package.
        ASSERT_FALSE(bytes.empty()) << name;
        auto names = rt::PackageReader::symbolNames(bytes);
        ASSERT_TRUE(names.has_value()) << name;
        // Sets make the comparison independent of the order in which either side lists its names.
        std::set<std::string> scanned(names->begin(), names->end());
        std::set<std::string> defined;
        const auto package = rt::PackageReader::readPacked(bytes);
        // Names with "#" are places inside a symbol, which the building reader defines but the
        // name scan does not report.
        for (const auto& [symbol, s] : package->symbols())
            if (symbol.find('#') == std::string::npos) defined.insert(symbol);
        EXPECT_EQ(scanned, defined) << name;
    }
    // Cut off in the middle of the JSON but packed like the others, so the manifest text itself is
    // what must be rejected.
    const std::string notJson = "{\"symbols\": [";
    for (const rt::Bytes& bytes :
         {rt::Bytes{}, rt::Bytes{'P', 'K', 3, 4}, testpkg::pack(R"({"symbols": []})"),
          testpkg::pack(R"({"root": "A"})"), testpkg::pack(notJson)}) {
        // The result must be absent, not an empty list and not an exception, for no bytes, four
        // stray bytes, symbols given as an array, no symbols at all and broken JSON.
        EXPECT_FALSE(rt::PackageReader::symbolNames(bytes).has_value());
    }
}

}  // namespace
