/*
 * Plays both peers of a login so that a client can go from the account form to a session key. The
 * web page judges the account and hides its verdict as a one-time pass in a base64 ticket; the
 * gateway never sees the account and decides by that pass alone, so both sides must use the same
 * two pass constants. The handlers hold copies of the settings, so later changes to the caller's
 * struct don't reach them, while the wallet behind its shared pointer stays live.
 */
#include "testkit/DemoGateway.h"

#include <vector>

#include "runtime/io/Crypto.h"
#include "runtime/io/Encoding.h"
#include "runtime/net/URLRequest.h"

namespace testkit {

namespace {

// The reason is JSON text inside a result that is itself JSON text, so a reader parses each layer
// in turn. With no Thai text given, the English one serves both languages.
rt::Json Refusal(const std::string& why, const std::string& th = {}) {
    const rt::Json reason{{"th", th.empty() ? why : th}, {"en", why}};
    return {{"proto", "GWY2GCT_RSP_LOGIN"},
            {"result", rt::Json{{"result", 1}, {"reason", reason.dump()}}.dump()},
            {"payload", "{}"},
            {"result_msg", why}};
}

}  // namespace

void DemoGateway::InstallLogin(TestWebServer& web, TestGateway& gateway,
                               const DemoLoginSettings& s) {
    // Read once at install time, so the gateway must already have the port that the tickets are to
    // name.
    const uint16_t port = gateway.port();
    web.on(s.sAccountLoginPath, [s, port](const LoggedRequest& r) {
        // The first call fetches the handshake text the login form is signed with.
        if (r.method == "GET") return Reply::text("de mo lo gi");
        const rt::URLVariables form(r.body.empty() ? r.query : r.body);
        const bool known = s.bAnyAccount || (form.get("account") == s.sDemoAccount &&
                                             form.get("password") == s.sDemoPassword);
        const std::string pass = known ? kOneTimePass : kRefusedPass;
        const std::string ticket = rt::base64Encode(
            "pass=" + pass + "&id=" + std::to_string(s.iPlayerId) +
            "&ip=127.0.0.1&port=" + std::to_string(port) + "&registerSource=orb.pc");
        return Reply::text(
            rt::Json{{"result", 101}, {"url", "https://demo/login.php?" + ticket}}.dump());
    });
    gateway.onPacket("GCT2GWY_REQ_PUBLIC_KEY", [s](const rt::Json&) {
        return std::vector<std::string>{rt::Json{
            {"proto", "GWY2GCT_RSP_PUBLIC_KEY"},
            {"public_key",
             s.sGatewayPublicKey}}.dump()};
    });
    gateway.onPacket("GCT2GWY_REQ_LOGIN", [s](const rt::Json& p) {
        // Tested before the general mismatch below, which would otherwise catch this pass too and
        // answer without the account text.
        if (p.value("one_time_pass", "") == kRefusedPass)
            return std::vector<std::string>{Refusal(kWrongAccountEn, kWrongAccountTh).dump()};
        if (p.value("one_time_pass", "") != kOneTimePass)
            return std::vector<std::string>{Refusal("demo: unknown one-time pass").dump()};
        // Encrypting for the client needs no more than its public key text and the configured
        // exponent; the other parts stay empty.
        auto key = rt::RsaKey::fromParts(
            {p.value("gct_public_key", ""), s.sClientExponent, "", "", "", "", "", ""});
        std::optional<std::string> granted = key ? key->encryptToHex(s.sSessionKey) : std::nullopt;
        if (!granted) return std::vector<std::string>{Refusal("demo: no client key").dump()};
        const rt::Json payload = {{"hst_id", s.iPlayerId},
                                  {"encrypted_session_key", *granted},
                                  {"hst_nickname", s.sNickname},
                                  {"continuous_login", 1},
                                  {"coin", s.wallet ? s.wallet->Coins() : s.iCoin},
                                  {"point", 0},
                                  {"player_level", "1"},
                                  {"id_level_ref", {{"1", "วีไอพีทั่วไป"}}},
                                  {"id_level", "1"},
                                  {"experience", "0"},
                                  {"mobile_avatar_id", "1"},
                                  {"player_level_id", s.iPlayerLevelID},
                                  {"pic_type", 0}};
        return std::vector<std::string>{rt::Json{
            {"proto", "GWY2GCT_RSP_LOGIN"},
            {"result", rt::Json{{"result", 0}}.dump()},
            {"payload", payload.dump()},
            {"result_msg", ""}}.dump()};
    });
}

}  // namespace testkit
