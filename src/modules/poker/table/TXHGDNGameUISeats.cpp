// The table layer's seats: construction and set-up for a table in either seat mode, the seats
// with their pictures, names and chip counts, their touches, the think-time ring, the dealer
// button and the spotlight, my own chip panel and badges, the reset between hands and the release.
#include <cmath>
#include <exception>

#include "BasicClient/GameOperation.h"
#include "modules/poker/table/ClipNames.h"
#include "modules/poker/table/TXHGDNGameUI.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGDNGameUI", TXHGDNGameUI);

namespace {

constexpr std::string_view kLoaderPrefix = "mPicLdr_";
constexpr std::string_view kPicLabelPrefix = "Pic_";
constexpr int32_t kPicRetries = 2;
constexpr int32_t kPicTimeoutSeconds = 20;
// A seat's picture status while its load runs.
constexpr std::string_view kPicLoading = "Loading";
// The ring stands this far up and left of its seat's avatar.
constexpr double kTimerOffset = 6.1;
constexpr double kTurnSeconds = 0.3;
// The phase of the ring at which the tick sound starts, and the warning's seconds.
constexpr int32_t kTickPhase = 2;
constexpr double kWarnSeconds = 2;
constexpr double kTickMs = 1000;

std::string Indexed(std::string_view head, int32_t i, std::string_view tail = "_mc") {
    return IndexedName(head, i, tail);
}

rt::TweenOptions Linear(std::function<void()> done = {}, double delay = 0) {
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.onComplete = std::move(done);
    o.delay = delay;
    return o;
}

void SetInteractive(rt::DisplayObject* obj, bool bSelf, bool bChildren) {
    if (auto* io = dynamic_cast<rt::InteractiveObject*>(obj)) io->setMouseEnabled(bSelf);
    if (auto* box = dynamic_cast<rt::DisplayObjectContainer*>(obj)) box->setMouseChildren(bChildren);
}

// Every object below `root` stops taking touches (the root itself is left as it is).
void TouchOffBelow(rt::DisplayObjectContainer& root) {
    for (const auto& c : root.children()) {
        SetInteractive(c.get(), false, false);
    }
}

}  // namespace

// ---- construction ------------------------------------------------------------------------------

TXHGDNGameUI::TXHGDNGameUI() {
    stop();
    for (int32_t i = 0; i < kSeatsMax; ++i) {
        g_mNormalDealerPos[static_cast<size_t>(i)] = g_mUIInfo.mDealerPos[static_cast<size_t>(i)];
    }
    g_iPicWidth = g_mUIInfo.iPicWidth;
    MakeGiftAnime();
    // Touches only on the avatars, the name panels, my chip panel and my all-in badge.
    setMouseEnabled(false);
    TouchOffBelow(*this);
    for (int32_t i = 0; i < kSeatsMax; ++i) {
        if (auto seat = Seat(i)) {
            SetInteractive(seat.get(), false, true);
            TouchOffBelow(*seat);
            for (const char* target : {"Image_mc", "Info_mc"})
                SetInteractive(seat->child(target).get(), true, false);
            seat->setVisible(false);
            g_mNormalChipStartPos[static_cast<size_t>(i)] = {seat->x(), seat->y()};
            if (auto light = seat->child("WinLight_mc")) {
                g_mNormalChipStartPos[static_cast<size_t>(i)] = {seat->x() + light->x(),
                                                                 seat->y() + light->y()};
            }
        }
        if (auto anime = SeatAnime(i)) anime->setVisible(false);
        if (auto chip = BetChip(i)) g_mNormalChipTargetPos[static_cast<size_t>(i)] = {chip->x(), chip->y()};
    }
    for (const char* target : {"MyChip_mc", "AllInStatus_mc"})
        SetInteractive(child(target).get(), true, false);
    if (auto sit = child("SitEffect_mc"); sit && Seat(0)) {
        sit->setX(Seat(0)->x());
        sit->setY(Seat(0)->y());
    }
    SetTotalPotStatus(false);
}

TXHGDNGameUI::~TXHGDNGameUI() = default;

// ---- set-up ------------------------------------------------------------------------------------

