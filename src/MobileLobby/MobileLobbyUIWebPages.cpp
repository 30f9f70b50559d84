// The lobby's web pages: each page's address, signed with the player's query where the web host
// wants it, opened full screen in the shell's web view under its form name; the two pages whose
// return address carries a result (role voice, account link); customer service in the browser.
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyParam.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "MobileLobby/LobbyData/PlayerQuery.h"
#include "MobileLobby/MobileLobbyUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "MobileLobby/WebReturnValue.h"
#include "OrbAPI/GuildPageSign.h"
#include "OrbParam.h"
#include "runtime/io/Encoding.h"
#include "runtime/native/Navigation.h"
#include "runtime/net/Url.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::LobbyParam;
using LobbyData::LobbyPathList;
using LobbyData::PlayerParam;

namespace {

constexpr size_t kNonceLength = OrbAPI::kGuildNonceLength;

}  // namespace

// These are the page operations that can be called by name. The query builders and OpenWebPage are
// not in this list and serve the methods below.
void MobileLobbyUI::bindWebPageMembers(rt::ClassBinder<MobileLobbyUI>& b) {
    using C = MobileLobbyUI;
    b.method("EnterNormalMission", &C::EnterNormalMission)
        .method("EnterGuildMission", &C::EnterGuildMission)
        .method("EnterWebAchievement", &C::EnterWebAchievement)
        .method("EnterWebMoreDespoit", &C::EnterWebMoreDespoit)
        .method("EnterWebMoreDespoit2", &C::EnterWebMoreDespoit2)
        .method("EnterWebMsgBoard", &C::EnterWebMsgBoard)
        .method("EnterWebProfile", &C::EnterWebProfile)
        .method("EnterWebBanner", &C::EnterWebBanner)
        .method("EnterWebGameHelp", &C::EnterWebGameHelp)
        .method("EnterWebGiftHelp", &C::EnterWebGiftHelp)
        .method("EnterWebRefillRecords", &C::EnterWebRefillRecords)
        .method("EnterWebCoinRecords", &C::EnterWebCoinRecords)
        .method("EnterWebChangeRoleSound", &C::EnterWebChangeRoleSound)
        .method("EnterWebAccountLink", &C::EnterWebAccountLink)
        .method("EnterWebAccountLinkHK", &C::EnterWebAccountLinkHK)
        .method("EnterCustomerService", &C::EnterCustomerService)
        .method("CheckWebChangeRoleSound", &C::CheckWebChangeRoleSound)
        .method("CheckWebAccountLink", &C::CheckWebAccountLink);
}

// ---- queries ------------------------------------------------------------------------------------

std::string MobileLobbyUI::MakePlayerQuery() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    // Without the player or the login data the query is empty. The page methods do not test for
    // this and go on to sign and open what they get.
    if (!player || !orb) return {};
    return LobbyData::PlayerQueryInfo(*player, *orb);
}

std::string MobileLobbyUI::IdAndLanguage() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!player || !orb) return {};
    // Player 1001 with language "en" gives "hstID1=1001&lang=en". The text is still plain;
    // SignedQuery encodes it.
    return "hstID1=" + std::to_string(player->iHstID) + "&lang=" + orb->sDevLang;
}

// Passes the text and the session key to ezMakeWebURLEncode. A null answer becomes an empty
// string, so callers can append the result to an address without a test.
std::string MobileLobbyUI::SignedQuery(const std::string& sInfo) {
    const rt::Value key = ezGetSessionKey();
    const rt::Value query =
        ezMakeWebURLEncode(sInfo, key.isNull() ? std::string() : key.toString());
    return query.isNull() ? std::string() : query.toString();
}

std::string MobileLobbyUI::getRandomNum(std::vector<std::string>& aList, size_t iCount) {
    // The generator is made on first use and kept, so later draws continue from the same one.
    if (!g_mGuildRandom) g_mGuildRandom = std::make_unique<rt::SecureRandom>();
    return OrbAPI::DrawGuildNonce(aList, iCount, *g_mGuildRandom);
}

