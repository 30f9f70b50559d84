#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "runtime/kernel/Kernel.h"

namespace {

class Shell : public rt::Object {
    RT_OBJECT(Shell, rt::Object)

public:
    std::string g_sUIName = "Main";
    int64_t g_iCoins = 0;
    bool g_bReady = false;
    std::string lastMeg;

    int32_t add(int32_t a, int32_t b) { return a + b; }
    std::string greet(std::string_view who, std::string suffix) {
        return "hi " + std::string(who) + suffix;
    }
    const char* viewed = nullptr;  // where the last viewed text lay
    void view(std::string_view text) { viewed = text.data(); }
    void bcPushDebugMeg(std::string meg, int32_t mode) {
        lastMeg = meg + "#" + std::to_string(mode);
    }
    int64_t twice(int64_t v) const { return v * 2; }
    std::string callBack(std::function<std::string(int32_t)> fn) { return fn ? fn(7) : "none"; }
    double level() const { return level_; }
    void setLevel(double v) { level_ = v; }

    static void bindMembers(rt::ClassBinder<Shell>& b) {
        b.method("add", &Shell::add)
            .method("greet", &Shell::greet, {rt::Value("!")})
            .method("view", &Shell::view)
            .method("bcPushDebugMeg", &Shell::bcPushDebugMeg, {rt::Value(0)})
            .method("twice", &Shell::twice)
            .method("callBack", &Shell::callBack)
            .field("g_sUIName", &Shell::g_sUIName)
            .field("g_iCoins", &Shell::g_iCoins)
            .field("g_bReady", &Shell::g_bReady)
            .property("level", &Shell::level, &Shell::setLevel)
            .variadic("count", [](Shell&, const rt::Args& a) { return rt::Value(a.size()); });
    }

private:
    double level_ = 1.0;
};

class MainShell : public Shell {
    RT_OBJECT(MainShell, Shell)

public:
    int32_t add(int32_t a, int32_t b) { return 100 + a + b; }
    static void bindMembers(rt::ClassBinder<MainShell>& b) { b.method("add", &MainShell::add); }
};

class Plain : public rt::Object {
    RT_OBJECT(Plain, rt::Object)
};

TEST(CallsByNameTest, PresentAndAbsentMembers) {
    MainShell s;
    rt::Object& o = s;
    EXPECT_EQ(o.className(), "MainShell");
    EXPECT_TRUE(o.hasMethod("add"));
    EXPECT_TRUE(o.hasMethod("greet"));  // inherited
    EXPECT_FALSE(o.hasMethod("bcNoSuchHook"));
    EXPECT_EQ(o.callMethod("add", {1, 2}).toInt(), 103);  // the subclass's binding wins
    EXPECT_EQ(o.getProperty("g_sUIName").toString(), "Main");  // an inherited field
    EXPECT_TRUE(o.setProperty("g_iCoins", 5));
    EXPECT_EQ(s.g_iCoins, 5);

    std::vector<std::string> console;
    auto prev = rt::Console::setSink([&](std::string_view l) { console.emplace_back(l); });
    rt::Value r = o.callMethod("bcNoSuchHook", {1});
    rt::Console::setSink(prev);
    EXPECT_TRUE(r.isNull());
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("bcNoSuchHook"), std::string::npos);
    EXPECT_FALSE(o.tryCallMethod("bcNoSuchHook"));

    Plain p;
    EXPECT_FALSE(p.hasMethod("add"));
    EXPECT_TRUE(p.getProperty("g_sUIName").isNull());
    EXPECT_FALSE(p.setProperty("g_sUIName", "x"));
}

