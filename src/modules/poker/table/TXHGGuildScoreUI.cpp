/*
 * Shows up to five result rows, a countdown and two buttons, and passes taps and the time-out to
 * one callback through Report. Opening with SetUIStatus fills each row in SetRow, which starts its
 * picture and its slide-in; the picture's outcome arrives later in onPicLoad. Ids, avatar codes,
 * rest positions and loaders sit in arrays that share the row index. Closing ends the row tweens
 * and runs ezDoRelease, while the loaders and the timer object last until DisposeUI.
 */
#include "modules/poker/table/TXHGGuildScoreUI.h"

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHGUIInfo.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGGuildScoreUI", TXHGGuildScoreUI);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
// The row number follows this prefix in a loader's name, which is how onPicLoad finds the row an
// event belongs to.
constexpr std::string_view kLoaderPrefix = "mPicLdr_";
constexpr double kEntranceSeconds = 0.3;
constexpr double kEntranceStagger = 0.15;
constexpr double kEntranceShift = 30;

std::string FunName(int32_t i) {
    return "Fun" + std::to_string(i) + "_btn";
}

void SetText(const std::shared_ptr<rt::MovieClip>& row, std::string_view name,
             const std::string& text) {
    if (auto t = row->childAs<rt::TextField>(name)) t->setText(text);
}

}  // namespace

TXHGGuildScoreUI::TXHGGuildScoreUI() {
    if (auto info = childAs<rt::MovieClip>("Info_mc")) {
        info->setMouseEnabled(false);
        info->setMouseChildren(false);
        iInfoY_ = info->y();
    }
    if (auto t = childAs<rt::TextField>("Time_txt")) t->setMouseEnabled(false);
    for (int32_t i = 0; i < g_iPlayerMax; ++i) {
        // The rest position is taken before any entrance shifts the row. SetRow starts from this
        // value, so an entrance cut short can't make the row drift.
        if (auto row = Row(i)) g_iRowPosX[static_cast<size_t>(i)] = row->x();
        auto loader = std::make_shared<bc::PicLoader>();
        loader->setName(std::string(kLoaderPrefix) + std::to_string(i));
        g_mPicLoader[static_cast<size_t>(i)] = loader;
    }
}

void TXHGGuildScoreUI::bindMembers(rt::ClassBinder<TXHGGuildScoreUI>& b) {
    using C = TXHGGuildScoreUI;
    b.method("SetUIInit", &C::SetUIInit, {rt::Value(int64_t{-1})})
        .method("SetUIStatus", &C::SetUIStatus, {rt::Value(rt::Json()), rt::Value()})
        .method("ShowAddFriendAnime", &C::ShowAddFriendAnime);
}

std::shared_ptr<rt::MovieClip> TXHGGuildScoreUI::Row(int32_t i) const {
    // Null when the clip is not there, so callers test the result before use.
    return childAs<rt::MovieClip>("Info_mc.Player" + std::to_string(i) + "_mc");
}

void TXHGGuildScoreUI::ezDoInit() {
    EasyUI::ezDoInit();
    // A later ezDoInit keeps the timer it finds; DisposeUI resets the pointer.
    if (!g_mTimerControl)
        g_mTimerControl = std::make_unique<TXHGTimerControl>(
            [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); }, nullptr,
            ezOwnerKey());
}

// The rows' own tweens are ended in SetUIStatus and the picture listeners are removed in
// DisposeUI, so a picture may still arrive after the board is closed.
void TXHGGuildScoreUI::ezDoRelease() {
    EasyUI::ezDoRelease();
    for (int32_t i = 0; i < g_iPlayerMax; ++i) {
        if (auto row = Row(i))
            if (auto mark = row->childAs<rt::MovieClip>("Friend_mc")) rt::Tween::killTweensOf(mark.get());
    }
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) SetBtnListen(i, false);
    if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
    g_mBtnProc = nullptr;
}

void TXHGGuildScoreUI::DisposeUI(std::string_view sName) {
    // Closing comes first, since ezDoRelease stops the countdown through the timer that is
    // destroyed just below.
    SetUIStatus(false, rt::Json(), rt::Value());
    if (g_mTimerControl) g_mTimerControl->Dispose(ezUITag());
    g_mTimerControl.reset();
    for (int32_t i = 0; i < g_iPlayerMax; ++i) {
        SetPicListen(i, false);
        if (auto& loader = g_mPicLoader[static_cast<size_t>(i)]) {
            // The array still shares ownership, so the loader outlives its removal from the parent
            // and can be unloaded next.
            if (auto* parent = loader->parent()) parent->removeChild(loader.get());
            loader->Unload();
        }
    }
    ezPrintListenList(ezUITag());
    EasyUI::DisposeUI(sName);
}

// ---- set-up, opening and closing --------------------------------------------------------------

