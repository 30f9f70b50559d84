// The poker table's lower drawing layer (the controller's `DNGameUI_mc`): the seats with their
// pictures, names and chip counts, the think-time ring, the dealer button, the turn spotlight, my
// own chip panel and badges, the bet chips, the moving chip, the pot pile and the total-pot label,
// and the social and reward effects over the seats (gift flights, emotes, speech bubbles, the
// treasure raid, guild-war points, laurels). The controller drives it by operation name with
// show indexes and hears back only through the one report callback it hands to UIInit. The layer
// sends no packets and keeps no game state beyond what it draws; everything it schedules belongs
// to the module that made it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BasicClient/PicLoader.h"
#include "OrbAPI/EasyUI.h"
#include "modules/poker/table/GameAPI/TXHGCDTimeMask.h"
#include "modules/poker/table/TXHGAvatarData.h"
#include "modules/poker/table/TXHGUIInfo.h"
#include "modules/poker/table/TXHGiftAnimeUI.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/package/ApplicationDomain.h"

namespace rt {
class TextField;
}  // namespace rt

namespace modules::poker {

class TXHGDNGameUI : public OrbAPI::EasyUI {
    RT_OBJECT(TXHGDNGameUI, OrbAPI::EasyUI)

public:
    static constexpr std::string_view g_sUIName = " TXHGDNGameUI";
    static constexpr int32_t kSeatsMax = 9;
    using Point = std::array<double, 2>;

    // ---- lifecycle -----------------------------------------------------------------------
    TXHGDNGameUI();
    ~TXHGDNGameUI() override;
    static void bindMembers(rt::ClassBinder<TXHGDNGameUI>& b);
    static void BindBetMembers(rt::ClassBinder<TXHGDNGameUI>& b);
    static void BindCardMembers(rt::ClassBinder<TXHGDNGameUI>& b);
    static void BindResultMembers(rt::ClassBinder<TXHGDNGameUI>& b);
    static void BindEffectMembers(rt::ClassBinder<TXHGDNGameUI>& b);
    std::string ezUITag() const override { return std::string(g_sUIName); }
    // mode 0 nine seats, 1 five seats; the table record is held by reference from here on.
    void UIInit(int32_t iMode, std::shared_ptr<TXHParam> mTXHParam, rt::Callback mCallBack,
                rt::Callback mTimeOutFun);
    void ezDoInit() override;
    void ezDoRelease() override;
    void DisposeUI(std::string_view sName) override;
    void ResetHandUI();

    // ---- seats ---------------------------------------------------------------------------
    void SetTablePlayer(bool bShow, int32_t iIndex, int64_t iChips,
                        std::shared_ptr<TXHGAvatarData> mAvatar = nullptr,
                        rt::Callback mFinishFun = nullptr);
    // `mKeep` lists the seats about to be drawn again, each {iIndex, iHstID, sFileName}: a seat
    // whose picture is settled for that player and that address keeps it through the clear.
    void ClearAllTablePlayer(const rt::Json& mKeep = rt::Json());
    void SetTablePlayerNickname(int32_t iIndex, const std::string& sName = "");
    // -1 no count, -2 the all-in label.
    void UpdateTablePlayerChip(int32_t iIndex, int64_t iChips = -1);
    void TablePlayerFold(int32_t iIndex, bool bInstant = false, bool bIsMe = false);
    std::shared_ptr<rt::Bitmap> GetTablePlayerBitmap(int32_t iIndex);
    void SetAvatarMask(bool bOn, int32_t iIndex, bool bFold = false);
    void ClearPicLoaderCache(int64_t iHstID);

    // ---- ring, dealer button, spotlight ---------------------------------------------------
    void SetTimerLight(bool bOn, double iTime = 0, int32_t iIndex = 0, bool bKeep = false);
    void SetDealerPos(bool bShow, bool bInstant = false, int32_t iIndex = 0);
    void SetPlayerBGLight(int32_t iIndex = -1);

