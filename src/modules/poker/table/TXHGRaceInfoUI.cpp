/*
 * Shows the tournament rank and prize, with a prize tip that is visible while the box is pressed.
 * SetUIData writes the texts, takes two further tip lines from the tip's wording and puts the
 * listeners on. Press and release then go through ShowTip, which switches the tip and reports
 * index 0 or 1. ezDoRelease removes listeners and callback, so the box reports nothing until
 * SetUIData is called again.
 */
#include "modules/poker/table/TXHGRaceInfoUI.h"

#include "OrbAPI/PacketReader.h"
#include "modules/poker/table/TXHParam.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGRaceInfoUI", TXHGRaceInfoUI);

namespace {

// The prize tip names the sixth place's prize: "...第6名 500金幣 ...".
constexpr std::string_view kSixth = "第6名";
constexpr std::string_view kCoins = "金幣";
constexpr std::string_view kSixthToTenth = "第6~10名";

}  // namespace

TXHGRaceInfoUI::TXHGRaceInfoUI() {
    stop();
    // The box is touched as a whole: moving between its texts during a press is no MOUSE_OUT that
    // would hide the tip.
    setMouseChildren(false);
    if (auto tip = child("PrizeInfo_mc")) tip->setVisible(false);
}

void TXHGRaceInfoUI::bindMembers(rt::ClassBinder<TXHGRaceInfoUI>& b) {
    using C = TXHGRaceInfoUI;
    b.method("SetUIData", &C::SetUIData, {rt::Value()}).field("g_bIsWeb", &C::g_bIsWeb);
}

void TXHGRaceInfoUI::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGRaceInfoUI::ezDoRelease() {
    rt::Tween::killTweensOf(this);
    ezSetUIMCListen(false, *this, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &TXHGRaceInfoUI::onBoxDown));
    for (std::string_view evt : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT})
        ezSetUIMCListen(false, *this, evt, rt::Listener(this, &TXHGRaceInfoUI::onBoxLeave));
    // A press cut short by the release is forgotten, so it cannot count as one after the next
    // filling.
    g_bPressed = false;
    g_mCallBackFun = nullptr;
}

void TXHGRaceInfoUI::DisposeUI(std::string_view sName) {
    ezDoRelease();
    EasyUI::DisposeUI(sName);
}

// ---- filling -----------------------------------------------------------------------------------

void TXHGRaceInfoUI::SetUIData(const rt::Json& mData, const rt::Value& mFun) {
    g_mCallBackFun = mFun.isCallback() ? mFun.toCallback() : rt::Callback();
    OrbAPI::PacketReader r(
        mData, [this](const std::string& s) { ezPushDebugMeg("Proc == SetUIData : " + s + ezUITag()); },
        "race info");
    g_bIsWeb = r.Flag("bIsWeb");
    const std::string sTip = r.Text("sTip");
    if (auto t = childAs<rt::TextField>("Rank_txt")) t->setText(r.Text("sRank"));
    if (auto t = childAs<rt::TextField>("Prize_txt")) t->setText(r.Text("sPrize"));
    if (auto t = childAs<rt::TextField>("PrizeInfo_mc.Msg_txt")) t->setText(sTip);
    SetTipLines(sTip);
    ezSetUIMCListen(true, *this, rt::MouseEvent::MOUSE_DOWN, rt::Listener(this, &TXHGRaceInfoUI::onBoxDown));
    for (std::string_view evt : {rt::MouseEvent::MOUSE_UP, rt::MouseEvent::MOUSE_OUT})
        ezSetUIMCListen(true, *this, evt, rt::Listener(this, &TXHGRaceInfoUI::onBoxLeave));
}

void TXHGRaceInfoUI::SetTipLines(const std::string& sTip) {
    auto line2 = childAs<rt::TextField>("PrizeInfo_mc.Msg2_txt");
    auto line3 = childAs<rt::TextField>("PrizeInfo_mc.Msg3_txt");
    int32_t iMatchType = -1;
    // The nearest parent that holds the table's parameters decides. With none the type stays -1
    // and the tip is searched like that of an ordinary table.
    for (auto* p = parent(); p; p = p->parent()) {
        if (auto* param = dynamic_cast<const TXHParam*>(p->getProperty("g_mTXHParam").objectPtr())) {
            iMatchType = param->iMatchType;
            break;
        }
    }
    // The prize tournaments' tips carry no sixth-place line.
    if (iMatchType == 4 || iMatchType == 5) {
        if (line2) line2->setText("");
        if (line3) line3->setText("");
        return;
    }
    const size_t at = sTip.find(kSixth);
    if (at == std::string::npos) {
        ezPushDebugMeg("Proc == SetUIData : ERROR" + ezUITag());
        return;
    }
    // Keeps what stands between the sixth place's mark and the coin word: "第6名 500金幣" leaves "
    // 500", and the second line becomes " 500金幣". The positions are bytes, but the cuts fall on
    // whole marks, so no character is split.
    std::string part = sTip.substr(at + kSixth.size());
    // A further sixth-place mark ends the part; without one, find gives npos and substr keeps
    // everything.
    part = part.substr(0, part.find(kSixth));
    part = part.substr(0, part.find(kCoins));
    if (line2) line2->setText(part + std::string(kCoins));
    if (line3) line3->setText(std::string(kSixthToTenth));
}

// ---- touches -----------------------------------------------------------------------------------

void TXHGRaceInfoUI::onBoxDown(rt::Event&) {
    g_bPressed = true;
    ShowTip(true, 0);
}

void TXHGRaceInfoUI::onBoxLeave(rt::Event&) {
    // Leaving the box counts once per press: a pointer passing over reports nothing.
    if (!g_bPressed) return;
    g_bPressed = false;
    ShowTip(false, 1);
}

void TXHGRaceInfoUI::ShowTip(bool bShow, int32_t iIndex) {
    if (auto tip = child("PrizeInfo_mc")) tip->setVisible(bShow);
    // Called through a copy, since the receiver may release the box, which clears g_mCallBackFun
    // during the call.
    if (rt::Callback proc = g_mCallBackFun) proc({rt::Value(int64_t{0}), rt::Value(int64_t{iIndex}), rt::Value()});
}

}  // namespace modules::poker
