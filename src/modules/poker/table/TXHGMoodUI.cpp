// The emote and quick-chat panel's phrases, its fade in and out, its one choice per opening and
// the talk filter.
#include "modules/poker/table/TXHGMoodUI.h"

#include "BasicClient/VTweenList.h"
#include "runtime/anim/Tween.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/package/ClassRegistry.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGMoodUI", TXHGMoodUI);

namespace {

// The phrases in use until a language table is loaded. Their order matters: entry i belongs to
// button Fun<i>_btn, and i is the number reported. The 18 entries match g_iTxtPageBtnMax.
const std::vector<std::string>& BuiltInPhrases() {
    static const std::vector<std::string> list = {
        "สวัสดีทุกคน ขอเล่นด้วยคน",   "ขอเถอะ All In ตลอดเว(ลา)",    "เทหมดหน้าตักไปเลย",
        "ร้องไห้หนักมาก Y_Y",           "เป็นไงเป็นกัน... หมอบ!!",        "สวดยอดเลยเพ่",
        "ยอมๆกันบ้างสิ",                "ขอบคุณที่รู้ใจเรา ฮิฮิ",           "รักนะตัวเอง ตานี้ขอเราเถอะ",
        "เฮ้ย!! กดผิด!!",               "มาๆ เปิดไพ่สู้กันเบย",           "ไพ่เราดีนะ...ขอบอก",
        "เร็วๆหน่อยซิ หิวข้าวแล้ว",      "ช๊อต!! กระเป๋าแบน",              "ขอแอดเป็นเพื่อนนะ",
        "งานนี้ไม่หมูซะแล้ว",            "น่ารักจุงเบย",                   "บาย~ ขอไปก่อนล่ะนะ"};
    return list;
}

// Appends to the list instead of replacing it, so a second text continues the numbering of the
// first. Empty pieces are kept: "a==b" gives "a", "" and "b", and a text without '=' gives one
// entry.
void SplitInto(const std::string& s, std::vector<std::string>& out) {
    size_t start = 0;
    while (true) {
        const size_t at = s.find('=', start);
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return;
        start = at + 1;
    }
}

std::string Mood(int32_t i) { return "MoodGroup_mc.Mood" + std::to_string(i) + "_mc"; }
std::string Phrase(int32_t i) { return "MoodGroup_mc.Fun" + std::to_string(i) + "_btn"; }

// Reads the number that follows the prefix and ignores what comes after it: "Mood12_mc" with
// "Mood" gives 12. A wrong prefix or a missing digit gives -1, since 0 is a valid number.
int32_t NumberIn(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return -1;
    int32_t n = 0;
    size_t i = prefix.size();
    if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) n = n * 10 + (name[i] - '0');
    return n;
}

}  // namespace

TXHGMoodUI::TXHGMoodUI() : g_sMoodTxtMsg(BuiltInPhrases()) {
    // The view clip marks the scroll window, so it must not be a click target itself.
    if (auto view = childAs<rt::InteractiveObject>("View_mc")) view->setMouseEnabled(false);
    for (int32_t i = 0; i < g_iImgPageBtnMax; ++i)
        if (auto mc = childAs<rt::MovieClip>(Mood(i))) mc->setMouseChildren(false);
    if (auto mask = childAs<rt::MovieClip>("Mask_mc")) mask->setMouseChildren(false);
}

// Defined here because the header just declares bc::VTweenList, and unique_ptr needs the full type
// to delete it.
TXHGMoodUI::~TXHGMoodUI() = default;

void TXHGMoodUI::bindMembers(rt::ClassBinder<TXHGMoodUI>& b) {
    using C = TXHGMoodUI;
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value()})
        .method("CheckMsgIsMoodTxt", &C::CheckMsgIsMoodTxt)
        .field("g_bLoadMoodTxtFinish", &C::g_bLoadMoodTxtFinish);
}

// ---- phrases -----------------------------------------------------------------------------------

void TXHGMoodUI::LoadMoodTxt() {
    // Once the table has been read this returns at once. While there is no language object the
    // flag stays clear and the current phrases stay in use, so the next call tries again.
    if (g_bLoadMoodTxtFinish) return;
    const rt::Value lang = ezGetLanguageObj();
    if (lang.isNull()) return;
    std::vector<std::string> list;
    for (std::string_view key : {"GameMsg1", "GameMsg2"}) {
        const rt::Value v = OrbAPI::RecordField(lang, key);
        if (v.isString()) SplitInto(v.toString(), list);
    }
    // The loaded phrases replace the list as a whole; built-in ones are not mixed in.
    g_sMoodTxtMsg = std::move(list);
    g_bLoadMoodTxtFinish = true;
    RefreshPhraseBtns();
}

