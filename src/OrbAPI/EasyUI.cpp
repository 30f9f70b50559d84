/*
 * Gives a screen its stage lifecycle, its listener book and its way to the shell, which is the
 * stage's first child. Being added to the stage finds the shell, refits the screen if needed and
 * runs ezDoInit; being removed runs ezDoRelease and arms the screen for the next adding. Calls to
 * the shell go by member name through ShellWith, and a missing member leads to a log line and an
 * empty result or no action. Debug lines take the same shell root and fall back to the trace. The
 * hooks at the end are defaults that log or do nothing.
 */
#include "OrbAPI/EasyUI.h"
#include "OrbAPI/LanguageText.h"
#include "OrbAPI/OpeningGuard.h"

#include "runtime/anim/Owned.h"
#include "runtime/display/Stage.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/OwnerScope.h"

namespace OrbAPI {

namespace {

std::string Flag(bool b) {
    return b ? "true" : "false";
}

// The plain text form of a value in entry lines: data as compact JSON, objects by class.
std::string PlainText(const rt::Value& v) {
    // The order matters: null, callbacks and objects are sorted out first, so the JSON dump is
    // reached only by plain data.
    if (v.isNull()) return "null";
    if (v.isCallback()) return "[Function]";
    if (v.isObject()) return "[object " + std::string(v.objectPtr()->className()) + "]";
    if (v.isJson()) return v.toJson().dump();
    return v.toString();
}

// A literal and a string_view cannot be joined with +, so the text is built from a string that
// both are put into.
std::string Joined(std::string_view head, std::string_view tail) {
    std::string s(head);
    s += tail;
    return s;
}

}  // namespace

// A record can be a live object, read through its properties, or a plain map, read by key. Callers
// need not know which of the two the shell holds.
rt::Value RecordField(const rt::Value& record, std::string_view field) {
    if (rt::Object* obj = record.objectPtr()) return obj->getProperty(field);
    return record.at(field);  // a map inside a record stays the record's own
}

// A missing key and a value of another type both give the placeholder text. An empty string is
// still a string and is returned as it is.
std::string LanguageText(const rt::Value& languages, std::string_view key) {
    const rt::Value v = RecordField(languages, key);
    return v.isString() ? v.toString() : std::string(kMissingLanguageText);
}

// The book writes its lines through a function that holds this, so it depends on the screen
// staying at its address. Handler 1 is armed at the end, so the first adding to the stage reaches
// onAddedUI.
EasyUI::EasyUI()
    : book_(UIListenBook::Owner{"ez", std::string(kClassTag),
                                [this](const std::string& line) { ezPushDebugMeg(line); }, false,
                                true}),
      ownerKey_(rt::currentOwner()) {
    SetUIEventListener(true, 1);
}

EasyUI::~EasyUI() = default;

// The strings are the names by which these methods are called from outside, as the shell's own
// methods are called here. Renaming a C++ method is harmless, but changing its string breaks the
// callers that use the name.
void EasyUI::bindMembers(rt::ClassBinder<EasyUI>& b) {
    b.property("ez_g_MainRoot_mc", &EasyUI::ezGetMainLoop);
    b.method("ezDisposeUI", &EasyUI::ezDisposeUI)
        .method("ezDoInit", &EasyUI::ezDoInit)
        .method("ezDoRelease", &EasyUI::ezDoRelease)
        .method("ezDoCheckAddStage", &EasyUI::ezDoCheckAddStage)
        .method("RefitToStage", &EasyUI::RefitToStage)
        .method("DisposeUI", &EasyUI::DisposeUI)
        .method("ezPushDebugMeg", &EasyUI::ezPushDebugMeg)
        .method("ezGetUIStageStatus", &EasyUI::ezGetUIStageStatus)
        .method("ezGetPageMax", &EasyUI::ezGetPageMax)
        .method("ezRevProtocol", &EasyUI::ezRevProtocol)
        .method("ezUpdateRspPingInfo", &EasyUI::ezUpdateRspPingInfo)
        .method("ezSetRealTimeMsg", &EasyUI::ezSetRealTimeMsg)
        .method("ezRevMobileKeyEvent", &EasyUI::ezRevMobileKeyEvent)
        .method("ezRevFPSInfo", &EasyUI::ezRevFPSInfo)
        .method("ezStageActivate", &EasyUI::ezStageActivate)
        .method("ezStageDeactivate", &EasyUI::ezStageDeactivate)
        .method("ezUpdateJackpot", &EasyUI::ezUpdateJackpot)
        .method("ezUpdateNetConnectStatus", &EasyUI::ezUpdateNetConnectStatus)
        .method("ezNotifyUIAction", &EasyUI::ezNotifyUIAction)
        .method("ezDoGetZoneList", &EasyUI::ezDoGetZoneList, {false})
        .method("ezGetClientAreaIndex", &EasyUI::ezGetClientAreaIndex)
        .method("ezResetSelectZone", &EasyUI::ezResetSelectZone, {false})
        .method("ezZoneErrorBackToLobby", &EasyUI::ezZoneErrorBackToLobby)
        .method("ezMatchTableAgainProc", &EasyUI::ezMatchTableAgainProc)
        .method("ezBackToWaitTableProc", &EasyUI::ezBackToWaitTableProc)
        .method("ezUpdateRaceInfo", &EasyUI::ezUpdateRaceInfo)
        .method("ezUpdateOnlinePlayers", &EasyUI::ezUpdateOnlinePlayers)
        .method("ezNotifyZoneAction", &EasyUI::ezNotifyZoneAction)
        .method("ezLeaveGameProcess", &EasyUI::ezLeaveGameProcess)
        .method("ezNotifyGameAction", &EasyUI::ezNotifyGameAction);
}

// ---- stage lifecycle ------------------------------------------------------------------------

void EasyUI::SetUIEventListener(bool bAdd, int32_t iWhich) {
    const rt::Listener added(this, &EasyUI::onAddedUI);
    const rt::Listener removed(this, &EasyUI::onRemoveUI);
    OrbAPI::SetStageHandlers(*this, bAdd, iWhich, added, removed);
    rt::trace("SetUIEventListener : " + Flag(bAdd) + " " + std::to_string(iWhich) +
              std::string(kClassTag));
}

// Runs the opening steps in a fixed order, with ezDoInit last. The hook can therefore count on a
// root that has been looked up, a set stage flag, an armed removal handler and a finished refit.
void EasyUI::onAddedUI(rt::Event& e) {
    // An added event can come up from a child; only the screen's own adding may open it.
    if (e.target() != this) return;
    // The root is held weakly and looked up again only when the earlier one is gone, so a screen
    // that comes back to the stage normally keeps the root it had.
    if (ez_g_MainRoot_mc.expired()) {
        if (rt::Stage* s = stage()) ez_g_MainRoot_mc = s->getChildAt(0);
    }
    g_bUIAddStage = true;
    ezPushDebugMeg(Joined("Event == onAddedUI", kClassTag));
    SetUIEventListener(false, 1);
    SetUIEventListener(true, 2);
    // Off the stage while the stage was fitted anew: fitted again before it shows.
    const int64_t fit = FitMemory::StageFitCount(ezGetMainLoop().get());
    if (screenFit.Behind(fit)) RefitToStage();
    // When no refit was needed, this is the only step here that records the current count. Without
    // it the screen would keep comparing against an older one.
    screenFit.Follow(fit);
    try {
        ezDoInit();
    } catch (const std::exception& error) {
        // The guard closes the screen first, and the exception then goes on to whoever added it.
        // The stage flag and the swapped handlers are not put back here.
        OpeningGuard::CloseFailedOpening(*this, "ezDoInit", error, GuardLine());
        throw;
    }
}

// The function holds this and asks for the tag when a line is written, so each guard line ends
// with the name of the actual class.
OpeningGuard::LineSink EasyUI::GuardLine() {
    return [this](const std::string& line) { ezPushDebugMeg(line + ezUITag()); };
}

// The answer follows the guard's own mark and no second flag is kept here, so the two cannot
// disagree about whether the screen is closed.
bool EasyUI::watchesCallsByName() const {
    return OpeningGuard::IsClosed(*this);
}

void EasyUI::callByNameThrew(std::string_view name, const std::exception& error) {
    OpeningGuard::AfterThrowingCall(*this, name, error, GuardLine());
}

// Restore has to come before RedoScreenFit. A fit may add an offset to the current position, so
// fitting on top of the last result would shift the screen twice. The count is followed first, so
// it is already up to date if the fit throws.
void EasyUI::RefitToStage() {
    screenFit.Follow(FitMemory::StageFitCount(ezGetMainLoop().get()));
    screenFit.Restore();
    RedoScreenFit();
}

// The flag is cleared before ezDoRelease, so on this path the hook already sees the screen as off
// the stage. Handler 1 is armed again, so the same screen can be added a second time and run
// ezDoInit again.
void EasyUI::onRemoveUI(rt::Event& e) {
    if (e.target() != this) return;
    ezPushDebugMeg(Joined("Event == onRemoveUI", kClassTag));
    g_bUIAddStage = false;
    SetUIEventListener(false, 2);
    SetUIEventListener(true, 1);
    ezDoRelease();
}

// The line is written while the root reference is still held. The handlers are dropped with 0, not
// 1 or 2, because a screen can be disposed on or off the stage and either one may be armed.
// Resetting the root destroys nothing, since the reference is weak.
void EasyUI::ezDisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == ezDisposeUI : " + std::string(sName) + std::string(kClassTag));
    SetUIEventListener(false, 0);
    ez_g_MainRoot_mc.reset();
    book_.DropAll();
}

