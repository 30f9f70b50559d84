// The player information panel of every page, its avatar, the invitation result, the guild-
// sequence answer, the player record's guild id and the signed guild web pages.
#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/GuildPageSign.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/io/Crypto.h"
#include "runtime/net/Url.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

using bc::GCTParameter;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

namespace {

// Fills the player information panel of the current page, loads its avatar, handles guild and
// player-id answers, and opens the signed guild web pages. A player reply stores the id, name,
// voice number and Facebook id in members, and LoadMyPic then builds the picture address from
// them. PlayerPanel looks up the panel by current page each time, so a picture that arrives later
// goes to the page shown at that moment. The web methods all pass through OpenGuildWeb, which gets
// its address from GuildWebAddress.
constexpr std::string_view kNotFound = "ไม่พบผู้เล่น หรือผู้เล่นออกจากระบบไปแล้วค่ะ";
constexpr double kAvatarSize = 33.5;

}  // namespace

// Returns null for a page without a panel, such as page 4, and callers must test for that.
std::shared_ptr<rt::MovieClip> LbSocialTalkUI::PlayerPanel() const {
    switch (CurrentPage()) {
        case 1:
            return Part("mcGuild.mcPlayerInfo");
        case 2:
            return Part("mcTalk.mcPlayerInfo");
        case 3:
            return Part("mcMessage.mcPlayerInfo");
        case 5:
            return Part("mcChannel.mcPlayerInfo");
        default:
            return nullptr;
    }
}

void LbSocialTalkUI::rev_MCI2GCT_RSP_PLAYER_INFO(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r = Read(mPktObj);
    if (!r.Has("player_info")) return;
    const rt::Json& list = r.Array("player_info");
    // An empty list is the answer for a player who was not found; a reply without the field at all
    // is ignored silently.
    if (list.empty()) {
        messageFun(std::string(kNotFound));
        return;
    }
    // Panel and id are checked before any member is written, so a reply that cannot be shown
    // leaves the previously selected player in place.
    auto panel = PlayerPanel();
    if (!panel) return;
    OrbAPI::PacketReader entry = r.Inner(list[0], "player_info");
    const std::optional<int64_t> id = entry.Id("hst_id");
    if (!id) return;
    const int32_t page = CurrentPage();
    // The panel has one frame per kind of page: page 3 shows frame 3, page 5 shows frame 4, and
    // pages 1 and 2 share frame 2.
    panel->gotoAndStop(rt::Value(page == 3 ? 3 : page == 5 ? 4 : 2));
    panel->setVisible(true);
    const bool bOwn = *id == OwnID();
    // The disabled look is the second state of each control.
    for (std::string_view control : {"mcInfoWindowTalk", "mcInfoWindowInvFriend"})
        if (auto c = panel->childAs<rt::MovieClip>(control)) c->gotoAndStop(rt::Value(bOwn ? 2 : 1));
    // On the own entry the guild invitation is disabled too, except on page 5, where this control
    // is left as it is.
    if (bOwn && page != 5)
        if (auto c = panel->childAs<rt::MovieClip>("mcInfoWindowInvGuild"))
            c->gotoAndStop(rt::Value(2));
    g_hstName = entry.Text("nickname");
    if (auto name = panel->childAs<rt::TextField>("txtName")) name->setText(g_hstName);
    g_iHstID = *id;
    // At most nine digits are accepted, so the largest value is 999999999 and the cast to int32_t
    // cannot overflow.
    const std::string voice = entry.Text("voice_no");
    if (!voice.empty() && OrbAPI::IsDigits(voice) && voice.size() < 10)
        g_VoiceNo = static_cast<int32_t>(std::stol(voice));
    g_selectFacebook = entry.OptText("facebook_id");
    // Comes last because the picture address is built from g_VoiceNo and g_selectFacebook, which
    // were set just above.
    LoadMyPic(g_iHstID);
}

// A Facebook id takes precedence over the voice number. An empty result means that there is no
// usable address, and LoadMyPic then shows the built-in drawing.
std::string LbSocialTalkUI::AvatarAddress() {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!paths) return {};
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    if (!g_selectFacebook.empty()) {
        if (!OrbAPI::IsDigits(g_selectFacebook)) return {};
        return OrbAPI::BuildPicture(paths->sFBPersonalPic, {g_selectFacebook},
                                    "/picture?width=100&height=100", hosts);
    }
    const std::string number = std::to_string(g_VoiceNo);
    if (number.size() > 4 || number.size() < 3) return {};
    // The picture number is what follows the first two digits, without a leading zero: 1012 gives
    // "12" and 1005 gives "5". For the three-digit 105 it is "5", while 100 leaves an empty text
    // and so no address.
    std::string picture = number.substr(2, 2);
    if (picture[0] == '0') picture = number.substr(3, 1);
    if (picture.empty()) return {};
    return OrbAPI::BuildPicture(paths->sOrbAvatarPic + "avt_", {picture}, ".jpg", hosts);
}