void TXHGMoodUI::RefreshPhraseBtns() {
    for (int32_t i = 0; i < g_iTxtPageBtnMax; ++i) {
        auto btn = childAs<rt::SimpleButton>(Phrase(i));
        if (!btn) continue;
        // A shorter list leaves its last buttons without a phrase: they stay hidden.
        btn->setVisible(static_cast<size_t>(i) < g_sMoodTxtMsg.size());
    }
}

bool TXHGMoodUI::CheckMsgIsMoodTxt(const std::string& sMsg) {
    // Tries the load here too, because talk can need checking before the panel has been opened.
    // The comparison is exact, so an extra space or another letter case fails.
    LoadMoodTxt();
    for (const std::string& s : g_sMoodTxtMsg)
        if (s == sMsg) return true;
    return false;
}

// ---- opening -----------------------------------------------------------------------------------

void TXHGMoodUI::UIStartAnime(rt::Value mFun) {
    g_mBtnFunProc = mFun.toCallback();
    LoadMoodTxt();
    // LoadMoodTxt skips its own refresh when the phrases were loaded earlier, or could not be, so
    // the buttons are brought in line here.
    RefreshPhraseBtns();
    // Nothing can be chosen or closed until onFadeInEnd arms both groups again.
    ArmChoices(false);
    ArmClose(false);
    // A closing fade that is still running would otherwise end in ezDoRelease and hide the
    // reopened panel.
    rt::Tween::killTweensOf(this);
    setAlpha(0);
    setVisible(true);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    o.onComplete = [this] { onFadeInEnd(); };
    rt::Tween::to(this, 0.3, {{"alpha", 1}}, o);
}

// Builds the scroll list anew for each opening, disposing an earlier one first. If the group or
// its window is missing there is no scrolling, but the choices and the close button are still
// armed.
void TXHGMoodUI::onFadeInEnd() {
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    auto group = child("MoodGroup_mc");
    auto view = child("View_mc");
    if (group && view) {
        g_mVTweenList = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s); });
        // shared_from_this requires that the panel is already owned by a shared_ptr, so this call
        // could not be moved into the constructor.
        g_mVTweenList->ListGestureInit(
            group, std::static_pointer_cast<rt::DisplayObject>(shared_from_this()),
            {view->x(), view->y(), view->width(), view->height()},
            [this](const std::string& s) { onListEvent(s); },
            // The emotes and phrases are longer than their window: clipped to it.
            rt::Json{{"iMovePauseLimit", 60},
                     {"iResistance", 150},
                     {"bBoundEffect", false},
                     {"bBitmapMask", true}});
    }
    ArmChoices(true);
    ArmClose(true);
}

void TXHGMoodUI::onListEvent(const std::string& sType) {
    // A drag starts with a press on an emote or phrase. Taking the choices off while it lasts
    // keeps the release from counting as a pick.
    if (sType == bc::VTweenList::LIST_GESTURE_START) ArmChoices(false);
    if (sType == bc::VTweenList::LIST_GESTURE_END) ArmChoices(true);
}

void TXHGMoodUI::ArmChoices(bool bOn) {
    // The flag makes repeated calls harmless: listeners are not added twice, and the many calls
    // with false cost nothing once the choices are off.
    if (g_bChoicesArmed == bOn) return;
    g_bChoicesArmed = bOn;
    const rt::Listener mood(this, &TXHGMoodUI::onMoodClick);
    const rt::Listener phrase(this, &TXHGMoodUI::onPhraseClick);
    for (int32_t i = 0; i < g_iImgPageBtnMax; ++i)
        if (auto mc = childAs<rt::MovieClip>(Mood(i)))
            ezSetUIMCListen(bOn, *mc, rt::MouseEvent::CLICK, mood, true);
    for (int32_t i = 0; i < g_iTxtPageBtnMax; ++i) {
        auto btn = childAs<rt::SimpleButton>(Phrase(i));
        if (!btn) continue;
        const bool has = static_cast<size_t>(i) < g_sMoodTxtMsg.size();
        // Buttons without a phrase are skipped when arming but not when disarming, so a button
        // armed under a longer list still loses its listener after the list has shrunk.
        if (bOn && !has) continue;
        OrbAPI::BtnCaptions caption;
        if (has) caption = {rt::Value(g_sMoodTxtMsg[static_cast<size_t>(i)]),
                            rt::Value(g_sMoodTxtMsg[static_cast<size_t>(i)])};
        ezSetUIBtnListen(bOn, *btn, rt::MouseEvent::CLICK, phrase, false, false, caption, 1);
    }
}