    // ---- my own panel and badges ----------------------------------------------------------
    void UpdateMyChip(int64_t iChips, bool bShow = true);
    void SetMyAllInStatus(bool bOn);
    void SetMySitEffect(bool bOn, bool bTip = true, bool bFade = false);
    void SetMyAbnormalActionTip(bool bOn, int32_t iKind = 0);

    // ---- bets, chips and pots -------------------------------------------------------------
    void SetPlayerChipAnime(bool bShow, bool bInstant = false, int32_t iIndex = 0,
                            int32_t iLook = 0);
    void SetPlayerChipStatus(int32_t iIndex, const std::string& sLabel, int64_t iChips,
                             bool bShow = false);
    std::string GetPlayerChipStatus(int32_t iIndex, int32_t iWhat = 0);
    void SetPlayerRaiseChipAnime(bool bShow, int32_t iIndex = 0, const std::string& sLabel = "",
                                 int64_t iChips = -1);
    void SetPlayerFoldAndCheckChipAnime(bool bShow, int32_t iIndex = 0,
                                        const std::string& sLabel = "", int64_t iChips = -1);
    void SetChipsMoveToPotAnime(bool bOn, int64_t iTotal = 0, bool bPop = true);
    // -99 keeps the pile's amount.
    void SetChipPotAnime(bool bShow, int64_t iChips = 0, bool bPop = true);
    void UpdatePotChipValue(int64_t iChips);
    std::string GetPotChipsImage(int64_t iChips);
    void SetTotalPotValue(int64_t iChips = 0);
    void SetTotalPotStatus(bool bShow);
    void SetPlayerAllInAnime(bool bOn, int32_t iIndex);

    // ---- cards -----------------------------------------------------------------------------
    // mode 0 at once, 1 the flop, 2 the turn, 3 the river.
    void SetPublicCardsStatus(bool bShow, const rt::Json& mCards = rt::Json(), int32_t iMode = 0);
    void SetPublicCardsAnime(int32_t iCard, const std::string& sLabel);
    void DoDealCardsAnime(bool bShow, bool bQuick = false);
    void SetPlayerCardsAnimeStatus(int32_t iIndex, const std::string& sLabel, bool bIsMe = false);
    void SetMyHandCardsStatus(const rt::Json& mCards = rt::Json());
    void SetMyHandCardsMask(bool bDim, int32_t iCard);
    void SetCardPowerBar(bool bShow, int32_t iRate = 0);
    void SetPlayerCardStyleStatus(bool bShow, int32_t iIndex = 0, bool bIsMe = false,
                                  const std::string& sType = "");
    void SetPlayerCardResult(bool bShow, int32_t iIndex = 0, const rt::Json& mInfo = rt::Json());
    void ShowAllPlayerHandCards(bool bClear = false, bool bQuick = true);

    // ---- showdown result steps ------------------------------------------------------------
    // The records (one pot each, read by their field names) and the chip-change list (one entry
    // per show index) come from the controller; a record list handed over as a reference is read
    // and emptied in place.
    // The chip-change list is read where the caller holds it and copied once, into the layer;
    // the table's own list, handed over in the shared parameters, is taken without a copy.
    void SetResultAnimeProc(bool bShow, const rt::Value& mResultList = {},
                            const rt::Json& mChipChangeList = rt::Json());
    void UpadteGameResult(const rt::Value& mResultList, const rt::Json& mChipChangeList);
    void UpdateMyResultChip(int32_t iIndex, int64_t iChips, bool bKeep = false);
    void SetMyWinAnime(bool bShow, int32_t iKind = 0, int64_t iChips = 0, bool bFlag = false);
    void SetWinnerCardStyleBG(const rt::Json& mWinners = rt::Json());
    void SetWinPublicCardsMask(bool bOn, const rt::Json& mCards = rt::Json());
    void SetWinPlayerHandCardsMask(bool bOn, const rt::Json& mWinners = rt::Json(),
                                   const rt::Json& mCards = rt::Json(), bool bFlag = false);
    void SetPlayerWinLightStatus(bool bOn, int32_t iIndex);
    void SetWinChipAnimeStatus(bool bOn, int32_t iIndex, int64_t iChips = 0);
    void SetWinEXPAnimeStatus(bool bOn, int32_t iIndex, int64_t iEXP = 0, int64_t iChips = -1,
                              bool bIsMe = false);
    // The counters' places: eight for an amount won, four for experience ("X" an empty place);
    // empty when the number does not fit.
    static std::string DisplayWinChipNumber(int64_t iChips);
    static std::string DisplayEXPNumber(int64_t iEXP);