// Brings a disposed screen back into use: the adding handler that ezDisposeUI removed is armed
// again, and the book is made ready for new listeners.
void EasyUI::ezDoCheckAddStage() {
    SetUIEventListener(true, 1);
    book_.EnsureBookAndMatrix();
}

// The release hook runs first, while the listeners and the root are still there. The book is
// printed before ezDisposeUI drops it, so the log shows which listeners were left. Whatever is
// owned under this object's key goes last.
void EasyUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDoRelease();
    ezPrintListenList(ezUITag());
    ezDisposeUI(ezUITag());
    rt::killOwned(static_cast<const rt::Object*>(this));
}

// Built from the runtime class name, so a derived screen gets its own tag: class "PatchUI" gives "
// UI : PatchUI". kClassTag, in contrast, is a fixed text.
std::string EasyUI::ezUITag() const {
    return " UI : " + std::string(className());
}

// The text is copied into the kept buffer before anything else happens, so the caller's view only
// has to last for this call.
void EasyUI::ezPushDebugMeg(std::string_view sMeg) {
    lineBuffer_.assign(sMeg);
    PushBuiltLine();
}

// Only a shell that has DebugLinesRead and answers false makes this false. With no root or no such
// method the lines count as read, so nothing is left out by mistake.
bool EasyUI::ezDebugLinesRead() const {
    auto root = ezGetMainLoop();
    rt::Value read;
    return !root || !root->tryCallMethod("DebugLinesRead", {}, &read) || read.toBool();
}

