// The bank's receiver list (friends and guild tabs, twelve receivers a page, the purpose radios
// and the limit request) and its amount pad (at most eight digits, checked against the limit, the
// minimum of 1000 and the step of 1000).
#include "BasicClient/VTweenList.h"
#include "lobby_screens/BankHelpPanel.h"
#include "lobby_screens/BankUI.h"
#include "lobby_screens/BankUIParts.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/display/Stage.h"
#include "runtime/package/ApplicationDomain.h"
#include "lobby_screens/ScreenArt.h"
#include "runtime/text/TextField.h"

namespace lobby_screens {

namespace {

// Indexed by g_SendMsgIndex: radios 0 to 3 pick one of these texts, while radio 4 stands for the
// player's own text and has no entry here.
constexpr const char* kPurpose[] = {"โบนัส", "รางวัล", "ให้ยืม", "คืนเหรียญ"};
// Keys 0 to 8, dispatched in onNameListFun: confirm, cancel, previous page, next page, refresh,
// guild withdrawal, guild password, friend tab, guild tab.
constexpr int32_t kNameListKeys = 9;
// Pad keys 0 to 9 are digits, 10 clears, 11 takes back the last digit and 12 fills in the limit.
constexpr int32_t kPadKeys = 13;
constexpr double kListTop = 78;

std::string NameKey(int32_t n) {
    return "NameList_mc.NameListFun" + std::to_string(n) + "_btn";
}
std::string PadKey(int32_t n) {
    return "EnterMoney_mc.InputNum" + std::to_string(n) + "_btn";
}
std::string MoneyKey(int32_t n) {
    return "EnterMoney_mc.EnterMoneyFun" + std::to_string(n) + "_btn";
}

}  // namespace

// ---- the receiver-list reply -----------------------------------------------------------------

void BankUI::ReceiverListDataProc(const rt::Json& mObj) {
    // With no bank function chosen, an empty or single-space kind, the reply is dropped.
    if (g_sSelectBankFunType.empty() || g_sSelectBankFunType == " ") return;
    auto f = BankReader(*this, mObj, "BNK2GCT_RSP_RECEIVER_LIST_PL");
    const std::string type = f.Text("remit_type");
    const std::string& page = g_sWorkPageName;
    // The reply's remit_type and the page now open decide together: coming from another page the
    // list page is opened, on the list page itself just the rows are renewed. A pair not listed
    // here is ignored and leaves the paging keys alone.
    if (type == "send_to_friend" && (page == "CommandPage" || page == "FinishMegPage")) {
        GetFriendNameList(mObj);
    } else if (type == "send_to_friend" && page == "NameListPage") {
        ReFlashFriendNameList(mObj);
    } else if (type == "send_to_member" &&
               (page == "FinishMegPage" || page == "GuildPasswordPage")) {
        GetFriendNameList(mObj);
    } else if (type == "send_to_member" && page == "NameListPage") {
        ReFlashFriendNameList(mObj);
    } else if (type == "send_to_guild" && (page == "CommandPage" || page == "FinishMegPage")) {
        // A transfer to the guild needs no receiver, so refresh is hidden and confirm depends on
        // the purpose alone. This has to follow the page's setup, because NameListPageStatus(true)
        // shows key 4 and hides key 0.
        SetBankFunPage("NameListPage");
        if (auto c = Clip(NameKey(4))) HideKey(*c, rt::Listener(this, &BankUI::onNameListFun));
        CheckConfirmEnable();
    } else {
        return;
    }
    // Runs last because opening the list page arms the nine keys at full alpha, which would undo
    // the dimming.
    SetPagingKeys();
}

// Pages count from 0 and the page total is rounded up: at twelve a page, 25 receivers give (25 +
// 11) / 12 = 3 pages, numbered 0 to 2. A total of zero or less gives 0 pages. Entries that are not
// objects are skipped, so an index into g_sFriendNameList can differ from the position in the
// reply.
void BankUI::StoreNameList(const rt::Json& mObj) {
    auto f = BankReader(*this, mObj, "BNK2GCT_RSP_RECEIVER_LIST_PL");
    g_iNameListTotalData = f.Int32("total");
    g_iNameListNowPage = f.Int32("page");
    g_sFriendNameList.clear();
    for (const auto& entry : f.Array("receiver_list"))
        if (entry.is_object()) g_sFriendNameList.push_back(entry);
    // Counted wide: a total near the 32-bit limit must not wrap.
    g_iNameListPageMax =
        g_iNameListTotalData > 0
            ? static_cast<int32_t>((int64_t{g_iNameListTotalData} + g_iNameListDataMax - 1) /
                                   g_iNameListDataMax)
            : 0;
}

// The order matters: the data is stored first because NameListPageStatus reads the total to decide
// whether to build rows, and the rule text is set last because that method blanks it.
void BankUI::GetFriendNameList(const rt::Json& mObj) {
    StoreNameList(mObj);
    SetBankFunPage("NameListPage");
    SetText("NameList_mc.Rule_txt", BankText(g_sSelectBankFunType == "send_to_member" ? 18 : 17));
}

// Works on the open page, so the tab, the purpose radio and the typed text stay as they are. The
// old rows are removed here too, since a total of 0 never reaches SetNameListData.
void BankUI::ReFlashFriendNameList(const rt::Json& mObj) {
    RemoveNameListBars();
    StoreNameList(mObj);
    if (g_iNameListTotalData > 0) SetNameListData();
}

// Previous is dimmed on page 0 and next on the last page: with 3 pages, page 2 dims next because 2
// >= 3 - 1. An empty list dims next as well.
void BankUI::SetPagingKeys() {
    const rt::Listener fn(this, &BankUI::onNameListFun);
    auto set = [&](int32_t n, bool bDim) {
        auto c = Clip(NameKey(n));
        if (!c) return;
        // The listener is taken off first, so a key ends with it either absent or freshly armed,
        // whatever its state was before.
        Disarm(*c, fn);
        if (bDim) {
            c->setAlpha(0.5);
            c->setMouseEnabled(false);
        } else {
            c->setAlpha(1);
            ArmClick(*c, fn);
        }
    };
    set(2, g_iNameListNowPage == 0);
    set(3, g_iNameListPageMax == 0 || g_iNameListNowPage >= g_iNameListPageMax - 1);
}

// ---- the page --------------------------------------------------------------------------------

void BankUI::NameListPageStatus(bool bShow) {
    // Arming and disarming use the same object and method pair, so a listener added on show is the
    // one taken off on hide.
    const rt::Listener fn(this, &BankUI::onNameListFun), radio(this, &BankUI::onRadio);
    auto page = Clip("NameList_mc");
    if (!bShow) {
        for (int32_t n = 0; n < kNameListKeys; ++n)
            if (auto c = Clip(NameKey(n))) Disarm(*c, fn);
        if (auto combo = childAs<BankComboBox>("NameList_mc.ComboBox_mc"))
            combo->RemoveSelectAllAddListern();
        SetText("NameList_mc.Rule_txt", "");
        // The scroller is disposed before it is released; the next show with a non-empty list
        // makes a new one.
        if (g_mNameListScroller) g_mNameListScroller->Dispose(kTag);
        g_mNameListScroller.reset();
        if (page) page->setVisible(false);
        return;
    }
    g_bHaveUseFunNow = true;
    // An id of -1 and an empty name mean that no receiver is chosen; CheckConfirmEnable and
    // NameListConfirm test for these values.
    g_iFriendHstID = -1;
    g_sFriendNickName.clear();
    SetText("NameList_mc.Rule_txt", "");
    if (auto mask = Clip("NameList_mc.ListMask_mc")) mask->gotoAndStop(rt::Value(1));
    // Every key starts visible and armed, and the steps below then hide those that do not fit the
    // current kind. Moving this loop further down would bring the hidden keys back.
    for (int32_t n = 0; n < kNameListKeys; ++n) {
        auto c = Clip(NameKey(n));
        if (!c) continue;
        c->setVisible(true);
        c->setAlpha(1);
        ArmClick(*c, fn);
    }
    for (int32_t n = 0; n < 5; ++n) {
        if (auto c = Clip("NameList_mc.radio" + std::to_string(n) + "_btn")) {
            c->setMouseChildren(false);
            ezSetUIMCListen(true, *c, rt::MouseEvent::CLICK, radio, true);
        }
    }
    // The placeholder is put back on each show, so text typed on an earlier visit does not carry
    // over. It goes away on a click in the field or when radio 4 is chosen.
    if (auto own = childAs<rt::TextField>("NameList_mc.msginfo_txt")) {
        own->setText(kOwnTextPlaceholder);
        ezSetUIObjListen(true, *own, rt::MouseEvent::CLICK, rt::Listener(this, &BankUI::onOwnText));
    }
    ChooseRadio(0);
    // Confirm stays hidden until NameBtnClick or CheckConfirmEnable brings it back.
    if (auto c = Clip(NameKey(0))) HideKey(*c, fn);
    Show(NameKey(4), true);
    // Frame 2 is the selected look of a tab. Unlike ChooseTab this builds no rows; it sets
    // g_iSendType, which SetNameListData filters by, so it must run before the rows are made
    // below.
    auto tabLook = [&](int32_t iTab) {
        if (auto c = Clip(NameKey(7))) c->gotoAndStop(rt::Value(iTab == 0 ? 2 : 1));
        if (auto c = Clip(NameKey(8))) c->gotoAndStop(rt::Value(iTab == 1 ? 2 : 1));
        g_iSendType = iTab;
    };
    // Sending from the guild fund is fixed to the guild tab, so both tab keys go. Withdrawal and
    // guild password, keys 5 and 6, remain only when g_iGuildMaster is 1.
    if (g_sSelectBankFunType == "send_to_member") {
        tabLook(1);
        for (int32_t n : {7, 8})
            if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
        if (g_iGuildMaster != 1)
            for (int32_t n : {5, 6})
                if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
    } else {
        // Other kinds start on the friend tab without the two guild keys. A transfer to the guild
        // itself also loses the tabs, as there is nobody to pick.
        tabLook(0);
        for (int32_t n : {5, 6})
            if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
        if (g_sSelectBankFunType == "send_to_guild")
            for (int32_t n : {7, 8})
                if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
    }
    if (g_iNameListTotalData > 0) {
        SetNameListData();
        auto bar = childAs<rt::DisplayObject>("NameList_mc.LisBar_mc");
        // The scroller is created once per visit and is absent while the list is empty, so other
        // methods must check it before use.
        if (!g_mNameListScroller) g_mNameListScroller = std::make_unique<bc::VTweenList>();
        g_mNameListScroller->ListGestureInit(bar, page, {40, kListTop, 274, 164});
        g_mNameListScroller->SetListPos(kListTop, 0);
    } else {
        RemoveNameListBars();
        if (g_mNameListScroller) g_mNameListScroller->Dispose(kTag);
        g_mNameListScroller.reset();
    }
    if (page) page->setVisible(true);
}

// Takes the rows off the stage and drops them, leaving g_sFriendNameList untouched so that
// SetNameListData can build them again. The vector still holds each row while it is detached from
// its parent.
void BankUI::RemoveNameListBars() {
    const rt::Listener fn(this, &BankUI::onNameBar);
    for (const auto& bar : g_aNameList) {
        if (auto btn = bar->childAs<rt::MovieClip>("namelist_btn")) Disarm(*btn, fn);
        if (auto* parent = bar->parent()) parent->removeChild(bar.get());
    }
    g_aNameList.clear();
}

void BankUI::SetNameListData() {
    RemoveNameListBars();
    auto layer = Clip("NameList_mc.LisBar_mc");
    if (!layer) return;
    // The entry's type is a bit set: bit 1 belongs to the friend tab and bit 2 to the guild tab,
    // so a receiver of type 3 appears under both.
    const int32_t bit = g_iSendType == 0 ? 1 : 2;
    // k counts the rows made while i walks the data; they drift apart as soon as an entry is
    // filtered out. The page limit and the layout go by k.
    int32_t k = 0;
    // A page shows twelve receivers: a reply holding more keeps them as data, and only the
    // page's rows are made (a reply of thousands would freeze the lobby making clips).
    for (size_t i = 0; i < g_sFriendNameList.size() && k < g_iNameListDataMax; ++i) {
        const rt::Json& entry = g_sFriendNameList[i];
        auto f = BankReader(*this, entry, "receiver_list entry");
        if ((f.Int32("type") & bit) == 0) continue;
        auto bar = std::dynamic_pointer_cast<rt::MovieClip>(
            PackageInstance(rt::ApplicationDomain::application(), "LightBar"));
        if (!bar) break;
        // The row's name carries its index in g_sFriendNameList, not its place on screen, so
        // onNameBar finds the right entry even when the tab has skipped some.
        bar->setName(std::to_string(i));
        bar->gotoAndStop(rt::Value(1));
        // Two columns, filled left to right: the sixth row, k = 5, lands at x 121 and y 39 * 2 =
        // 78.
        bar->setX(k % 2 == 0 ? 0 : 121);
        bar->setY(39.0 * (k / 2));
        if (auto t = bar->childAs<rt::TextField>("NameList0_txt")) t->setText(f.Text("hst_nickname"));
        layer->addChild(bar);
        if (auto btn = bar->childAs<rt::MovieClip>("namelist_btn"))
            ArmClick(*btn, rt::Listener(this, &BankUI::onNameBar));
        g_aNameList.push_back(bar);
        ++k;
    }
}

// The listener sits on the button inside the row, so the index is read from the name of the
// button's parent.
void BankUI::onNameBar(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    auto* bar = btn ? btn->parent() : nullptr;
    if (!bar) return;
    const std::string& name = bar->name();
    // Names that are empty or hold anything but digits are turned away, because std::stoi throws
    // when it finds no number.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) return;
    NameBtnClick(std::stoi(name));
}

void BankUI::NameBtnClick(int32_t iIndex) {
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= g_sFriendNameList.size()) return;
    // Rows are matched by name rather than by position, for the same reason: the name is the data
    // index.
    for (const auto& bar : g_aNameList)
        bar->gotoAndStop(rt::Value(bar->name() == std::to_string(iIndex) ? 2 : 1));
    auto f = BankReader(*this, g_sFriendNameList[static_cast<size_t>(iIndex)], "receiver");
    // An entry without hst_id yields -1, which NameListConfirm still treats as no receiver.
    g_iFriendHstID = f.Int("hst_id", -1);
    g_sFriendNickName = f.Text("hst_nickname");
    if (auto c = Clip(NameKey(0))) {
        c->setVisible(true);
        ArmClick(*c, rt::Listener(this, &BankUI::onNameListFun));
    }
}