TEST(CallsByNameTest, ArgumentConversionAndDefaults) {
    Shell s;
    struct Case {
        const char* method;
        rt::Args args;
        rt::Value expect;
    };
    const Case cases[] = {
        {"add", {"40", 2.9}, 42},       // texts and reals become integers
        {"greet", {"bob"}, "hi bob!"},  // default for the last parameter
        {"greet", {"bob", "?"}, "hi bob?"},
        {"greet", {12, "?"}, "hi 12?"},  // a viewed text converts what is not one
        {"greet", {nullptr, "?"}, "hi ?"},
        {"twice", {int64_t{3000000000}}, int64_t{6000000000}},  // 64-bit amounts stay exact
        {"count", {1, 2, 3}, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s.callMethod(c.method, c.args), c.expect) << c.method;
    }
    s.callMethod("bcPushDebugMeg", {"Proc == start"});
    EXPECT_EQ(s.lastMeg, "Proc == start#0");
    // A viewed text parameter reads the caller's own text, not a copy of it (a long text moves
    // into the argument list with its buffer).
    std::string line(64, 'x');
    const char* own = line.data();
    rt::Args text;
    text.emplace_back(std::move(line));
    s.callMethod("view", text);
    EXPECT_EQ(s.viewed, own);

    EXPECT_THROW(s.callMethod("add", {1}), rt::Error);        // too few, no default
    EXPECT_THROW(s.callMethod("add", {1, 2, 3}), rt::Error);  // too many
}

TEST(CallsByNameTest, CallbacksCrossTheBoundaryBothWays) {
    Shell s;
    rt::Callback cb = [](const rt::Args& a) { return rt::Value("got " + a.at(0).toString()); };
    EXPECT_EQ(s.callMethod("callBack", {cb}).toString(), "got 7");
    EXPECT_EQ(s.callMethod("callBack", {nullptr}).toString(), "none");
}

TEST(CallsByNameTest, FieldsAndPropertiesByName) {
    auto s = std::make_shared<Shell>();
    EXPECT_EQ(s->getProperty("g_sUIName").toString(), "Main");
    EXPECT_TRUE(s->setProperty("g_iCoins", int64_t{5000000000}));
    EXPECT_EQ(s->g_iCoins, 5000000000);
    EXPECT_TRUE(s->setProperty("g_bReady", 1));
    EXPECT_TRUE(s->g_bReady);
    EXPECT_TRUE(s->setProperty("level", "0.5"));
    EXPECT_DOUBLE_EQ(s->level(), 0.5);
    EXPECT_FALSE(s->hasProperty("nothing"));

    // A reference held in a value reaches the same object.
    rt::Value ref(std::static_pointer_cast<rt::Object>(s));
    ref.objectPtr()->setProperty("g_sUIName", "Lobby");
    EXPECT_EQ(s->g_sUIName, "Lobby");
}

TEST(CallsByNameTest, DynamicMembersOnOneInstance) {
    Plain p;
    int calls = 0;
    // A field first: an instance with run-time fields and no run-time methods yet.
    p.setDynamicProperty("g_iLevel", 3);
    EXPECT_FALSE(p.hasMethod("ezDoInit"));
    EXPECT_FALSE(p.tryCallMethod("ezDoInit"));
    p.setDynamicMethod("ezDoInit", [&](const rt::Args&) {
        ++calls;
        return rt::Value();
    });
    EXPECT_TRUE(p.hasMethod("ezDoInit"));
    p.callMethod("ezDoInit");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(p.setProperty("g_iLevel", 4));
    EXPECT_EQ(p.getProperty("g_iLevel").toInt(), 4);
    p.removeDynamicMember("ezDoInit");
    EXPECT_FALSE(p.hasMethod("ezDoInit"));
    Plain other;
    EXPECT_FALSE(other.hasMethod("ezDoInit"));
}

// A record whose maps and lists other modules read and change by name.
class Record : public rt::Object {
    RT_OBJECT(Record, rt::Object)

public:
    rt::Json mZoneInfo = {{"iSelectZoneIndex", 0}, {"mRoom", {{"iSeat", 1}}}};
    rt::Json mMissionList = rt::Json::array();
    std::vector<std::string> sPrevWorkName;
    const rt::Json mFixed = {{"a", 1}};

    static void bindMembers(rt::ClassBinder<Record>& b) {
        b.field("mZoneInfo", &Record::mZoneInfo)
            .field("mMissionList", &Record::mMissionList)
            .field("sPrevWorkName", &Record::sPrevWorkName)
            .field("mFixed", &Record::mFixed)
            .constant("LIST", rt::Json::array({"A", "B"}))
            .constant("NAME", "NAME");
    }
};