// Sends the text waiting in lineBuffer_, which must be filled before the call. Moving it out first
// lets a line pushed from within the shell call use the member without overwriting this one.
void EasyUI::PushBuiltLine() {
    // Every packet brings a few of these lines: the text is built in a buffer kept between lines
    // and handed on (the shell views it in place), not copied.
    std::string line = std::move(lineBuffer_);
    line.append(kClassTag);
    auto root = ezGetMainLoop();
    if (root) {
        rt::ArgsLease lease;  // every line's list, kept between lines
        rt::Args& args = lease.args();
        args.emplace_back(std::move(line));
        // The text is taken back from the list whether or not the shell had the method: after a
        // send its storage is reused, and otherwise the trace below still needs the words.
        const bool sent = root->tryCallMethod("bcPushDebugMeg", args);
        // A line pushed meanwhile (from the shell's side) left its own buffer; this one is kept.
        args.front().takeText(line);
        if (sent) {
            line.clear();
            lineBuffer_ = std::move(line);
            return;
        }
    }
    // Reached without a root and also with a root that lacks bcPushDebugMeg; the class name or
    // "null" in the line tells the two apart.
    std::string rootText = root ? "[object " + std::string(root->className()) + "]" : "null";
    rt::trace("ezPushDebugMeg No Main : " + rootText + " " + line);
}

