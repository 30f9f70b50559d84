#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Shell2Fixture.h"
#include "runtime/io/Encoding.h"
#include "runtime/io/Files.h"
#include "runtime/native/Navigation.h"

namespace {

class MainRSA : public Shell2Fixture {
protected:
    // The records and schemes belong to rt::Navigation and outlive the fixture object; left in
    // place, the next test would start with this one's addresses.
    ~MainRSA() override {
        rt::Navigation::clearRecords();
        rt::Navigation::setInstalledSchemes({});
    }
    // The build's pair as a PEM file for the openssl command, written from the same hex parts.
    Shell2Main& StartedWithKey() {
        // The checks here are EXPECT and not ASSERT because the method returns a value, and a
        // fatal gtest check can only be used in a function returning void. After a failure the
        // test therefore carries on with whatever files exist.
        auto& m = Started();
        EXPECT_EQ(m.MakeRSAPublicKey(), m.g_mOrbParam->Secrets().rsaKey.currentModulus);
        const auto& k = m.g_mOrbParam->Secrets().rsaKey;
        std::ofstream conf(dir / "key.conf");
        // openssl builds the DER integers in the order listed, and an RSA private key is read by
        // position: version, n, e, d, p, q, dp, dq, qi. The names before the equals signs are only
        // labels. The 0x prefix is needed because the parts are stored as bare hex; exponent 11
        // without it would be read as eleven, not seventeen.
        conf << "asn1=SEQUENCE:rsa\n[rsa]\nversion=INTEGER:0\n"
             << "n=INTEGER:0x" << k.currentModulus << "\ne=INTEGER:0x" << k.currentEXP
             << "\nd=INTEGER:0x" << k.currentPrivate << "\np=INTEGER:0x" << k.currentP
             << "\nq=INTEGER:0x" << k.currentQ << "\ndp=INTEGER:0x" << k.currentDMP1
             << "\ndq=INTEGER:0x" << k.currentDMQ1 << "\nqi=INTEGER:0x" << k.currentCoeff << "\n";
        // Closing flushes the text; openssl runs as another process and could otherwise read a
        // partly written file.
        conf.close();
        // Each command needs the file made by the one before, so they are joined with && and a
        // failure anywhere gives false. key.pem serves OpensslDecrypt, pub.pem serves
        // OpensslEncrypt.
        EXPECT_TRUE(
            Run("openssl asn1parse -genconf key.conf -out key.der -noout && "
                "openssl pkey -inform DER -in key.der -out key.pem && "
                "openssl pkey -in key.pem -pubout -out pub.pem"));
        return m;
    }
    // Runs the command from the test's directory, so the helpers can use bare file names. The
    // parentheses make the redirection cover a whole && chain instead of its last command only.
    // True means exit status zero; the output is dropped, so a failure shows no openssl message.
    bool Run(const std::string& command) const {
        const std::string line = "cd '" + dir.string() + "' && (" + command + ") >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    // Takes exactly one encrypted block, since openssl does no splitting of its own; a longer
    // cipher text must be cut up by the caller. The files are reused, so each call overwrites
    // c.bin and p.bin.
    std::string OpensslDecrypt(const std::vector<uint8_t>& block) {
        EXPECT_TRUE(rt::Files::writeBytes(dir / "c.bin", block));
        EXPECT_TRUE(
            Run("openssl pkeyutl -decrypt -inkey key.pem -in c.bin -out p.bin "
                "-pkeyopt rsa_padding_mode:pkcs1"));
        // An unreadable result becomes an empty string, which makes the caller's comparison fail
        // instead of throwing here.
        auto bytes = rt::Files::readBytes(dir / "p.bin").value_or(std::vector<uint8_t>{});
        return {bytes.begin(), bytes.end()};
    }
    // Returns hex because that is the form RSADecrypt accepts. With padding "none" the plain text
    // must be as long as the modulus, 64 bytes here; with "pkcs1" it may be 53 bytes at most.
    std::string OpensslEncrypt(const std::string& plain, const char* padding) {
        EXPECT_TRUE(
            rt::Files::writeBytes(dir / "m.bin", std::vector<uint8_t>(plain.begin(), plain.end())));
        EXPECT_TRUE(Run(std::string("openssl pkeyutl -encrypt -pubin -inkey pub.pem -in m.bin "
                                    "-out c.bin -pkeyopt rsa_padding_mode:") +
                        padding));
        return rt::toHex(rt::Files::readBytes(dir / "c.bin").value_or(std::vector<uint8_t>{}));
    }
    // No debug line carries a private part of the pair.
    void ExpectNoPrivatePartLogged(Shell2Main& m) {
        const auto& k = m.g_mOrbParam->Secrets().rsaKey;
        for (const auto* part : {&k.currentPrivate, &k.currentP, &k.currentQ, &k.currentDMP1,
                                 &k.currentDMQ1, &k.currentCoeff}) {
            // Searching the log for an empty string would prove nothing, so each part must have a
            // value first. A failing ASSERT leaves only this helper, not the test that called it.
            ASSERT_FALSE(part->empty());
            EXPECT_FALSE(Logged(*part));
        }
    }
};

TEST_F(MainRSA, OurBlocksDecryptWithOpensslAndOpensslBlocksDecryptWithUs) {
    auto& m = StartedWithKey();
    // 120 bytes: blocks of 53, 53 and 14 bytes, 64 bytes each once encrypted.
    std::string text;
    // 53 is not a multiple of three: the first block holds 17 whole characters and two bytes of
    // the eighteenth. A split or join that worked on characters instead of bytes would break the
    // text here.
    for (int i = 0; i < 40; ++i) text += "ก";  // three UTF-8 bytes each
    const std::string hex = m.RSAEncrypt(m.g_mRASKey->currentModulus, text);
    // Three blocks of 64 bytes, two hex digits per byte: 384 digits.
    ASSERT_EQ(hex.size(), 3u * 128u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    auto cipher = rt::fromHex(hex).value();
    std::string joined;
    // Each 64-byte slice is decrypted by itself and the plain pieces are appended in order, which
    // also shows that the blocks are independent of each other.
    for (size_t at = 0; at < cipher.size(); at += 64)
        joined += OpensslDecrypt(
            {cipher.begin() + static_cast<long>(at), cipher.begin() + static_cast<long>(at + 64)});
    EXPECT_EQ(joined, text);
    EXPECT_EQ(m.RSADecrypt(hex), text);

    const std::string session = "session-key 0123456789";
    // The other direction, reached through callMethod by name instead of the C++ member. The 22
    // bytes fit in one block.
    EXPECT_EQ(m.callMethod("RSADecrypt", {rt::Value(OpensslEncrypt(session, "pkcs1"))}).toString(),
              session);
    ExpectNoPrivatePartLogged(m);
}

TEST_F(MainRSA, ABlockWithBadPaddingOrNotWholeBlocksFailsToDecrypt) {
    auto& m = StartedWithKey();
    // A type 1 block (signature padding) of the right size, raw-encrypted.
    std::string block(64, '\xff');
    // The leading zero keeps the block's number below the modulus, which raw encryption requires.
    // Bytes 2 to 49 stay ff, and the zero at 50 ends the padding, leaving 13 data bytes. Only the
    // type byte 01, where encryption padding has 02, makes it unacceptable.
    block[0] = '\x00';
    block[1] = '\x01';
    block[50] = '\x00';
    const std::string bad = OpensslEncrypt(block, "none");
    ASSERT_EQ(bad.size(), 128u);
    const std::string good = m.RSAEncrypt(m.g_mRASKey->currentModulus, "fine");
    // In turn: a single bad block; a good block followed by a bad one, which must not yield the
    // good half; 63 bytes, one short of a block; and a text with characters that are not hex.
    for (const std::string& input : {bad, good + bad, good.substr(2), std::string("zz") + good}) {
        // TryRSADecrypt tells failure apart from an empty plain text by returning no value;
        // RSADecrypt turns the same failure into an empty string.
        EXPECT_FALSE(m.TryRSADecrypt(input).has_value());
        EXPECT_EQ(m.RSADecrypt(input), "");
    }
    ExpectNoPrivatePartLogged(m);
}

TEST_F(MainRSA, OnlyThePublicPartsOfThePairAreReachableByName) {
    auto& m = StartedWithKey();
    rt::Object* record = m.getProperty("g_mRASKey").objectPtr();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getProperty("currentModulus").toString(), m.g_mRASKey->currentModulus);
    // Hex without a prefix, so the public exponent is 17.
    EXPECT_EQ(record->getProperty("currentEXP").toString(), "11");
    for (const char* part :
         {"currentPrivate", "currentP", "currentQ", "currentDMP1", "currentDMQ1", "currentCoeff"})
        EXPECT_FALSE(record->hasProperty(part)) << part;
    // Another party's key is used with our exponent.
    EXPECT_EQ(m.RSAEncrypt("not hex", "x"), "");
}

class MainHandOver : public MainRSA {
protected:
    // Starts the shell with everything CallAnotherGame reads. bInstalled only sets what the hooked
    // CanOpenUrl answers; the runtime's own scheme list contains the sibling either way.
    Shell2Main& Ready(bool bInstalled) {
        auto& m = StartedWithKey();
        // Using our own modulus as the gateway's key lets a test decrypt the link's session key
        // with our private part.
        m.g_mLobbyParam->sServerPublicKey = m.g_mRASKey->currentModulus;
        m.bc_g_mLocalSetting->sSessionKey = "SESSION-abc";
        auto& p = *m.g_mPlayerParam;
        // Above 2147483647, so the id would turn negative if it passed through a signed 32-bit
        // integer on its way into the link.
        p.iHstID = 4200000001;
        p.sMyAccount = "player1";
        p.sMyPassword = "pw-secret-1";
        p.sUDIDPassword = "";
        p.sLoginFrom = "LOGIN_FROM_ORBICON";
        p.sFBAccessToken = "token-secret-2";
        m.g_mMainInfo->sLinkProxyInfo = "10.0.0.7&9001";
        app = std::make_shared<rt::Sprite>();
        Hook(*app, "CanOpenUrl", rt::Value(bInstalled));
        m.g_mApplicationAPI = app;
        Hook(*lobby, "ezNotifyUIAction");
        // Notes how many addresses had been opened when the logout went out; "logout after 0"
        // proves it came before the sibling was opened.
        m.setDynamicMethod("Pkt_GCT2GWY_NTF_LOGOUT", [this](const rt::Args&) {
            steps.push_back("logout after " + std::to_string(rt::Navigation::records().size()));
            return rt::Value();
        });
        rt::Navigation::setInstalledSchemes({"sibling"});
        // Starting up may already have left records and steps, so both are emptied last and the
        // tests see only what their own call causes.
        rt::Navigation::clearRecords();
        steps.clear();
        return m;
    }
    void ExpectNothingSecretLogged() {
        // "callme" is no secret itself but is part of the hand-over address, so finding it would
        // mean the link was written to the log.
        for (const char* secret : {"pw-secret-1", "token-secret-2", "SESSION-abc", "callme"})
            EXPECT_FALSE(Logged(secret)) << secret;
    }
    std::shared_ptr<rt::Sprite> app;
};

TEST_F(MainHandOver, TheLinkCarriesTheSessionAsBase64Json) {
    auto& m = Ready(true);
    m.CallAnotherGame("sibling", "https://store.example/app", "");
    ASSERT_EQ(rt::Navigation::records().size(), 1u);
    const std::string url = rt::Navigation::records()[0].url;
    // The runtime records the address as parsed ("sibling://callme/?data=...").
    ASSERT_EQ(url.rfind("sibling://callme", 0), 0u) << url;
    const size_t data = url.find("?data=");
    ASSERT_NE(data, std::string::npos);
    // Six is the length of "?data=". Everything after it is decoded, so data has to be the last
    // parameter of the address.
    auto bytes = rt::base64Decode(url.substr(data + 6)).value();
    const rt::Json info = rt::Json::parse(std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(info["status"], "ChangeGame");
    EXPECT_EQ(m.RSADecrypt(info["key"].get<std::string>()), "SESSION-abc");
    EXPECT_EQ(info["password"], rt::base64Encode(std::string_view("pw-secret-1")));
    EXPECT_EQ(info["udidpassword"], "");
    EXPECT_EQ(info["id"], 4200000001);
    EXPECT_EQ(info["ip"], "10.0.0.7");
    EXPECT_EQ(info["port"], 9001);
    EXPECT_TRUE(info["port"].is_number() && info["id"].is_number());
    EXPECT_EQ(info["sGoGameType"], "");
    EXPECT_EQ(info["loginfrom"], "LOGIN_FROM_ORBICON");
    // Pins the number of fields, so one added or dropped without a check above still fails the
    // test.
    EXPECT_EQ(info.size(), 17u);
    EXPECT_TRUE(m.g_mMainInfo->bDoCallAnotherGame);
    // The lobby is told to leave the game list before the app is probed, and the probe carries a
    // fixed dummy value instead of the session data.
    EXPECT_EQ(Steps(),
              "ezNotifyUIAction {\"sCommand\":\"LeaveGameListUI\"}, "
              "CanOpenUrl sibling://callme?data=test");
    ExpectNothingSecretLogged();
}

TEST_F(MainHandOver, OnIOSTheSessionIsLoggedOutBeforeTheSiblingOpens) {
    auto& m = Ready(true);
    m.g_mLobbyParam->sDeviceOS = "iOS 17";
    m.g_mLobbyParam->sPlatform = "ios";
    Hook(m, "LoadPatchList");
    m.CallAnotherGame("sibling", "https://store.example/app", "TXH");
    // The logout notice goes out, the patch list reloads, and only then the sibling opens.
    EXPECT_NE(Steps().find("close quick, logout after 0"), std::string::npos) << Steps();
    EXPECT_NE(Steps().find("LoadPatchList " + m.g_mLobbyPathList->sPatchConfigFileName + " true"),
              std::string::npos)
        << Steps();
    ASSERT_EQ(rt::Navigation::records().size(), 1u);
    EXPECT_EQ(m.bc_g_mGCTParam->sNowWorkName, "ReInit");
}

TEST_F(MainHandOver, WithoutTheSiblingTheStoreOrTheDownloadPageOpens) {
    {
        auto& m = Ready(false);
        m.CallAnotherGame("sibling", "https://store.example/app");
        ASSERT_EQ(rt::Navigation::records().size(), 1u);
        EXPECT_EQ(rt::Navigation::records()[0].url, "https://store.example/app");
        EXPECT_FALSE(m.g_mMainInfo->bDoCallAnotherGame);
    }
    {
        auto& m = Ready(false);
        // With this flag the address passed in is ignored for the configured download page, and
        // the call still counts as a hand-over.
        m.g_mOrbParam->bOrbapk = true;
        m.CallAnotherGame("sibling", "https://store.example/app");
        ASSERT_EQ(rt::Navigation::records().size(), 1u);
        EXPECT_EQ(rt::Navigation::records()[0].url, m.g_mLobbyPathList->sMobileAPKStoreLinkUrl);
        EXPECT_TRUE(m.g_mMainInfo->bDoCallAnotherGame);
    }
    {
        // No gateway key: nothing is built or opened.
        auto& m = Ready(true);
        // Must follow Ready, which fills the key in. The empty step list below shows the call ends
        // before even the lobby notice is sent.
        m.g_mLobbyParam->sServerPublicKey.clear();
        m.CallAnotherGame("sibling", "https://store.example/app");
        EXPECT_TRUE(rt::Navigation::records().empty());
        EXPECT_FALSE(m.g_mMainInfo->bDoCallAnotherGame);
        EXPECT_EQ(Steps(), "");
    }
}

TEST_F(MainRSA, StoreLinkFollowsTheFirstRuleThatHolds) {
    auto& m = Started();
    m.g_mLobbyParam->sDeviceOS = "iOS 17";
    EXPECT_EQ(m.MakeAPPStoreUrl("123", "com.vexa.game"),
              "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=123&mt=8");
    m.g_mLobbyParam->sDeviceOS = "Android 14";
    EXPECT_EQ(m.MakeAPPStoreUrl("123", "com.vexa.game"), "market://details?id=com.vexa.game");
    // The device is still Android here, so the result shows the update link outranks the platform
    // rules.
    m.g_mMainInfo->sUpdateLink = "https://update.example/new";
    EXPECT_EQ(m.MakeAPPStoreUrl("123", "com.vexa.game"), "https://update.example/new");
}

}  // namespace
