// A store visit on the real root object and the real lobby controller, as an Android phone or an
// iPhone: the purchase fake of the phone's store, the real purchase wrapper with its receipt book
// in the test's storage, and the test operator on a loopback web server. The manual clock runs
// the store's answers and the time-outs; the web answers over real sockets. Helpers open the
// store from a source, tap rows and press the box's buttons as a player would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileKit/AppBillingAPI.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileStoreUI.h"
#include "lobby_screens/StoreUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/io/JsonText.h"
#include "runtime/native/NativeFakes.h"
#include "runtime/native/NativeServices.h"
#include "runtime/net/URLRequest.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/PackageReader.h"
#include "runtime/text/TextField.h"
#include "testkit/TestStoreOperator.h"
#include "testkit/TestWebServer.h"
#include "tests/app/ShellFixture.h"

namespace storetest {

using Operator = testkit::TestStoreOperator;

inline void LoadStorePackage() {
    static const bool loaded = [] {
        // The bar's art too, so that a credit's refresh reaches a real lobby bar.
        for (const char* pkg : {"lobby_store", "lobby_infobar"})
            rt::ApplicationDomain::application()->addPackage(rt::PackageReader::readSource(
                std::string(CASINO_SOURCE_DIR) + "/assets/packages/" + pkg + ".json"));
        return true;
    }();
    (void)loaded;
}

constexpr int64_t kPlayer = 1001;

class StoreFixture : public ShellFixture {
public:
    // `phone` "android" or "ios".
    void Open(const std::string& phone) {
        LoadStorePackage();
        phone_ = phone;
        rt::FakeServices::installAll(bridge);
        StartRoot();
        auto& gct = *root->bc_g_mGCTParam;
        gct.iMobileStageW = 480;
        gct.iMobileStageH = 320;
        gct.iMobileResizeW = 480;
        gct.iMobileResizeH = 320;
        gct.sNickname = "Tester";
        root->g_mPlayerParam->iHstID = kPlayer;
        root->g_mPlayerParam->iPlayCoin = 5000;
        root->bc_g_mLocalSetting->sSessionKey = "store-session-key";
        root->g_mLobbyParam->sPlatform = phone;
        root->g_mLobbyParam->sDeviceOS = phone == "ios" ? "Apple iOS 17" : "Google Android 14";
        auto& paths = *root->g_mLobbyPathList;
        paths.sNewStoreProductUrl = web.url(std::string(Operator::kProductPage) + "?");
        paths.sAppProductIdUrl = web.url(Operator::kAppleSpecial);
        paths.sAppAndroidProductIdUrl = web.url(Operator::kAndroidSpecial);
        paths.sIosNewTrans = web.url(Operator::kAppleInit);
        paths.sAndroidNewTrans = web.url(Operator::kAndroidInit);
        paths.sIosShipmentUrl = web.url(Operator::kAppleShipping);
        paths.sAndroidShipmentUrl = web.url(Operator::kAndroidShipping);
        auto& lang = root->g_mLanguageObj;
        for (int i = 1; i <= 19; ++i) lang["StoreMsg" + std::to_string(i)] = "S" + std::to_string(i);
        Record(*root, "shell", {"PlayLobbySE", "ShowStageWebView", "DoADAPITrace"});
        // The phone's store knows the three products of the store list; 0.99 keeps its cents.
        store().state()["products"] = rt::Json::array(
            {{{"productId", "101_vexa"}, {"price", "35.00"}},
             {{"productId", "102_vexa"}, {"price", "179"}},
             {{"productId", "103_vexa"}, {"price", "0.99"}}});
        api = std::make_shared<MobileKit::AppBillingAPI>(phone);
        EXPECT_EQ(api->DoInit(), "InitFinish");
        api->BuildAppBillingService("KEY", [](std::string, rt::Json) {});
        loop.advance(50);
        root->g_mBillingAPI = api;
        gct.sNowWorkName = "StoreTest";
        lobby = std::make_shared<MobileLobby::MobileLobbyUI>();
        root->g_mLobbyUI_mc = lobby;
        root->addChild(lobby);
        gct.sNowWorkName = "LobbyUI";
        controller = std::dynamic_pointer_cast<MobileLobby::MobileStoreUI>(
            lobby->getProperty("g_mMobileStoreUI_mc").toObject());
        ASSERT_TRUE(controller);
        screen = controller->g_mStoreUI_mc;
        ASSERT_TRUE(screen);
    }
    void TearDown() override {
        if (api) api->Dispose(" Test");
    }