    // ---- gift, mood and reward effects ----------------------------------------------------
    // Shows a gift flying from {iSourceIndex} to each show index of {iTargetIndex} (a list) with
    // the picture of {iGiftType, iGiftNo}; a hide, with or without a record, takes every holder
    // back to "gn" and off the gift layer.
    void SetGiftAnime(bool bShow, const rt::Json& mGift = rt::Json());
    // A negative emote clears the seat's emote holder.
    void ShowMoodEffect(int32_t iIndex, int32_t iMood);
    // An empty text hides the seat's bubble.
    void ShowMoodMessage(int32_t iIndex, const std::string& sMsg);
    // The soldiers of TXHParam::iPlayerRaiderCountForAnime fly into the chest; it clears itself.
    void SetRaiderAnimeStatus();
    // Negative points hide the seat's badge.
    void SetPlayerGuildWarPoint(int32_t iIndex, int64_t iPoint, bool bPop = true);
    void SetPlayerLaurelEffect(bool bOn, int32_t iIndex);
    // How many soldier clips a raid count shows.
    static int32_t CountDisplayRaider(int64_t iCount);

    // ---- state (read by name and by tests) ------------------------------------------------
    // The running showdown's chip-change list, one entry per show index (the result steps fill
    // it; the hands shown face up come from it).
    rt::Json g_mChipChangeList = rt::Json::array();
    int32_t g_iAvatarMax = kSeatsMax;
    double g_iPicWidth = 58;
    bool g_bTimeOutShakeEff = false;
    double g_iGetRunTimer = 0;
    bool g_bIAmInSeat = false;
    std::vector<int32_t> g_mRaceSeatIndex = {0, 2, 4, 5, 7};
    std::vector<double> g_mPotChipLevelList;
    std::array<Point, kSeatsMax> g_mNormalDealerPos{};
    std::array<Point, kSeatsMax> g_mNormalChipStartPos{};
    std::array<Point, kSeatsMax> g_mNormalChipTargetPos{};
    std::vector<std::shared_ptr<bc::PicLoader>> g_mPicLoader;
    std::vector<std::shared_ptr<TXHGAvatarData>> g_mAvatatInfo;
    std::shared_ptr<TXHGCDTimeMask> g_mTimerMask;
    std::shared_ptr<TXHParam> g_mTXHParam;
    static constexpr int32_t g_iGiftAnimeMax = 8;
    std::vector<std::shared_ptr<TXHGiftAnimeUI>> g_mGiftAnime;
    // The bottom bar's screen-fit offset, which aims the raid's soldiers at the moved chest.
    std::vector<double> g_iRaiderLocationfix = {0, 0};

private:
    // ---- addressing ----------------------------------------------------------------------
    bool IsRaceMode() const { return g_iAvatarMax == static_cast<int32_t>(g_mRaceSeatIndex.size()); }
    bool ValidIndex(int32_t iIndex) const { return iIndex >= 0 && iIndex < g_iAvatarMax; }
    // The layout position of a show index (the race list in five-seat mode), -1 when none.
    int32_t LayoutPos(int32_t iIndex) const;
    std::shared_ptr<rt::MovieClip> Clip(std::string_view sPath) const;
    std::shared_ptr<rt::MovieClip> Seat(int32_t iIndex) const;
    std::shared_ptr<rt::MovieClip> SeatAnime(int32_t iIndex) const;
    std::shared_ptr<rt::MovieClip> BetChip(int32_t iPos) const;
    // A holder clip as it was when something among its children was noted (a child found by
    // name, a reset left as it is): which clip and its children version. The note stands while
    // the holder is that same clip, not a later one at a freed one's address, and none of its
    // children was added, removed or renamed since: a look-up by name then finds the same child.
    struct ChildrenNote {
        const rt::DisplayObjectContainer* holder = nullptr;  // null: nothing noted
        uint32_t version = 0;
        // Whether `holder` is still that clip; empty for the layer, which outlives its notes.
        std::weak_ptr<const rt::DisplayObject> alive;
    };
    ChildrenNote NoteOf(const rt::DisplayObjectContainer& holder) const;
    bool NoteStands(const ChildrenNote& note, const rt::DisplayObjectContainer* holder) const {
        // The same address is the same clip only while the noted one lives.
        return holder && note.holder == holder && note.version == holder->childrenVersion() &&
               (holder == this || !note.alive.expired());
    }
    // The seats, their animation clips and their bet chips are looked up many times a packet, as
    // are the cards' clips: each is kept with a note of its holder, and looked up by name again
    // once the note no longer stands.
    struct KeptClip {
        ChildrenNote note;
        std::weak_ptr<rt::MovieClip> clip;
    };
    using KeptClips = std::array<KeptClip, kSeatsMax>;
    // The layer's child `sHead` + index.
    std::shared_ptr<rt::MovieClip> KeptChild(KeptClips& kept, std::string_view sHead,
                                             int32_t iIndex) const;
    // The child `sName` of `holder`.
    std::shared_ptr<rt::MovieClip> KeptChildOf(KeptClip& kept,
                                               const std::shared_ptr<rt::MovieClip>& holder,
                                               std::string_view sName) const;
    // Looks `sName` up in `holder` and keeps what it finds.
    std::shared_ptr<rt::MovieClip> Keep(KeptClip& kept, const rt::DisplayObjectContainer& holder,
                                        std::string_view sName) const;
    // The seats' card layer (PlayerTableItem_mc), and its clips by head and layout position
    // ("HandCard", 3: HandCard3_mc).
    std::shared_ptr<rt::MovieClip> TableItem() const;
    std::shared_ptr<rt::MovieClip> ItemClip(KeptClips& kept, std::string_view sHead,
                                            int32_t iPos) const;
    // Shows a picture by label when the clip has it, else a debug line and the first picture.
    bool ShowLabel(rt::MovieClip& mc, const std::string& sLabel, bool bPlay = false);
    void Report(int32_t iKind, int32_t iIndex, const rt::Value& mData = {});
    void DebugMsg(const std::string& sMeg);
    std::string Money(int64_t iChips) const;

