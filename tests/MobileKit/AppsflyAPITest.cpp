/*
 * Checks the attribution wrapper over a fake service: first the status DoInit returns, then the
 * event name and JSON value that SetAppTrack sends on. The event cases run from a table through
 * one initialised wrapper, and each pass looks at the newest recorded trackEvent call.
 */
#include "MobileKit/AppsflyAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct AppsflyAPITest : ::testing::Test, NativeFixture {};

TEST_F(AppsflyAPITest, InitStatusesByRecordAndPlatform) {
    MobileKit::AppsflyAPI pc("pc", lines());
    EXPECT_EQ(pc.DoInit(rt::Json{{"sAppsflyerKey", "k"}}), "InitError0");
    MobileKit::AppsflyAPI none("ios", lines());
    EXPECT_EQ(none.DoInit(), "InitError2");
    // The service goes away after the first two wrappers have been tried, so each status has one
    // cause: the platform for InitError0, the absent record for InitError2 and the absent service
    // for InitError1.
    bridge.uninstall(n::attribution::kId);
    MobileKit::AppsflyAPI missing("ios", lines());
    EXPECT_EQ(missing.DoInit(rt::Json{{"sAppsflyerKey", "k"}}), "InitError1");
    missing.SetAppTrack("OpenAPP");  // a debug line, nothing raised
}

TEST_F(AppsflyAPITest, EventNamesAndValues) {
    MobileKit::AppsflyAPI api("android", lines());
    ASSERT_EQ(api.DoInit(rt::Json{{"sAppsflyerKey", "k"}, {"sContentId", "1000001"}}),
              "InitFinish");
    // The name sent can differ from the type passed in: the 7 day login is renamed, the 30 day one
    // passes through unchanged, and store_pay goes out as af_purchase.
    struct Case {
        const char* type;
        rt::Value value;
        const char* second;
        const char* name;
    } cases[] = {
        {"OpenAPP", rt::Value(), "", "open_app"},
        {"OrbLoginContinuous_7", rt::Value(), "", "continuous_login_7days"},
        {"OrbLoginContinuous_30", rt::Value(), "", "OrbLoginContinuous_30"},
        {"player_purchase", rt::Value(int64_t{5000}), "", "player_purchase_"},
        {"store_pay", rt::Value(int64_t{99}), "", "af_purchase"},
    };
    // The local variable hides the fixture's method of the same name, so the call needs this->.
    auto fake = this->fake(n::attribution::kId);
    for (const Case& c : cases) {
        api.SetAppTrack(c.type, c.value, c.second);
        rt::Json args = fake->argsOf("trackEvent").back();
        EXPECT_EQ(args[0], c.name);
        // The second argument is JSON text and not an object, so it is parsed before its fields
        // are compared.
        rt::Json value = rt::Json::parse(args[1].get<std::string>());
        EXPECT_EQ(value["platform"], "android");
        if (std::string(c.type) == "store_pay") {
            EXPECT_EQ(value, (rt::Json{{"platform", "android"},
                                       {"type", "no type"},
                                       {"af_content_id", "1000001"},
                                       {"af_content_type", "category_a"},
                                       {"af_revenue", 99},
                                       {"af_currency", "THB"}}));
        } else {
            // Two fields, platform and type, are the whole value here, so the 5000 given with
            // player_purchase does not travel in it.
            EXPECT_EQ(value.size(), 2u);
            EXPECT_EQ(value["type"], c.name);
        }
    }
}

}  // namespace