void TXHGDNGameUI::UIInit(int32_t iMode, std::shared_ptr<TXHParam> mTXHParam,
                          rt::Callback mCallBack, rt::Callback mTimeOutFun) {
    DebugMsg("Proc == UIInit : " + std::to_string(iMode));
    g_mCallBack = std::move(mCallBack);
    g_mTimeOutFun = std::move(mTimeOutFun);
    g_mTXHParam = mTXHParam ? std::move(mTXHParam) : std::make_shared<TXHParam>();
    const TXHParam& p = *g_mTXHParam;
    g_mPotChipLevelList.clear();
    for (int64_t level : {0, 10, 20, 50, 100}) g_mPotChipLevelList.push_back(double(level * p.iBigBlind));
    g_mRaceSeatIndex = p.mRaceSeatIndex;

    if (g_mTimerMask) g_mTimerMask->Dispose(ezUITag());
    std::weak_ptr<const void> alive = lifetime();
    auto finish = [this, alive](const rt::Json& mInfo) {
        if (alive.expired()) return;
        // The ring reports the seat it stands at now (a keep moves it with the rotated seats).
        rt::Json out = mInfo;
        out["mExtendInfo"] = {{"iIndex", g_iTimerIndex}};
        if (g_mTimeOutFun) g_mTimeOutFun({rt::Value(out)});
    };
    g_mTimerMask = TXHGCDTimeMask::Create(child("PlayerTimer_mc.TimerLight_mc"), finish,
                                          [this](const std::string& s) { DebugMsg(s); }, {},
                                          ezOwnerKey());
    SetTimerLight(false);
    SetChipsMoveToPotAnime(false);

    if (iMode == 1) {
        for (int32_t i = static_cast<int32_t>(g_mRaceSeatIndex.size()); i < kSeatsMax; ++i) {
            if (auto seat = Seat(i)) removeChild(seat.get());
            if (auto anime = SeatAnime(i)) removeChild(anime.get());
        }
    }
    g_iAvatarMax = iMode == 1 ? static_cast<int32_t>(g_mRaceSeatIndex.size()) : kSeatsMax;
    Unmark(g_mPairShownClear);
    Unmark(g_mPairMaskClear);
    Unmark(g_mSeatTouchesOn);
    MakePotWinChips();

    // The old loaders go off the display; their shared byte cache stays for the new table.
    for (int32_t i = 0; i < static_cast<int32_t>(g_mPicLoader.size()); ++i) {
        auto& loader = g_mPicLoader[static_cast<size_t>(i)];
        if (!loader) continue;
        SetLoaderListen(false, i);
        loader->Unload();
        if (loader->parent()) loader->parent()->removeChild(loader.get());
    }
    g_mPicLoader.assign(static_cast<size_t>(g_iAvatarMax), nullptr);
    g_mPicStatus.assign(static_cast<size_t>(g_iAvatarMax), std::string());
    g_mPicHeld.assign(static_cast<size_t>(g_iAvatarMax), false);
    g_mPicRemoved.assign(static_cast<size_t>(g_iAvatarMax), false);
    g_mAvatatInfo.clear();
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        g_mAvatatInfo.push_back(std::make_shared<TXHGAvatarData>());
        auto loader = std::make_shared<bc::PicLoader>();
        loader->setName(Indexed(kLoaderPrefix, i, ""));
        g_mPicLoader[static_cast<size_t>(i)] = loader;
        if (static_cast<size_t>(i) < p.mPlayerSeatPos.size() &&
            p.mPlayerSeatPos[static_cast<size_t>(i)].size() >= 2) {
            const auto& pos = p.mPlayerSeatPos[static_cast<size_t>(i)];
            for (auto clip : {Seat(i), SeatAnime(i)}) {
                if (!clip) continue;
                clip->setX(pos[0]);
                clip->setY(pos[1]);
            }
        }
        if (auto anime = SeatAnime(i)) {
            const bool bMatch = p.sTableType == "txhrace" || p.sTableType == "txhguild";
            if (!bMatch) {
                if (auto out = anime->child("RaceOutAnime_mc")) anime->removeChild(out.get());
            }
            if (p.sTableType != "txhguild") {
                if (auto point = anime->child("GuildPoint_mc")) anime->removeChild(point.get());
            } else if (auto point = anime->childAs<rt::MovieClip>("GuildPoint_mc")) {
                point->gotoAndStop(i <= 2 ? 1 : 2);
                SetPlayerGuildWarPoint(i, 0, false);
            }
        }
    }
    ResetHandUI();
}

// ---- seats -------------------------------------------------------------------------------------

void TXHGDNGameUI::SetTablePlayer(bool bShow, int32_t iIndex, int64_t iChips,
                                  std::shared_ptr<TXHGAvatarData> mAvatar,
                                  rt::Callback mFinishFun) {
    if (!ValidIndex(iIndex)) {
        DebugMsg("Proc == SetTablePlayer Error : No Seat " + std::to_string(iIndex));
        return;
    }
    if (!bShow) {
        ClearSeat(iIndex, mAvatar);
        return;
    }
    if (!mAvatar) mAvatar = std::make_shared<TXHGAvatarData>();
    if (mAvatar->bIsMe && iIndex == 0) {
        g_bIAmInSeat = true;
        UpdateTablePlayerChip(iIndex);
        SetTablePlayerNickname(iIndex);
    } else {
        UpdateTablePlayerChip(iIndex, iChips);
        SetTablePlayerNickname(iIndex, mAvatar->sNickname);
    }
    LoadPlayerPic(iIndex, mAvatar, std::move(mFinishFun));
    for (auto clip : {Seat(iIndex), SeatAnime(iIndex)}) {
        if (clip) clip->setVisible(true);
    }
}

void TXHGDNGameUI::ClearSeat(int32_t iIndex, const std::shared_ptr<TXHGAvatarData>& mAvatar,
                             bool bKeepPic) {
    const bool bMine = mAvatar && mAvatar->bIsMe;
    if (!bKeepPic && !bMine && ClearStays(iIndex)) {
        // An empty seat cleared before and left as it was: only what lies outside its own clips
        // is put out again (a wait on its bubble or counter, its cards, the ring, the spotlight).
        const ClearedSeat& c = g_mClearedSeats[static_cast<size_t>(iIndex)];
        for (const auto* clip : {&c.bubble, &c.exp})
            if (auto mc = clip->lock()) rt::Tween::killTweensOf(mc.get());
        ClearSeatCards(iIndex, false);
        if (auto timer = Clip("PlayerTimer_mc"); timer && timer->visible() && g_iTimerIndex == iIndex)
            SetTimerLight(false);
        SetPlayerBGLight(-1);
        return;
    }
    if (static_cast<size_t>(iIndex) < g_mClearedSeats.size())
        g_mClearedSeats[static_cast<size_t>(iIndex)].bSet = false;
    if (auto anime = SeatAnime(iIndex)) {
        if (auto bubble = anime->child("MoodMsg_mc")) {
            rt::Tween::killTweensOf(bubble.get());
            bubble->setVisible(false);
        }
    }
    // A seat kept for its player and picture is drawn again right after: its chips, name and
    // showing are set there, and clearing them first would only move the panel away and back.
    if (bKeepPic) {
        g_mPicHeld[static_cast<size_t>(iIndex)] = true;
        g_mPicRemoved[static_cast<size_t>(iIndex)] = false;
    } else {
        UpdateTablePlayerChip(iIndex);
        SetTablePlayerNickname(iIndex);
        RemovePic(iIndex);
    }
    if (bMine) {
        g_bIAmInSeat = false;
        ShowMoodEffect(iIndex, -1);
    }
    ClearSeatCards(iIndex, bMine);
    if (auto timer = Clip("PlayerTimer_mc"); timer && timer->visible() && g_iTimerIndex == iIndex)
        SetTimerLight(false);
    SetPlayerBGLight(-1);
    if (auto seat = Seat(iIndex)) {
        if (auto light = seat->childAs<rt::MovieClip>("WinLight_mc")) {
            light->gotoAndStop(1);
            light->setVisible(false);
        }
    }
    SetPlayerLaurelEffect(false, iIndex);
    // The seat's next player must not find the last one's experience counter.
    SetWinEXPAnimeStatus(false, iIndex);
    if (bKeepPic) return;
    for (auto clip : {Seat(iIndex), SeatAnime(iIndex)}) {
        if (clip) clip->setVisible(false);
    }
    if (!bMine) NoteCleared(iIndex);
}

