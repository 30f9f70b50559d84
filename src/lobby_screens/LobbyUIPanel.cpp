// What the info bar shows: the player panel, the own picture, the note-board banner, the count of
// players online and the widgets (deposit offer, hen, money tree, lottery, free tickets).
#include <charconv>
#include <cmath>
#include <optional>
#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/PicLoader.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbParam.h"
#include "lobby_screens/LobbyUI.h"
#include "lobby_screens/ScreenArt.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/io/JsonText.h"
#include "runtime/net/Url.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;
using OrbAPI::AllowedPicture;
using OrbAPI::BuildPicture;
using OrbAPI::HostsOf;
using OrbAPI::IsDigits;
using OrbAPI::PictureHosts;

namespace {

constexpr std::string_view kFBLogin = "LOGIN_FROM_FACEBOOK";
constexpr int32_t kPicRetries = 2;

// A child the art lacks arrives here as null and is skipped, so callers pass the result of childAs
// straight in.
void SetText(const std::shared_ptr<rt::TextField>& txt, const std::string& s) {
    if (txt) txt->setText(s);
}

// An unknown label leaves the clip on its present frame instead of jumping somewhere undefined.
void GoTo(const std::shared_ptr<rt::MovieClip>& mc, const std::string& sLabel) {
    if (mc && mc->hasLabel(sLabel)) mc->gotoAndStop(rt::Value(sLabel));
}

// The whole text must be a number: "12a", " 12" and "" all give nullopt. from_chars also accepts
// "inf" and "nan", so callers that divide have to test the result for being finite.
std::optional<double> Number(std::string_view s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The match is exact and case-sensitive. The result picks the badge frame: "VIP4" gives 2, which
// SetLobbyBarData turns into the label "m2".
int32_t MemberIndex(const std::string& sMember) {
    if (sMember == "VIP3") return 1;
    if (sMember == "VIP4") return 2;
    if (sMember == "VIP5") return 3;
    if (sMember == "S.VIP") return 4;
    return 0;  // "VIP" and any level the art has no badge for
}

// Split at "-" and take one field; "" when there are not that many.
std::string Field(const std::string& s, size_t iIndex) {
    // Each turn steps past one dash. For "a-b-c" and index 1, start ends at 2 and the next dash is
    // at 3, so "b" is returned.
    size_t start = 0;
    for (size_t i = 0; i < iIndex; ++i) {
        start = s.find('-', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // For the last field find gives npos; the resulting huge count is cut by substr to the end of
    // the text.
    return s.substr(start, s.find('-', start) - start);
}

// Meant for values from 0 up; a negative one would get a zero before its minus sign.
std::string TwoDigits(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// Turns "current/maximum" into a horizontal scale for the bar's mask: "50/200" gives 0.25. Text
// without a slash gives 1, the mask's full width.
double ExperienceScale(std::string_view sExp) {
    const size_t slash = sExp.find('/');
    if (slash == std::string_view::npos) return 1;
    const auto cur = Number(sExp.substr(0, slash));
    const auto max = Number(sExp.substr(slash + 1));
    // A broken or zero maximum would fill the bar with nonsense: show it empty instead.
    if (!cur || !max || *max == 0 || !std::isfinite(*cur / *max)) return 0;
    // A negative scale would draw the bar mirrored: a negative count is an empty bar.
    if (*cur < 0 || *cur / *max < 0) return 0;
    return *cur / *max;
}

// An ID longer than four characters is a dash-separated list whose twentieth field holds the code;
// a shorter one is the code itself. Characters three and four of the code are the number, without
// a leading zero: "xx07" gives "7" and "xx12" gives "12". Too few fields, a short code or a
// non-digit gives "", which LoadMyPic treats as having no picture address.
std::string AvatarNumber(const std::string& sAvatarID) {
    const std::string code = sAvatarID.size() > 4 ? Field(sAvatarID, 19) : sAvatarID;
    if (code.size() < 4) return {};
    const std::string number = code[2] == '0' ? code.substr(3, 1) : code.substr(2, 2);
    return IsDigits(number) ? number : std::string();
}

// Hours are neither padded nor wrapped into days: 3725 gives "1:02:05" and 90000 gives "25:00:00".
// The caller clamps negative seconds to 0 first.
std::string DepositTimeText(int64_t iSeconds) {
    return std::to_string(iSeconds / 3600) + ":" + TwoDigits(iSeconds % 3600 / 60) + ":" +
           TwoDigits(iSeconds % 60);
}

}  // namespace

// ---- player panel ---------------------------------------------------------------------------

void LobbyUI::UpdatePlayerData(const std::string& sNickname, const std::string& sLevel,
                               int64_t iCoin, const std::string& sMember, const std::string& sExp,
                               int64_t iTab) {
    SetLobbyBarData(sNickname, sLevel, iCoin, sMember, sExp, iTab);
}

// Empty name, level and experience and a coin count of -1 mean "leave what is shown". Any
// exception on the way, the missing panel included, ends in the one catch below and is reported
// instead of reaching the caller; fields set before it keep their new values.
void LobbyUI::SetLobbyBarData(const std::string& sNickname, const std::string& sLevel,
                              int64_t iCoin, const std::string& sMember, const std::string& sExp,
                              int64_t iTab) {
    try {
        auto panel = Bar("Fun0_mc");
        if (!panel) throw std::runtime_error("no player panel");
        if (!sNickname.empty()) SetText(panel->childAs<rt::TextField>("Name_txt"), sNickname);
        if (!sLevel.empty()) SetText(panel->childAs<rt::TextField>("LV_txt"), sLevel);
        // Unlike the name and level, the member text has no empty check: an empty sMember blanks
        // it and also hides the badge further down.
        SetText(panel->childAs<rt::TextField>("Level_txt"), sMember);
        if (iCoin != -1) {
            std::string coins = std::to_string(iCoin);
            rt::Value shown;
            // The shell groups the digits with commas. Without a main loop, or if the call fails,
            // the plain digits stay in coins and are shown.
            if (auto root = ezGetMainLoop();
                root && root->tryCallMethod("bcSetBounsFormat", {rt::Value(coins), rt::Value(",")},
                                            &shown))
                coins = shown.toString();
            SetText(panel->childAs<rt::TextField>("Coin_txt"), coins);
        }
        if (auto pic = panel->childAs<rt::MovieClip>("Pic_mc")) pic->gotoAndStop(rt::Value(1));
        // Not forced, so a refresh that changes only coins or level does not fetch the same
        // picture again.
        if (parent()) LoadMyPic(false);
        if (auto badge = panel->childAs<rt::MovieClip>("MemberLV_mc")) {
            // Hidden first, so that an empty sMember leaves no badge from the previous data.
            badge->setVisible(false);
            if (!sMember.empty()) {
                GoTo(badge, "m" + std::to_string(MemberIndex(sMember)));
                badge->setVisible(true);
            }
        }
        if (!sExp.empty())
            if (auto mask = panel->child("EXPBarMask_mc")) mask->setScaleX(ExperienceScale(sExp));
        // Mark 5 is cleared and then follows bit 16 of iTab. Mark 2 is only ever switched on here,
        // by bit 32; a clear bit leaves it as it was.
        UpdateNewBtnStatus(5, false);
        if (iTab & 16) UpdateNewBtnStatus(5, true);
        if (iTab & 32) UpdateNewBtnStatus(2, true);
    } catch (const std::exception& e) {
        ezCriticalErrorHappend("SetLobbyBarData Error ");
        ezPushDebugMeg("Proc == SetLobbyBarData Error : " + std::string(e.what()) +
                       std::string(kTag));
    }
}

// Two negative values are codes: -2 leaves the shown count alone and -1 is shown as 0.
void LobbyUI::UpdateGameTotalPlayer(int64_t iPlayers) {
    if (iPlayers == -2) return;
    auto txt = Bar() ? Bar()->childAs<rt::TextField>("Players_txt") : nullptr;
    if (!txt) {
        ezPushDebugMeg("Proc == UpdateGameTotalPlayer Error : No Players_txt" + std::string(kTag));
        return;
    }
    txt->setText(std::to_string(iPlayers == -1 ? 0 : iPlayers) + " คน");
}

// ---- own picture ----------------------------------------------------------------------------

PictureHosts LobbyUI::Hosts() {
    // Gathered anew on each call, so an address is checked against the records as they are now.
    return HostsOf(ezAs<OrbParam>(ezGetOrbParam()).get(),
                   ezAs<LobbyPathList>(ezGetLobbyPathList()).get());
}

void LobbyUI::changeLoadMyPic() {
    LoadMyPic(true);
}

// Picks an address and a label for the current login, then starts the load; onMyPicComplete or
// onMyPicError finishes the job. The label identifies whose picture it is and lets an unforced
// call stop early. With bForce the load runs even for the same label, under the fixed name
// "PicLoader".
void LobbyUI::LoadMyPic(bool bForce) {
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto gct = ezAs<bc::GCTParameter>(ezGetGCTParam());
    if (!player || !paths) return;
    std::string address, label;
    g_bIsFBLogin = player->sLoginFrom == kFBLogin;
    if (g_bIsFBLogin) {
        // Only an all-digit ID is put into the address. Otherwise address stays empty and the
        // fallback picture is shown below.
        if (IsDigits(player->sFBUid))
            address = BuildPicture(paths->sFBPersonalPic, {player->sFBUid},
                                   "/picture?width=100&height=100", Hosts());
        label = "p" + player->sFBUid;
    } else {
        const std::string number = AvatarNumber(player->sAvatarID);
        if (!number.empty())
            address = BuildPicture(paths->sOrbAvatarPic, {"avt_" + number + ".jpg"}, "", Hosts());
        label = "p" + (gct ? gct->sPlayerID : std::string());
    }
    // g_sPICLabel is set only once a picture has arrived, so a load still under way or one that
    // failed does not count as "the same".
    if (!bForce && label == g_sPICLabel) {
        ezPushDebugMeg("Proc == LoadMyPic : The Same " + label + std::string(kTag));
        return;
    }
    if (address.empty()) {
        ezPushDebugMeg("Proc == LoadMyPic : No Picture Address" + std::string(kTag));
        // With both labels forgotten, the next call is not mistaken for a repeat of an earlier
        // picture.
        g_sPICLabel.clear();
        g_sPICLabelTmp.clear();
        ShowPicFallback();
        return;
    }
    if (!g_mPicLoader) g_mPicLoader = std::make_shared<bc::PicLoader>();
    // Held as pending until the load completes; only then does it become g_sPICLabel.
    g_sPICLabelTmp = label;
    // The listeners go on before Load, so a result that comes at once is still heard.
    SetPicListen(true);
    // The loader leaves the panel while it fetches; onMyPicComplete puts it back.
    if (auto holder = g_mPicLoader->parent()) holder->removeChild(g_mPicLoader.get());
    g_mPicLoader->Load(bForce ? "PicLoader" : label, address, true, true, true, false, 0,
                       kPicRetries, -1);
}

// Both outcomes are added and removed as a pair, since either one ends the load. The arguments
// must stay identical for adding and removing.
void LobbyUI::SetPicListen(bool bAdd) {
    if (!g_mPicLoader) return;
    ezSetUIObjListen(bAdd, *g_mPicLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LobbyUI::onMyPicComplete), "g_mPicLoader");
    ezSetUIObjListen(bAdd, *g_mPicLoader, bc::PicLoader::PIC_LOAD_ERROR,
                     rt::Listener(this, &LobbyUI::onMyPicError), "g_mPicLoader");
}

void LobbyUI::onMyPicComplete(rt::Event&) {
    SetPicListen(false);
    auto pic = Bar("Fun0_mc.Pic_mc");
    if (!pic || !g_mPicLoader) return;
    GoTo(pic, "avatar999");
    pic->addChild(g_mPicLoader);
    // The loader's scale multiplies with the clip's: a picture 100 wide ends up 37.5 wide for a
    // Facebook login (0.25 × 1.5) and 25 wide otherwise. The clip's scale is set on both paths
    // because the fallback leaves it at 1.25.
    g_mPicLoader->setScaleX(0.25);
    g_mPicLoader->setScaleY(0.25);
    pic->setScaleX(g_bIsFBLogin ? 1.5 : 1);
    pic->setScaleY(g_bIsFBLogin ? 1.5 : 1);
    g_sPICLabel = g_sPICLabelTmp;
}

// Clearing the labels lets the next unforced LoadMyPic try the same picture again.
void LobbyUI::onMyPicError(rt::Event&) {
    g_sPICLabel.clear();
    g_sPICLabelTmp.clear();
    SetPicListen(false);
    ShowPicFallback();
}

void LobbyUI::ShowPicFallback() {
    auto pic = Bar("Fun0_mc.Pic_mc");
    if (!pic) return;
    // A loader that sits elsewhere or nowhere must not be removed from this clip, hence the parent
    // test.
    if (g_mPicLoader && g_mPicLoader->parent() == pic.get()) pic->removeChild(g_mPicLoader.get());
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    const std::string frame = "avatar" + (player ? player->sAvatarID : std::string());
    // The frame is looked up by the full avatar ID, not by the number AvatarNumber cuts out of it;
    // an ID the art has no frame for shows frame 1.
    pic->gotoAndStop(pic->hasLabel(frame) ? rt::Value(frame) : rt::Value(1));
    pic->setScaleX(1.25);
    pic->setScaleY(1.25);
}

// The labels go even when no loader exists, so the next LoadMyPic starts afresh. The loader object
// itself is kept for reuse.
void LobbyUI::UnloadMyPic() {
    g_sPICLabel.clear();
    g_sPICLabelTmp.clear();
    if (!g_mPicLoader) return;
    SetPicListen(false);
    if (auto holder = g_mPicLoader->parent()) holder->removeChild(g_mPicLoader.get());
    g_mPicLoader->Unload();
}

// ---- note-board banner ----------------------------------------------------------------------

void LobbyUI::LoadBanner() {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    LoadBannerInto(g_mBannerLoader, paths ? paths->sBannerPicUrl : std::string(), "Banner");
}

void LobbyUI::LoadBanner2() {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    LoadBannerInto(g_mBannerLoader2, paths ? paths->sBannerPicUrl2 : std::string(), "Banner2");
}

// The loader comes by reference so that one created here is stored in the caller's member.
void LobbyUI::LoadBannerInto(std::shared_ptr<bc::PicLoader>& loader, const std::string& sUrl,
                             const std::string& sLabel) {
    const std::string address = AllowedPicture(sUrl, Hosts());
    if (address.empty()) {
        ezPushDebugMeg("Proc == LoadBanner : Not Loaded " + sLabel + std::string(kTag));
        return;
    }
    if (!loader) loader = std::make_shared<bc::PicLoader>();
    // The banner is told apart by the address of the member, so callers must pass g_mBannerLoader
    // or g_mBannerLoader2 itself, never a local copy.
    const bool second = &loader == &g_mBannerLoader2;
    const rt::Listener done = second ? rt::Listener(this, &LobbyUI::onBanner2Complete)
                                     : rt::Listener(this, &LobbyUI::onBannerComplete);
    ezSetUIObjListen(true, *loader, bc::PicLoader::PIC_LOAD_COMPLETE, done, sLabel);
    loader->Load(sLabel, address, true, true, true, false, 0, kPicRetries, -1);
}

void LobbyUI::PlaceBanner(const std::shared_ptr<bc::PicLoader>& loader, double iW, double iH) {
    if (!loader || loader->parent()) return;  // once placed, new content shows in place
    // The note board belongs to the lobby controller, so it is fetched by name at each placement;
    // a missing controller, or a property of another type, ends as a null area. The loader then
    // stays without a parent and a later completed load can still place it.
    auto lobby = ezGetInterface("LobbyUI");
    auto note = lobby ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                            lobby->getProperty("g_mNoteUI_mc").toObject())
                      : nullptr;
    auto area = note ? note->childAs<rt::DisplayObjectContainer>("Fun6_mc.AD_mc") : nullptr;
    if (!area) {
        ezPushDebugMeg("Proc == LoadBanner : No Banner Area" + std::string(kTag));
        return;
    }
    auto content = loader->GetSwfControl();
    // Content without a width is added at its own size, since there is nothing to stretch to the
    // target.
    if (content && content->width() > 0) {
        loader->setWidth(iW);
        loader->setHeight(iH);
    }
    area->addChild(loader);
}

void LobbyUI::onBannerComplete(rt::Event&) {
    // The listener is taken off after each completed load; LoadBannerInto adds it again for the
    // next one.
    ezSetUIObjListen(false, *g_mBannerLoader, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LobbyUI::onBannerComplete), "Banner");
    PlaceBanner(g_mBannerLoader, 131, 82);
}

void LobbyUI::onBanner2Complete(rt::Event&) {
    ezSetUIObjListen(false, *g_mBannerLoader2, bc::PicLoader::PIC_LOAD_COMPLETE,
                     rt::Listener(this, &LobbyUI::onBanner2Complete), "Banner2");
    PlaceBanner(g_mBannerLoader2, 114, 70);
}

void LobbyUI::UnloadBanners() {
    // Only the content goes; the members keep their loaders. Being detached matters too:
    // PlaceBanner skips a loader that still has a parent, so without it a later banner would not
    // be placed again.
    for (const auto& loader : {g_mBannerLoader, g_mBannerLoader2}) {
        if (!loader) continue;
        if (auto holder = loader->parent()) holder->removeChild(loader.get());
        loader->Unload();
    }
}

// ---- widgets --------------------------------------------------------------------------------

void LobbyUI::UpdateDepositTime(int64_t iSeconds) {
    auto btn = Bar("Fun9_mc");
    if (!btn) return;
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    auto time = btn->childAs<rt::TextField>("time_txt");
    if (iSeconds > 0 && btn->currentFrame() == 1) {
        auto root = ezGetMainLoop();
        const rt::Value status = root ? root->getProperty("g_iChickStatus") : rt::Value();
        // Frame 2 needs a numeric status of exactly 0. A missing main loop or a status that is not
        // a number leads to frame 6.
        btn->gotoAndStop(rt::Value(status.isNumber() && status.toInt() == 0 ? 2 : 6));
    } else if (iSeconds <= -2 && iSeconds >= -5) {
        if (iSeconds == -2) {
            btn->gotoAndStop(rt::Value(6));
        } else {
            // The text is emptied before the jump, while the field looked up above still belongs
            // to the current frame.
            SetText(time, "");
            // The code is the negated frame number: -3 goes to frame 3, -5 to frame 5. Only -2 is
            // special and goes to 6.
            btn->gotoAndStop(rt::Value(static_cast<int32_t>(-iSeconds)));
        }
        // The shell's count then runs down from 10 without applying the code again.
        if (player) player->iDepositTime = 10;
    }
    // Read after the jumps above, so a code of -2 lands on frame 6 and shows "0:00:00" at once.
    const int32_t frame = btn->currentFrame();
    if (frame == 2 || frame == 6 || frame == 7) {
        // The child of a new frame is placed on entry: look it up again.
        SetText(btn->childAs<rt::TextField>("time_txt"), DepositTimeText(iSeconds < 0 ? 0 : iSeconds));
    }
}

// The frame chosen here steers UpdateDepositTime: on 1 the next positive time opens the offer, and
// on 2, 6 or 7 the clock text is written.
void LobbyUI::ShowSuperPag(int32_t iFrame) {
    if (auto btn = Bar("Fun9_mc")) btn->gotoAndStop(rt::Value(iFrame));
}

void LobbyUI::ShowChicken(bool bVisible, int32_t iFrame) {
    if (auto hen = Bar("Fun13_mc")) {
        hen->setVisible(bVisible);
        hen->gotoAndStop(rt::Value(iFrame));
    }
    // Must follow the visibility change, because the row gives places to visible buttons only.
    UpdateDownSide();
}

void LobbyUI::UpdateDownSide() {
    // The slots list is empty in this system, so the row keeps the art's places.
    size_t slot = 0;
    // The order of names is the order of places, and a hidden button uses none. With slots 10, 60
    // and 110 and Fun15_mc hidden, Fun10_mc goes to 10, Fun16_mc to 60 and Fun13_mc to 110.
    // Buttons beyond the last slot stay where they are.
    for (const char* name : {"Fun10_mc", "Fun15_mc", "Fun16_mc", "Fun13_mc"}) {
        auto btn = Bar(name);
        if (!btn || !btn->visible()) continue;
        if (slot >= g_DownSidePos.size()) break;
        btn->setX(g_DownSidePos[slot++]);
    }
}

void LobbyUI::GetPlantMoney(int64_t iCoins) {
    auto clip = Bar("Fun10_mc.GotMoney_mc");
    if (!clip) return;
    // Set before the clip starts, so the amount is in place from the first animated frame.
    clip->setProperty("iMoney", rt::Value(iCoins));
    // Frame 1 is the clip's resting stop; the animation runs from the frame after it.
    clip->gotoAndPlay(rt::Value(2));
}

void LobbyUI::PlaneAniEnd() {
    // The flag is cleared even when the tree is not in the art.
    g_bStopPlane = false;
    if (auto tree = Bar("Fun10_mc")) tree->gotoAndStop(rt::Value(1));
}

void LobbyUI::UpdatePlantTime(bool, int64_t) {}

void LobbyUI::ShowLotNum(int64_t iTickets) {
    SetText(Bar() ? Bar()->childAs<rt::TextField>("Fun15_mc.lotnum_txt") : nullptr,
            std::to_string(iTickets) + "張");
}

// Reads the activity from a lottery notice and shows or withdraws the claim offer. The notice's
// msg is itself JSON held as text, so it is parsed a second time: a msg of {"activity_id": 12}
// stores 12 and goes to frame 2.
void LobbyUI::ActivityGetLot(const rt::Json& mNotice) {
    if (!ezGetMainLoop()) return;
    auto btn = Bar("Fun15_mc");
    if (!btn) return;
    ezSetUIMCListen(true, *btn, rt::MouseEvent::CLICK,
                    rt::Listener(this, &LobbyUI::onBarFunBtnClick), true);
    // -1 stands for no activity and survives every failed check below: no msg, text that does not
    // parse, or an ID that is not an integer, such as "12" in quotes.
    int64_t id = -1;
    if (mNotice.is_object() && mNotice.contains("msg") && mNotice["msg"].is_string()) {
        const auto msg = rt::parseJson(mNotice["msg"].get<std::string>());
        if (msg && msg->is_object() && msg->contains("activity_id") &&
            (*msg)["activity_id"].is_number_integer())
            id = (*msg)["activity_id"].get<int64_t>();
    }
    if (id == -1) ezPushDebugMeg("Proc == ActivityGetLot : No Activity" + std::string(kTag));
    g_iActiveID = id;
    // An unarmed notice takes the claim offer away, so no claim without an activity is offered.
    btn->gotoAndStop(rt::Value(id == -1 ? 1 : 2));
}

void LobbyUI::CloseGetLot() {
    // Only the frame goes back to rest; g_iActiveID is not touched here.
    if (auto btn = Bar("Fun15_mc")) btn->gotoAndStop(rt::Value(1));
}

void LobbyUI::ShowGetLotNum(int64_t) {}

void LobbyUI::ShowFreeTicket(bool, int64_t iTickets) {
    SetText(Bar() ? Bar()->childAs<rt::TextField>("Fun16_mc.ticketnum_txt") : nullptr,
            std::to_string(iTickets) + "張");
}

}  // namespace lobby_screens