// Switching tabs sends no request. The rows are rebuilt from the page already stored, filtered by
// the new g_iSendType.
void BankUI::ChooseTab(int32_t iTab) {
    if (auto c = Clip(NameKey(7))) c->gotoAndStop(rt::Value(iTab == 0 ? 2 : 1));
    if (auto c = Clip(NameKey(8))) c->gotoAndStop(rt::Value(iTab == 1 ? 2 : 1));
    g_iSendType = iTab;
    SetNameListData();
    if (!g_sFriendNameList.empty() && g_mNameListScroller) g_mNameListScroller->SetListPos(kListTop, 0);
}

void BankUI::ChooseRadio(int32_t n) {
    for (int32_t i = 0; i < 5; ++i)
        if (auto c = Clip("NameList_mc.radio" + std::to_string(i) + "_mc"))
            c->gotoAndStop(rt::Value(i == n ? 2 : 1));
    // Stored for GetSendInfoMsg, which turns the index into text when the player confirms.
    g_SendMsgIndex = n;
    if (n != 4) return;
    auto own = childAs<rt::TextField>("NameList_mc.msginfo_txt");
    if (!own) return;
    if (auto* s = stage()) s->setFocus(own.get());
    // Only the placeholder is wiped, so choosing radio 4 again keeps what the player has typed.
    if (own->text() == kOwnTextPlaceholder) {
        own->setText("");
        own->setTextColor(kOwnTextGrey);
    }
}