TEST(CallsByNameTest, MapAndListFieldsAreTheRecordsOwn) {
    auto rec = std::make_shared<Record>();
    rt::Object& o = *rec;

    rt::Value info = o.getProperty("mZoneInfo");
    ASSERT_TRUE(info.isJsonRef());
    EXPECT_TRUE(info.set("iSelectZoneIndex", 2));
    EXPECT_TRUE(info.at("mRoom").set("iSeat", 5));  // nested maps are shared too
    rt::Value again = info;                         // a copy of the reference shares it
    EXPECT_TRUE(again.set("sName", "Zone"));
    EXPECT_EQ(rec->mZoneInfo, rt::Json::parse(R"({"iSelectZoneIndex":2,"mRoom":{"iSeat":5},
                                                  "sName":"Zone"})"));
    EXPECT_EQ(info.at("iSelectZoneIndex").toInt(), 2);
    EXPECT_EQ(info, rt::Value(rec->mZoneInfo));  // compares by content

    // A C++ caller asking for the data gets a copy.
    rt::Json copy = rt::fromValue<rt::Json>(info);
    copy["iSelectZoneIndex"] = 9;
    EXPECT_EQ(rec->mZoneInfo["iSelectZoneIndex"], 2);

    rt::Value missions = o.getProperty("mMissionList");
    EXPECT_TRUE(missions.push(rt::Value(rt::Json{{"prize_status", 1}})));
    EXPECT_TRUE(missions.at(size_t{0}).set("prize_status", 2));
    EXPECT_EQ(rec->mMissionList, rt::Json::parse(R"([{"prize_status":2}])"));
    EXPECT_FALSE(missions.set("key", 1));  // a list has no keys
    EXPECT_TRUE(missions.assign(rt::Value(rt::Json::array())));
    EXPECT_TRUE(rec->mMissionList.empty());

    // A typed list keeps its item type: a wrong item throws and changes nothing.
    rt::Value works = o.getProperty("sPrevWorkName");
    EXPECT_TRUE(works.push("LoginUI"));
    EXPECT_EQ(rec->sPrevWorkName, std::vector<std::string>{"LoginUI"});
    EXPECT_THROW(works.push(rt::Value(rt::Json{{"x", 1}})), rt::Error);
    EXPECT_EQ(rec->sPrevWorkName, std::vector<std::string>{"LoginUI"});
    EXPECT_TRUE(o.setProperty("sPrevWorkName", rt::Value(rt::Json::array({"PatchUI"}))));
    EXPECT_EQ(works.toJson(), rt::Json::array({"PatchUI"}));
}

TEST(CallsByNameTest, ReferencesFailSafelyOnceTheOwnerIsGone) {
    auto rec = std::make_shared<Record>();
    rt::Value info = rec->getProperty("mZoneInfo");
    rt::Value room = info.at("mRoom");
    rt::Value list = rec->getProperty("sPrevWorkName");
    rec.reset();
    for (rt::Value* v : {&info, &room, &list}) {
        EXPECT_TRUE(v->toJson().is_null());
        EXPECT_TRUE(v->at("iSeat").isNull());
        EXPECT_EQ(v->size(), 0u);
        EXPECT_FALSE(v->toBool());
        EXPECT_FALSE(v->set("iSeat", 1));
        EXPECT_FALSE(v->push(1));
    }
}

// A receiver of a lent tree: one member reads it in place, the others take what they may keep.
class Receiver : public rt::Object {
    RT_OBJECT(Receiver, rt::Object)

public:
    const rt::Json* seen = nullptr;
    rt::Json copied;
    rt::Value kept;
    rt::Args keptAll;

    void seeTree(const rt::Json& j) { seen = &j; }
    void takeCopy(rt::Json j) {
        j["mine"] = true;
        copied = std::move(j);
    }
    void keepValue(rt::Value v) {
        v.set("mine", true);
        kept = std::move(v);
    }
    static void bindMembers(rt::ClassBinder<Receiver>& b) {
        b.method("seeTree", &Receiver::seeTree)
            .method("takeCopy", &Receiver::takeCopy)
            .method("keepValue", &Receiver::keepValue)
            .variadic("keepAll", [](Receiver& r, const rt::Args& a) {
                r.keptAll = a;
                return rt::Value();
            });
    }
};