// Gives the hook defaults one line format. For ezDoGetZoneList with false the text begins "Proc ==
// ezDoGetZoneList : false".
void EasyUI::HookLine(std::string_view hook, std::string_view args) {
    ezPushDebugMeg("Proc == " + std::string(hook) + " : " + std::string(args) +
                   std::string(kClassTag));
}

// ---- listener book --------------------------------------------------------------------------

void EasyUI::ezSetUIObjListen(bool bAdd, rt::EventDispatcher& mObj, std::string_view sEvt,
                              const rt::Listener& mFun, std::string_view sObjName,
                              bool bWeakListen) {
    // Goes through the same book that ezPrintListenList prints and ezDisposeUI drops. A listener
    // put directly on an object bypasses it, and the screen then has to remove that listener
    // itself.
    book_.SetUIObjListen(bAdd, mObj, sEvt, mFun, sObjName, bWeakListen);
}

void EasyUI::ezSetUIBtnListen(bool bAdd, rt::SimpleButton& mBtn, std::string_view sEvt,
                              const rt::Listener& mFun, bool bEnabledMode, bool bVisibleMode,
                              const BtnCaptions& sBtnText, int32_t iBtnTxtLayer, bool bAlphaMode,
                              double iAlpha, std::string_view sBtnName) {
    book_.SetUIBtnListen(bAdd, mBtn, sEvt, mFun, bEnabledMode, bVisibleMode, sBtnText, iBtnTxtLayer,
                         bAlphaMode, iAlpha, sBtnName);
}

void EasyUI::ezSetUIMCListen(bool bAdd, rt::MovieClip& mMC, std::string_view sEvt,
                             const rt::Listener& mFun, bool bButtonMode, bool bEnabledMode,
                             bool bVisibleMode, bool bAlphaMode, double iAlpha,
                             std::string_view sMCName) {
    book_.SetUIMCListen(bAdd, mMC, sEvt, mFun, bButtonMode, bEnabledMode, bVisibleMode, bAlphaMode,
                        iAlpha, sMCName);
}

void EasyUI::ezSetListenList(bool bAdd, const rt::EventDispatcher& mObj, std::string_view sEvt,
                             std::string_view sObjName) {
    // Takes no handler and a const object, so it deals with the book's entry and does not attach a
    // listener.
    book_.SetListenList(bAdd, mObj, sEvt, sObjName);
}

void EasyUI::ezPrintListenList(std::string_view sNowUIName) {
    book_.PrintListenList(sNowUIName);
}

// ---- own operations -------------------------------------------------------------------------

int32_t EasyUI::ezGetPageMax(int32_t iTotalData, int32_t iItemMax) {
    ezPushDebugMeg("Proc == ezGetPageMax : " + std::to_string(iTotalData) + " " +
                   std::to_string(iItemMax) + std::string(kClassTag));
    // The zero page size is tested first because the lines below divide by it. No data still gives
    // one page, so a page display has a page to show.
    if (iItemMax == 0) return 0;
    if (iTotalData == 0) return 1;
    // 20 items at 10 a page give 2; 21 leave a remainder and give 3.
    if (iTotalData % iItemMax == 0) return iTotalData / iItemMax;
    return iTotalData / iItemMax + 1;
}

// Already true inside ezDoInit and already false when a removal calls ezDoRelease. When DisposeUI
// calls that hook on a screen still on the stage, it is still true.
bool EasyUI::ezGetUIStageStatus() {
    ezPushDebugMeg("Proc == ezGetUIStageStatus : " + Flag(g_bUIAddStage) + std::string(kClassTag));
    return g_bUIAddStage;
}

// ---- shell access ---------------------------------------------------------------------------

rt::Object* EasyUI::ShellWith(std::string_view member) const {
    // A property or a method of that name will do. The pointer is borrowed, as the shared
    // reference ends with this method, so callers use it at once and do not store it.
    auto root = ezGetMainLoop();
    if (!root) return nullptr;
    if (root->hasProperty(member) || root->hasMethod(member)) return root.get();
    return nullptr;
}