void BankUI::onRadio(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (c) ChooseRadio(BankKeyNumber(c->name(), "radio", "_btn"));
}

// Clears the placeholder but does not change g_SendMsgIndex: the typed text is used once radio 4
// is the chosen one.
void BankUI::onOwnText(rt::Event&) {
    auto own = childAs<rt::TextField>("NameList_mc.msginfo_txt");
    if (own && own->text() == kOwnTextPlaceholder) {
        own->setText("");
        own->setTextColor(kOwnTextGrey);
    }
}

// Indexes 0 to 3 give a fixed purpose; any other index reads the text field, or gives an empty
// string if the field does not exist.
std::string BankUI::GetSendInfoMsg() {
    if (g_SendMsgIndex >= 0 && g_SendMsgIndex < 4) return kPurpose[g_SendMsgIndex];
    auto own = childAs<rt::TextField>("NameList_mc.msginfo_txt");
    return own ? own->text() : std::string();
}

// Shows the confirm key but never hides it. The combo box must have left its placeholder, and
// unless the kind is send_to_guild a receiver must be chosen too.
void BankUI::CheckConfirmEnable() {
    auto combo = childAs<BankComboBox>("NameList_mc.ComboBox_mc");
    const bool bPurpose = combo && combo->GetShowSelectItemName() != kComboPlaceholder;
    const bool bReceiver = g_iFriendHstID != -1 && !g_sFriendNickName.empty();
    if (!bPurpose || (g_sSelectBankFunType != "send_to_guild" && !bReceiver)) return;
    if (auto c = Clip(NameKey(0))) {
        c->setVisible(true);
        ArmClick(*c, rt::Listener(this, &BankUI::onNameListFun));
    }
}