TEST(CallsByNameTest, ALentTreeIsReadInPlaceAndKeptOnlyAsACopy) {
    Receiver r;
    rt::Value keptByDynamic;
    r.setDynamicMethod("keepDynamic", [&](const rt::Args& a) {
        keptByDynamic = a.at(0);
        return rt::Value();
    });
    const rt::Json tree = {{"proto", "P"}, {"seat", {{"id", 3}}}};
    const rt::Json before = tree;
    rt::Value stale;
    {
        const rt::JsonLoan loan(tree);
        stale = loan.value();
        r.callMethod("seeTree", {loan.value()});
        EXPECT_EQ(r.seen, &tree) << "a const Json& parameter reads the lender's own tree";
        r.callMethod("seeTree", {loan.value().at("seat")});
        EXPECT_EQ(r.seen, &tree.at("seat"));
        for (const char* name : {"takeCopy", "keepValue", "keepAll", "keepDynamic"})
            r.callMethod(name, {loan.value()});
        EXPECT_FALSE(rt::Value(loan.value()).set("x", 1)) << "a loan is read-only";
    }
    EXPECT_EQ(tree, before) << "no receiver changed the lender's tree";
    // What a receiver kept is a copy of its own, readable after the loan.
    EXPECT_EQ(r.copied.value("mine", false), true);
    EXPECT_EQ(r.kept.toJson().value("mine", false), true);
    EXPECT_EQ(r.kept.toJson().value("proto", ""), "P");
    ASSERT_EQ(r.keptAll.size(), 1u);
    EXPECT_EQ(r.keptAll[0].toJson(), before);
    EXPECT_EQ(keptByDynamic.toJson(), before);
    // The loan's own value, kept past the loan, reaches nothing any more.
    EXPECT_TRUE(stale.toJson().is_null());
    EXPECT_TRUE(stale.at("proto").isNull());
    EXPECT_FALSE(stale.isLent());

    // Data handed in as a value is read in place too; a member's field is handed over as a copy,
    // since the member may change while the call runs.
    const rt::Args args{rt::Value(tree)};
    r.callMethod("seeTree", args);
    EXPECT_EQ(r.seen, args[0].jsonInPlace());
    auto rec = std::make_shared<Record>();
    r.callMethod("seeTree", {rec->getProperty("mZoneInfo")});
    EXPECT_NE(r.seen, &rec->mZoneInfo);
}

// A receiver that lends on the tree it was lent (a lobby handing the packet to its screens)
// reads the same tree, and its loan's end leaves the enclosing loan lent for the receivers after.
TEST(CallsByNameTest, ALoanOfALentTreeLeavesTheEnclosingLoanLent) {
    Receiver r;
    const rt::Json tree = {{"proto", "P"}};
    const rt::Json other = {{"proto", "Q"}};
    rt::Value kept;
    {
        const rt::JsonLoan outer(tree);
        {
            const rt::JsonLoan inner(tree);
            r.callMethod("seeTree", {inner.value()});
            EXPECT_EQ(r.seen, &tree);
            const rt::JsonLoan another(other);
            r.callMethod("seeTree", {another.value()});
            EXPECT_EQ(r.seen, &other);
            const rt::JsonLoan again(tree);  // not the innermost loan's tree: a loan of its own
            r.callMethod("seeTree", {again.value()});
            EXPECT_EQ(r.seen, &tree);
        }
        EXPECT_EQ(outer.value().at("proto").toString(), "P");
        r.seen = nullptr;
        r.callMethod("seeTree", {outer.value()});
        EXPECT_EQ(r.seen, &tree);
        kept = outer.value();
    }
    EXPECT_TRUE(kept.toJson().is_null()) << "the outermost loan's end ends the lending";
}