// The fallback is the whole log line, which lets each getter report under its own name. A null
// result has two causes: the member is missing, which is logged, or the shell holds null there,
// which is not.
rt::Value EasyUI::Record(std::string_view member, std::string_view fallback) {
    rt::Object* shell = ShellWith(member);
    if (!shell) {
        ezPushDebugMeg(Joined(fallback, kClassTag));
        return {};
    }
    return shell->getProperty(member);
}

// This getter and those after it keep no copy of the record. Each call asks the shell again, so a
// record replaced there is seen at the next call, and a caller has to be ready for null.
rt::Value EasyUI::ezGetLanguageObj() {
    return Record("g_mLanguageObj", "Proc == ezGetLanguageObj : No Find Parame ");
}
rt::Value EasyUI::ezGetOrbParam() {
    return Record("g_mOrbParam", "Proc == ezGetOrbParam : No Find Parame ");
}
rt::Value EasyUI::ezGetLobbyPathList() {
    return Record("g_mLobbyPathList", "Proc ==  ezGetLobbyPathList : No Find Parame ");
}
rt::Value EasyUI::ezGetPlayerParam() {
    return Record("g_mPlayerParam", "Proc == ezGetPlayerParam : No Find Parame ");
}
rt::Value EasyUI::ezGetMissionParam() {
    return Record("g_mMissionParam", "Proc == ezGetMissionParam : No Find Parame ");
}
rt::Value EasyUI::ezGetLobbyParam() {
    return Record("g_mLobbyParam", "Proc == ezGetLobbyParam : No Find Parame ");
}
rt::Value EasyUI::ezGetZoneParam() {
    return Record("g_mZoneParam", "Proc == ezGetZoneParam : No Find Parame ");
}
rt::Value EasyUI::ezGetGameParam() {
    return Record("g_mGameParam", "Proc == ezGetGameParam : No Find Parame ");
}
rt::Value EasyUI::ezGetMainInfo() {
    return Record("g_mMainInfo", "Proc == ezGetMainInfo : No Find Parame ");
}
// This is the same root property that PatchUI reads for its stage size and screen shape.
rt::Value EasyUI::ezGetGCTParam() {
    return Record("bc_g_mGCTParam", "Proc == ezGetGCTParam : No Find Parame ");
}
rt::Value EasyUI::ezGetLobbyToGame() {
    return Record("g_mLobbyToGame", "Proc == ezGetLobbyToGame : No Find Parame ");
}
rt::Value EasyUI::ezGetFBAPI() {
    return Record("g_mFBAPI", "Proc == ezGetFBAPI : No Find Parame ");
}
rt::Value EasyUI::ezGetLocalSetting() {
    return Record("bc_g_mLocalSetting", "Proc == ezGetLocalSetting : No Find Parame ");
}

// Null stands for three cases: no settings on the shell, no key in them, or an empty key. A caller
// therefore needs one test before signing. The settings are read under this method's own log text,
// so the line names the real caller.
rt::Value EasyUI::ezGetSessionKey() {
    rt::Value setting = Record("bc_g_mLocalSetting", "Proc == ezGetSessionKey : No Find Parame ");
    if (setting.isNull()) return {};
    rt::Value key = RecordField(setting, "sSessionKey");
    // No session key yet (or none granted): a query signed with it would be signed with nothing.
    if (key.isNull() || key.toString().empty()) {
        ezPushDebugMeg(Joined("Proc == ezGetSessionKey : No Session Key ", kClassTag));
        return {};
    }
    return key;
}

// Calls a shell method where the record getters read a property, so the result is whatever the
// shell returns at that moment.
rt::Value EasyUI::ezGetProtocol() {
    rt::Object* shell = ShellWith("GetProtocol");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezGetProtocol : No Find Parame ", kClassTag));
        return {};
    }
    return shell->callMethod("GetProtocol");
}