    // ---- seat pictures -------------------------------------------------------------------
    void LoadPlayerPic(int32_t iIndex, const std::shared_ptr<TXHGAvatarData>& mAvatar,
                       rt::Callback mFinishFun);
    void SetLoaderListen(bool bOn, int32_t iIndex);
    void onPicComplete(rt::Event& e);
    void onPicError(rt::Event& e);
    void onPicTimeout(rt::Event& e);
    // A load's failure or time-out, noted with its time.
    void LoadProcFinish(const std::string& sStatus, int32_t iIndex);
    void RemovePic(int32_t iIndex, bool bDispose = false);
    void SetAvatarBtnListen(bool bOn, int32_t iIndex);
    void onAvatarClick(rt::Event& e);
    void onInfoDown(rt::Event& e);
    void onInfoUp(rt::Event& e);
    void onInfoOut(rt::Event& e);
    // With `bKeepPic` the seat's picture and its touches stay, for the same player drawn again
    // right after; so do its chips, name and showing, which that drawing sets.
    void ClearSeat(int32_t iIndex, const std::shared_ptr<TXHGAvatarData>& mAvatar,
                   bool bKeepPic = false);
    // What a seat's clear left, as the next clear of the seat would find it (each hand start
    // clears every empty seat): the clips it set, their holders' notes and the frames it left.
    struct ClearedSeat {
        bool bSet = false;
        ChildrenNote layerNote, seatNote, animeNote, infoNote, imageNote;
        std::weak_ptr<rt::MovieClip> seat, anime, info, image, avatar, bubble, winLight, laurel,
            exp;
        std::weak_ptr<rt::TextField> chip, nickname;
        bool bChip = false, bNickname = false;  // whether the clear found them
        int32_t iInfoFrame = 0, iAvatarFrame = 0;
    };
    void NoteCleared(int32_t iIndex);
    // Whether the seat is still as its last clear left it, so that clearing it again would set
    // nothing of its own (the clips found by name the same, each state the one the clear set).
    bool ClearStays(int32_t iIndex) const;