void TXHGDNGameUI::NoteCleared(int32_t iIndex) {
    if (!ValidIndex(iIndex) || static_cast<size_t>(iIndex) >= g_mPicRemoved.size() ||
        !g_mPicRemoved[static_cast<size_t>(iIndex)])
        return;
    auto seat = Seat(iIndex);
    auto anime = SeatAnime(iIndex);
    auto info = seat ? seat->childAs<rt::MovieClip>("Info_mc") : nullptr;
    auto image = seat ? seat->childAs<rt::MovieClip>("Image_mc") : nullptr;
    auto avatar = image ? image->childAs<rt::MovieClip>("Avatar_mc") : nullptr;
    // A seat that lacks a clip its clear sets is cleared in full each time.
    if (!anime || !info || !avatar) return;
    ClearedSeat& c = g_mClearedSeats[static_cast<size_t>(iIndex)];
    c.layerNote = NoteOf(*this);
    c.seatNote = NoteOf(*seat);
    c.animeNote = NoteOf(*anime);
    c.infoNote = NoteOf(*info);
    c.imageNote = NoteOf(*image);
    c.seat = seat;
    c.anime = anime;
    c.info = info;
    c.image = image;
    c.avatar = avatar;
    c.bubble = anime->childAs<rt::MovieClip>("MoodMsg_mc");
    c.winLight = seat->childAs<rt::MovieClip>("WinLight_mc");
    c.laurel = anime->childAs<rt::MovieClip>("WinLaurel_mc");
    c.exp = anime->childAs<rt::MovieClip>("WinExp_mc");
    auto chip = info->childAs<rt::TextField>("Chip_txt");
    auto nickname = info->childAs<rt::TextField>("Nickname_txt");
    c.chip = chip;
    c.nickname = nickname;
    c.bChip = chip != nullptr;
    c.bNickname = nickname != nullptr;
    c.iInfoFrame = info->currentFrame();
    c.iAvatarFrame = avatar->currentFrame();
    c.bSet = true;
}

namespace {
// A clip stopped at `frame` with nothing of it still to run: a go-to there changes nothing.
bool StoppedAt(const rt::MovieClip& mc, int32_t frame) {
    return !mc.isPlaying() && !mc.entryPending() && mc.currentFrame() == frame;
}
}  // namespace

bool TXHGDNGameUI::ClearStays(int32_t iIndex) const {
    if (!ValidIndex(iIndex) || static_cast<size_t>(iIndex) >= g_mPicRemoved.size() ||
        !g_mPicRemoved[static_cast<size_t>(iIndex)])
        return false;
    const ClearedSeat& c = g_mClearedSeats[static_cast<size_t>(iIndex)];
    if (!c.bSet) return false;
    auto seat = c.seat.lock();
    auto anime = c.anime.lock();
    auto info = c.info.lock();
    auto image = c.image.lock();
    auto avatar = c.avatar.lock();
    if (!seat || !anime || !info || !image || !avatar) return false;
    // The clips a look-up by name finds now are the noted ones: no holder on the way lost,
    // gained or renamed a child since (a child that left a timeline and came back is another).
    if (!NoteStands(c.layerNote, this) || !NoteStands(c.seatNote, seat.get()) ||
        !NoteStands(c.animeNote, anime.get()) || !NoteStands(c.infoNote, info.get()) ||
        !NoteStands(c.imageNote, image.get()))
        return false;
    // Each state is the one the clear set.
    if (seat->visible() || anime->visible()) return false;
    if (!info->visible() || !StoppedAt(*info, c.iInfoFrame)) return false;
    if (!StoppedAt(*avatar, c.iAvatarFrame)) return false;
    if (c.bChip) {
        auto chip = c.chip.lock();
        if (!chip || !chip->visible() || !chip->text().empty()) return false;
    }
    if (c.bNickname) {
        auto nickname = c.nickname.lock();
        if (!nickname || !nickname->text().empty()) return false;
    }
    // A child missing at the clear is missing still (its holder's note stands).
    for (const auto* clip : {&c.winLight, &c.laurel}) {
        auto mc = clip->lock();
        if (mc && (mc->visible() || !StoppedAt(*mc, 1))) return false;
    }
    for (const auto* clip : {&c.bubble, &c.exp}) {
        auto mc = clip->lock();
        if (mc && mc->visible()) return false;
    }
    return true;
}

namespace {
// Whether `keep` names seat `iIndex` for the player and the picture it shows now.
bool KeepsPicture(const rt::Json& keep, int32_t iIndex, const TXHGAvatarData& shown) {
    if (!keep.is_array()) return false;
    for (const rt::Json& seat : keep) {
        if (!seat.is_object() || seat.value("iIndex", int64_t{-1}) != iIndex) continue;
        return seat.value("iHstID", int64_t{-1}) == shown.iHstID &&
               seat.value("sFileName", std::string()) == shown.sFileName;
    }
    return false;
}
}  // namespace

void TXHGDNGameUI::ClearAllTablePlayer(const rt::Json& mKeep) {
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        if (auto chip = BetChip(LayoutPos(i))) rt::Tween::killTweensOf(chip.get());
        // A picture loading, loaded or shown as the default for the same player and address is
        // kept; one whose load failed or timed out is kept only until the seat's drawing asks
        // for it again.
        const size_t s = static_cast<size_t>(i);
        const bool bKeepable = s < g_mPicStatus.size() && !g_mPicStatus[s].empty();
        ClearSeat(i, nullptr,
                  bKeepable && s < g_mAvatatInfo.size() && g_mAvatatInfo[s] &&
                      KeepsPicture(mKeep, i, *g_mAvatatInfo[s]));
    }
}

void TXHGDNGameUI::SetTablePlayerNickname(int32_t iIndex, const std::string& sName) {
    if (auto seat = Seat(iIndex)) {
        if (auto txt = seat->childAs<rt::TextField>("Info_mc.Nickname_txt")) txt->setText(sName);
    }
}

void TXHGDNGameUI::UpdateTablePlayerChip(int32_t iIndex, int64_t iChips) {
    auto seat = Seat(iIndex);
    auto info = seat ? seat->childAs<rt::MovieClip>("Info_mc") : nullptr;
    if (!info) return;
    info->setVisible(true);
    auto txt = info->childAs<rt::TextField>("Chip_txt");
    if (txt) {
        txt->setText(iChips >= 0 ? Money(iChips) : "");
        txt->setVisible(iChips != -2);
    }
    if (iChips == -1) {
        ShowLabel(*info, "Hide");
        return;
    }
    // Straight to the panel's frame: a pass through "Hide" would only drop the backing and the
    // all-in text (nameless or never touched by code) and place them again as they were.
    // The side follows the show index, in five-seat mode too.
    const std::string side = iIndex <= 4 ? "L" : "R";
    ShowLabel(*info, side + (iChips == -2 ? "AllIn" : "Coin"));
}