// An empty query is turned into null, so a caller can check isNull alone and never sends a request
// with an empty query.
rt::Value EasyUI::ezMakeWebURLEncode(std::string_view sInfo, std::string_view sSessionKey,
                                     bool bURLEncode) {
    rt::Object* shell = ShellWith("MakeWebURLEncode");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezMakeWebURLEncode : No Find Parame ", kClassTag));
        return {};
    }
    rt::Value query = shell->callMethod(
        "MakeWebURLEncode", {rt::Value(sInfo), rt::Value(sSessionKey), rt::Value(bURLEncode)});
    // The shell refuses to sign without a session key: no query, as without the shell.
    if (query.isNull() || query.toString().empty()) return {};
    return query;
}

void EasyUI::ezHackClearMemory() {
    ezPushDebugMeg(Joined("Proc == ezHackClearMemory : ", kClassTag));
    rt::Object* shell = ShellWith("bcHackClearMemory");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezHackClearMemory : No Find Parame ", kClassTag));
        return;
    }
    shell->callMethod("bcHackClearMemory");
}

// The cast gives null when the shell returns something that is not a display object. Null
// therefore covers that case as well as a shell without GetInterface.
std::shared_ptr<rt::DisplayObject> EasyUI::ezGetInterface(std::string_view sName) {
    ezPushDebugMeg("Proc == ezGetInterface : " + std::string(sName) + std::string(kClassTag));
    rt::Object* shell = ShellWith("GetInterface");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezGetInterface Error : ", kClassTag));
        return nullptr;
    }
    return std::dynamic_pointer_cast<rt::DisplayObject>(
        shell->callMethod("GetInterface", {rt::Value(sName), rt::Value(false)}).toObject());
}

// Like the forwarding calls that follow, this returns nothing: if the shell lacks the member, the
// request is dropped and only the log shows it.
void EasyUI::ezSetLoadingPage(int32_t iStatus, std::string_view sTip) {
    ezPushDebugMeg("Proc == ezSetLoadingPage : " + std::to_string(iStatus) + " " +
                   std::string(sTip) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcSetLoadingPage");
    if (!shell) {
        ezPushDebugMeg("Proc == ezSetLoadingPage Error : " + std::to_string(iStatus) +
                       std::string(kClassTag));
        return;
    }
    shell->callMethod("bcSetLoadingPage", {rt::Value(iStatus), rt::Value(sTip)});
}

void EasyUI::ezSetMegBoxStatus(bool bShow, std::string_view sType, std::string_view sMeg,
                               int32_t iBtnMode, const rt::Value& mData, bool bQuickClose,
                               rt::Callback mFun) {
    // An empty callback becomes a null value, not a function value with nothing in it. The log
    // then ends with "null" where a real callback shows "[Function]", and the shell gets the same
    // null.
    rt::Value fun = mFun ? rt::Value(mFun) : rt::Value();
    ezPushDebugMeg("Proc == ezSetMegBoxStatus : " + Flag(bShow) + " " + std::string(sType) + " " +
                   std::string(sMeg) + " " + std::to_string(iBtnMode) + " " + PlainText(mData) +
                   " " + Flag(bQuickClose) + " " + PlainText(fun) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcSetMegBoxStatus");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezSetMegBoxStatus Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcSetMegBoxStatus",
                      {rt::Value(bShow), rt::Value(sType), rt::Value(sMeg), rt::Value(iBtnMode),
                       mData, rt::Value(bQuickClose), fun});
}

void EasyUI::ezStartWatchLoadUI(std::string_view sUIName) {
    ezPushDebugMeg("Proc == ezStartWatchLoadUI : " + std::string(sUIName) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcStartWatchLoadUI");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezStartWatchLoadUI Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcStartWatchLoadUI", {rt::Value(sUIName)});
}

void EasyUI::ezStartWatchRevPacket(bool bNormal) {
    ezPushDebugMeg("Proc == ezStartWatchRevPacket : " + Flag(bNormal) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcStartWatchRevPacket");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezStartWatchRevPacket Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcStartWatchRevPacket", {rt::Value(bNormal)});
}

// Name, time and UI go to the shell unchanged, and nothing is kept here. ezKillWatchProcess passes
// no name, so finding the watch to end is left to the shell.
void EasyUI::ezStartWatchProcess(std::string_view sProcess, int32_t iTimer,
                                 std::string_view sUIName) {
    ezPushDebugMeg("Proc == ezStartWatchProcess : " + std::string(sProcess) + " " +
                   std::to_string(iTimer) + " " + std::string(sUIName) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcStartWatchProcess");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezStartWatchProcess Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcStartWatchProcess",
                      {rt::Value(sProcess), rt::Value(iTimer), rt::Value(sUIName)});
}

// The counterpart of ezStartWatchLoadUI. It passes only the outcome and not the UI's name, so the
// shell has to know which load is being watched.
void EasyUI::ezKillWatchLoadUI(bool bOk) {
    ezPushDebugMeg("Proc == ezKillWatchLoadUI : " + Flag(bOk) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcKillWatchLoadUI");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezKillWatchLoadUI Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcKillWatchLoadUI", {rt::Value(bOk)});
}

void EasyUI::ezKillWatchRevPacket(bool bOk) {
    ezPushDebugMeg("Proc == ezKillWatchRevPacket : " + Flag(bOk) + std::string(kClassTag));
    rt::Object* shell = ShellWith("bcKillWatchRevPacket");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezKillWatchRevPacket Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcKillWatchRevPacket", {rt::Value(bOk)});
}

void EasyUI::ezKillWatchProcess() {
    ezPushDebugMeg(Joined("Proc == ezKillWatchProcess : ", kClassTag));
    rt::Object* shell = ShellWith("bcKillWatchProcess");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezKillWatchProcess Error : ", kClassTag));
        return;
    }
    shell->callMethod("bcKillWatchProcess");
}