    // ---- ring ----------------------------------------------------------------------------
    void TimeUpdateProc(const rt::Json& mInfo);

    // ---- chips ---------------------------------------------------------------------------
    // A bet-chip call's layout position; -1 (and a line) for a seat five-seat mode lacks.
    int32_t ChipPos(int32_t iIndex, std::string_view sWho);
    // Where the moving chip lands: the chip home shifted onto its type label.
    Point MoveChipTarget(int32_t iPos) const;
    void MoveChipFlight(bool bShow, int32_t iIndex, const std::string& sLabel, int64_t iChips,
                        bool bPop, std::string_view sWho);

    // ---- cards ---------------------------------------------------------------------------
    // Shows a card code on a card clip; an unknown code leaves its empty first picture.
    void ShowCardCode(rt::MovieClip& mCard, const std::string& sCode);
    void CancelFlopSteps();
    // The card resets of a cleared seat, of a fold and of the reset between hands.
    void ClearSeatCards(int32_t iIndex, bool bIsMe);
    void FoldCards(int32_t iIndex, bool bInstant, bool bIsMe);
    // Runs after the result's reset, which has already lifted the board's masks.
    void ResetCards();
    // Puts my large cards at their first pictures if the reset left that owed.
    void SettleMyFaces();
    // What a reset of a seat's clip already left, per seat or layout position: a later reset is
    // skipped while no drawing touched it since and the note of its holder stands for the holder
    // the layer's look-up finds now. Kept for the face-up pairs, hidden at their first pictures
    // with no type label ("shown") or with their cards' masks lifted at full size ("masked"),
    // and for the seats whose touches are on.
    using ClipMarks = std::array<ChildrenNote, kSeatsMax>;
    bool MarkStays(const ClipMarks& marks, int32_t iPos,
                   const rt::DisplayObjectContainer* holder) const;
    // Marks `iPos` with a note of the holder of `clip`.
    void MarkClear(ClipMarks& marks, int32_t iPos, const rt::DisplayObject& clip) const;
    // A drawing touched `iPos` (out of range: nothing to drop).
    static void Unmark(ClipMarks& marks, int32_t iPos);
    static void Unmark(ClipMarks& marks);
    // Dims both masks of the pair at `iPos` when a highlight owes them; drops the debt.
    void DimOwedMasks(int32_t iPos, rt::MovieClip& mPair);

    // ---- showdown result steps -----------------------------------------------------------
    void TakeChipChangeList(const rt::Json& mChipChangeList);
    void RunWinChipAnime(int32_t iStep, int32_t iEndStep);
    void StopWinChipAnime();
    void WinChipAnimeStep();
    // Carries out step s and gives the wait before the next one, in seconds.
    double ResultStep(int32_t iStep);
    double PotStartStep();
    double ChipsFlyStep();
    double ChipsLandStep(int32_t iStep);
    void RecoverAnimeStep();
    void RaceShowOutAnime(const std::vector<int32_t>& mList);
    void ShowResultHighlight(const rt::Value& mRecord);
    // One win-chip clip per show index, made at set-up.
    void MakePotWinChips();
    void RemoveWinChips();
    void EmptyNowResult();
    // Entry 0 of the chip-change list is me and my cards may show.
    bool MyEntryShows() const;
    // My seat and state as the controller holds them; no seat when it holds no player record.
    struct MySeatState {
        int64_t iSeatID = -1;
        std::string sStatus;
        std::string sFinalBetAction;
    };
    MySeatState MySeatNow() const;
    bool IsMatchTable() const;
    const rt::Json& ChipEntry(int32_t iIndex) const;
    void ResetResultUI();
    // Each seat's running total of the pots it won this showdown, back to 0 and hidden.
    void ClearRunningTotals();

