/*
 * Keeps a list of debug lines, shows them in a text field on the panel and sends them by mail.
 * SetMessage masks each line and stores it even while the view is stopped, so the list that
 * SendMail joins can hold more than the field shows. Clicks on the bar, the mail buttons and the
 * options go to one handler per group, which finds the control by the number in its name. A mail
 * needs recipients from SetMailBoxList and then an option accepted by SelectOpt; opening or
 * closing the mail panel drops that choice.
 */
#include "app/DebugView.h"

#include <exception>

#include "BasicClient/Parameters/GCTParameter.h"
#include "BasicClient/Redact.h"
#include "OrbAPI/EasyUI.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/package/ClassRegistry.h"

namespace app {

RT_REGISTER_CLASS("DebugView", DebugView);

namespace {

constexpr std::string_view kClick = rt::MouseEvent::CLICK;
constexpr std::string_view kPickHint = "請選取相關寄件人";
constexpr std::string_view kNoPick = "沒有選取相關寄件人";
constexpr std::string_view kMailFailed = "套件目前尚無法使用";
constexpr std::string_view kQueueLine = "目前累積未執行的封包 : ";

// The number between a prefix and a suffix of a control's name ("Fun3_btn", "Opt1_mc"); -1 when
// the name is not of that form.
int32_t NumberIn(std::string_view name, std::string_view prefix, std::string_view suffix) {
    if (name.rfind(prefix, 0) != 0) return -1;
    size_t end = name.find(suffix, prefix.size());
    // "Fun_btn" has no digits between the two parts and gives -1 here; without this test it would
    // give 0 and count as a press of button 0.
    if (end == std::string_view::npos || end == prefix.size()) return -1;
    int32_t n = 0;
    for (char c : name.substr(prefix.size(), end - prefix.size())) {
        // The bound is tested before the next digit is added, so n is at most 1000 when multiplied
        // and the result at most 10009. A longer number gives -1 instead of overflowing.
        if (c < '0' || c > '9' || n > 1000) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Reads currentTarget, the object the listener sits on, so a click on something inside an option
// clip still gives the option's number. The handlers ignore -1.
int32_t TargetNumber(const rt::Event& e, std::string_view prefix, std::string_view suffix) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    return target ? NumberIn(target->name(), prefix, suffix) : -1;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view sep) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

std::string FieldText(const rt::Value& record, std::string_view field) {
    rt::Value v = OrbAPI::RecordField(record, field);
    return v.isNull() ? std::string() : v.toString();
}

}  // namespace

DebugView::DebugView() = default;
DebugView::~DebugView() = default;

void DebugView::bindMembers(rt::ClassBinder<DebugView>& b) {
    b.method("SetMessage", &DebugView::SetMessage)
        .method("SetMailBoxList", &DebugView::SetMailBoxListByName)
        .method("DisposeUI", &DebugView::DisposeUI);
    b.field("g_iSelectOpt", &DebugView::g_iSelectOpt)
        .field("g_bShowUI", &DebugView::g_bShowUI)
        .field("g_bStopLogView", &DebugView::g_bStopLogView)
        .field("g_iMsgLogCount", &DebugView::g_iMsgLogCount)
        .field("g_sOS", &DebugView::g_sOS)
        .field("g_sSendMailStr", &DebugView::g_sSendMailStr)
        .field("g_sMailDomain", &DebugView::g_sMailDomain);
}

// ---- children -------------------------------------------------------------------------------

std::shared_ptr<rt::MovieClip> DebugView::Panel() const {
    // This and the getters below look their child up again at each call and hold nothing, so
    // callers test the result for null before using it.
    return childAs<rt::MovieClip>("Debug_mc");
}
std::shared_ptr<rt::TextField> DebugView::MsgText() const {
    return childAs<rt::TextField>("Debug_mc.Msg_txt");
}
std::shared_ptr<rt::SimpleButton> DebugView::BarButton(int32_t i) const {
    return childAs<rt::SimpleButton>("Debug_mc.Fun" + std::to_string(i) + "_btn");
}
std::shared_ptr<rt::MovieClip> DebugView::MailUI() const {
    return childAs<rt::MovieClip>("Debug_mc.MailUI_mc");
}
std::shared_ptr<rt::TextField> DebugView::MailText() const {
    return childAs<rt::TextField>("Debug_mc.MailUI_mc.Mail_txt");
}
std::shared_ptr<rt::TextField> DebugView::NoteText() const {
    return childAs<rt::TextField>("Debug_mc.MailUI_mc.Msg_txt");
}
std::shared_ptr<rt::SimpleButton> DebugView::MailButton(int32_t i) const {
    return childAs<rt::SimpleButton>("Debug_mc.MailUI_mc.Fun" + std::to_string(i) + "_btn");
}
std::shared_ptr<rt::MovieClip> DebugView::Opt(int32_t i) const {
    return childAs<rt::MovieClip>("Debug_mc.MailUI_mc.Opt" + std::to_string(i) + "_mc");
}

void DebugView::DebugLine(const std::string& text) {
    buPushDebugMeg(text + g_sUIName);
}

// ---- lifecycle ------------------------------------------------------------------------------

void DebugView::buDoInit() {
    DebugLine("Proc == buDoInit : ");
    SetBarBtnListen(true);
    SetMailUI(false);
}

// Takes off the listeners that buDoInit put on; closing the mail panel also covers one that is
// still open.
void DebugView::buDoRelease() {
    DebugLine("Proc == buDoRelease : ");
    SetBarBtnListen(false);
    SetMailUI(false);
    buPrintListenList(g_sUIName);
}

void DebugView::DisposeUI(std::string_view sName) {
    DebugLine("Proc == DisposeUI : " + std::string(sName));
    // The listeners must go while the children can still be found, so this comes before
    // buDisposeUI.
    buDoRelease();
    buPrintListenList(g_sUIName);
    buDisposeUI(g_sUIName);
}

void DebugView::SetBarBtnListen(bool bAdd) {
    // Adding and removing build the listener from the same object and method, so the removal names
    // the one that was added.
    const rt::Listener click(this, &DebugView::onBarBtnClick);
    for (int32_t i = 0; i < g_iBarFunBtnMax; ++i) {
        if (auto btn = BarButton(i)) buSetUIBtnListen(bAdd, *btn, kClick, click);
    }
}

// ---- lines ----------------------------------------------------------------------------------

void DebugView::SetMessage(std::string_view sMsg) {
    // Screens may write here directly, past the core's masking.
    std::string line = bc::RedactSecrets(sMsg);
    // Tested before the new line goes in, so the list settles at one line above the limit: with a
    // limit of 3, the fifth line drops the first and four remain.
    if (static_cast<int32_t>(g_sMsgList.size()) > g_iMailLogLimit)
        g_sMsgList.erase(g_sMsgList.begin());
    g_sMsgList.push_back(line);
    if (g_bStopLogView) return;
    auto txt = MsgText();
    if (!txt) return;
    // The field is emptied whole instead of losing its oldest line. With a limit of 2 and a count
    // of 0, three lines raise the count to 3; the fourth finds 3 > 2, clears the field, resets the
    // count and is then the only line shown.
    if (g_iMsgLogCount > g_iMsgLogLimit) {
        g_iMsgLogCount = 0;
        txt->setText("");
    } else {
        ++g_iMsgLogCount;
    }
    txt->appendText(line + "\n");
}

// Drops the stored lines too, so a later mail carries only what arrives after this.
void DebugView::ClearMessage() {
    if (auto txt = MsgText()) txt->setText("");
    g_sMsgList.clear();
}

// A toggle: the first press writes out the waiting packets and freezes the field, the next one
// only lets new lines through again. Lines that came in between are in g_sMsgList but are not
// added to the field afterwards.
void DebugView::StopLogView() {
    if (g_bStopLogView) {
        g_bStopLogView = false;
        return;
    }
    std::vector<std::string> queue;
    auto root = buGetMainRoot();
    rt::Value gct = root ? root->getProperty("bc_g_mGCTParam") : rt::Value();
    // The parameter object may be the native class, whose buffer is read directly, or a record
    // whose field is taken as JSON. If neither fits, the queue stays empty.
    if (auto* p = dynamic_cast<bc::GCTParameter*>(gct.objectPtr())) {
        for (const auto& packet : p->sPacketBuffer) queue.push_back(packet.dump());
    } else if (rt::Value list = OrbAPI::RecordField(gct, "sPacketBuffer"); list.isJson()) {
        const rt::Json j = list.toJson();
        if (j.is_array())
            for (const auto& packet : j) queue.push_back(packet.dump());
    }
    // Must come before the flag is set, since SetMessage writes nothing to the field once
    // g_bStopLogView is true. SetMessage also masks the packet texts.
    SetMessage(std::string(kQueueLine) + Joined(queue, ","));
    g_bStopLogView = true;
}

// ---- the panel ------------------------------------------------------------------------------

void DebugView::onBarBtnClick(rt::Event& e) {
    auto txt = MsgText();
    switch (TargetNumber(e, "Fun", "_btn")) {
        case 0:
            // g_bShowUI holds what the next press is to do, not the current state; SetShowUI flips
            // it at its end.
            SetShowUI(g_bShowUI);
            break;
        case 1:
            ClearMessage();
            break;
        case 2:
            StopLogView();
            break;
        case 3:
            if (txt) txt->setScrollV(1);
            break;
        case 4:
            if (txt) txt->setScrollV(txt->maxScrollV());
            break;
        case 5:
            SetMailUI(true);
            break;
        default:
            break;
    }
}

void DebugView::SetShowUI(bool bShow) {
    auto panel = Panel();
    auto toggle = BarButton(0);
    if (!panel || !toggle) return;
    // The shared inline font is never set up in this program, so no field changes font here.
    if (bShow) {
        panel->setX(0);
        toggle->setX(430);
        toggle->setY(272);
        toggle->setAlpha(1);
    } else {
        // Moves left by the panel's own width, from 0 to -400 for a width of 400. The shift is
        // relative, so hiding twice in a row would move it further. The toggle is a child of the
        // panel and travels with it, so it gets a position of its own here.
        panel->setX(panel->x() - panel->width());
        toggle->setX(480);
        toggle->setY(117);
        toggle->setAlpha(0.2);
    }
    g_bShowUI = !bShow;
}

// ---- the mail panel -------------------------------------------------------------------------

void DebugView::SetMailUI(bool bOpen) {
    const rt::Listener button(this, &DebugView::onMailBtnClick);
    const rt::Listener option(this, &DebugView::onOptClick);
    if (bOpen) {
        if (auto mail = MailText()) mail->setText(kPickHint);
    }
    for (int32_t i = 0; i < g_iMailFunBtnMax; ++i) {
        if (auto btn = MailButton(i)) buSetUIBtnListen(bOpen, *btn, kClick, button);
    }
    for (int32_t i = 0; i < g_iOptMax; ++i) {
        auto opt = Opt(i);
        if (!opt) continue;
        buSetUIMCListen(bOpen, *opt, kClick, option, true);
        opt->gotoAndStop(rt::Value(1));
    }
    // Belongs with the frame reset above: SelectOpt ignores the option already chosen, so an old
    // number left here would make a click on that option do nothing after the panel is reopened.
    g_iSelectOpt = -1;
    if (auto panel = MailUI()) panel->setVisible(bOpen);
}

// Option 0 stands for the second name, option 1 for the first and a higher one for all: names A
// and B give B, A and "A,B". With a single name option 0 is empty and SelectOpt refuses it.
// OptAddress must keep the same mapping, or the name shown and the address used would differ.
std::string DebugView::OptName(int32_t iOpt) const {
    const auto& names = g_sMailNameList;
    if (iOpt == 0) return names.size() > 1 ? names[1] : std::string();
    if (iOpt == 1) return names.empty() ? std::string() : names[0];
    return Joined(names, ",");
}

std::string DebugView::OptAddress(int32_t iOpt) const {
    const auto& list = g_sMailBoxList;
    if (iOpt == 0) return list.size() > 1 ? list[1] : std::string();
    if (iOpt == 1) return list.empty() ? std::string() : list[0];
    // Addresses a and b become "a,b" on iOS and "a>,<b" elsewhere; the outermost brackets are not
    // added here.
    return Joined(list, g_sOS == "iOS" ? "," : ">,<");
}

void DebugView::onOptClick(rt::Event& e) {
    SelectOpt(TargetNumber(e, "Opt", "_mc"));
}

void DebugView::SelectOpt(int32_t iOpt) {
    if (iOpt < 0 || iOpt >= g_iOptMax || iOpt == g_iSelectOpt) return;
    std::string name = OptName(iOpt);
    // An option with no developer behind it cannot be chosen.
    if (name.empty()) {
        // Returns before the frames and g_iSelectOpt change, so an earlier choice stays in force.
        if (auto mail = MailText()) mail->setText(kNoPick);
        return;
    }
    for (int32_t i = 0; i < g_iOptMax; ++i) {
        if (auto opt = Opt(i)) opt->gotoAndStop(rt::Value(i == iOpt ? 2 : 1));
    }
    g_iSelectOpt = iOpt;
    if (auto mail = MailText()) mail->setText(name);
}

void DebugView::onMailBtnClick(rt::Event& e) {
    switch (TargetNumber(e, "Fun", "_btn")) {
        case 0:
            SendMail();
            break;
        case 1:
            SetMailUI(false);
            break;
        default:
            break;
    }
}

void DebugView::SendMail() {
    // Without a choice the panel stays open so that one can still be made; after an attempt to
    // send, failed or not, it is closed.
    if (g_iSelectOpt == -1) {
        if (auto mail = MailText()) mail->setText(kNoPick);
        return;
    }
    try {
        g_sSendMailStr = OptAddress(g_iSelectOpt);
        auto root = buGetMainRoot();
        rt::Value gct = root ? root->getProperty("bc_g_mGCTParam") : rt::Value();
        rt::Value player = root ? root->getProperty("g_mPlayerParam") : rt::Value();
        rt::Value orb = root ? root->getProperty("g_mOrbParam") : rt::Value();
        auto note = NoteText();
        std::string body =
            (note ? note->text() : std::string()) + "\n" +
            "玩家ID : " + FieldText(player, "iHstID") + " 暱稱 : " + FieldText(gct, "sNickname") +
            " 大廳版號 : " + FieldText(gct, "sMapGameVer") + "\n" + Joined(g_sMsgList, "\n");
        std::string subject = "手機Bug Log (" + FieldText(orb, "sGameType") + ")";
        rt::Value api = root ? root->getProperty("g_mMessageAPI") : rt::Value();
        rt::Object* mailer = api.objectPtr();
        if (mailer && mailer->hasMethod("SendMail")) {
            // The note and the player fields have not passed through SetMessage, so the whole body
            // is masked here, the stored lines for a second time.
            mailer->callMethod("SendMail", {rt::Value(subject), rt::Value(g_sSendMailStr),
                                            rt::Value(bc::RedactSecrets(body))});
        } else {
            DebugLine("Proc == SendMail : No MessageAPI");
        }
    } catch (const std::exception&) {
        SetMessage(kMailFailed);
    }
    SetMailUI(false);
}

// The first list that is not empty is kept; later ones change only g_sOS, and an empty one changes
// nothing. The addresses are built at that moment, so g_sMailDomain must be set beforehand. Names
// and addresses are filled together, so one index fits both.
void DebugView::SetMailBoxList(std::string_view sOS, const std::vector<std::string>& sNameList) {
    if (sNameList.empty()) return;
    if (g_sMailBoxList.empty()) {
        for (const auto& name : sNameList) g_sMailBoxList.push_back(name + g_sMailDomain);
        g_sMailNameList = sNameList;
    }
    g_sOS = std::string(sOS);
}

// Entries that are not texts are dropped, and anything but an array becomes an empty list, which
// SetMailBoxList ignores.
void DebugView::SetMailBoxListByName(std::string_view sOS, const rt::Json& sNameList) {
    std::vector<std::string> names;
    if (sNameList.is_array()) {
        for (const auto& n : sNameList)
            if (n.is_string()) names.push_back(n.get<std::string>());
    }
    SetMailBoxList(sOS, names);
}

}  // namespace app