void EasyUI::ezSetLobbyMaskStatus(bool bShow, int32_t iStatus) {
    ezPushDebugMeg("Proc == ezSetLobbyMaskStatus : " + Flag(bShow) + " " + std::to_string(iStatus) +
                   std::string(kClassTag));
    rt::Object* shell = ShellWith("SetLobbyMaskStatus");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezSetLobbyMaskStatus Error : ", kClassTag));
        return;
    }
    shell->callMethod("SetLobbyMaskStatus", {rt::Value(bShow), rt::Value(iStatus)});
}

// Writes no entry line, unlike most of the forwarding calls; a log line appears only when the
// shell lacks the member.
void EasyUI::ezSetDebugViewMsg(std::string_view sMeg) {
    rt::Object* shell = ShellWith("SetDebugViewMsg");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezSetDebugViewMsg Error : ", kClassTag));
        return;
    }
    shell->callMethod("SetDebugViewMsg", {rt::Value(sMeg)});
}

void EasyUI::ezCriticalErrorHappend(std::string_view sMsg) {
    rt::Object* shell = ShellWith("bcCriticalErrorHappend");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezCriticalErrorHappend Error : ", kClassTag));
        return;
    }
    // The release flag stays false: a screen never ends the client here.
    shell->callMethod("bcCriticalErrorHappend", {rt::Value(sMsg), rt::Value(false)});
}

void EasyUI::ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) {
    rt::Object* shell = ShellWith("bcDoSendPktProc");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezDoSendPktProc Error : ", kClassTag));
        return;
    }
    // The packet is lent to the send, not copied: it is only read there.
    const rt::JsonLoan packet(mPktObj);
    // The loan ends when this method returns, so the shell has to finish with the packet within
    // the call. The caller's JSON must stay unchanged until then.
    shell->callMethod("bcDoSendPktProc", {packet.value(), rt::Value(sUIName)});
}

// The entry line leaves out the text being decoded, so the log shows that a decode took place but
// not what it held. Without the shell function the result is null.
rt::Value EasyUI::ezJSONDecode(std::string_view sInfo) {
    ezPushDebugMeg(Joined("Proc == ezJSONDecode : ", kClassTag));
    rt::Object* shell = ShellWith("bcDecodeJSONString");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezJSONDecode : No Find Function ", kClassTag));
        return {};
    }
    return shell->callMethod("bcDecodeJSONString", {rt::Value(sInfo), rt::Value(0)});
}