    // ---- gift, mood and reward effects ----------------------------------------------------
    void MakeGiftAnime();
    // Every holder's flight stopped and its picture back to "gn"; off the layer when asked.
    void ResetGiftAnime(bool bOffLayer);
    void RaiderAnimeDisplay(int32_t iIndex);
    void RaiderAnimeEnd();
    void RaiderAnimeClear(int32_t iCount);
    // Cancels the raid's pending steps and clears what it showed (release, a new raid).
    void StopRaiderAnime();
    std::shared_ptr<rt::DisplayObject> RaiderChestBtn() const;

    // The records not yet started, the one in progress, the seats lit so far.
    std::vector<rt::Value> g_mResultQueue;
    rt::Value g_mNowResult;
    std::vector<int32_t> g_mWinLightList;
    std::vector<std::shared_ptr<rt::MovieClip>> g_mPotWinChip;
    int32_t g_iResultStep = 0;
    int32_t g_iResultEndStep = 0;
    int32_t g_iResultPotMax = 0;
    bool g_bResultPause = false;
    rt::Callback g_mCallBack;
    rt::Callback g_mTimeOutFun;
    rt::Callback g_mAvatarFinishFun;
    // Per seat: how its picture's last load ended ("" while none is settled), and whether a
    // clear kept the picture for the seat's next drawing.
    std::vector<std::string> g_mPicStatus;
    std::vector<bool> g_mPicHeld;
    // Per seat: the last removal of its picture left nothing to remove (no load, listener,
    // record or status since); a removal then has only the empty picture to show.
    std::vector<bool> g_mPicRemoved;
    std::array<ClearedSeat, kSeatsMax> g_mClearedSeats;
    // Per player: the address whose bytes the shared byte cache holds under the player's label.
    std::unordered_map<int64_t, std::string> g_mPicCachedFrom;
    int32_t g_iTimerIndex = 0;   // the ring's seat as its countdown reports it
    int32_t g_iTimerStatus = -1;  // the ring light's phase last drawn
    bool g_bDisposed = false;
    TXHGUIInfo g_mUIInfo;
    // Where the layer was made: the raid's soldiers are made later, from its delayed steps.
    std::weak_ptr<rt::ApplicationDomain> g_mDomain;
    int32_t g_iRaiderAnimeCount = 0;  // soldier clips the running raid may have shown
    mutable KeptClips g_mKeptSeats, g_mKeptSeatAnimes, g_mKeptBetChips;
    ChildrenNote g_mMyTouchesLayer;  // the layer when my panels' touches went on
    ClipMarks g_mPairShownClear, g_mPairMaskClear, g_mSeatTouchesOn;
    // The face-up pairs a highlight dimmed while they were hidden and untouched since their reset:
    // their masks are seen only once they show, so they are dimmed then (DimOwedMasks).
    ClipMarks g_mPairDimOwed;
    // My large cards' first pictures, owed by the reset while the cards stay hidden.
    bool g_bMyFacesClearOwed = false;
    // The board's cards and their faces.
    mutable KeptClips g_mKeptBoard;
    mutable KeptClips g_mKeptBoardFaces;
    // The seats' card layer and its face-down pairs, face-up pairs and hand-type labels.
    mutable KeptClip g_mKeptItem;
    mutable KeptClips g_mKeptHandCards, g_mKeptShowCards, g_mKeptCardStyles;
    // The showdown's clips at each seat (win light, background, running total) and its
    // animation clip (amount won, experience), touched at every step and every hand reset.
    mutable KeptClips g_mKeptWinLights, g_mKeptSeatBGs, g_mKeptChipTemps;
    mutable KeptClips g_mKeptWinChips, g_mKeptWinExps;
};

}  // namespace modules::poker
