// The login half of the demo world: the web login service's account page (the handshake text,
// then a ticket that names the demo gateway) and the demo gateway's key exchange and login reply,
// which grants a session key encrypted for the client's public key. The demo account with its
// password logs in as the one demo player; any other account or password gets a ticket that the
// gateway refuses with its account refusal, as a real gateway would, and a login whose one-time
// pass is not the ticket's is refused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "testkit/DemoWallet.h"
#include "testkit/TestGateway.h"
#include "testkit/TestWebServer.h"

namespace testkit {

struct DemoLoginSettings {
    std::string sAccountLoginPath = "/mobile/cc/imgcheck.php";  // the account login page
    std::string sGatewayPublicKey;  // the key text the gateway hands out (hex)
    std::string sClientExponent;    // the client key pair's public exponent (hex)
    std::string sSessionKey = "DEMO-SESSION-KEY";
    int64_t iPlayerId = 10001;
    std::string sNickname = "DemoPlayer";
    int64_t iCoin = 500000;
    // The world's shared balance, which the login reply reports when set (else iCoin).
    std::shared_ptr<DemoWallet> wallet;
    // The player's level: below 3 the service menu hides the coin bank's button.
    int32_t iPlayerLevelID = 1;
    // What the demo's player types on the login screen: the demo world's own account, not an
    // account of any real service.
    std::string sDemoAccount = "demo.player@demo.world";
    std::string sDemoPassword = "demo-world";
    // Every account and password logs in (the shell's own login tests type accounts of theirs).
    bool bAnyAccount = false;
};

class DemoGateway {
public:
    DemoGateway() = delete;
    // Scripts both peers; an earlier rule for the same page or packet is replaced.
    static void InstallLogin(TestWebServer& web, TestGateway& gateway,
                             const DemoLoginSettings& settings);
    // The one-time pass the tickets carry.
    static constexpr const char* kOneTimePass = "DEMO-OTP";
    // The pass of a ticket for a wrong account or password, and the gateway's refusal of it.
    static constexpr const char* kRefusedPass = "DEMO-OTP-REFUSED";
    static constexpr const char* kWrongAccountTh = "บัญชีหรือรหัสผ่านไม่ถูกต้อง";
    static constexpr const char* kWrongAccountEn = "The account or the password is wrong.";
};

}  // namespace testkit