// Without the shell function the result is an empty string, where ezJSONDecode gives null, so
// callers have to test the two differently.
std::string EasyUI::ezJSONEncode(const rt::Value& mInfo) {
    ezPushDebugMeg(Joined("Proc == ezJSONEncode : ", kClassTag));
    rt::Object* shell = ShellWith("bcMakeJSONString");
    if (!shell) {
        ezPushDebugMeg(Joined("Proc == ezJSONEncode : No Find Function ", kClassTag));
        return {};
    }
    return shell->callMethod("bcMakeJSONString", {mInfo, rt::Value(0)}).toString();
}

// ---- hook defaults --------------------------------------------------------------------------

void EasyUI::ezDoInit() {
    HookLine("ezDoInit");
}
// Called on removal from the stage and again by DisposeUI, so a screen that is removed and then
// disposed gets it twice. A body that takes this one's place must cope with finding its work
// already done.
void EasyUI::ezDoRelease() {
    HookLine("ezDoRelease");
}
// Does nothing and writes no line, so a packet that reaches a screen without its own handling
// leaves no trace here.
void EasyUI::ezRevProtocol(const rt::Json&) {}
void EasyUI::ezUpdateRspPingInfo(double) {}
void EasyUI::ezSetRealTimeMsg(std::string_view sMeg) {
    HookLine("ezSetRealTimeMsg", sMeg);
}
void EasyUI::ezRevMobileKeyEvent(uint32_t iKeyCode) {
    HookLine("ezRevMobileKeyEvent", std::to_string(iKeyCode));
}
void EasyUI::ezRevFPSInfo(const rt::Json&) {}
void EasyUI::ezStageActivate() {
    ezPushDebugMeg("Proc == ezStageActivate");
}
void EasyUI::ezStageDeactivate() {
    ezPushDebugMeg("Proc == ezStageDeactivate");
}
void EasyUI::ezUpdateJackpot(const rt::Json&) {}
void EasyUI::ezUpdateNetConnectStatus(bool bNetwork, bool bSocket) {
    HookLine("ezUpdateNetConnectStatus", Flag(bNetwork) + " " + Flag(bSocket));
}
// The command is logged in full. The answer is an empty object and not null, so a caller can look
// for fields in it without checking its type first.
rt::Json EasyUI::ezNotifyUIAction(const rt::Json& mCommand) {
    HookLine("ezNotifyUIAction", mCommand.dump());
    return rt::Json::object();
}
void EasyUI::ezDoGetZoneList(bool bOnlyUpdate) {
    HookLine("ezDoGetZoneList", Flag(bOnlyUpdate));
}
// A screen that does not supply an area index answers -1, which cannot be mistaken for a position
// in a list.
int32_t EasyUI::ezGetClientAreaIndex() {
    HookLine("ezGetClientAreaIndex");
    return -1;
}
void EasyUI::ezResetSelectZone(bool bClearArea) {
    HookLine("ezResetSelectZone", Flag(bClearArea));
}
void EasyUI::ezZoneErrorBackToLobby(int32_t iZoneID) {
    HookLine("ezZoneErrorBackToLobby", std::to_string(iZoneID));
}
void EasyUI::ezMatchTableAgainProc() {
    HookLine("ezMatchTableAgainProc");
}
void EasyUI::ezBackToWaitTableProc() {
    HookLine("ezBackToWaitTableProc");
}
void EasyUI::ezUpdateRaceInfo(std::string_view sInfo) {
    HookLine("ezUpdateRaceInfo", sInfo);
}
void EasyUI::ezUpdateOnlinePlayers(int32_t iCount) {
    HookLine("ezUpdateOnlinePlayers", std::to_string(iCount));
}
// Logs the name alone: unlike in ezNotifyUIAction, the content of the message does not reach the
// log. ezNotifyGameAction does the same.
void EasyUI::ezNotifyZoneAction(const rt::Json&) {
    HookLine("ezNotifyZoneAction");
}
void EasyUI::ezLeaveGameProcess() {
    HookLine("ezLeaveGameProcess");
}
void EasyUI::ezNotifyGameAction(const rt::Json&) {
    HookLine("ezNotifyGameAction");
}

}  // namespace OrbAPI