    rt::FakeBilling& store() {
        return *rt::FakeServices::find<rt::FakeBilling>(bridge, rt::native::billing::kId);
    }
    void Record(rt::Object& obj, const std::string& who, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            const std::string key = who + "." + n;
            obj.setDynamicMethod(n, [this, key](const rt::Args& a) {
                std::string call = key + "(";
                for (size_t i = 0; i < a.size(); ++i)
                    call += (i ? "," : "") + (a[i].isJson() ? a[i].toJson().dump() : a[i].toString());
                calls.push_back(call + ")");
                return rt::Value();
            });
        }
    }
    size_t Count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    // Runs the clock and the sockets until `done` holds (bounded: about 40 s of the manual clock).
    bool RunUntil(const std::function<bool()>& done, int rounds = 2000) {
        for (int i = 0; i < rounds && !done(); ++i) {
            loop.advance(20);
            loop.pumpUntil(done, 5);
        }
        return done();
    }

    // ---- a visit -------------------------------------------------------------------------------
    // The lobby opens the store from `source` and the slide ends; true once the visit waits for
    // a pick or shows a box.
    bool Enter(const std::string& source) {
        const size_t before = root->boxes.size();
        const size_t built = Built();
        lobby->EnterMobileStore(source);
        return RunUntil([&] { return Built() > built || root->boxes.size() > before; });
    }
    // Lists built so far (the controller's report of step 8).
    size_t Built() const {
        size_t n = 0;
        for (const auto& l : root->lines) n += l.find("建立平台商品清單成功") != std::string::npos;
        return n;
    }

    std::string LastBox() const { return root->boxes.empty() ? "<none>" : root->boxes.back().sMeg; }
    // The box's confirm (its follow-up) as the player presses it.
    void Confirm() {
        ASSERT_FALSE(root->boxes.empty());
        if (auto fn = root->boxes.back().mFun) fn({});
    }
    void TapRow(int32_t i) {
        auto row = screen->Rows().count(i) ? screen->Rows().at(i) : nullptr;
        ASSERT_TRUE(row) << "row " << i;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        row->dispatchEvent(e);
    }
    void Press(const std::string& path) {
        auto c = screen->childAs<rt::MovieClip>(path);
        ASSERT_TRUE(c) << path;
        rt::MouseEvent e{std::string(rt::MouseEvent::CLICK)};
        c->dispatchEvent(e);
    }
    std::string RowText(int32_t i, const std::string& path) const {
        auto row = screen->Rows().count(i) ? screen->Rows().at(i) : nullptr;
        auto t = row ? row->childAs<rt::TextField>(path) : nullptr;
        return t ? t->text() : "<none>";
    }
    bool Shown(const std::string& path) const {
        auto o = screen->childAs<rt::DisplayObject>(path);
        return o && o->visible();
    }
    int32_t Frame(const std::string& path) const {
        auto c = screen->childAs<rt::MovieClip>(path);
        return c ? c->currentFrame() : -1;
    }
    // A text of the lobby bar's player panel.
    std::string BarText(const std::string& name) const {
        auto bar = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lobby->GetLobbyUI());
        auto t = bar ? bar->childAs<rt::TextField>("InfoBar_mc.Fun0_mc." + name) : nullptr;
        return t ? t->text() : "<none>";
    }

    // ---- what the web and the store saw -------------------------------------------------------
    std::vector<testkit::LoggedRequest> To(const std::string& path) const {
        std::vector<testkit::LoggedRequest> out;
        for (const auto& r : web.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    rt::Json Shipped(const testkit::LoggedRequest& r) const {
        return rt::parseJson(rt::URLVariables(r.body).get("receipt").value_or("")).value_or(rt::Json());
    }
    bool Line(const std::string& part) const {
        for (const auto& l : root->lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // The book as the next process would read it.
    std::string BookOnDisk() {
        MobileKit::AppBillingAPI next(phone_);
        next.LoadLocalReceipt();
        std::string keys;
        for (const auto& [k, v] : next.CheckLocalReceipt()) keys += (keys.empty() ? "" : ",") + k;
        return keys;
    }

    rt::NativeBridge bridge;
    testkit::TestWebServer web;
    Operator op{web};
    std::shared_ptr<MobileKit::AppBillingAPI> api;
    std::shared_ptr<MobileLobby::MobileLobbyUI> lobby;
    std::shared_ptr<MobileLobby::MobileStoreUI> controller;
    std::shared_ptr<lobby_screens::StoreUI> screen;
    std::vector<std::string> calls;
    std::string phone_;
};

}  // namespace storetest