// Kept apart from ArmChoices because a drag takes off just the choices; the close button and the
// mask go on working.
void TXHGMoodUI::ArmClose(bool bOn) {
    if (g_bCloseArmed == bOn) return;
    g_bCloseArmed = bOn;
    const rt::Listener close(this, &TXHGMoodUI::onCloseClick);
    if (auto btn = childAs<rt::SimpleButton>("Fun0_btn"))
        ezSetUIBtnListen(bOn, *btn, rt::MouseEvent::CLICK, close);
    if (auto mask = childAs<rt::MovieClip>("Mask_mc"))
        ezSetUIMCListen(bOn, *mask, rt::MouseEvent::CLICK, close, true);
}

// ---- choosing and closing ----------------------------------------------------------------------

void TXHGMoodUI::onMoodClick(rt::Event& e) {
    auto* mc = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    const int32_t k = mc ? NumberIn(mc->name(), "Mood") : -1;
    // The armed flag makes the first choice the only one: ArmChoices(false) below clears it, so a
    // further click that still gets here is dropped.
    if (k < 0 || k >= g_iImgPageBtnMax || !g_bChoicesArmed) return;
    ArmChoices(false);
    // StartClose does not clear the callback, which lasts until ezDoRelease at the end of the
    // fade, so Report can still reach it afterwards.
    StartClose();
    Report(1, k);
}

void TXHGMoodUI::onPhraseClick(rt::Event& e) {
    auto* btn = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    const int32_t k = btn ? NumberIn(btn->name(), "Fun") : -1;
    // The limit is the current phrase list, not the number of buttons. The test for a negative
    // number comes first because the cast would turn -1 into a huge index.
    if (k < 0 || static_cast<size_t>(k) >= g_sMoodTxtMsg.size() || !g_bChoicesArmed) return;
    const std::string msg = g_sMoodTxtMsg[static_cast<size_t>(k)];
    ArmChoices(false);
    StartClose();
    Report(2, k, rt::Json{{"sMsg", msg}});
}

void TXHGMoodUI::onCloseClick(rt::Event&) {
    if (!g_bCloseArmed) return;
    Report(0, 0);
    StartClose();
}

void TXHGMoodUI::StartClose() {
    // A closing panel takes no emote or phrase either: nothing is sent after a close.
    ArmChoices(false);
    ArmClose(false);
    rt::Tween::killTweensOf(this);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    o.onComplete = [this] { ezDoRelease(); };
    rt::Tween::to(this, 0.3, {{"alpha", 0}}, o);
}

// May run more than once: both Arm calls return on their flags, and the list pointer is tested
// before use.
void TXHGMoodUI::ezDoRelease() {
    rt::Tween::killTweensOf(this);
    ArmChoices(false);
    ArmClose(false);
    if (g_mVTweenList) g_mVTweenList->Dispose(ezUITag());
    g_mVTweenList.reset();
    setVisible(false);
    g_mBtnFunProc = nullptr;
}

void TXHGMoodUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDoRelease();
    // Lets a later use read the language table again; until then the phrases already loaded stay
    // in the list.
    g_bLoadMoodTxtFinish = false;
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
}

// Kind 0 is a close without a choice, 1 an emote and 2 a phrase. The third argument is an empty
// value except for a phrase, which carries its text as sMsg.
void TXHGMoodUI::Report(int32_t iKind, int32_t iIndex, const rt::Json& mData) {
    // A copy, so the function outlives a release that happens during its own call.
    rt::Callback fn = g_mBtnFunProc;
    if (!fn) return;
    fn({rt::Value(int64_t{iKind}), rt::Value(int64_t{iIndex}),
        mData.is_null() ? rt::Value() : rt::Value(mData)});
}

// Falls back to the panel's own address, so its tweens have an owner even when ezOwnerKey returns
// null.
const void* TXHGMoodUI::Owner() const {
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

}  // namespace modules::poker