void TXHGGuildScoreUI::SetUIInit(double iOffsetY) {
    if (iOffsetY == -1) return;
    // Counted from the position saved in the constructor, so repeated calls replace the offset and
    // don't add up: an offset of 20 puts the block 20 above its original place each time.
    if (auto info = childAs<rt::MovieClip>("Info_mc")) info->setY(iInfoY_ - iOffsetY);
}

void TXHGGuildScoreUI::SetUIStatus(bool bOpen, const rt::Json& mData, const rt::Value& mBtnProc) {
    if (!bOpen) {
        setVisible(false);
        for (int32_t i = 0; i < g_iPlayerMax; ++i) {
            if (auto row = Row(i)) rt::Tween::killTweensOf(row.get());
        }
        ezDoRelease();
        return;
    }
    setVisible(true);
    // A board reopened during its entrance would otherwise have the old tweens pulling on rows
    // that SetRow is about to place.
    for (int32_t i = 0; i < g_iPlayerMax; ++i) {
        if (auto row = Row(i)) rt::Tween::killTweensOf(row.get());
    }
    g_mBtnProc = mBtnProc.isCallback() ? mBtnProc.toCallback() : rt::Callback();
    // Ids from the previous result stop counting here, so ShowAddFriendAnime can't match a player
    // who is no longer listed.
    g_bRowHasID.fill(false);
    static const rt::Json kNone = rt::Json::object();
    // Data that is not an object is read as an empty one. Both choices are const lvalues, so
    // record refers to the data without copying the list.
    const rt::Json& record = mData.is_object() ? mData : kNone;
    OrbAPI::PacketReader r(
        record, [this](const std::string& line) { ezPushDebugMeg("Proc == SetUIStatus : " + line); },
        "guild result");
    // Read in place: only the board's rows are looked at, however long the list.
    const auto rows = record.contains("mPlayerInfo")
                          ? r.Head(record["mPlayerInfo"], g_iPlayerMax, "mPlayerInfo")
                          : std::span<const rt::Json>();
    for (size_t i = 0; i < rows.size(); ++i) SetRow(static_cast<int32_t>(i), rows[i]);

    const int64_t iTime = r.Int("iTime");
    if (g_mTimerControl) {
        g_mTimerControl->SetTimerStatus(
            true, static_cast<double>(iTime), 0, 1,
            [this](const rt::Json& tick) {
                // The cast drops the fraction: 4.7 seconds left shows as 4.
                if (auto t = childAs<rt::TextField>("Time_txt"))
                    t->setText(std::to_string(static_cast<int64_t>(tick.value("iTime", 0.0))));
            },
            [this](const rt::Json&) {
                if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
                if (auto t = childAs<rt::TextField>("Time_txt")) t->setText("0");
                Report(1, 0, rt::Json());
            });
    }
    for (int32_t i = 0; i < g_iFunBtnMax; ++i) SetBtnListen(i, true);
    // Comes after the arming loop, so that arming can't bring button 1 back into view.
    if (r.Flag("bReconnectTable")) {
        if (auto btn = childAs<rt::SimpleButton>(FunName(1))) btn->setVisible(false);
    }
}