// Guild pages use a query of their own instead of SignedQuery, built from the player's number, the
// page's signing text, a fresh nonce and the current time in milliseconds. The hash is passed in
// as a function that calls the shell's bcComputeMD5Hash.
std::string MobileLobbyUI::GuildPageQuery() {
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!player || !orb) return {};
    // The alphabet is filled once and kept in the member for later queries.
    if (GuildAry.empty()) GuildAry = OrbAPI::GuildNonceAlphabet();
    const std::string nonce = getRandomNum(GuildAry, kNonceLength);
    return OrbAPI::GuildPageQuery(
        player->iHstID, orb->Secrets().sGuildPageSignText, nonce,
        rt::EventLoop::current().clock().wallMs(),
        [this](const std::string& s) { return CallShell("bcComputeMD5Hash", {rt::Value(s)}).toString(); });
}

// ---- pages --------------------------------------------------------------------------------------

void MobileLobbyUI::OpenWebPage(const std::string& sUrl, const std::string& sForm) {
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // The page size comes from this object, so without it no page is opened and the loading page
    // is left alone.
    if (!gct) return;
    ezSetLoadingPage(4);
    // The view starts at 0, 0 and takes the plain stage size, unlike the slide distance in
    // ChangeUIPosAnime, which is multiplied by iMobileScale. The form name goes along as the last
    // argument.
    CallShell("ShowStageWebView", {rt::Value(sUrl), rt::Value(0.0), rt::Value(0.0),
                                   rt::Value(gct->iMobileStageW), rt::Value(gct->iMobileStageH),
                                   rt::Value(sForm)});
}

// The query is joined straight to the address, so the configured address must already end where a
// query can begin, for example with "?". The guild mission, achievement and record pages depend on
// the same form.
void MobileLobbyUI::EnterNormalMission() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sNormalMissionPageUrl + SignedQuery(MakePlayerQuery()),
                    "NormalMission");
}

void MobileLobbyUI::EnterGuildMission() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sGuildMissionPageUrl + SignedQuery(MakePlayerQuery()), "GuildMission");
}

void MobileLobbyUI::EnterWebAchievement() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sAchievementPageUrl + SignedQuery(MakePlayerQuery()), "Achievement");
}

// The kind stands outside the signed part and is escaped on its own, so an "&" in it becomes "%26"
// and cannot begin another field.
void MobileLobbyUI::EnterWebMoreDespoit(const std::string& sKind) {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sMoreDespoitLinkUrl + "target=" + rt::encodeURIComponent(sKind) + "&" +
                        SignedQuery(MakePlayerQuery()),
                    "MoreDespoit");
}

// The argument is not used. This page takes the store address, which comes without a "?", so one
// is added here; the form name is the same as for EnterWebMoreDespoit.
void MobileLobbyUI::EnterWebMoreDespoit2(const std::string&) {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sMobileStoreLinkUrl + "?" + SignedQuery(MakePlayerQuery()),
                    "MoreDespoit");
}

// Two players are involved: GuildPageQuery signs for the one who is logged in, while iHstID names
// the one whose board is opened. The part from "#" on must come after the query, since text behind
// it belongs to the fragment, which a browser does not send to the server.
void MobileLobbyUI::EnterWebMsgBoard(int64_t iHstID) {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sOrbUrlComplete + "/ci/index.php/guild?" + GuildPageQuery() +
                        "#/app_personal/" + std::to_string(iHstID) + "/message/index",
                    "MsgBoard");
}

// Uses the same address and signature as the message board and differs in the end of the fragment.
// The form name is also "MsgBoard", so the name alone does not tell the two pages apart.
void MobileLobbyUI::EnterWebProfile(int64_t iHstID) {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sOrbUrlComplete + "/ci/index.php/guild?" + GuildPageQuery() +
                        "#/app_personal/" + std::to_string(iHstID) + "/index",
                    "MsgBoard");
}