// Loans follow one another packet after packet: what was kept from one reaches nothing while the
// next lends another tree, and a loan nobody kept anything of leaves the next one whole.
TEST(CallsByNameTest, WhatWasKeptOfALoanNeverReachesTheNextLoansTree) {
    const rt::Json first = {{"proto", "P"}, {"seat", {{"id", 3}}}};
    const rt::Json second = {{"proto", "Q"}, {"seat", {{"id", 4}}}};
    const std::function<rt::Value(const rt::Value&)> keeps[] = {
        [](const rt::Value& v) { return v; },
        [](const rt::Value& v) { return v.at("seat"); },
        [](const rt::Value&) { return rt::Value(); },  // nothing kept: the next loan reuses all
    };
    std::vector<rt::Value> keptSoFar;
    for (const auto& keep : keeps) {
        {
            const rt::JsonLoan loan(first);
            keptSoFar.push_back(keep(loan.value()));
        }
        // Each check runs in the loan right after the keeping one, the loan that would reuse it.
        for (int round = 0; round < 3; ++round) {
            const rt::JsonLoan loan(second);
            for (const auto& kept : keptSoFar) {
                EXPECT_TRUE(kept.toJson().is_null());
                EXPECT_FALSE(kept.isLent());
                EXPECT_TRUE(kept.at("id").isNull());
            }
            EXPECT_EQ(loan.value().at("seat").at("id").toInt(), 4);
            EXPECT_EQ(loan.value().jsonInPlace(), &second);
        }
    }
}

// Look-ups by name are remembered per class and name: two classes with the same names, names
// alike in length and ending, and a member bound anew after sealing each find their own.
TEST(CallsByNameTest, RememberedLookUpsFindEachClassesOwnMember) {
    auto binding = [](size_t arity) {
        rt::MethodBinding b;
        b.arity = arity;
        return b;
    };
    rt::ClassInfo a("A", nullptr);
    a.addMethod("ezOne", binding(1));
    a.addMethod("ezTwo", binding(2));
    a.sealMembers();
    rt::ClassInfo b("B", &a);
    b.addMethod("ezOne", binding(3));
    b.addMethod("ezAne", binding(4));
    b.sealMembers();
    const struct {
        const rt::ClassInfo* cls;
        const char* name;
        size_t arity;  // 0: absent
    } cases[] = {{&a, "ezOne", 1}, {&b, "ezOne", 3}, {&a, "ezTwo", 2}, {&b, "ezTwo", 2},
                 {&b, "ezAne", 4}, {&a, "ezAne", 0}, {&a, "ezOne", 1}, {&b, "ezOne", 3}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const rt::MethodBinding* found = c.cls->findMethod(c.name);
            if (c.arity == 0) {
                EXPECT_EQ(found, nullptr) << c.cls->name() << "." << c.name;
            } else {
                ASSERT_NE(found, nullptr) << c.cls->name() << "." << c.name;
                EXPECT_EQ(found->arity, c.arity) << c.cls->name() << "." << c.name;
            }
        }
    }
    b.addMethod("ezOne", binding(5));
    EXPECT_EQ(b.findMethod("ezOne")->arity, 5u);
    b.addMethod("ezTwo", binding(7));  // its own now, over the inherited one found before
    b.sealMembers();
    EXPECT_EQ(b.findMethod("ezOne")->arity, 5u);
    EXPECT_EQ(b.findMethod("ezTwo")->arity, 7u);
    a.addMethod("ezAne", binding(6));
    a.sealMembers();
    EXPECT_EQ(a.findMethod("ezAne")->arity, 6u);
    EXPECT_EQ(b.findMethod("ezAne")->arity, 4u);

    // More classes than remembered look-ups, one name: some share where they are remembered.
    std::deque<rt::ClassInfo> many;
    for (size_t i = 0; i < 100; ++i) {
        many.emplace_back("C" + std::to_string(i), nullptr);
        many.back().addMethod("ezUpdate", binding(i));
        many.back().sealMembers();
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < many.size(); ++i)
            EXPECT_EQ(many[i].findMethod("ezUpdate")->arity, i) << many[i].name();
    }
}