void TXHGGuildScoreUI::SetRow(int32_t i, const rt::Json& mRow) {
    auto row = Row(i);
    if (!row) return;
    const size_t k = static_cast<size_t>(i);
    // An entry that is not an object is read as empty, so the row is still reset and slid in.
    const rt::Json item = mRow.is_object() ? mRow : rt::Json::object();
    OrbAPI::PacketReader r(
        item, [this](const std::string& line) { ezPushDebugMeg("Proc == SetRow : " + line); },
        "guild row");
    const int64_t iHstID = r.Int("iHstID");
    g_iRowHstID[k] = iHstID;
    // A separate flag marks the row as filled, so no id value has to be reserved to mean empty.
    g_bRowHasID[k] = true;
    auto status = row->childAs<rt::MovieClip>("Status_mc");
    auto disconnect = row->childAs<rt::MovieClip>("Disconnect_mc");
    auto mark = row->childAs<rt::MovieClip>("Friend_mc");
    // The clips are reused from one board to the next, so marks left by an earlier result go back
    // to frame 1 first.
    for (const auto& mc : {status, disconnect, mark}) {
        if (mc) mc->gotoAndStop(1);
    }
    if (mark) {
        // A pop stopped midway by ezDoRelease can leave the mark at some other scale.
        mark->setScaleX(1);
        mark->setScaleY(1);
    }
    if (disconnect && r.Flag("bDisconnect")) disconnect->gotoAndStop(2);
    const int64_t iRank = r.Int("iRank", -1);
    if (status) {
        auto rank = status->childAs<rt::TextField>("Rank_txt");
        // Rank 1 stays on frame 1 with its number hidden; ranks 2 and 3 use frame 2, ranks 4 and 5
        // frame 3, both with the number shown.
        if (iRank == 1) {
            if (rank) {
                rank->setText("");
                rank->setVisible(false);
            }
        } else {
            status->gotoAndStop(iRank <= 3 ? 2 : 3);
            if (rank) {
                rank->setText(std::to_string(iRank));
                rank->setVisible(true);
            }
        }
    }
    SetText(row, "Name_txt", r.Text("sNickname"));
    SetText(row, "Coin_txt", std::to_string(r.Int("iGWPoint")));
    SetText(row, "EXP_txt", "+" + std::to_string(r.Int("iEXP")));
    const int64_t iScore = r.Int("iScore");
    // Only a gain needs its sign added: 120 gives "+120", 0 gives "0" and -50 keeps its own minus.
    SetText(row, "Score_txt", (iScore > 0 ? "+" : "") + std::to_string(iScore));
    // Must be stored before LoadPicture, which may go straight to ShowDefaultFace, and that reads
    // the code from here.
    g_sRoleSoundID[k] = r.OptText("sRoleSoundID", "1000");
    LoadPicture(i, r.OptText("sPicUrl", "Default"), iHstID);

    // The entrance: from 30 to the right, transparent, each row 0.15 s after the one above.
    const double restX = g_iRowPosX[k];
    // Position and alpha are set directly, so a row stays transparent while it waits out its
    // delay.
    row->setX(restX + kEntranceShift);
    row->setAlpha(0);
    rt::TweenOptions in;
    in.ease = rt::Ease::linear();
    in.owner = ezOwnerKey();
    // Row 0 starts at once and row 4 after 0.6 s, so a full board is at rest after 0.9 s.
    in.delay = kEntranceStagger * i;
    in.autoVisible = true;
    rt::Tween::to(row, kEntranceSeconds, {{"x", restX}, {"alpha", 1}}, in);
}

// ---- pictures ---------------------------------------------------------------------------------

void TXHGGuildScoreUI::SetPicListen(int32_t i, bool bOn) {
    auto& loader = g_mPicLoader[static_cast<size_t>(i)];
    if (!loader) return;
    for (std::string_view evt : {bc::PicLoader::PIC_LOAD_COMPLETE, bc::PicLoader::PIC_LOAD_ERROR,
                                 bc::PicLoader::PIC_LOAD_TIMEOUT}) {
        // Adding and removing each build a fresh listener; the object and method in it identify
        // the booking, so no handle is kept.
        const rt::Listener fn(this, &TXHGGuildScoreUI::onPicLoad);
        if (bOn) {
            loader->addEventListener(evt, fn);
        } else {
            loader->removeEventListener(evt, fn);
        }
    }
}

void TXHGGuildScoreUI::LoadPicture(int32_t i, const std::string& sUrl, int64_t iHstID) {
    auto& loader = g_mPicLoader[static_cast<size_t>(i)];
    if (!loader) return;
    if (sUrl == "Default" || sUrl.empty()) {
        // The listeners go first, or a load still running from an earlier board could lay its
        // picture over the default face.
        SetPicListen(i, false);
        ShowDefaultFace(i);
        return;
    }
    loader->Unload();
    // Measured afresh: the scale of an earlier picture would shrink this one.
    loader->setScaleX(1);
    loader->setScaleY(1);
    // Off and then on leaves each event booked once, even if the previous load never reported.
    SetPicListen(i, false);
    SetPicListen(i, true);
    if (auto row = Row(i))
        if (auto face = row->childAs<rt::MovieClip>("Image_mc.Avatar_mc"))
            face->gotoAndStop(face->hasLabel("Loading") ? rt::Value("Loading") : rt::Value(int64_t{1}));
    // Cached under the player, as the seats are: a later board never shows an earlier face.
    loader->Load("Pic_" + std::to_string(iHstID), sUrl, false, true, true, false, 0, 2, 20);
}

// Used when there is no picture address and when a load fails or times out. The loader leaves the
// display so that an old picture can't cover the face, but stays in its array slot for the next
// load.
void TXHGGuildScoreUI::ShowDefaultFace(int32_t i) {
    auto& loader = g_mPicLoader[static_cast<size_t>(i)];
    if (loader)
        if (auto* parent = loader->parent()) parent->removeChild(loader.get());
    auto row = Row(i);
    auto face = row ? row->childAs<rt::MovieClip>("Image_mc.Avatar_mc") : nullptr;
    if (!face) return;
    // Code "1000" gives the label "avatar1000", which also stands in for a code the clip has no
    // label for.
    const std::string label = "avatar" + g_sRoleSoundID[static_cast<size_t>(i)];
    face->gotoAndStop(rt::Value(face->hasLabel(label) ? label : std::string("avatar1000")));
}