void TXHGDNGameUI::SetAvatarMask(bool bOn, int32_t iIndex, bool bFold) {
    auto seat = Seat(iIndex);
    if (!seat) return;
    seat->setAlpha(bOn && !bFold ? 0.5 : 1);
    if (auto mask = seat->childAs<rt::MovieClip>("Image_mc.FoldMask_mc"))
        mask->gotoAndStop(bOn && bFold ? 2 : 1);
}

void TXHGDNGameUI::TablePlayerFold(int32_t iIndex, bool bInstant, bool bIsMe) {
    SetAvatarMask(true, iIndex, true);
    FoldCards(iIndex, bInstant, bIsMe);
}

std::shared_ptr<rt::Bitmap> TXHGDNGameUI::GetTablePlayerBitmap(int32_t iIndex) {
    if (!ValidIndex(iIndex) || static_cast<size_t>(iIndex) >= g_mPicLoader.size()) return nullptr;
    const auto& loader = g_mPicLoader[static_cast<size_t>(iIndex)];
    return loader ? loader->GetBitMapCloneData() : nullptr;
}

// ---- seat pictures -----------------------------------------------------------------------------

void TXHGDNGameUI::LoadPlayerPic(int32_t iIndex, const std::shared_ptr<TXHGAvatarData>& mAvatar,
                                 rt::Callback mFinishFun) {
    if (static_cast<size_t>(iIndex) >= g_mAvatatInfo.size()) {
        // Before UIInit the seat has no record or loader yet.
        DebugMsg("Proc == LoadPlayerPic Error : No Loader " + std::to_string(iIndex));
        return;
    }
    const size_t s = static_cast<size_t>(iIndex);
    if (s < g_mPicRemoved.size()) g_mPicRemoved[s] = false;
    if (s < g_mPicHeld.size() && g_mPicHeld[s]) {
        g_mPicHeld[s] = false;
        const auto& shown = g_mAvatatInfo[s];
        const std::string& held = g_mPicStatus[s];
        if (shown && shown->iHstID == mAvatar->iHstID && shown->sFileName == mAvatar->sFileName &&
            (held == "Fail" || held == "Timeout")) {
            // A failed picture is asked for again at each drawing; the player stays, and so do
            // the seat's touches (a load's size is worked out from the picture's own).
        } else if (shown && shown->iHstID == mAvatar->iHstID &&
                   shown->sFileName == mAvatar->sFileName) {
            // The same player with the same picture: a running load ends this drawing, or the
            // shown picture ends it now.
            const std::string status = g_mPicStatus[s];
            g_mAvatatInfo[s] = mAvatar;
            g_mAvatarFinishFun = std::move(mFinishFun);
            if (status == kPicLoading) return;
            // The picture's size is worked out from its own, as after a load.
            if (const auto& loader = g_mPicLoader[s]) {
                loader->setScaleX(1);
                loader->setScaleY(1);
            }
            LoadProcFinish(status, iIndex);
            return;
        } else {
            RemovePic(iIndex);
        }
    }
    if (s < g_mPicStatus.size()) g_mPicStatus[s].clear();
    g_mAvatatInfo[s] = mAvatar;
    // One slot for all seats: a later load replaces a pending callback.
    g_mAvatarFinishFun = std::move(mFinishFun);
    if (mAvatar->sFileName == "Default") {
        LoadProcFinish("Default", iIndex);
        return;
    }
    auto& loader = g_mPicLoader[static_cast<size_t>(iIndex)];
    if (!loader) {
        loader = std::make_shared<bc::PicLoader>();
        loader->setName(Indexed(kLoaderPrefix, iIndex, ""));
    }
    SetLoaderListen(false, iIndex);
    loader->Unload();
    if (mAvatar->iHstID == 0) return;
    SetLoaderListen(true, iIndex);
    if (auto avatar = Clip(Indexed("Player", iIndex) + ".Image_mc.Avatar_mc"))
        ShowLabel(*avatar, "Loading");
    if (s < g_mPicStatus.size()) g_mPicStatus[s] = kPicLoading;
    const std::string label = std::string(kPicLabelPrefix) + std::to_string(mAvatar->iHstID);
    // The cache is keyed by player: bytes of the player's former picture address are not his
    // picture now.
    std::string& cachedFrom = g_mPicCachedFrom[mAvatar->iHstID];
    if (!cachedFrom.empty() && cachedFrom != mAvatar->sFileName) loader->ClearCacheLabel(label);
    cachedFrom = mAvatar->sFileName;
    loader->Load(label, mAvatar->sFileName, false, true, true, false, 0, kPicRetries,
                 kPicTimeoutSeconds);
}

void TXHGDNGameUI::SetLoaderListen(bool bOn, int32_t iIndex) {
    if (static_cast<size_t>(iIndex) >= g_mPicLoader.size()) return;
    const auto& loader = g_mPicLoader[static_cast<size_t>(iIndex)];
    if (!loader) return;
    const std::string& name = loader->name();
    auto listen = [&](std::string_view evt, void (TXHGDNGameUI::*fn)(rt::Event&)) {
        // Every seat is cleared at each hand start: a loader that listens for none of its
        // events has nothing to turn off, so the listener book is not asked.
        if (!bOn && !loader->hasEventListener(evt)) return;
        ezSetUIObjListen(bOn, *loader, evt, rt::Listener(this, fn), name);
    };
    listen(bc::PicLoader::PIC_LOAD_COMPLETE, &TXHGDNGameUI::onPicComplete);
    listen(bc::PicLoader::PIC_LOAD_ERROR, &TXHGDNGameUI::onPicError);
    listen(bc::PicLoader::PIC_LOAD_TIMEOUT, &TXHGDNGameUI::onPicTimeout);
}

