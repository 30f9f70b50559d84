/*
 * Checks how an OrbParam turns build settings and a device OS string into one record: the active
 * environment, its hosts, the debug switches, the help page address and the secrets.
 * ParseBuildSettings makes JSON out of text, LoadBuildSettings applies it, and UpdateOrbParam
 * adjusts the record again after a game is chosen. Most tests feed in the small tree built by
 * TestSettings, and one reads the shipped settings file. Loading must be repeatable on the same
 * object, and malformed sections must leave a usable record behind.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "OrbParam.h"

namespace {

// Builds a complete settings tree in which nearly every host name is different, so an expected
// value shows which environment and which of the "wan" and "lan" variants was picked. Tests change
// single entries of the result before loading it.
rt::Json TestSettings(bool live, std::string env) {
    auto host = [](std::string wan, std::string lan) {
        return rt::Json{{"wan", std::move(wan)}, {"lan", std::move(lan)}};
    };
    rt::Json s;
    s["OrbParam"] = {{"bIsOLMode", live}, {"sActiveEnv", env}};
    s["hosts"]["RR"] = {{"gateway", host("gw.rr.wan", "gw.rr.lan")},
                        {"web", host("web.rr.wan", "web.rr.lan")},
                        {"patch", host("patch.rr.wan", "patch.rr.lan")}};
    // A gateway given for a web-login environment is never used.
    s["hosts"]["QA"] = {{"gateway", host("gw.qa", "gw.qa")},
                        {"web", host("web.qa.wan", "web.qa.lan")},
                        {"patch", host("patch.qa.wan", "patch.qa.lan")}};
    // The "lan" values here differ from the "wan" ones on purpose: a live build that took the
    // wrong variant would show "ignored.lan" or an empty patch host.
    s["hosts"]["OL"] = {{"web", host("web.ol", "ignored.lan")}, {"patch", host("patch.ol", "")}};
    s["secrets"] = {{"sWebSignSalt", "saltsaltsal"}, {"rsaKey", {{"currentP", "abcd"}}}};
    return s;
}

TEST(OrbParam, ChoosesEnvironmentAndHosts) {
    struct Case {
        bool live;
        std::string env, os;
        bool homeWork;
        std::string wantEnv, gateway, web, patch;
    };
    // With bHomeWorkMode off, Windows 7, 8 and 10 select the "lan" hosts, while Windows 11 and a
    // phone select "wan". Setting bHomeWorkMode moves Windows 10 to "wan" as well.
    const std::vector<Case> cases = {
        // a live build ends in "OL" whatever the file says; no gateway host there
        {true, "RR", "Windows 10", false, "OL", "", "web.ol", "patch.ol"},
        {false, "RR", "Windows 10", false, "RR", "gw.rr.lan", "web.rr.lan", "patch.rr.lan"},
        {false, "RR", "Windows 8", false, "RR", "gw.rr.lan", "web.rr.lan", "patch.rr.lan"},
        {false, "RR", "Windows 10", true, "RR", "gw.rr.wan", "web.rr.wan", "patch.rr.wan"},
        {false, "RR", "Windows 11", false, "RR", "gw.rr.wan", "web.rr.wan", "patch.rr.wan"},
        {false, "RR", "iPhone OS 16", false, "RR", "gw.rr.wan", "web.rr.wan", "patch.rr.wan"},
        {false, "QA", "Windows 7", false, "QA", "", "web.qa.lan", "patch.qa.lan"},
        // an environment without hosts, and an unknown one, leave every host empty
        {false, "RC", "Windows 10", false, "RC", "", "", ""},
        {false, "XX", "Windows 10", false, "XX", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env + " on " + c.os);
        rt::Json s = TestSettings(c.live, c.env);
        // Written into the settings before the load, because the host variant is settled inside
        // LoadBuildSettings.
        s["OrbParam"]["bHomeWorkMode"] = c.homeWork;
        OrbParam p;
        p.LoadBuildSettings(s, c.os);
        EXPECT_EQ(p.sActiveEnv, c.wantEnv);
        EXPECT_EQ(p.sGateWayIP, c.gateway);
        EXPECT_EQ(p.sWebIP, c.web);
        EXPECT_EQ(p.sPatchIP, c.patch);
        EXPECT_EQ(p.sHelpPageUrl, "https://" + c.web + "/QFR/Thi/EQN/rules/intro.html");
    }
}

TEST(OrbParam, LiveBuildSwitchesEveryTestSwitchOff) {
    rt::Json s = TestSettings(true, "RR");
    // Every switch is turned on in the settings first, so a false value afterwards can come only
    // from the live build overriding them. The same names are repeated in the loop after the load;
    // a switch added to one list belongs in the other.
    for (const char* f : {"bDebugMode", "bDebugLog", "bOpenDebugView", "bWriteDebugLog", "bShowFPS",
                          "bShowAllMsgToDebugView", "bDoLoadSWFMode", "bForcedGamePatch",
                          "bHomeWorkMode", "bDirectGWYLogin", "biOSLocalGameTest"}) {
        s["OrbParam"][f] = true;
    }
    s["OrbParam"]["bSetGameAspectRatioAny"] = true;
    OrbParam p;
    p.LoadBuildSettings(s, "Windows 10");
    for (const char* f : {"bDebugMode", "bDebugLog", "bOpenDebugView", "bWriteDebugLog", "bShowFPS",
                          "bShowAllMsgToDebugView", "bDoLoadSWFMode", "bForcedGamePatch",
                          "bHomeWorkMode", "bDirectGWYLogin", "biOSLocalGameTest"}) {
        EXPECT_FALSE(p.getProperty(f).toBool()) << f;
    }
    // This switch disables something, so its live value is true, and the settings above never name
    // it.
    EXPECT_TRUE(p.bGameRTMsgDisable);
    // the office variant is not taken in "OL": its values are the public ones
    EXPECT_EQ(p.sWebIP, "web.ol");
}

// One record serves all the cases in turn. The last row therefore also shows that
// bSupportReenterTable goes back to false after "game1" had set it.
TEST(OrbParam, UpdateFollowsTheChosenGame) {
    OrbParam p;
    p.LoadBuildSettings(TestSettings(false, "RR"), "Linux");
    struct Case {
        std::string label, help, wantHelp;
        bool reenter;
    };
    const std::vector<Case> cases = {
        {"game2", "/QFR/Thi/DCE/rules.html", "https://web.rr.wan/QFR/Thi/DCE/rules.html", false},
        {"game1", "http://other.host/help.html", "http://other.host/help.html", true},
        {"game2", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " " + c.help);
        p.sGameLabel = c.label;
        p.sHelpPageUrl = c.help;
        p.UpdateOrbParam();
        EXPECT_EQ(p.bSupportReenterTable, c.reenter);
        EXPECT_EQ(p.sHelpPageUrl, c.wantHelp);
        // a second update never prefixes twice
        p.UpdateOrbParam();
        EXPECT_EQ(p.sHelpPageUrl, c.wantHelp);
    }
}

TEST(OrbParam, SecretsAreKeptApartAndNeverPrinted) {
    OrbParam p;
    p.LoadBuildSettings(TestSettings(false, "RR"), "Linux");
    EXPECT_EQ(p.Secrets().sWebSignSalt, "saltsaltsal");
    EXPECT_EQ(p.Secrets().rsaKey.currentP, "abcd");
    // The salt is reachable through Secrets() but not by property name, so code that walks or
    // prints the named properties does not come across it.
    EXPECT_FALSE(p.hasProperty("sWebSignSalt"));
    std::string printed;
    p.PrintParam([&](std::string_view line) { printed += std::string(line) + "\n"; });
    // Proves that something was printed; without it, the searches below would also pass on empty
    // output.
    EXPECT_NE(printed.find("sActiveEnv=RR"), std::string::npos);
    for (const char* secret : {"saltsaltsal", "abcd"}) {
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
    }
}

// Reads the real settings file from the source tree, so an edit to that file can fail this test
// without any code change.
TEST(OrbParam, ShippedBuildSettingsAreComplete) {
    std::ifstream in(std::string(CASINO_SOURCE_DIR) + "/assets/build_settings.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    const rt::Json settings = OrbParam::ParseBuildSettings(text.str());
    OrbParam p;
    p.LoadBuildSettings(settings, "Linux");
    EXPECT_EQ(p.sActiveEnv, "OL");
    EXPECT_FALSE(p.sWebIP.empty());
    EXPECT_FALSE(p.sPatchIP.empty());
    EXPECT_EQ(p.Secrets().sWebSignSalt.size(), 11u);
    // Key parts are compared by length, so a failure prints a number and not key text. The two
    // primes and the values derived from them are each half as long as the modulus, 64 against 128
    // characters, as usual for an RSA key with two primes.
    const auto& k = p.Secrets().rsaKey;
    EXPECT_EQ(k.currentModulus.size(), 128u);
    EXPECT_EQ(k.currentPrivate.size(), 128u);
    EXPECT_EQ(k.currentEXP, "11");
    for (const std::string* part :
         {&k.currentP, &k.currentQ, &k.currentDMP1, &k.currentDMQ1, &k.currentCoeff}) {
        EXPECT_EQ(part->size(), 64u);
    }
    EXPECT_EQ(p.sGooglePlayKey.size(), 392u);
    EXPECT_EQ(p.mUIDInfoEncode.size(), 4u);
    // The push service's secret is not read by anything, so it is not shipped.
    EXPECT_FALSE(settings["OrbParam"].contains("sPushAppSecret"));
    EXPECT_EQ(p.PathSettings().value("sFBPersonalPic", ""), "https://graph.facebook.com/");
    EXPECT_EQ(p.iPatchFileMaxBytes, int64_t{64} << 20);
    // The cast comes before the shift because 5 << 30 is 5,368,709,120, which does not fit a
    // 32-bit int. Passing the limit through JSON also shows that the reader does not narrow it.
    p.LoadBuildSettings(rt::Json{{"OrbParam", {{"iPatchFileMaxBytes", int64_t{5} << 30}}}}, "Linux");
    EXPECT_EQ(p.iPatchFileMaxBytes, int64_t{5} << 30) << "a limit past 32 bits";
}

// A record that is used before LoadBuildSettings has run must behave like a live build, with
// debugging off.
TEST(OrbParam, AnUnloadedRecordIsTheLiveBuilds) {
    OrbParam p;
    EXPECT_EQ(p.sActiveEnv, "OL");
    for (const char* f : {"bDebugMode", "bDebugLog", "bOpenDebugView", "bWriteDebugLog"}) {
        EXPECT_FALSE(p.getProperty(f).toBool()) << f;
    }
}

TEST(OrbParam, LoadingTwiceGivesTheSameRecord) {
    for (bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "test build");
        const rt::Json s = TestSettings(live, "RR");
        OrbParam once;
        once.LoadBuildSettings(s, "Linux");
        OrbParam twice;
        twice.LoadBuildSettings(s, "Linux");
        twice.LoadBuildSettings(s, "Linux");
        EXPECT_EQ(twice.sHelpPageUrl, once.sHelpPageUrl);
        // Searching from position 1 skips the scheme at the start, so a hit means that the second
        // load put the host in front of an address that already had one.
        EXPECT_EQ(twice.sHelpPageUrl.find("https://", 1), std::string::npos) << twice.sHelpPageUrl;
        EXPECT_EQ(twice.sActiveEnv, once.sActiveEnv);
        EXPECT_EQ(twice.bDebugLog, once.bDebugLog);
        EXPECT_EQ(twice.biOSLocalGameTest, once.biOSLocalGameTest);
        EXPECT_EQ(twice.sWebIP, once.sWebIP);
    }
    // A test build loaded after a live one gets its own switches back, not the live build's.
    OrbParam p;
    p.LoadBuildSettings(TestSettings(true, "RR"), "Linux");
    // These settings name neither bDebugLog nor bShowAllMsgToDebugView, and the live load has just
    // switched both off. The second load must bring them back by itself, not carry on from the
    // values it finds in the record.
    p.LoadBuildSettings(TestSettings(false, "RR"), "Linux");
    EXPECT_TRUE(p.bDebugLog);
    EXPECT_TRUE(p.bShowAllMsgToDebugView);
    EXPECT_EQ(p.sActiveEnv, "RR");
    EXPECT_EQ(p.sHelpPageUrl, "https://web.rr.wan/QFR/Thi/EQN/rules/intro.html");
}

TEST(OrbParam, ASectionOfTheWrongTypeKeepsTheBuiltInValues) {
    struct Case {
        const char* section;
        rt::Json value;
    };
    // The first four rows replace a whole section by something that is not an object. The last two
    // are wrong one or more levels down, at rsaKey and at the web host of "RR", and must be
    // noticed just the same.
    const std::vector<Case> cases = {
        {"OrbParam", rt::Json::array({1, 2})},
        {"hosts", "127.0.0.1"},
        {"paths", 5},
        {"secrets", rt::Json::array()},
        {"secrets", {{"rsaKey", "abcd"}}},
        {"hosts", {{"RR", {{"web", true}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " = " + c.value.dump());
        rt::Json s = TestSettings(false, "RR");
        s[c.section] = c.value;
        std::vector<std::string> lines;
        OrbParam p;
        // Starts as true so that the check for false below passes only if the load really returned
        // false.
        bool usable = true;
        EXPECT_NO_THROW(usable = p.LoadBuildSettings(
                            s, "Linux", [&](std::string_view l) { lines.emplace_back(l); }));
        EXPECT_FALSE(usable);
        // One bad section gives exactly one message. The assertion ends the test on a mismatch,
        // which keeps lines[0] from being read when nothing was reported.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("not an object; built-in values kept"), std::string::npos)
            << lines[0];
        EXPECT_TRUE(p.PathSettings().is_object());
    }
    OrbParam p;
    EXPECT_FALSE(p.LoadBuildSettings(rt::Json::array(), "Linux", [](std::string_view) {}));
    EXPECT_EQ(p.sActiveEnv, "OL");
    // The same record accepts good settings after a rejected load, so a failure leaves no lasting
    // state behind.
    EXPECT_TRUE(p.LoadBuildSettings(TestSettings(false, "RR"), "Linux", [](std::string_view) {}));
}

TEST(OrbParam, PartsOfTheWrongKindReadAsMissing) {
    // Each once threw from the reader (a JSON kind error) and stopped the start-up.
    for (const char* text : {R"({"secrets":"x"})", R"({"secrets":{"rsaKey":[1]}})",
                             R"({"paths":5,"hosts":[],"OrbParam":7})"}) {
        SCOPED_TRACE(text);
        OrbParam p;
        EXPECT_NO_THROW(p.LoadBuildSettings(OrbParam::ParseBuildSettings(text), "Linux"));
        EXPECT_TRUE(p.Secrets().rsaKey.currentP.empty());
        EXPECT_TRUE(p.PathSettings().is_object());
    }
}

TEST(OrbParam, BadSettingsTextGivesAnEmptyObject) {
    std::vector<std::string> lines;
    const rt::Json s = OrbParam::ParseBuildSettings(
        "{not json", [&](std::string_view l) { lines.emplace_back(l); });
    // Text that cannot be parsed gives an empty object, not a null value, plus one message through
    // the callback.
    EXPECT_TRUE(s.is_object() && s.empty());
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