void TXHGGuildScoreUI::onPicLoad(rt::Event& e) {
    auto* loader = dynamic_cast<bc::PicLoader*>(e.currentTarget());
    if (!loader) return;
    const std::string& name = loader->name();
    // Searching back from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind(kLoaderPrefix, 0) != 0) return;
    int32_t i = -1;
    try {
        // "mPicLdr_3" gives 3. stoi throws when no number follows or it is too large, and the
        // event is then dropped.
        i = std::stoi(name.substr(kLoaderPrefix.size()));
    } catch (const std::exception&) {
        return;
    }
    if (i < 0 || i >= g_iPlayerMax) return;
    // One outcome settles a load, so all three events are unbooked before it is handled.
    SetPicListen(i, false);
    auto& held = g_mPicLoader[static_cast<size_t>(i)];
    if (e.type() != bc::PicLoader::PIC_LOAD_COMPLETE) {
        ShowDefaultFace(i);
        return;
    }
    // LoadPicture set the scale to 1, so this is the unscaled width. If the loader reports 0, its
    // content is asked instead.
    double width = held->width();
    if (width == 0)
        if (auto content = held->GetSwfControl()) width = content->width();
    // The same factor serves both axes and keeps the proportions: a picture twice as wide as
    // iPicWidth gets 0.5. A width of 0 leaves the scale at 1 and avoids a division by zero.
    const double scale = width > 0 ? TXHGUIInfo().iPicWidth / width : 1;
    held->setScaleX(scale);
    held->setScaleY(scale);
    auto row = Row(i);
    if (!row) return;
    // The loader may still sit in this clip from an earlier picture, and is then not added again.
    if (auto pic = row->childAs<rt::MovieClip>("Image_mc.Pic_mc"))
        if (held->parent() != pic.get()) pic->addChild(held);
    if (auto face = row->childAs<rt::MovieClip>("Image_mc.Avatar_mc"))
        face->gotoAndStop(face->hasLabel("avatar999") ? rt::Value("avatar999") : rt::Value(int64_t{1}));
}

// ---- buttons and the friendship mark ----------------------------------------------------------

void TXHGGuildScoreUI::SetBtnListen(int32_t i, bool bOn) {
    if (auto btn = childAs<rt::SimpleButton>(FunName(i)))
        ezSetUIBtnListen(bOn, *btn, kClick, rt::Listener(this, &TXHGGuildScoreUI::onFunBtnClick),
                         false, true);
}

// Kind 0 is a button and kind 1 the end of the countdown. Null data is left out, so the time-out
// sends (1, 0) while button 1 sends (0, 1, {}). The callback runs from a local copy because it may
// close the board, which clears g_mBtnProc.
void TXHGGuildScoreUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    rt::Callback proc = g_mBtnProc;
    if (!proc) return;
    rt::Args args{rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex})};
    if (!mData.is_null()) args.push_back(rt::Value(mData));
    proc(args);
}

void TXHGGuildScoreUI::onFunBtnClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!btn) return;
    if (btn->name() == FunName(0)) {
        Report(0, 0, rt::Json::object());
    } else if (btn->name() == FunName(1)) {
        // The button is disarmed and the countdown stopped before the report, so neither a second
        // tap nor the time-out can follow it. Button 0 does neither and can be tapped again.
        SetBtnListen(1, false);
        if (g_mTimerControl) g_mTimerControl->SetTimerStatus(false, 0);
        Report(0, 1, rt::Json::object());
    }
}

void TXHGGuildScoreUI::ShowAddFriendAnime(double iHstID) {
    // The id arrives as a double, which holds whole numbers exactly up to 2^53.
    const auto id = static_cast<int64_t>(iHstID);
    for (int32_t i = 0; i < g_iPlayerMax; ++i) {
        const size_t k = static_cast<size_t>(i);
        // The first filled row with this id is the one used; the search ends there even if its
        // mark is missing.
        if (!g_bRowHasID[k] || g_iRowHstID[k] != id) continue;
        auto row = Row(i);
        auto mark = row ? row->childAs<rt::MovieClip>("Friend_mc") : nullptr;
        if (!mark) return;
        // A repeated call restarts the pop from half size. The mark then stays on frame 2 until
        // SetRow next fills the row.
        rt::Tween::killTweensOf(mark.get());
        mark->gotoAndStop(2);
        mark->setScaleX(0.5);
        mark->setScaleY(0.5);
        rt::TweenOptions pop;
        pop.ease = rt::Ease::elastic(rt::EaseKind::Out);
        pop.owner = ezOwnerKey();
        rt::Tween::to(mark, 0.5, {{"scaleX", 1}, {"scaleY", 1}}, pop);
        return;
    }
}

}  // namespace modules::poker