void BankUI::onNameListFun(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    // One listener serves all nine keys, so the key's number is taken from the clip's name.
    // Renaming a clip in the art breaks the dispatch.
    const int32_t n = BankKeyNumber(c->name(), "NameListFun", "_btn");
    if (n >= 0 && n <= 5) PlaySE("BankClick");
    switch (n) {
    case 0: NameListConfirm(); break;
    case 1: CancelToCommandPage(); break;
    case 2: NameListPrevPage(); break;
    case 3: NameListNextPage(); break;
    // The rows are about to be replaced, so confirm is hidden until a receiver is clicked again.
    case 4:
        DoReflashNameList();
        if (auto ok = Clip(NameKey(0))) HideKey(*ok, rt::Listener(this, &BankUI::onNameListFun));
        break;
    case 5: DoGetCoinFormGuild(); break;
    // The kind becomes modify_guildpassword before the request goes out, while the hint itself is
    // asked for under send_to_member.
    case 6:
        g_sSelectBankFunType = "modify_guildpassword";
        SendReqPasswordHint("send_to_member", false);
        break;
    case 7: ChooseTab(0); break;
    case 8: ChooseTab(1); break;
    default: break;
    }
}

void BankUI::NameListConfirm() {
    // A transfer to the guild passes without a receiver; the other kinds need both an id and a
    // name.
    if (g_sSelectBankFunType != "send_to_guild" &&
        (g_iFriendHstID == -1 || g_sFriendNickName.empty())) {
        SetText("NameList_mc.Rule_txt", "ท่านยังไม่ได้เลือกผู้รับเหรียญ");
        return;
    }
    const rt::Listener fn(this, &BankUI::onNameListFun);
    // Hiding these keys while the limit is being fetched keeps a second click from sending another
    // request.
    for (int32_t n : {0, 4, 5})
        if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
    // The purpose is read now, while the list page is still open, and kept for the later message
    // step.
    g_sSendCoinMeg = GetSendInfoMsg();
    GetRevPlayerCoinLimit();
}

