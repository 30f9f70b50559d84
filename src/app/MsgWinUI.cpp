/*
 * Turns one SetMsgWinStatus call into a filled message box, and turns presses, the back key and
 * link clicks into calls on the main root. A show first clears what the last box left, then stores
 * type, mode, data and callback in the g_ fields, which ShowControls, onFunBtnClick and
 * BackKeyProc read later. SplitMsgLink takes the link out of the text and its address waits in
 * g_sLinkURL until onLinkClick checks and opens it. The screen fit is separate and runs once from
 * buDoInit, until g_bIsScreenModify is lowered again.
 */
#include "app/MsgWinUI.h"

#include <algorithm>
#include <cctype>

#include "OrbAPI/EasyUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/native/Navigation.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/TextEvent.h"

namespace app {

RT_REGISTER_CLASS("MsgWinUI", MsgWinUI);

namespace {

constexpr std::string_view kLinkMark = "&data=";
constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kLink = rt::TextEvent::LINK;

std::string Flag(bool b) {
    return b ? "true" : "false";
}

// Used for the log line of SetMsgWinStatus only, so an object is shown by its class name and JSON
// data as its dumped text.
std::string PlainText(const rt::Value& v) {
    if (v.isNull()) return "null";
    if (v.isJson()) return v.toJson().dump();
    if (v.isObject()) return "[object " + std::string(v.objectPtr()->className()) + "]";
    return v.toString();
}

// Only addresses for the system browser leave the app from a message box.
bool IsWebAddress(std::string_view url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The button number between "Fun" and "_btn" of a control's name; -1 when there is none.
int32_t FunNumber(std::string_view name) {
    if (name.rfind("Fun", 0) != 0) return -1;
    size_t end = name.find("_btn");
    // "Fun_btn" has its mark at position 3, so it holds no digits and gives -1. "Fun7_btn" has it
    // at 4, which leaves the one digit "7".
    if (end == std::string_view::npos || end <= 3) return -1;
    int32_t n = 0;
    for (char c : name.substr(3, end - 3)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

MsgLink SplitMsgLink(std::string_view sMeg) {
    MsgLink out;
    size_t at = sMeg.find(kLinkMark);
    if (at == std::string_view::npos) {
        out.message = std::string(sMeg);
        return out;
    }
    out.hasLink = true;
    out.message = std::string(sMeg.substr(0, at));
    std::string_view rest = sMeg.substr(at + kLinkMark.size());
    // A second mark ends the link part.
    if (size_t next = rest.find(kLinkMark); next != std::string_view::npos)
        rest = rest.substr(0, next);
    // The first "_" parts label from address, so a label cannot hold one. "Hi&data=Shop_a_b_"
    // gives the message "Hi", the label "Shop" and the address "a_b". With no "_" at all the rest
    // is the label and the address stays empty.
    size_t cut = rest.find('_');
    if (cut == std::string_view::npos) {
        out.label = std::string(rest);
        return out;
    }
    out.label = std::string(rest.substr(0, cut));
    std::string_view address = rest.substr(cut + 1);
    // The address runs to the closing "_"; it may hold "_" itself.
    if (!address.empty() && address.back() == '_') address.remove_suffix(1);
    out.address = std::string(address);
    return out;
}

std::string PlainMsgText(std::string_view sMeg) {
    std::string out;
    for (size_t at = sMeg.find(kLinkMark); at != std::string_view::npos;
         at = sMeg.find(kLinkMark)) {
        // Keeps the text up to and including the "&", so the zero-width space lands between "&"
        // and "data=". The search then goes on behind that "&", which moves forward on each pass
        // and so ends. A text without a mark is copied unchanged.
        out.append(sMeg.substr(0, at + 1));
        out.append("\xE2\x80\x8B");  // U+200B
        sMeg.remove_prefix(at + 1);
    }
    out.append(sMeg);
    return out;
}

MsgWinUI::MsgWinUI() = default;
MsgWinUI::~MsgWinUI() = default;

void MsgWinUI::bindMembers(rt::ClassBinder<MsgWinUI>& b) {
    // The five values stand for the five parameters after bShow, in order, and repeat the defaults
    // in the header; change both together.
    b.method("SetMsgWinStatus", &MsgWinUI::SetMsgWinStatus,
             {rt::Value(""), rt::Value(""), rt::Value(0), rt::Value(), rt::Value()})
        .method("BackKeyProc", &MsgWinUI::BackKeyProc)
        .method("UIScreenModifyAgain", &MsgWinUI::UIScreenModifyAgain)
        .method("DisposeUI", &MsgWinUI::DisposeUI);
    b.field("g_sType", &MsgWinUI::g_sType).field("g_iBtnMode", &MsgWinUI::g_iBtnMode);
}

// ---- children -------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> MsgWinUI::Window() const {
    return childAs<rt::MovieClip>("MsgWin_mc");
}
std::shared_ptr<rt::TextField> MsgWinUI::MsgText() const {
    return childAs<rt::TextField>("MsgWin_mc.MsgWin_txt");
}
std::shared_ptr<rt::DisplayObject> MsgWinUI::Picture() const {
    return child("MsgWin_mc.ImgMsg_mc");
}
std::shared_ptr<rt::SimpleButton> MsgWinUI::PushButton(int32_t i) const {
    return childAs<rt::SimpleButton>("MsgWin_mc.Fun" + std::to_string(i) + "_btn");
}
// Button 7 is fetched as a MovieClip, unlike 0 to 6. That is why the loops over PushButton stop
// before g_iFunBtnMax - 1 and the clip is handled on its own.
std::shared_ptr<rt::MovieClip> MsgWinUI::ClipButton() const {
    return childAs<rt::MovieClip>("MsgWin_mc.Fun7_btn");
}

void MsgWinUI::DebugLine(const std::string& text) {
    buPushDebugMeg(text + g_sUIName);
}

void MsgWinUI::CallShell(std::string_view name, rt::Args args) {
    // Without a main root the call is dropped silently.
    if (auto root = buGetMainRoot()) root->callMethod(name, args);
}

// ---- lifecycle ------------------------------------------------------------------------------

void MsgWinUI::buDoInit() {
    DebugLine("Proc == buDoInit : ");
    UIScreenModify();
    if (auto pic = Picture()) pic->setVisible(false);
}

void MsgWinUI::buDoRelease() {
    DebugLine("Proc == buDoRelease : ");
    // Both kinds of listener point at this object, so they are taken off before the box goes away.
    // Clearing the data and the callback also lets go of what the caller handed in.
    SetFunBtnListen(false);
    if (auto txt = MsgText())
        buSetUIObjListen(false, *txt, kLink, rt::Listener(this, &MsgWinUI::onLinkClick), "MsgTxt");
    g_mDataObj = {};
    g_mFunProc = nullptr;
    buPrintListenList(g_sUIName);
}

void MsgWinUI::DisposeUI(std::string_view sName) {
    DebugLine("Proc == DisposeUI : " + std::string(sName));
    buDoRelease();
    buPrintListenList(g_sUIName);
    buDisposeUI(g_sUIName);
}

// ---- showing --------------------------------------------------------------------------------

void MsgWinUI::SetFunBtnListen(bool bAdd) {
    // One handler serves all eight buttons and tells them apart by name. Adding and removing build
    // the listener from the same object and method.
    const rt::Listener click(this, &MsgWinUI::onFunBtnClick);
    for (int32_t i = 0; i < g_iFunBtnMax - 1; ++i) {
        if (auto btn = PushButton(i)) buSetUIBtnListen(bAdd, *btn, kClick, click);
    }
    if (auto clip = ClipButton()) buSetUIMCListen(bAdd, *clip, kClick, click);
}

void MsgWinUI::SetMsgWinStatus(bool bShow, std::string_view sType, std::string_view sMeg,
                               int32_t iBtnMode, const rt::Value& mData, rt::Callback mFun) {
    DebugLine("Proc == SetMsgWinStatus : " + Flag(bShow) + " " + std::string(sType) + " " +
              std::string(sMeg) + " " + std::to_string(iBtnMode) + " " + PlainText(mData) + " " +
              (mFun ? "[Function]" : "null"));
    // The reset runs for a show as well as a hide. A second show with no hide between therefore
    // starts without button listeners, old text or an old callback, and SetFunBtnListen(true)
    // below does not add to an earlier set.
    SetFunBtnListen(false);
    auto txt = MsgText();
    if (txt) txt->setText("");
    if (auto pic = Picture()) pic->setVisible(false);
    setVisible(false);
    g_mDataObj = {};
    g_mFunProc = nullptr;

    // Hiding ends here. g_sType, g_iBtnMode and g_sLinkURL keep their last values, while the data
    // and the callback are already empty.
    if (!bShow) {
        if (txt)
            buSetUIObjListen(false, *txt, kLink, rt::Listener(this, &MsgWinUI::onLinkClick),
                             "MsgTxt");
        buPrintListenList(g_sUIName);
        return;
    }

    SetLinkText(sMeg);
    g_sType = std::string(sType);
    g_mDataObj = mData;
    g_mFunProc = std::move(mFun);
    g_iBtnMode = iBtnMode;
    // ShowControls reads g_sType and g_iBtnMode, so both must be set before it. The box becomes
    // visible last, when text, buttons and listeners are in place.
    ShowControls();
    SetFunBtnListen(true);
    setVisible(true);

    // These types also make the shell act as soon as the box is up, without waiting for a press.
    if (g_sType == "Logout") {
        CallShell("bcSetLoadingPage", {rt::Value(2), rt::Value("")});
    } else if (g_sType == "Relogin" || g_sType == "Release") {
        CallShell("bcSetLoadingPage", {rt::Value(2), rt::Value("")});
        CallShell("bcResetBasicClientParam");
    }
}

void MsgWinUI::SetLinkText(std::string_view sMeg) {
    auto txt = MsgText();
    // The box is still shown with its buttons when the text field is missing; only the text is
    // lost.
    if (!txt) {
        DebugLine("Proc == SetMsgWinStatus Error : No MsgWin_txt");
        return;
    }
    MsgLink link = SplitMsgLink(sMeg);
    if (!link.hasLink) {
        txt->setText(link.message);
        return;
    }
    // An "event:" link raises a LINK event on the field instead of opening a page, so this
    // listener is what makes the label work. The address itself is kept in g_sLinkURL and never
    // enters the markup.
    buSetUIObjListen(true, *txt, kLink, rt::Listener(this, &MsgWinUI::onLinkClick), "MsgTxt");
    g_sLinkURL = link.address;
    // Both parts are escaped: the text comes from language files and servers, not from markup.
    txt->setHtmlText(rt::escapeHtml(link.message) +
                     " <a href=\"event:LinkURL\"><font color=\"#0000FF\"><u>" +
                     rt::escapeHtml(link.label) + "</u></font></a>");
}

void MsgWinUI::ShowControls() {
    std::vector<int32_t> shown;
    const bool osMsg = g_sType == "AndroidOSMsg";
    // This type overrides the button mode: whatever g_iBtnMode holds, buttons 3 and 7 and the
    // picture are shown.
    if (osMsg) {
        shown = {3, 7};
    } else {
        switch (g_iBtnMode) {
            case 0:
                shown = {0};
                break;
            case 1:
                shown = {1, 2};
                break;
            case 2:
                shown = {4, 5};
                break;
            case 3:
                shown = {5, 6};
                break;
            // An unknown mode leaves the list empty, so no button is shown.
            default:
                break;
        }
    }
    auto isShown = [&](int32_t i) {
        return std::find(shown.begin(), shown.end(), i) != shown.end();
    };
    // Every button is set to shown or hidden, not just the listed ones, so nothing remains from
    // the previous box. Mode 1 shows 1 and 2 and hides 0 and 3 to 7.
    for (int32_t i = 0; i < g_iFunBtnMax - 1; ++i) {
        if (auto btn = PushButton(i)) btn->setVisible(isShown(i));
    }
    if (auto clip = ClipButton()) clip->setVisible(isShown(7));
    if (auto pic = Picture()) pic->setVisible(osMsg);
}

// ---- presses --------------------------------------------------------------------------------

void MsgWinUI::onFunBtnClick(rt::Event& e) {
    // currentTarget is the object the listener was added to, so its name is the button's even when
    // the click landed on something inside it. A name without a number is still reported to the
    // shell, as -1.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    int32_t number = target ? FunNumber(target->name()) : -1;
    DebugLine("Event == onFunBtnClick : " + std::to_string(number) + " " + g_sType);
    CallShell("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
    // The shell's procedure may show the next box at once: keep what this press reports.
    rt::Callback fun = g_mFunProc;
    rt::Value data = g_mDataObj;
    std::string type = g_sType;
    // The callback runs before the shell is told. It may itself call SetMsgWinStatus, which clears
    // the fields, so the shell gets the copies. A press on Fun1_btn does both steps; Fun2_btn only
    // reports 2.
    if (fun && (number == 0 || number == 1)) fun({});
    CallShell("DoMsgBoxBtnProc", {rt::Value(number), rt::Value(type), data});
}

void MsgWinUI::onLinkClick(rt::Event&) {
    // A link without an address part has an empty g_sLinkURL and ends here too.
    if (!IsWebAddress(g_sLinkURL)) {
        DebugLine("Event == onLinkClick : not an http or https address, ignored");
        return;
    }
    DebugLine("Event == onLinkClick : " + g_sLinkURL);
    rt::Navigation::navigateToURL(g_sLinkURL);
}

void MsgWinUI::BackKeyProc() {
    DebugLine("Proc == BackKeyProc : " + g_sType + " " + std::to_string(g_iBtnMode));
    CallShell("PlayLobbySE", {rt::Value("BtnSE"), rt::Value(false)});
    rt::Callback fun = g_mFunProc;
    rt::Value data = g_mDataObj;
    std::string type = g_sType;
    // The back key stands in for a button. This type reports 3 and does not run the callback.
    if (type == "AndroidOSMsg") {
        CallShell("DoMsgBoxBtnProc", {rt::Value(3), rt::Value(type), data});
    } else if (g_iBtnMode == 0) {
        // In mode 0 only the types in g_sBackKeyAllowType let the back key act as button 0, with
        // callback and report in the same order as a press. For other types the shell is asked for
        // its exit dialog and the box stays as it is.
        bool allowed = std::find(g_sBackKeyAllowType.begin(), g_sBackKeyAllowType.end(), type) !=
                       g_sBackKeyAllowType.end();
        if (allowed) {
            if (fun) fun({});
            CallShell("DoMsgBoxBtnProc", {rt::Value(0), rt::Value(type), data});
        } else {
            CallShell("AskAPPExitNativeDialog");
        }
    } else {
        // Every other mode value reports 2 without running the callback.
        CallShell("DoMsgBoxBtnProc", {rt::Value(2), rt::Value(type), data});
    }
}

// ---- screen fit -----------------------------------------------------------------------------

void MsgWinUI::UIScreenModify() {
    auto root = buGetMainRoot();
    // The offsets below are added to the current position, so the flag keeps a repeated call from
    // moving the box twice. It is raised only at the end: a call that finds no root or no
    // parameters can be repeated later.
    if (!root || g_bIsScreenModify) return;
    rt::Value gct = root->getProperty("bc_g_mGCTParam");
    if (gct.isNull()) return;
    screenFit.Keep({this, child("Mask_mc").get()});
    auto field = [&](std::string_view name) { return OrbAPI::RecordField(gct, name); };
    double factor = 1;
    if (field("bIsWidthScreen").toBool()) {
        factor = field("iMobileStageH").toDouble() / 320.0;
        double dx = field("iMobileModifyPosX").toDouble();
        // An offset of -1 means the position is left alone.
        if (dx != -1) setX(x() + dx);
    } else {
        factor = field("iMobileStageW").toDouble() / 480.0;
        double dy = field("iMobileModifyPosY").toDouble();
        if (dy != -1) setY(y() + dy / 2);
    }
    setScaleX(factor);
    setScaleY(factor);
    // The backdrop covers the whole fitted stage, not only the design's 480 x 320 after the
    // centring offset: a box keeps every part of the screen under it dimmed and out of reach.
    const double stageW = field("iMobileStageW").toDouble();
    const double stageH = field("iMobileStageH").toDouble();
    // The mask lies inside the scaled box, so its place and size are divided by the factor to
    // cancel position and scale. With factor 2, x 100 and a 1160 wide stage it gets x -50 and
    // width 580, which covers 0 to 1160 on the stage. The tests keep a zero size from reaching the
    // divisions.
    if (auto mask = child("Mask_mc"); mask && factor > 0 && stageW > 0 && stageH > 0) {
        mask->setX(-x() / factor);
        mask->setY(-y() / factor);
        mask->setWidth(stageW / factor);
        mask->setHeight(stageH / factor);
    }
    g_bIsScreenModify = true;
}

void MsgWinUI::UIScreenModifyAgain() {
    // UIScreenModify returns at once while this flag is up.
    g_bIsScreenModify = false;
    UIScreenModify();
}

void MsgWinUI::RedoScreenFit() {
    g_bIsScreenModify = false;
    UIScreenModify();
}

}  // namespace app
