#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/io/Files.h"
#include "runtime/io/Paths.h"
#include "runtime/kernel/Kernel.h"
#include "runtime/native/Device.h"

namespace fs = std::filesystem;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Device::reset();
        app().reset();
    }
    void TearDown() override {
        rt::Device::reset();
        app().reset();
    }
    static rt::Application& app() { return rt::Application::current(); }

    std::shared_ptr<rt::ManualClock> clock = std::make_shared<rt::ManualClock>();
    rt::EventLoop loop{clock};
};

}  // namespace

TEST_F(DeviceTest, PlatformFormsOfMakerAndSystemName) {
    struct Case {
        rt::Device::Platform platform;
        const char* mustContain;
        const char* os;
        const char* runtimePrefix;
    };
    const Case cases[] = {
        {rt::Device::Platform::Pc, "Windows", "Windows 10", "WIN "},
        {rt::Device::Platform::Ios, "iOS", "iPhone OS", "IOS "},
        {rt::Device::Platform::Android, "Android Linux", "Android", "AND "},
    };
    for (const Case& c : cases) {
        rt::Device::setPlatform(c.platform);
        EXPECT_NE(rt::Device::manufacturer().find(c.mustContain), std::string::npos)
            << c.mustContain;
        EXPECT_EQ(rt::Device::os().rfind(c.os, 0), 0u) << rt::Device::os();
        EXPECT_EQ(rt::Device::runtimeVersion().rfind(c.runtimePrefix, 0), 0u);
    }
    EXPECT_EQ(rt::Device::manufacturer(), "Android Linux");
    rt::Device::setPlatform(rt::Device::Platform::Pc);
    rt::Device::setOS("Windows 7");
    EXPECT_EQ(rt::Device::os(), "Windows 7");
    rt::Device::setLanguages({});
    EXPECT_EQ(rt::Device::language(), "en");
}

TEST_F(DeviceTest, DescriptorGivesIdAndVersion) {
    // The shipped descriptor is what the pc build reads.
    std::string error;
    ASSERT_TRUE(
        app().loadDescriptor(fs::path(CASINO_SOURCE_DIR) / "assets" / "application.json", &error))
        << error;
    EXPECT_FALSE(app().applicationID().empty());
    EXPECT_FALSE(app().versionNumber().empty());

    fs::path root = fs::temp_directory_path() / ("device_test_" + std::to_string(::getpid()));
    rt::Paths::setInstallRoot(root);
    rt::Files::writeText(root / "application.json",
                         R"({"id": "com.test.app", "versionNumber": "2.3.4"})");
    ASSERT_TRUE(app().loadDescriptor(std::nullopt, &error)) << error;
    EXPECT_EQ(app().applicationID(), "com.test.app");
    EXPECT_EQ(app().versionLabel(), "2.3.4");
    rt::Files::writeText(root / "application.json", R"({"versionNumber": "2.3.4"})");
    EXPECT_FALSE(app().loadDescriptor(std::nullopt, &error));
    EXPECT_NE(error.find("id"), std::string::npos) << error;
    EXPECT_EQ(app().applicationID(), "com.test.app") << "a bad descriptor changes nothing";
    fs::remove_all(root);
}

TEST_F(DeviceTest, HostRaisesActivateDeactivateAndInvoke) {
    std::vector<std::string> seen;
    app().addEventListener(rt::Event::ACTIVATE,
                           rt::Listener([&](rt::Event&) { seen.push_back("activate"); }));
    app().addEventListener(rt::Event::DEACTIVATE,
                           rt::Listener([&](rt::Event&) { seen.push_back("deactivate"); }));
    app().raiseDeactivate();
    EXPECT_FALSE(app().active());
    app().raiseActivate();
    EXPECT_TRUE(app().active());

    // The launch link arrives before anyone listens; the first listener still hears it.
    app().raiseInvoke({"casino://open?data=eyJzdGF0dXMiOiJDaGFuZ2VHYW1lIn0="}, "launch");
    auto onInvoke = rt::Listener([&](rt::Event& e) {
        auto* inv = e.as<rt::InvokeEvent>();
        seen.push_back("invoke " + inv->reason + " " +
                       (inv->arguments.empty() ? "" : inv->arguments[0]));
    });
    app().listenInvoke(onInvoke);
    app().raiseInvoke({"casino://second"});
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "deactivate", "activate",
                        "invoke launch casino://open?data=eyJzdGF0dXMiOiJDaGFuZ2VHYW1lIn0=",
                        "invoke standard casino://second"}));
}

TEST_F(DeviceTest, WindowClosingCanBeRefusedOtherwiseTheAppExits) {
    std::optional<int32_t> exited;
    app().setExitHandler([&](int32_t code) { exited = code; });
    bool refuse = true;
    app().addEventListener(rt::Application::CLOSING, rt::Listener([&](rt::Event& e) {
                               if (refuse) e.preventDefault();
                           }));
    EXPECT_FALSE(app().raiseWindowClosing());
    EXPECT_FALSE(exited);
    refuse = false;
    EXPECT_TRUE(app().raiseWindowClosing());
    EXPECT_EQ(exited, 0);
    EXPECT_EQ(app().exitCode(), 0);

    app().setKeepAwake(true);
    EXPECT_TRUE(app().getProperty("keepAwake").toBool());
    app().setProperty("executeInBackground", true);
    EXPECT_TRUE(app().executeInBackground());
}

TEST_F(DeviceTest, NetworkInterfacesCarryAddressFamilies) {
    auto interfaces = rt::Device::networkInterfaces();
    bool loopbackV4 = false;
    for (const auto& nif : interfaces)
        for (const auto& a : nif.addresses) {
            EXPECT_TRUE(a.ipVersion == "IPv4" || a.ipVersion == "IPv6") << a.ipVersion;
            if (a.address == "127.0.0.1") {
                loopbackV4 = a.ipVersion == "IPv4" && a.prefixLength == 8;
            }
        }
    EXPECT_TRUE(loopbackV4) << "the loopback interface is listed as IPv4 /8";
}