// Resets the avatar holder to frame 1, then either starts a load or falls back to the drawing. The
// loader is created on first use and kept for later players.
void LbSocialTalkUI::LoadMyPic(int64_t iID) {
    auto panel = PlayerPanel();
    auto holder = panel ? panel->childAs<rt::MovieClip>("mcAvatar") : nullptr;
    if (holder) holder->gotoAndStop(rt::Value(1));
    const std::string number = std::to_string(g_VoiceNo);
    const bool bBuiltIn = g_selectFacebook.empty();
    // More than four digits name no picture: the holder keeps its first look.
    if (bBuiltIn && number.size() > 4) return;
    const std::string address = AvatarAddress();
    if (!g_mPicLoader) g_mPicLoader = std::make_shared<bc::PicLoader>();
    if (address.empty()) {
        // A value the picture check refuses shows the built-in drawing, as a failed load does.
        rt::Event failed{std::string(bc::PicLoader::PIC_LOAD_ERROR)};
        // The listeners are added first because onLoadPicError begins by removing them, so this
        // path ends in the same state as a real failed load.
        SetPICLoaderListen(true);
        onLoadPicError(failed);
        return;
    }
    SetPICLoaderListen(true);
    Line("Proc == LoadMyPic : " + rt::addressForLog(address));
    g_mPicLoader->Load("p" + std::to_string(iID), address);
}

// Adds or removes both listeners together with identical arguments. Both outcomes of a load call
// this with false, so one finished load leaves no listener behind for the next.
void LbSocialTalkUI::SetPICLoaderListen(bool bAdd) {
    if (!g_mPicLoader) return;
    ezSetUIObjListen(bAdd, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LbSocialTalkUI::onLoadPicFinish), "g_mPicLoader");
    ezSetUIObjListen(bAdd, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &LbSocialTalkUI::onLoadPicError), "g_mPicLoader");
}

void LbSocialTalkUI::onLoadPicFinish(rt::Event&) {
    SetPICLoaderListen(false);
    auto panel = PlayerPanel();
    auto holder = panel ? panel->childAs<rt::MovieClip>("mcAvatar") : nullptr;
    if (!holder || !g_mPicLoader) return;
    // The loader is itself the display object, so adding it to this holder moves it out of the one
    // it was in before. Its size is set after the load, when there is content to scale.
    holder->addChild(g_mPicLoader);
    g_mPicLoader->setWidth(kAvatarSize);
    g_mPicLoader->setHeight(kAvatarSize);
}

void LbSocialTalkUI::onLoadPicError(rt::Event&) {
    SetPICLoaderListen(false);
    auto panel = PlayerPanel();
    auto holder = panel ? panel->childAs<rt::MovieClip>("mcAvatar") : nullptr;
    // The drawing's frame comes from the last three digits of the voice number plus 3, so 1012
    // shows frame 15 and 1000 shows frame 3.
    if (holder) holder->gotoAndStop(rt::Value(g_VoiceNo % 1000 + 3));
}

void LbSocialTalkUI::Pkt_MAH2GCT_RSP_INVITE(const rt::Json& mPktObj) {
    auto box = Part("mcBigMaskWindow");
    if (!box) return;
    if (auto text = box->childAs<rt::TextField>("txtMessage")) text->setText(Read(mPktObj).Text("msg"));
    box->setVisible(true);
}

void LbSocialTalkUI::Pkt_DBA2GCT_RSP_GUILD_SEQ_PL(const rt::Json& mPktObj) {
    if (!Read(mPktObj).Flag("isInGuildSeq")) return;
    // The answer matters only while the first guild sub-page is open; elsewhere the mcMakeGuild
    // clip is left alone.
    if (CurrentPage() != 1 || SubPage("mcGuild") != 1) return;
    if (auto make = Part("mcGuild.mcMakeGuild")) make->gotoAndStop(rt::Value(2));
}

void LbSocialTalkUI::Pkt_DBA2GCT_RSP_HST_ID_PL(const rt::Json& mPktObj) {
    const std::optional<int64_t> id = Read(mPktObj).Id("hst_id");
    if (!id) return;
    // An id of -1 stands for no such player, so a message is shown instead of a web page.
    if (*id == -1) {
        messageFun("查無此玩家");
        return;
    }
    OpenGuildWeb("#/app_personal/" + std::to_string(*id) + "/index", false, false);
}