namespace {
// The seat of a loader event: the number after the loader's name prefix.
int32_t LoaderSeat(rt::Event& e) {
    auto* loader = dynamic_cast<bc::PicLoader*>(e.currentTarget());
    if (!loader) return -1;
    const std::string& name = loader->name();
    if (name.rfind(kLoaderPrefix, 0) != 0) return -1;
    try {
        return std::stoi(name.substr(kLoaderPrefix.size()));
    } catch (const std::exception&) {
        return -1;
    }
}
}  // namespace

void TXHGDNGameUI::onPicComplete(rt::Event& e) { LoadProcFinish("Success", LoaderSeat(e)); }
void TXHGDNGameUI::onPicError(rt::Event& e) { LoadProcFinish("Fail", LoaderSeat(e)); }
void TXHGDNGameUI::onPicTimeout(rt::Event& e) { LoadProcFinish("Timeout", LoaderSeat(e)); }

void TXHGDNGameUI::LoadProcFinish(const std::string& sStatus, int32_t iIndex) {
    DebugMsg("Proc == LoadProcFinish : " + sStatus + " " + std::to_string(iIndex));
    if (!ValidIndex(iIndex) || static_cast<size_t>(iIndex) >= g_mAvatatInfo.size()) return;
    if (static_cast<size_t>(iIndex) < g_mPicStatus.size())
        g_mPicStatus[static_cast<size_t>(iIndex)] = sStatus;
    if (static_cast<size_t>(iIndex) < g_mPicRemoved.size())
        g_mPicRemoved[static_cast<size_t>(iIndex)] = false;
    SetLoaderListen(false, iIndex);
    auto seat = Seat(iIndex);
    auto avatar = Clip(Indexed("Player", iIndex) + ".Image_mc.Avatar_mc");
    const auto& loader = g_mPicLoader[static_cast<size_t>(iIndex)];
    if (sStatus == "Success" && loader) {
        double width = loader->width() / (loader->scaleX() == 0 ? 1 : loader->scaleX());
        if (width == 0) {
            if (auto content = loader->GetSwfControl()) width = content->width();
        }
        if (width > 0) {
            loader->setScaleX(g_iPicWidth / width);
            loader->setScaleY(g_iPicWidth / width);
        }
        auto holder = Clip(Indexed("Player", iIndex) + ".Image_mc.Pic_mc");
        if (holder && loader->parent() != holder.get()) holder->addChild(loader);
        if (avatar) ShowLabel(*avatar, "avatar999");
    } else {
        if (loader && loader->parent()) loader->parent()->removeChild(loader.get());
        if (avatar) {
            const std::string role = "avatar" + g_mAvatatInfo[static_cast<size_t>(iIndex)]->sRoleSoundID;
            if (avatar->hasLabel(role)) {
                avatar->gotoAndStop(rt::Value(role));
            } else {
                ShowLabel(*avatar, "avatar1000");
            }
        }
    }
    SetAvatarBtnListen(true, iIndex);
    const std::string& status = g_mAvatatInfo[static_cast<size_t>(iIndex)]->sStatus;
    if (status == "SIT_WATCHING") {
        SetAvatarMask(true, iIndex, false);
    } else if (status == "FOLD") {
        SetAvatarMask(true, iIndex, true);
    } else if (status == "SIT_PLAYING" || status == "ALLIN") {
        SetAvatarMask(false, iIndex);
    }
    (void)seat;
    if (g_mAvatarFinishFun) {
        rt::Callback done = std::move(g_mAvatarFinishFun);
        g_mAvatarFinishFun = nullptr;
        done({rt::Value(sStatus), rt::Value(int64_t{iIndex})});
    }
}

void TXHGDNGameUI::RemovePic(int32_t iIndex, bool bDispose) {
    if (auto avatar = Clip(Indexed("Player", iIndex) + ".Image_mc.Avatar_mc"))
        ShowLabel(*avatar, "avatar999");
    const size_t s = static_cast<size_t>(iIndex);
    // The empty seats are cleared at every hand start: one whose picture is already removed has
    // no listener, load, record or status to drop.
    if (!bDispose && s < g_mPicRemoved.size() && g_mPicRemoved[s]) return;
    SetAvatarBtnListen(false, iIndex);
    if (static_cast<size_t>(iIndex) < g_mPicLoader.size()) {
        auto& loader = g_mPicLoader[static_cast<size_t>(iIndex)];
        if (loader) {
            SetLoaderListen(false, iIndex);
            loader->setScaleX(1);
            loader->setScaleY(1);
            loader->Unload();
            if (bDispose) {
                if (loader->parent()) loader->parent()->removeChild(loader.get());
                loader->Dispose();
                loader.reset();
            }
        }
    }
    if (static_cast<size_t>(iIndex) < g_mAvatatInfo.size() && g_mAvatatInfo[static_cast<size_t>(iIndex)])
        g_mAvatatInfo[static_cast<size_t>(iIndex)]->ResetParam();
    if (static_cast<size_t>(iIndex) < g_mPicStatus.size()) {
        g_mPicStatus[static_cast<size_t>(iIndex)].clear();
        g_mPicHeld[static_cast<size_t>(iIndex)] = false;
    }
    if (s < g_mPicRemoved.size()) g_mPicRemoved[s] = !bDispose;
}

void TXHGDNGameUI::ClearPicLoaderCache(int64_t iHstID) {
    g_mPicCachedFrom.erase(iHstID);
    for (const auto& loader : g_mPicLoader) {
        if (!loader) continue;
        // The cache is shared by every loader: one call clears it for all.
        loader->ClearCacheLabel(std::string(kPicLabelPrefix) + std::to_string(iHstID));
        return;
    }
}

// ---- touches -----------------------------------------------------------------------------------

