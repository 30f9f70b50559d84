// A started root object whose box closes, named calls on itself and on a stand-in lobby screen are
// written, in order, into one list, so a case reads as the steps the shell took.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "runtime/display/Sprite.h"
#include "runtime/native/Device.h"

class Shell2Main : public RecordingMain {
public:
    std::vector<std::string>* steps = nullptr;
    void bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                           int32_t iBtnMode, const rt::Value& mData, bool bQuick,
                           const rt::Callback& mFun) override {
        if (steps) steps->push_back(bShow ? "box " + sType : bQuick ? "close quick" : "close");
        RecordingMain::bcSetMegBoxStatus(bShow, sType, sMeg, iBtnMode, mData, bQuick, mFun);
    }
    void bcClientRelease() override {
        if (steps) steps->push_back("release");
        RecordingMain::bcClientRelease();
    }
    // A scripted native-services owner in place of the real one, when a test sets it.
    std::shared_ptr<rt::Object> scriptedOwner;
    std::shared_ptr<rt::Object> NativeServicesOwner() const override {
        return scriptedOwner ? scriptedOwner : RecordingMain::NativeServicesOwner();
    }
};

class Shell2Fixture : public ShellFixture {
protected:
    ~Shell2Fixture() override { rt::Application::current().reset(); }
    // A root past its start-up on a test build, with a lobby screen that records its calls.
    Shell2Main& Started() {
        auto m = std::make_shared<Shell2Main>();
        m->steps = &steps;
        root = m;
        rt::Json settings = ShippedSettings();
        settings["OrbParam"]["bIsOLMode"] = false;
        if (adjust) adjust(settings);
        auto& orb = *root->g_mOrbParam;
        orb.LoadBuildSettings(settings, "Linux");
        // The program makes the root with its settings loaded; the path table follows them.
        root->g_mLobbyPathList = std::make_shared<MobileLobby::LobbyData::LobbyPathList>(
            orb.sActiveEnv, orb.sWebIP, orb.sPatchIP, orb.sLoadAppFilePath, orb.PathSettings());
        stage.addChild(root);
        loop.advance(1600);
        EXPECT_TRUE(root->bcClientIsReady());
        lobby = std::make_shared<rt::Sprite>();
        root->g_mLobbyUI_mc = lobby;
        steps.clear();
        return *m;
    }
    // Writes each call of `name` on `obj` as "name first-argument ..." into the steps.
    void Hook(rt::Object& obj, const std::string& name, rt::Value result = {}) {
        obj.setDynamicMethod(name, [this, name, result](const rt::Args& a) {
            std::string line = name;
            for (const auto& v : a) line += " " + (v.isJson() ? v.toJson().dump() : v.toString());
            steps.push_back(line);
            return result;
        });
    }
    bool Logged(std::string_view part) const {
        for (const auto& l : root->lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::string Steps() const {
        std::string out;
        for (const auto& s : steps) out += (out.empty() ? "" : ", ") + s;
        return out;
    }

    std::vector<std::string> steps;
    std::shared_ptr<rt::Sprite> lobby;
    // Changes the build settings before a root reads them (hosts of a test server).
    std::function<void(rt::Json&)> adjust;
};