// Takes the same path as NameListConfirm but checks no receiver. The kind is switched first
// because both the limit request and the pad's rule text read it.
void BankUI::DoGetCoinFormGuild() {
    g_sSelectBankFunType = "withdraw_from_guild";
    const rt::Listener fn(this, &BankUI::onNameListFun);
    for (int32_t n : {0, 4, 5})
        if (auto c = Clip(NameKey(n))) HideKey(*c, fn);
    g_sSendCoinMeg = GetSendInfoMsg();
    GetRevPlayerCoinLimit();
}

// Where no receiver has been picked, as can happen for the guild kinds, receiver_id goes out as
// -1. SetRevPlayerCoinLimit takes the limit and opens the pad.
void BankUI::GetRevPlayerCoinLimit() {
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_TRANSFER_LIMIT"},
                             {"receiver_id", g_iFriendHstID},
                             {"remit_type", g_sSelectBankFunType}},
                    kTag);
}

// Asks for whatever page g_iNameListNowPage holds, so callers set it first. StoreNameList later
// overwrites it with the page named in the reply.
void BankUI::RequestNameListPage() {
    ezDoSendPktProc(rt::Json{{"proto", "GCT2GWY_REQ_BANK_RECEIVER_LIST"},
                             {"remit_type", g_sSelectBankFunType},
                             {"page", g_iNameListNowPage}},
                    kTag);
}