// The guild id is stored in the player record before any page check, so it is updated even when
// the panel is closed. An id of -1 then leads to sub-page 1; another id opens sub-page 2 and asks
// for the members, but only from sub-pages 1 and 2, so other sub-pages are not interrupted.
void LbSocialTalkUI::doitPlayerinfo(const rt::Json& mPktObj) {
    const std::optional<int64_t> guild = Read(mPktObj).Id("guild_id");
    if (!guild) return;
    if (auto player = ezAs<PlayerParam>(ezGetPlayerParam()))
        player->iGuildID = static_cast<int32_t>(*guild);
    if (!g_mcTalkMain || !g_mcTalkMain->visible() || CurrentPage() != 1) return;
    if (*guild == -1) {
        RemoveSocialPageItems();
        GoSubPage("mcGuild", 1);
        if (auto panel = Part("mcGuild.mcPlayerInfo")) panel->setVisible(false);
        return;
    }
    const int32_t sub = SubPage("mcGuild");
    if (sub != 1 && sub != 2) return;
    GoSubPage("mcGuild", 2);
    if (auto panel = Part("mcGuild.mcPlayerInfo")) panel->setVisible(false);
    sendGuildMember();
}

// ---- the signed web pages ---------------------------------------------------------------------

void LbSocialTalkUI::SetRandomSource(std::unique_ptr<rt::RandomSource> mSource) {
    random_ = std::move(mSource);
}

// A source set through SetRandomSource is used if there is one; otherwise a SecureRandom is
// created on the first draw and kept.
std::string LbSocialTalkUI::getRandomNum(std::vector<std::string>& aList, size_t iCount) {
    if (!random_) random_ = std::make_unique<rt::SecureRandom>();
    return OrbAPI::DrawGuildNonce(aList, iCount, *random_);
}

// Returns an empty address while the site parameters or the player record are missing. The query
// is signed from the player id, the page secret, a fresh nonce and the current time, with the MD5
// computed by the shell.
std::string LbSocialTalkUI::GuildWebAddress(std::string_view sFragment) {
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (!orb || !player) return {};
    if (GuildAry.empty()) GuildAry = OrbAPI::GuildNonceAlphabet();
    const std::string nonce = getRandomNum(GuildAry, OrbAPI::kGuildNonceLength);
    const std::string query = OrbAPI::GuildPageQuery(
        player->iHstID, orb->Secrets().sGuildPageSignText, nonce,
        rt::EventLoop::current().clock().wallMs(),
        [this](const std::string& s) { return CallShell("bcComputeMD5Hash", {rt::Value(s)}).toString(); });
    // The fragment has to come last: anything after the "#" belongs to it, and a query placed
    // there would not be sent to the server.
    return "https://" + orb->sWebIP + "/ci/index.php/guild?" + query + std::string(sFragment);
}

void LbSocialTalkUI::OpenGuildWeb(std::string_view sFragment, bool bLoadingPage, bool bSpinner) {
    auto gct = ezAs<GCTParameter>(ezGetGCTParam());
    const std::string address = GuildWebAddress(sFragment);
    if (!gct || address.empty()) return;
    if (bLoadingPage) ezSetLoadingPage(4);
    // Only the form made by addressForLog is written to the log, since the full address carries
    // the signed query.
    Line("Proc == ShowStageWebView : " + rt::addressForLog(address));
    CallShell("ShowStageWebView", {rt::Value(address), rt::Value(0.0), rt::Value(0.0),
                                   rt::Value(gct->iMobileStageW), rt::Value(gct->iMobileStageH),
                                   rt::Value("GameHelp")});
    if (bSpinner) {
        ShowSpinner(true);
        strtLoadingTime();
    }
}

void LbSocialTalkUI::CallGuildPageFun() {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    // A missing player record counts as being in no guild, which selects the join page.
    const bool bInGuild = player && !player->sGuildName.empty();
    OpenGuildWeb(bInGuild ? "#/app_guild" : "#/app_guild/join", true, true);
}

void LbSocialTalkUI::CallmsgBoardPageFun() { OpenGuildWeb("#/app_msgBoard/index", true, true); }

void LbSocialTalkUI::showMakeGuild() { OpenGuildWeb("#/app_guild/create", false, false); }

void LbSocialTalkUI::showJoinGuild() { OpenGuildWeb("#/app_guild/join", false, false); }

void LbSocialTalkUI::ShowPlayerinfoWeb() {
    OpenGuildWeb("#/app_personal/" + std::to_string(g_iHstID) + "/index", false, true);
}

}  // namespace modules::socialtalk