void MobileLobbyUI::EnterWebBanner() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!paths || !lobby || !orb) return;
    // An announcement may have no link; the player then gets a message instead of an empty page.
    if (paths->sBannerPageUrl.empty()) {
        ShowBox("Normal", "此公告資訊檔沒有設定連結資訊", 0);
        return;
    }
    // A system text such as "iOS 15" gives "iOS"; a text without that word counts as "Android".
    const std::string device =
        lobby->sDeviceOS.find("iOS") != std::string::npos ? "iOS" : "Android";
    // This page gets the device and the game type and nothing about the player, so no signed query
    // is added.
    OpenWebPage(paths->sBannerPageUrl + "?device=" + device + "&gametype=" + orb->sGameTypeWeb,
                "Banner");
}

// The help address is opened as it is stored, with no player query. The gift help below works the
// same way.
void MobileLobbyUI::EnterWebGameHelp() {
    if (auto orb = As<OrbParam>(ezGetOrbParam())) OpenWebPage(orb->sHelpPageUrl, "GameHelp");
}

void MobileLobbyUI::EnterWebGiftHelp() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sGiftsUrl, "GiftHelp");
}

// The record pages need just the player's number and language, so they sign the short query and
// not the full player query.
void MobileLobbyUI::EnterWebRefillRecords() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sRefillRecordsUrl + SignedQuery(IdAndLanguage()), "RefillRecords");
}

// Opens under the form name "RefillRecords", the same as the refill page, though the address
// differs.
void MobileLobbyUI::EnterWebCoinRecords() {
    if (auto paths = As<LobbyPathList>(ezGetLobbyPathList()))
        OpenWebPage(paths->sCoinRecordsUrl + SignedQuery(IdAndLanguage()), "RefillRecords");
}

// The mode is part of the signed text, while the current voice is added after it and escaped. The
// page's answer comes back through CheckWebChangeRoleSound.
void MobileLobbyUI::EnterWebChangeRoleSound() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto orb = As<OrbParam>(ezGetOrbParam());
    if (!paths || !player || !orb) return;
    OpenWebPage(paths->sRoleSoundUrl + SignedQuery(IdAndLanguage() + "&mode=changeAvatar") +
                    "&voice=" + rt::encodeURIComponent(player->sAvatarID),
                "RoleSound");
}

void MobileLobbyUI::EnterWebAccountLink() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    // The address draws on all four objects, so none of it is built when one is missing.
    if (!paths || !player || !lobby || !gct) return;
    // The nickname is the player's own text: escaped, it cannot add fields to the address.
    OpenWebPage(paths->sAccountLinkUrl +
                    SignedQuery("hstID1=" + std::to_string(player->iHstID) +
                                "&publicKey=" + lobby->sClientPublicKey) +
                    "&nickname=" + rt::encodeURIComponent(gct->sNickname),
                "AccountLink");
}

// Differs from EnterWebAccountLink in its address and in the added device number, which is escaped
// like the nickname. The form name is the same.
void MobileLobbyUI::EnterWebAccountLinkHK() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto lobby = As<LobbyParam>(ezGetLobbyParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (!paths || !player || !lobby || !gct) return;
    OpenWebPage(paths->sAccountLinkInfoHKUrl +
                    SignedQuery("hstID1=" + std::to_string(player->iHstID) +
                                "&publicKey=" + lobby->sClientPublicKey) +
                    "&nickname=" + rt::encodeURIComponent(gct->sNickname) +
                    "&udid=" + rt::encodeURIComponent(lobby->sDeviceUDID),
                "AccountLink");
}

// Gathers the player's details as HTML list items, encodes them as Base64 and passes them to the
// service page in one "info" field.
void MobileLobbyUI::EnterCustomerService() {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    auto gct = As<bc::GCTParameter>(ezGetGCTParam());
    if (!paths || !player || !gct) return;
    std::string info = "<li>暱稱 : " + gct->sNickname;
    info += "<li>會員等級 : " + player->sMemberLevel;
    // An empty guild name is replaced by a fixed text meaning that the player has no guild.
    info += "<li>軍團 : " + (player->sGuildName.empty() ? std::string("無軍團") : player->sGuildName);
    // Values 0, 1 and 2 each add one line for the guild post; another value adds none.
    if (player->iGuildPower == 0) info += "<li>軍團職務 : 一般團員";
    if (player->iGuildPower == 1) info += "<li>軍團職務 : 擁有幹部權力";
    if (player->iGuildPower == 2) info += "<li>軍團職務 : 待審核玩家";
    info += "<li>平台 : 手機";
    const std::string encoded = CallShell("bcEncodeBase64", {rt::Value(info)}).toString();
    // Escaped, the Base64 "+" and "/" reach the web host as they are.
    rt::Navigation::navigateToURL(paths->sCustomerServiceURL + "?info=" +
                                  rt::encodeURIComponent(encoded));
}