// Field look-ups are remembered the same way, apart from the methods of the same names: each
// class reads its own field, an inherited one or none, and a field bound anew after sealing.
TEST(CallsByNameTest, RememberedFieldLookUpsFindEachClassesOwnField) {
    const rt::Object nobody;
    auto field = [](int64_t marker) {
        rt::PropertyBinding p;
        p.get = [marker](const rt::Object&) { return rt::Value(marker); };
        return p;
    };
    auto read = [&](const rt::ClassInfo& c, const char* name) -> int64_t {
        const rt::PropertyBinding* p = c.findProperty(name);
        return p ? p->get(nobody).toInt() : 0;  // 0: absent
    };
    rt::ClassInfo a("A", nullptr);
    a.addProperty("iOne", field(1));
    a.addProperty("iTwo", field(2));
    a.addMethod("iOne", {});  // a method of the same name is no field
    a.sealMembers();
    rt::ClassInfo b("B", &a);
    b.addProperty("iOne", field(3));
    b.addProperty("iAne", field(4));
    b.sealMembers();
    const struct {
        const rt::ClassInfo* cls;
        const char* name;
        int64_t marker;
    } cases[] = {{&a, "iOne", 1}, {&b, "iOne", 3}, {&a, "iTwo", 2}, {&b, "iTwo", 2},
                 {&b, "iAne", 4}, {&a, "iAne", 0}, {&a, "iOne", 1}, {&b, "iOne", 3}};
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases)
            EXPECT_EQ(read(*c.cls, c.name), c.marker) << c.cls->name() << "." << c.name;
        EXPECT_NE(a.findMethod("iOne"), nullptr);
    }
    b.addProperty("iTwo", field(7));  // its own now, over the inherited one found before
    EXPECT_EQ(read(b, "iTwo"), 7);
    b.sealMembers();
    EXPECT_EQ(read(b, "iTwo"), 7);
    EXPECT_EQ(read(a, "iTwo"), 2);

    // More classes than remembered look-ups, one name: some share where they are remembered.
    std::deque<rt::ClassInfo> many;
    for (int64_t i = 0; i < 100; ++i) {
        many.emplace_back("C" + std::to_string(i), nullptr);
        many.back().addProperty("iCount", field(i + 1));
        many.back().sealMembers();
    }
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < many.size(); ++i)
            EXPECT_EQ(read(many[i], "iCount"), static_cast<int64_t>(i) + 1) << many[i].name();
    }
}

TEST(CallsByNameTest, ReadOnlyMembersRefuseEveryWrite) {
    Record rec;
    std::vector<std::string> console;
    auto prev = rt::Console::setSink([&](std::string_view l) { console.emplace_back(l); });
    EXPECT_FALSE(rec.setProperty("NAME", "other"));
    EXPECT_FALSE(rec.setProperty("LIST", rt::Value(rt::Json::array())));
    EXPECT_FALSE(rec.setProperty("mFixed", rt::Value(rt::Json::object())));
    rt::Console::setSink(prev);
    ASSERT_EQ(console.size(), 3u);
    EXPECT_EQ(console[0], "setProperty: Record.NAME is read-only");

    rt::Value list = rec.getProperty("LIST");
    EXPECT_FALSE(list.push("C"));
    EXPECT_FALSE(list.assign(rt::Value(rt::Json::array())));
    EXPECT_EQ(rec.getProperty("LIST").toJson(), rt::Json::array({"A", "B"}));
    rt::Value fixed = rec.getProperty("mFixed");
    EXPECT_FALSE(fixed.set("a", 2));
    EXPECT_EQ(rec.mFixed["a"], 1);
    EXPECT_EQ(rec.getProperty("NAME").toString(), "NAME");

    // Plain data read by name is the caller's own: changing it touches nothing else.
    rt::Value data(rt::Json{{"a", 1}});
    EXPECT_TRUE(data.set("b", 2));
    EXPECT_EQ(data.toJson(), rt::Json::parse(R"({"a":1,"b":2})"));
}

