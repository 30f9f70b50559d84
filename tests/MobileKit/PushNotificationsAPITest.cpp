/*
 * Drives the push notification API against a fake platform service and checks what its callback
 * reports. A test scripts the fake through its state, makes the call, advances the loop by 100 so
 * that the answer can arrive, and then reads the reports kept by the recorder. The fixture also
 * collects debug lines, which are searched for the push token.
 */
#include "MobileKit/PushNotificationsAPI.h"

#include <gtest/gtest.h>

#include "NativeFixture.h"

namespace {

namespace n = rt::native;

struct PushNotificationsAPITest : ::testing::Test, NativeFixture {
    // Kind and record pairs in order of arrival. Tests clear the list between steps so that a
    // count speaks of one step only.
    std::vector<std::pair<std::string, rt::Json>> reports;
    MobileKit::NativeAPI::StatusCallback record() {
        return [this](std::string kind, rt::Json r) { reports.emplace_back(kind, r); };
    }
};

TEST_F(PushNotificationsAPITest, PermissionAndRegistrationOutcomes) {
    struct Case {
        const char* authorisation;
        const char* answer;       // the user's answer to the permission request
        rt::Json registerAnswer;  // the platform's registration outcome
        const char* status;
        const char* data;
        bool registers;
    };
    // The refusal text depends on where the user said no: "notDetermined" answered by "denied"
    // gives 拒絕2, while "denied" from the start gives 拒絕1. Neither reaches the platform's register
    // call.
    const Case cases[] = {
        {"authorized", "authorized", "success", "Success", "fake-push-token", true},
        {"notDetermined", "authorized", "success", "Success", "fake-push-token", true},
        {"notDetermined", "denied", "success", "Fail", "拒絕2", false},
        {"denied", "denied", "success", "Fail", "拒絕1", false},
        {"unknown", "unknown", "success", "Unknow", "未知1", false},
        {"authorized", "authorized", rt::Json{{"code", "1"}, {"message", "x"}}, "Fail",
         "Fail Event", true},
        {"authorized", "authorized", "error", "Error", "Push service error.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.authorisation) + " " + c.answer);
        auto push = fake(n::push::kId);
        push->state()["authorisation"] = c.authorisation;
        push->state()["authorisationAnswer"] = c.answer;
        push->state()["registerAnswer"] = c.registerAnswer;
        // Registrations are compared with this earlier count, so calls left over from previous
        // rows cannot satisfy the check.
        size_t registersBefore = push->countOf("register");
        reports.clear();
        MobileKit::PushNotificationsAPI api("ios", lines());
        ASSERT_EQ(api.DoInit(), "InitFinish");
        api.CheckAuthorization(record());
        loop.advance(100);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, "Register");
        EXPECT_EQ(reports[0].second, (rt::Json{{"sStatus", c.status}, {"sData", c.data}}));
        EXPECT_EQ(push->countOf("register") > registersBefore, c.registers);
        api.Dispose(" Test");
    }
    // The successful rows hand the token to the callback in sData, yet it must not appear in the
    // debug lines.
    for (const std::string& line : debug)
        EXPECT_EQ(line.find("fake-push-token"), std::string::npos);
}

TEST_F(PushNotificationsAPITest, UninitialisedServiceKindsAndNotifications) {
    // DoInit is not called on this one, so the error comes at once, without a loop turn. The empty
    // callback is accepted and adds no report.
    MobileKit::PushNotificationsAPI idle("ios", lines());
    idle.CheckAuthorization(record());
    idle.CheckAuthorization({});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].second, (rt::Json{{"sStatus", "Error"}, {"sData", "未初始化或不支援"}}));
    EXPECT_EQ(idle.GetPNRegisterKey(0), "");

    MobileKit::PushNotificationsAPI android("android", lines());
    ASSERT_EQ(android.DoInit(), "InitFinish");
    EXPECT_EQ(android.g_sServiceType, "fcm");
    EXPECT_EQ(fake(n::push::kId)->argsOf("setup").back()[0]["channel"]["importance"], 2);
    MobileKit::PushNotificationsAPI ios("ios", lines());
    ASSERT_EQ(ios.DoInit(), "InitFinish");
    EXPECT_EQ(ios.g_sServiceType, "default");

    fake(n::push::kId)->state()["authorisation"] = "authorized";
    reports.clear();
    ios.CheckAuthorization(record());
    ios.CheckAuthorization(record());  // one listener per event
    loop.advance(100);
    EXPECT_EQ(ios.GetPNRegisterKey(0), "fake-push-token");
    EXPECT_EQ(ios.GetPNRegisterKey(1), "");
    reports.clear();
    // Exactly one report must follow, although CheckAuthorization ran twice on this object; a
    // second listener would make it two.
    fake(n::push::kId)
        ->raise(std::string(n::push::kNotification),
                rt::Json{{"type", "action"}, {"payload", "gift"}, {"startUp", true}});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "Notification");
    EXPECT_EQ(reports[0].second["sStatus"], "Action");
    EXPECT_EQ(reports[0].second["sPayload"], "gift");
    EXPECT_EQ(reports[0].second["bStartUp"], true);
}

}  // namespace