// ---- return pages -------------------------------------------------------------------------------

std::optional<std::string> MobileLobbyUI::OperatorReturnValue(const std::string& sURL,
                                                              std::string_view sPage) {
    // Hands the address to WebReturnValue together with the operator's base address and the
    // expected page. An empty result means that no value was accepted, and both callers then stop
    // before they close the view or change the player.
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    if (!paths) return std::nullopt;
    auto value = WebReturnValue(sURL, paths->sOrbUrlComplete, sPage);
    if (!value) ezPushDebugMeg("Proc == OperatorReturnValue : Not Operator Page" + std::string(kTag));
    return value;
}

void MobileLobbyUI::CheckWebChangeRoleSound(const std::string& sURL) {
    // A plain search first, so addresses of other pages end here quietly and do not each write the
    // debug line in OperatorReturnValue.
    if (sURL.find(g_sRoleSoundRspUrl) == std::string::npos) return;
    const auto avatar = OperatorReturnValue(sURL, g_sRoleSoundRspUrl);
    if (!avatar) return;
    // The view closes once a value has been accepted; until then the page stays open.
    CallShell("HideStageWebView");
    // The player's data is updated before the account screen is told, so the two agree when that
    // screen redraws.
    if (auto player = As<PlayerParam>(ezGetPlayerParam())) player->sAvatarID = *avatar;
    CallOn(g_mAccountManageUI_mc, "Account Manage", "UpdateRoleSound", {rt::Value(*avatar)});
}

// The answer passes through several stages: the address must contain the finish page,
// OperatorReturnValue must accept it, and the value must decode from Base64 to a JSON object. The
// account then goes on to Pkt_WEB2GCT_ACCOUNT_INFO.
void MobileLobbyUI::CheckWebAccountLink(const std::string& sURL) {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    auto player = As<PlayerParam>(ezGetPlayerParam());
    // The test for an empty finish address is needed because find with an empty text returns 0,
    // which would make each address look like the finish page.
    if (!paths || !player || paths->sAccountLinkFinUrl.empty() ||
        sURL.find(paths->sAccountLinkFinUrl) == std::string::npos)
        return;
    // OperatorReturnValue expects the page and not a whole address, so just the path of the finish
    // address is passed. If that address cannot be parsed there is no value and the method ends.
    auto fin = rt::Url::parse(paths->sAccountLinkFinUrl);
    const auto value = fin ? OperatorReturnValue(sURL, fin->path()) : std::nullopt;
    if (!value) return;
    CallShell("HideStageWebView");
    const std::string text = CallShell("bcDecodeBase64", {rt::Value(*value)}).toString();
    // Text that does not parse becomes an empty Json, which is not an object, so both kinds of bad
    // answer end in the same test.
    rt::Json account = rt::parseJson(text).value_or(rt::Json());
    if (!account.is_object()) {
        ezPushDebugMeg("Proc == CheckWebAccountLink : Not JSON" + std::string(kTag));
        return;
    }
    // A device login becomes "2" and other logins become "1". LeavePrizeUI offers the link only at
    // "0", so either value stops the offer.
    player->sIsAccountLink = player->sLoginFrom == "LOGIN_FROM_UDID" ? "2" : "1";
    // The account comes from a web address, so an exception raised while it is handled is written
    // to the debug output and does not reach the caller.
    try {
        Pkt_WEB2GCT_ACCOUNT_INFO(account);
    } catch (const std::exception& e) {
        ezPushDebugMeg("Proc == CheckWebAccountLink Error : " + std::string(e.what()) +
                       std::string(kTag));
    }
}

}  // namespace MobileLobby