// A step asks for the page next to the one shown before it: page 0 and the last page stay
// reachable (the step's own page is what is asked for).
void BankUI::NameListPrevPage() {
    const int32_t before = g_iNameListNowPage;
    if (before <= 0) return;
    g_iNameListNowPage = before - 1;
    RequestNameListPage();
}

void BankUI::NameListNextPage() {
    const int32_t before = g_iNameListNowPage;
    // The last page is g_iNameListPageMax - 1, so with 3 pages nothing is asked for from page 2.
    // With no pages the bound is -1 and page 0 stops here as well.
    if (before >= g_iNameListPageMax - 1) return;
    g_iNameListNowPage = before + 1;
    RequestNameListPage();
}

// The page number is unchanged, so the current page is fetched again.
void BankUI::DoReflashNameList() {
    RequestNameListPage();
}

// ---- the amount pad --------------------------------------------------------------------------

void BankUI::SetRevPlayerCoinLimit(int64_t iLimit, double) {
    // Stored before the page opens, since EnterMoneyPageStatus writes the limit into the rule
    // text.
    g_iRevFriendLimit = iLimit;
    SetBankFunPage("EnterMoneyPage");
}

// The digit list and the joined string are emptied together, as EnterMoneyConfirm reads the string
// and the pad edits the list. The field goes blank here, whereas ShowInputMoney writes "0" for an
// empty amount.
void BankUI::ClearMoney() {
    g_aInputDigits.clear();
    g_sInputMoney.clear();
    SetText("EnterMoney_mc.InputMoney_txt", "");
}

void BankUI::EnterMoneyPageStatus(bool bShow) {
    const rt::Listener pad(this, &BankUI::onInputNum), fun(this, &BankUI::onEnterMoneyFun);
    auto page = Clip("EnterMoney_mc");
    if (!bShow) {
        for (int32_t n = 0; n < kPadKeys; ++n)
            if (auto c = Clip(PadKey(n))) Disarm(*c, pad);
        for (int32_t n = 0; n < 2; ++n)
            if (auto c = Clip(MoneyKey(n))) Disarm(*c, fun);
        SetText("EnterMoney_mc.Rule_txt", "");
        if (page) page->setVisible(false);
        return;
    }
    // Each opening starts with no amount, so digits from an earlier transfer are not left over.
    ClearMoney();
    if (auto mask = Clip("EnterMoney_mc.MoneyMask_mc")) mask->gotoAndStop(rt::Value(1));
    const std::string limit = std::to_string(g_iRevFriendLimit);
    const std::string& kind = g_sSelectBankFunType;
    // The text stays empty for a kind not listed below. The guild transfer names no range, yet
    // EnterMoneyConfirm applies the same limit and minimum to it.
    std::string rule;
    if (kind == "send_to_friend") {
        rule = "ท่านต้องการโอนเหรียญให้กับ " + g_sFriendNickName + " ，\nกรุณาใส่จำนวนเหรียญ" +
               std::to_string(g_iMinSendCoin) + "~" + limit + "\n(หน่วยการโอน:พัน)";
    } else if (kind == "send_to_member") {
        rule = "您要從軍團基金帳戶匯出金幣給" + g_sFriendNickName + "，請輸入匯出金額" +
               std::to_string(g_iMinSendCoin) + "~" + limit + "(單位:千)";
    } else if (kind == "send_to_guild") {
        rule = "請輸入您要匯給" + g_sMyGuildName + "軍團基金的金額 (單位:千)";
    } else if (kind == "withdraw_from_guild") {
        rule = "請輸入您要從" + g_sMyGuildName + "軍團基金的金額" + std::to_string(g_iMinSendCoin) +
               "~" + limit + "(單位:千)";
    }
    SetText("EnterMoney_mc.Rule_txt", rule);
    for (int32_t n = 0; n < 2; ++n)
        if (auto c = Clip(MoneyKey(n))) ArmClick(*c, fun);
    for (int32_t n = 0; n < kPadKeys; ++n)
        if (auto c = Clip(PadKey(n))) ArmClick(*c, pad);
    if (page) page->setVisible(true);
}