void TXHGDNGameUI::SetAvatarBtnListen(bool bOn, int32_t iIndex) {
    auto seat = Seat(iIndex);
    if (!seat) return;
    if (bOn && static_cast<size_t>(iIndex) < g_mPicRemoved.size())
        g_mPicRemoved[static_cast<size_t>(iIndex)] = false;
    // Touches on already: booking them again would drop each and add it back.
    // My seat's touches take in my panels too, which are the layer's own children.
    if (bOn && MarkStays(g_mSeatTouchesOn, iIndex, seat.get()) &&
        (iIndex != 0 || NoteStands(g_mMyTouchesLayer, this)))
        return;
    Unmark(g_mSeatTouchesOn, iIndex);
    using Handler = void (TXHGDNGameUI::*)(rt::Event&);
    auto listen = [&](rt::MovieClip& mc, std::string_view evt, Handler fn) {
        // A touch the clip does not listen for has nothing to turn off (the call changes no
        // look of its own): the empty seats cleared at each hand start skip the listener book.
        if (!bOn && !mc.hasEventListener(evt)) return;
        ezSetUIMCListen(bOn, mc, evt, rt::Listener(this, fn));
    };
    auto image = seat->childAs<rt::MovieClip>("Image_mc");
    if (image) listen(*image, rt::MouseEvent::CLICK, &TXHGDNGameUI::onAvatarClick);
    auto info = seat->childAs<rt::MovieClip>("Info_mc");
    if (info) {
        listen(*info, rt::MouseEvent::MOUSE_DOWN, &TXHGDNGameUI::onInfoDown);
        listen(*info, rt::MouseEvent::MOUSE_UP, &TXHGDNGameUI::onInfoUp);
    }
    listen(*seat, rt::MouseEvent::MOUSE_OUT, &TXHGDNGameUI::onInfoOut);
    // The seat's clips that listen are its own children (my panels the layer's).
    if (bOn && (image || info)) MarkClear(g_mSeatTouchesOn, iIndex, image ? *image : *info);
    if (iIndex != 0) return;
    g_mMyTouchesLayer = NoteOf(*this);
    for (const char* name : {"MyChip_mc", "AllInStatus_mc"}) {
        auto mc = Clip(name);
        if (!mc) continue;
        listen(*mc, rt::MouseEvent::MOUSE_DOWN, &TXHGDNGameUI::onInfoDown);
        listen(*mc, rt::MouseEvent::MOUSE_UP, &TXHGDNGameUI::onInfoUp);
        listen(*mc, rt::MouseEvent::MOUSE_OUT, &TXHGDNGameUI::onInfoOut);
    }
}

void TXHGDNGameUI::onAvatarClick(rt::Event& e) {
    auto* image = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    auto* seat = image ? image->parent() : nullptr;
    if (!seat) return;
    const std::string& name = seat->name();
    if (name.rfind("Player", 0) != 0 || name.size() < 10) return;
    try {
        Report(1, std::stoi(name.substr(6)));
    } catch (const std::exception&) {
        DebugMsg("Proc == onAvatarClick Error : " + name);
    }
}

void TXHGDNGameUI::onInfoDown(rt::Event&) { Report(2, 0); }
void TXHGDNGameUI::onInfoUp(rt::Event&) { Report(2, 1); }
void TXHGDNGameUI::onInfoOut(rt::Event&) { Report(2, 2); }

// ---- think-time ring ---------------------------------------------------------------------------

void TXHGDNGameUI::SetTimerLight(bool bOn, double iTime, int32_t iIndex, bool bKeep) {
    if (!g_mTimerMask) {
        DebugMsg("Proc == SetTimerLight Error : No TimerMask");
        return;
    }
    g_bTimeOutShakeEff = false;
    auto timer = Clip("PlayerTimer_mc");
    auto light = Clip("PlayerTimer_mc.TimerLight_mc");
    auto glow = Clip("PlayerTimer_mc.TimerLight_mc.Light_mc");
    if (bOn) {
        if (!bKeep) {
            std::weak_ptr<const void> alive = lifetime();
            g_mTimerMask->StartRun(iTime * 1000, true,
                                   [this, alive](const rt::Json& m) {
                                       if (!alive.expired()) TimeUpdateProc(m);
                                   },
                                   4, {{"iIndex", iIndex}});
            g_iTimerStatus = -1;
            if (light) light->gotoAndStop(1);
            if (glow) glow->play();
        }
        // The ring's reports follow the seat it now stands at.
        g_iTimerIndex = iIndex;
        if (auto seat = Seat(iIndex); seat && timer) {
            timer->setX(seat->x() - kTimerOffset);
            timer->setY(seat->y() - kTimerOffset);
        }
        if (timer) timer->gotoAndStop(1);
        if (light) g_mTimerMask->SetMaskPos(light, bKeep);
        if (timer) timer->gotoAndPlay(2);
    } else {
        if (timer) timer->stop();
        if (glow) glow->stop();
        g_mTimerMask->DoCDTimeFinish();
    }
    if (timer) timer->setVisible(bOn);
}

void TXHGDNGameUI::TimeUpdateProc(const rt::Json& mInfo) {
    const int32_t status = mInfo.value("iStatus", 0);
    const double left = mInfo.value("iLeftTime", 0.0);
    const int32_t picture = status <= 1 ? 1 : status == 2 ? 2 : 3;
    const bool bEntered = status != g_iTimerStatus;
    if (bEntered) {
        if (auto light = Clip("PlayerTimer_mc.TimerLight_mc"); light && light->currentFrame() != picture)
            light->gotoAndStop(picture);
    }
    const double now = static_cast<double>(rt::EventLoop::current().getTimer());
    if (bEntered && status == kTickPhase) {
        g_iGetRunTimer = now;
        if (g_iTimerIndex == 0) Report(10, 6);
    } else if (status >= kTickPhase && g_iTimerIndex == 0 && now - g_iGetRunTimer >= kTickMs) {
        g_iGetRunTimer = now;
        Report(10, 6);
    }
    g_iTimerStatus = status;
    if (left <= kWarnSeconds && !g_bTimeOutShakeEff) {
        g_bTimeOutShakeEff = true;
        Report(10, 9);
    }
}

// ---- dealer button and spotlight ---------------------------------------------------------------

void TXHGDNGameUI::SetDealerPos(bool bShow, bool bInstant, int32_t iIndex) {
    auto dealer = Clip("Dealer_mc");
    if (!dealer) return;
    rt::Tween::killTweensOf(dealer.get());
    dealer->setVisible(bShow);
    const int32_t p = LayoutPos(iIndex);
    if (!bShow || p < 0) return;
    const Point& to = g_mNormalDealerPos[static_cast<size_t>(p)];
    if (bInstant) {
        dealer->setX(to[0]);
        dealer->setY(to[1]);
    } else {
        rt::Tween::to(dealer, kTurnSeconds, {{"x", to[0]}, {"y", to[1]}}, Linear());
    }
}