TEST(ValueTest, LenientConversions) {
    EXPECT_EQ(rt::Value("101").toInt(), 101);
    EXPECT_EQ(rt::Value("9007199254740993").toInt(), 9007199254740993LL);
    EXPECT_EQ(rt::Value("abc").toInt(), 0);
    // Texts past the 64-bit range clamp, as doubles do, instead of overflowing the conversion.
    EXPECT_EQ(rt::Value("1e300").toInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(rt::Value(" -1e300").toInt(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(rt::Value("12.9").toInt(), 12);
    EXPECT_EQ(rt::Value(2.0).toString(), "2");
    EXPECT_EQ(rt::Value(0.5).toString(), "0.5");
    EXPECT_EQ(rt::Value().toString(), "null");
    EXPECT_FALSE(rt::Value("").toBool());
    EXPECT_TRUE(rt::Value(rt::Json::parse(R"({"a":1})")).isJson());
    EXPECT_TRUE(rt::Value(rt::Json("x")).isString());  // JSON primitives become plain values
    EXPECT_TRUE(rt::Value(std::nan("")).toJson().is_null());
    EXPECT_EQ(rt::Value(int64_t{1} << 40), rt::Value(static_cast<double>(int64_t{1} << 40)));
}

// Argument lists kept between calls: leases nest, each holding its own list (past the kept ones
// too), what an inner call puts in never shows in the outer list, and a list comes back empty.
TEST(CallsByNameTest, KeptArgumentListsNestAndComeBackEmpty) {
    std::function<void(int)> nest = [&](int depth) {
        rt::ArgsLease lease;
        rt::Args& args = lease.args();
        EXPECT_TRUE(args.empty()) << depth;
        args.emplace_back(depth);
        args.emplace_back("line " + std::to_string(depth));
        if (depth < 7) nest(depth + 1);
        ASSERT_EQ(args.size(), 2u) << depth;
        EXPECT_EQ(args[0].toInt(), depth);
        EXPECT_EQ(args[1].toString(), "line " + std::to_string(depth));
    };
    nest(0);
    nest(0);
}

}  // namespace

namespace {

// Hears of the calls by name that throw out of it while it watches.
class Watcher : public rt::Object {
    RT_OBJECT(Watcher, rt::Object)

public:
    bool watching = true;
    std::vector<std::string> told;
    void fail(int32_t) { throw rt::Error("half done"); }
    static void bindMembers(rt::ClassBinder<Watcher>& b) { b.method("fail", &Watcher::fail); }

protected:
    bool watchesCallsByName() const override { return watching; }
    void callByNameThrew(std::string_view name, const std::exception& e) override {
        told.push_back(std::string(name) + ": " + e.what());
    }
};

TEST(CallsByNameTest, AWatchingObjectHearsOfAThrowBeforeTheCallerGetsTheError) {
    Watcher w;
    w.setDynamicMethod("failLater", [](const rt::Args&) -> rt::Value { throw rt::Error("late"); });
    EXPECT_THROW(w.callMethod("fail", {rt::Value(1)}), rt::Error);
    EXPECT_THROW(w.callMethod("failLater"), rt::Error);
    // A call with the wrong arguments fails inside the call as well.
    EXPECT_THROW(w.callMethod("fail", {rt::Value(1), rt::Value(2)}), std::exception);
    ASSERT_EQ(w.told.size(), 3u);
    EXPECT_EQ(w.told[0], "fail: half done");
    EXPECT_EQ(w.told[1], "failLater: late");
    // Asked before the call: an object that does not watch hears of nothing.
    w.watching = false;
    w.told.clear();
    EXPECT_THROW(w.callMethod("fail", {rt::Value(1)}), rt::Error);
    EXPECT_TRUE(w.told.empty());
}

TEST(CallsByNameTest, AnObjectGoneDuringTheCallHearsNothingOfItsThrow) {
    auto w = std::make_unique<Watcher>();
    Watcher* raw = w.get();
    raw->setDynamicMethod("release", [&w](const rt::Args&) -> rt::Value {
        w.reset();
        throw rt::Error("released");
    });
    EXPECT_THROW(raw->callMethod("release"), rt::Error);
    EXPECT_EQ(w, nullptr);
}

}  // namespace