void BankUI::onInputNum(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (c) InputNumBtnClick(BankKeyNumber(c->name(), "InputNum", "_btn"));
}

// g_sInputMoney keeps the bare digits that EnterMoneyConfirm parses; only the text on screen
// passes through SetMoneyShowFormat.
void BankUI::ShowInputMoney() {
    g_sInputMoney.clear();
    for (const auto& d : g_aInputDigits) g_sInputMoney += d;
    SetText("EnterMoney_mc.InputMoney_txt",
            g_sInputMoney.empty() ? std::string("0") : SetMoneyShowFormat(g_sInputMoney));
}

void BankUI::InputNumBtnClick(int32_t n) {
    if (n >= 0 && n <= 9) {
        // Once the amount is full, further digits are ignored without a sound.
        if (g_aInputDigits.size() >= kMoneyDigitsMax) return;
        PlaySE("BankClick");
        // A lone zero is replaced, so pressing 0 and then 5 gives "5" and not "05".
        if (g_aInputDigits.size() == 1 && g_aInputDigits[0] == "0") g_aInputDigits.clear();
        g_aInputDigits.push_back(std::to_string(n));
    } else if (n == 10) {
        PlaySE("BankClick");
        g_aInputDigits.clear();
    } else if (n == 11) {
        PlaySE("BankClick");
        if (!g_aInputDigits.empty()) g_aInputDigits.pop_back();
    } else if (n == 12) {
        PlaySE("BankClick");
        g_aInputDigits.clear();
        // The limit is split into one-character entries like typed digits, so a limit of 25000
        // becomes five entries and key 11 can take them back one at a time.
        for (char d : std::to_string(g_iRevFriendLimit)) g_aInputDigits.emplace_back(1, d);
    } else {
        return;
    }
    ShowInputMoney();
}

void BankUI::onEnterMoneyFun(rt::Event& e) {
    auto* c = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!c) return;
    PlaySE("BankClick");
    const int32_t n = BankKeyNumber(c->name(), "EnterMoneyFun", "_btn");
    if (n == 0) EnterMoneyConfirm();
    if (n == 1) CancelToCommandPage();
}

void BankUI::EnterMoneyConfirm() {
    int64_t amount = 0;
    // Builds the number digit by digit; it relies on g_sInputMoney holding nothing but digits,
    // which is why the formatted text is not used.
    for (char d : g_sInputMoney) amount = amount * 10 + (d - '0');
    int32_t fail = -1;
    // The minimum doubles as the step. With a minimum of 1000 and a limit of 50000, 500 fails with
    // text 21, 12500 fails with text 49 because 500 is left over, and 12000 passes.
    if (g_sInputMoney.empty() || amount > g_iRevFriendLimit || amount < g_iMinSendCoin) {
        fail = 21;
    } else if (amount % g_iMinSendCoin != 0) {
        fail = 49;
    }
    if (fail != -1) {
        // The player stays on the pad with the reason shown and the amount emptied, ready to type
        // again.
        SetText("EnterMoney_mc.Rule_txt", BankText(fail));
        ClearMoney();
        return;
    }
    // The combo box's placeholder is no purpose, so it is not kept as the message.
    if (g_sSendCoinMeg == kComboPlaceholder) g_sSendCoinMeg.clear();
    if (auto c = Clip(MoneyKey(0))) GreyOut(*c, rt::Listener(this, &BankUI::onEnterMoneyFun));
    // Set before the page changes, so the message page opens with the status already in place.
    g_sMegWinStatusType = "SenderMeg";
    SetBankFunPage("SendMegPage");
}

}  // namespace lobby_screens