void TXHGDNGameUI::SetPlayerBGLight(int32_t iIndex) {
    auto light = Clip("BGLight_mc");
    if (!light) return;
    rt::Tween::killTweensOf(light.get());
    const int32_t p = iIndex == -1 ? -1 : LayoutPos(iIndex);
    if (p < 0) {
        light->setVisible(false);
        return;
    }
    const auto& angle = g_mUIInfo.mPlayerBGLightPos;
    const auto& scale = g_mUIInfo.mPlayerBGLightScaleY;
    const auto at = static_cast<size_t>(p);
    if (!light->visible()) {
        light->setRotation(angle[at]);
        light->setScaleY(scale[at]);
        light->setVisible(true);
        return;
    }
    // A shown light always swings in from the position before its target.
    const size_t before = p == 0 ? kSeatsMax - 1 : at - 1;
    light->setRotation(angle[before]);
    light->setScaleY(scale[before]);
    rt::Tween::to(light, kTurnSeconds, {{"rotation", angle[at]}, {"scaleY", scale[at]}}, Linear());
}

// ---- my chip panel and badges ------------------------------------------------------------------

void TXHGDNGameUI::UpdateMyChip(int64_t iChips, bool bShow) {
    auto panel = Clip("MyChip_mc");
    if (!panel) return;
    panel->setVisible(g_bIAmInSeat && bShow);
    if (iChips >= 0) {
        if (auto txt = panel->childAs<rt::TextField>("Chip_txt")) txt->setText(Money(iChips));
    }
}

void TXHGDNGameUI::SetMyAllInStatus(bool bOn) {
    if (bOn) UpdateMyChip(-1, false);
    if (auto badge = Clip("AllInStatus_mc")) badge->setVisible(bOn);
}

void TXHGDNGameUI::SetMySitEffect(bool bOn, bool bTip, bool bFade) {
    auto sit = Clip("SitEffect_mc");
    if (!sit) return;
    rt::Tween::killTweensOf(sit.get());
    if (auto seat = Seat(0)) sit->setY(seat->y());
    sit->setAlpha(1);
    if (!sit->visible() && !bOn && bFade) return;
    if (bOn) {
        sit->gotoAndPlay(2);
    } else {
        sit->gotoAndStop(1);
    }
    if (auto tip = sit->child("Tip_mc")) tip->setVisible(bTip);
    if (!bOn && bFade) {
        std::weak_ptr<rt::MovieClip> held = sit;
        rt::Tween::to(sit, 1, {{"y", sit->y() + 65}, {"alpha", 0}}, Linear([held] {
                          if (auto s = held.lock()) s->setVisible(false);
                      }));
        return;
    }
    sit->setVisible(bOn);
}

void TXHGDNGameUI::SetMyAbnormalActionTip(bool bOn, int32_t iKind) {
    auto tip = Clip("AbnormalTip_mc");
    if (!tip) return;
    tip->gotoAndStop(iKind + 1);
    tip->setVisible(bOn);
}

// ---- the reset between hands -------------------------------------------------------------------

void TXHGDNGameUI::ResetHandUI() {
    // The result's reset puts out every seat's win light too.
    ResetResultUI();
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        if (const int32_t p = LayoutPos(i); p >= 0) {
            if (auto chip = BetChip(p)) {
                rt::Tween::killTweensOf(chip.get());
                chip->setVisible(false);
                chip->setX(g_mNormalChipTargetPos[static_cast<size_t>(p)][0]);
                chip->setY(g_mNormalChipTargetPos[static_cast<size_t>(p)][1]);
            }
        }
        SetPlayerAllInAnime(false, i);
    }
    ResetCards();
    SetPlayerRaiseChipAnime(false);
    SetMyAllInStatus(false);
    SetPlayerBGLight(-1);
    SetChipPotAnime(false, 0, false);
    SetDealerPos(false);
    SetTotalPotValue(0);
    SetMyAbnormalActionTip(false);
}

// ---- release -----------------------------------------------------------------------------------

void TXHGDNGameUI::ezDoInit() { DebugMsg("Proc == ezDoInit"); }

void TXHGDNGameUI::ezDoRelease() {
    DebugMsg("Proc == ezDoRelease");
    for (const char* name : {"MoveChip_mc", "Dealer_mc"}) {
        if (auto mc = child(name)) rt::Tween::killTweensOf(mc.get());
    }
    for (int32_t i = 0; i < g_iAvatarMax; ++i) {
        if (auto anime = SeatAnime(i)) {
            if (auto bubble = anime->child("MoodMsg_mc")) rt::Tween::killTweensOf(bubble.get());
        }
        SetPlayerGuildWarPoint(i, -1);
    }
    ResetHandUI();
    ClearAllTablePlayer();
    SetTimerLight(false);
    SetGiftAnime(false);
    // The raid's pending steps would run on a released layer.
    StopRaiderAnime();
    if (g_mTimerMask) {
        g_mTimerMask->Dispose(ezUITag());
        g_mTimerMask.reset();
    }
    ezPrintListenList(ezUITag());
}

void TXHGDNGameUI::DisposeUI(std::string_view sName) {
    DebugMsg("Proc == DisposeUI : " + std::string(sName));
    ezDoRelease();
    for (int32_t i = 0; i < static_cast<int32_t>(g_mPicLoader.size()); ++i) RemovePic(i, true);
    g_mPicLoader.clear();
    g_mAvatatInfo.clear();
    g_mPotWinChip.clear();
    g_mGiftAnime.clear();
    g_mCallBack = nullptr;
    g_mTimeOutFun = nullptr;
    g_mAvatarFinishFun = nullptr;
    ezPrintListenList(ezUITag());
    g_bDisposed = true;
    g_mTXHParam.reset();
    ezDisposeUI(ezUITag());
}

// ---- helpers -----------------------------------------------------------------------------------

