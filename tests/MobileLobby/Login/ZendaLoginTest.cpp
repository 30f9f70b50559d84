// The Zenda login mode end to end: the key page opened in the web view, its hand-back page, the
// second step against the test web service and the gateway login.
#include <gtest/gtest.h>

#include "LoginShell.h"
#include "runtime/io/Encoding.h"

namespace logintest {
namespace {

class ZendaLogin : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        orb->sLoginType = "Zenda";
        paths->sZendaTestLoginUrl = web.url("/games/orbicon/index.php/mobile/login?");
        paths->sZendaLoginSuccessUrl = "loginFinish.html";
    }
    // The hand-back address the key page reaches after a Zenda login.
    std::string HandBack(const std::string& host, const std::string& secondStep) const {
        const rt::Json page = {
            {"operation", "success"},
            {"orbreturn", rt::Json{{"result", 101}, {"url", secondStep}}.dump()}};
        return "http://" + host + ":" + std::to_string(web.port()) +
               "/mobile/mi/loginFinish.html?data=" +
               rt::encodeURIComponent(com::utils::Base64::encode(page.dump()));
    }
};

TEST_F(ZendaLogin, AccountLoginGoesThroughTheKeyPageAndTheSecondStep) {
    web.on("/hk/step2", [this](const testkit::LoggedRequest&) {
        return testkit::Reply::text(
            rt::Json{{"result", 101}, {"reason", "toGWY"}, {"url", Ticket(55)}}.dump());
    });
    ScriptGateway(55, "ZK");
    auto c = Show();
    c->BtnCallFunction(1, 1, {"輸入帳號", "pw"});
    EXPECT_EQ(LastBox()->text, "M6");
    c->BtnCallFunction(1, 1, {"hk@x", "p w"});
    ASSERT_EQ(CallCount("ShowStageWebView("), 1u);
    const std::string& page = shellCalls.back();
    const std::string hash = rt::md5Hex("hk@x-p w-ams-" + orb->Secrets().sZendaPageKey);
    EXPECT_NE(page.find("acct=hk%40x&pass=p%20w&type=ams&hash=" + hash +
                        "&server=QA&gametype=VOX,0,0,0,0,ZendaLoginKey&ams"),
              std::string::npos)
        << page;

    c->CheckZendaLoginProc(HandBack("localhost", web.url("/hk/step2?sid=S1")));
    EXPECT_EQ(LastBox()->text, "M5 (url)");  // another host is not the service's page
    c->CheckZendaLoginProc(HandBack("127.0.0.1", web.url("/hk/step2?sid=S1")));
    ASSERT_TRUE(RunUntil([&] { return EnteredLobby(); }));
    rt::URLVariables form(web.requests().back().body);
    EXPECT_EQ(form.get("lastLoginPlatform"), "amshk.ios");
    EXPECT_EQ(form.get("sid"), "S1");
    EXPECT_EQ(shell->bc_g_mLocalSetting->sSessionKey, "ZK");
}

TEST_F(ZendaLogin, SecondStepRepliesThatEndTheRoute) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "M5 (data2:null)"},
        {"<x>", "M5 (data2)"},
        {R"({"reason":"r"})", "M5(code:5)"},
        {R"({"result":102,"reason":"no"})", "no"},
        {R"({"result":101,"reason":"later"})", "M5"},  // fits no rule: not left waiting
    };
    auto c = Show();
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_UDID;
    for (const auto& [text, box] : cases) {
        SCOPED_TRACE(text);
        shell->boxes.clear();
        c->SetHKLoginDataToOrb(text);
        ASSERT_NE(LastBox(), nullptr);
        EXPECT_EQ(LastBox()->text, box);
        EXPECT_EQ(shell->pages.back(), 1);
        EXPECT_FALSE(Blocked());
    }
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_FACEBOOK;
    c->SetHKLoginDataToOrb(R"({"result":101,"reason":"toRegister","url":"http://r/"})");
    EXPECT_EQ(LastBox()->text, "以後會變自動生帳號");
    player->sLoginFrom = MobileLoginUI::LOGIN_FROM_UDID;
    c->SetHKLoginDataToOrb(R"({"result":101,"reason":"toRegister","url":"http://r/"})");
    EXPECT_NE(shellCalls.back().find("HKRegister"), std::string::npos);
}

TEST_F(ZendaLogin, GuestKeyPageHashesTheLowerCasedDeviceId) {
    lobby->sDeviceUDID = "ABC-D";
    auto c = Show();
    c->UDIDLogin();
    ASSERT_EQ(CallCount("ShowStageWebView("), 1u);
    const std::string hash = rt::md5Hex("abc-d-" + orb->Secrets().sZendaDevicePassword + "-udid-" +
                                        orb->Secrets().sZendaPageKey);
    EXPECT_NE(shellCalls.back().find("acct=ABC-D&pass=7395&type=udid&hash=" + hash),
              std::string::npos);
}

}  // namespace
}  // namespace logintest