int32_t TXHGDNGameUI::LayoutPos(int32_t iIndex) const {
    if (!ValidIndex(iIndex)) return -1;
    if (!IsRaceMode()) return iIndex;
    const int32_t p = g_mRaceSeatIndex[static_cast<size_t>(iIndex)];
    return p >= 0 && p < kSeatsMax ? p : -1;
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::Clip(std::string_view sPath) const {
    return childAs<rt::MovieClip>(sPath);
}

TXHGDNGameUI::ChildrenNote TXHGDNGameUI::NoteOf(const rt::DisplayObjectContainer& holder) const {
    if (&holder == this) return {this, childrenVersion(), {}};
    return {&holder, holder.childrenVersion(), holder.weak_from_this()};
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::Keep(KeptClip& kept,
                                                  const rt::DisplayObjectContainer& holder,
                                                  std::string_view sName) const {
    auto clip = holder.childAs<rt::MovieClip>(sName);
    kept = KeptClip{NoteOf(holder), clip};
    return clip;
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::KeptChild(KeptClips& kept, std::string_view sHead,
                                                       int32_t iIndex) const {
    if (iIndex < 0 || iIndex >= kSeatsMax) return nullptr;
    KeptClip& k = kept[static_cast<size_t>(iIndex)];
    // While the note stands, the look-up by name would find the same child (or none): the
    // children list holds it, so the handle is alive.
    if (NoteStands(k.note, this)) return k.clip.lock();
    return Keep(k, *this, Indexed(sHead, iIndex));
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::KeptChildOf(
    KeptClip& kept, const std::shared_ptr<rt::MovieClip>& holder, std::string_view sName) const {
    if (!holder) return nullptr;
    if (NoteStands(kept.note, holder.get())) return kept.clip.lock();
    return Keep(kept, *holder, sName);
}

bool TXHGDNGameUI::MarkStays(const ClipMarks& marks, int32_t iPos,
                             const rt::DisplayObjectContainer* holder) const {
    return iPos >= 0 && iPos < kSeatsMax && NoteStands(marks[static_cast<size_t>(iPos)], holder);
}

void TXHGDNGameUI::MarkClear(ClipMarks& marks, int32_t iPos, const rt::DisplayObject& clip) const {
    auto* items = clip.parent();
    if (iPos < 0 || iPos >= kSeatsMax || !items) return;
    marks[static_cast<size_t>(iPos)] = NoteOf(*items);
}

void TXHGDNGameUI::Unmark(ClipMarks& marks, int32_t iPos) {
    if (iPos >= 0 && iPos < kSeatsMax) marks[static_cast<size_t>(iPos)].holder = nullptr;
}

void TXHGDNGameUI::Unmark(ClipMarks& marks) {
    for (ChildrenNote& m : marks) m.holder = nullptr;
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::Seat(int32_t iIndex) const {
    return KeptChild(g_mKeptSeats, "Player", iIndex);
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::SeatAnime(int32_t iIndex) const {
    return KeptChild(g_mKeptSeatAnimes, "PlayerAnime", iIndex);
}

std::shared_ptr<rt::MovieClip> TXHGDNGameUI::BetChip(int32_t iPos) const {
    return KeptChild(g_mKeptBetChips, "Chip", iPos);
}

bool TXHGDNGameUI::ShowLabel(rt::MovieClip& mc, const std::string& sLabel, bool bPlay) {
    // One pass over the clip's labels finds the frame (its first label of the name, as a go-to
    // by label would); the go-to by frame number searches no more.
    for (const rt::FrameLabel& l : mc.currentLabels()) {
        if (l.name != sLabel) continue;
        const rt::Value frame(int64_t{l.frame});
        if (bPlay) {
            mc.gotoAndPlay(frame);
        } else {
            mc.gotoAndStop(frame);
        }
        return true;
    }
    DebugMsg("Proc == ShowLabel Error : " + mc.name() + " has no " + sLabel);
    mc.gotoAndStop(rt::Value(int64_t{1}));
    return false;
}

void TXHGDNGameUI::Report(int32_t iKind, int32_t iIndex, const rt::Value& mData) {
    if (!g_mCallBack) return;
    g_mCallBack({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}), mData});
}

void TXHGDNGameUI::DebugMsg(const std::string& sMeg) {
    if (!OrbAPI::RecordField(ezGetGCTParam(), "bDebugMode").toBool()) return;
    if (sMeg.find("Trace") != std::string::npos && !(g_mTXHParam && g_mTXHParam->bTraceLog)) return;
    ezPushDebugMeg(sMeg + ezUITag());
}

std::string TXHGDNGameUI::Money(int64_t iChips) const { return TXHParam::SetCoinUnitShow(iChips); }

// ---- by name -----------------------------------------------------------------------------------

void TXHGDNGameUI::bindMembers(rt::ClassBinder<TXHGDNGameUI>& b) {
    using C = TXHGDNGameUI;
    const rt::Value none;
    b.method("UIInit", &C::UIInit)
        .method("SetTablePlayer", &C::SetTablePlayer, {none, none})
        .method("ClearAllTablePlayer", &C::ClearAllTablePlayer, {rt::Json()})
        .method("SetTablePlayerNickname", &C::SetTablePlayerNickname, {""})
        .method("UpdateTablePlayerChip", &C::UpdateTablePlayerChip, {int64_t{-1}})
        .method("TablePlayerFold", &C::TablePlayerFold, {false, false})
        .method("GetTablePlayerBitmap", &C::GetTablePlayerBitmap)
        .method("SetAvatarMask", &C::SetAvatarMask, {false})
        .method("ClearPicLoaderCache", &C::ClearPicLoaderCache)
        .method("SetTimerLight", &C::SetTimerLight, {0.0, int64_t{0}, false})
        .method("SetDealerPos", &C::SetDealerPos, {false, int64_t{0}})
        .method("SetPlayerBGLight", &C::SetPlayerBGLight, {int64_t{-1}})
        .method("UpdateMyChip", &C::UpdateMyChip, {true})
        .method("SetMyAllInStatus", &C::SetMyAllInStatus)
        .method("SetMySitEffect", &C::SetMySitEffect, {true, false})
        .method("SetMyAbnormalActionTip", &C::SetMyAbnormalActionTip, {int64_t{0}})
        .method("ResetHandUI", &C::ResetHandUI)
        .field("g_iAvatarMax", &C::g_iAvatarMax)
        .field("g_iPicWidth", &C::g_iPicWidth)
        .field("g_bTimeOutShakeEff", &C::g_bTimeOutShakeEff)
        .field("g_iGetRunTimer", &C::g_iGetRunTimer)
        .field("g_bIAmInSeat", &C::g_bIAmInSeat)
        .field("g_mRaceSeatIndex", &C::g_mRaceSeatIndex)
        .field("g_mPotChipLevelList", &C::g_mPotChipLevelList);
    BindBetMembers(b);
    BindCardMembers(b);
    BindResultMembers(b);
    BindEffectMembers(b);
}

}  // namespace modules::poker
