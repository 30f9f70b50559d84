/*
 * Takes a client from screen fit through configuration to a running gateway session.
 * bcDetectMobileSize waits for the stage size to settle, scales this object and loads the
 * configuration, whose arrival ends in bcClientStartUp. After bcDoSocketConnect, OnNetConnect
 * starts the frame loop: OnNetData queues parsed packets, and OnCheckPacketProc passes them on,
 * one per 100 ms step, through DoRevPktProc to bcRevClientPkt. The parts share bc_g_mGCTParam,
 * m_NetSocket and m_WatchMan; bcDisposeUI sets these to null, so code that runs on after a hook
 * has to test them again. The hooks at the end are plain defaults that mostly log.
 */
#include "BasicClient/BasicClient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "BasicClient/GameOperation.h"
#include "BasicClient/Redact.h"
#include "runtime/display/Stage.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/Memory.h"
#include "runtime/io/Paths.h"
#include "runtime/io/SharedObject.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/text/TextField.h"

namespace bc {

namespace {

using MobileLobby::LobbyData::Protocol;

// A whole file or packet in one debug line floods the console and the stored log; the head is
// what a reader needs. In the log the cut is made after redaction, so a secret is never half
// kept; a line kept only for a report is cut first and masked when quoted, and the masking covers
// a value cut short up to the end.
constexpr size_t kMaxDebugLineBytes = 4096;

// `full` is the whole line's length, when `line` holds only its start.
void CutLongDebugLine(std::string& line, size_t full) {
    // The byte at the limit has to exist for the loop below, so only a line longer than the limit
    // goes on. Take a three-byte character at bytes 4095 to 4097: byte 4096 is a continuation
    // byte, the loop steps back to the first byte at 4095, and the line keeps 4095 bytes, without
    // that character. The note added at the end comes on top of the limit.
    if (full <= kMaxDebugLineBytes || line.size() <= kMaxDebugLineBytes) return;
    size_t end = kMaxDebugLineBytes;
    // Step back over UTF-8 continuation bytes so no character is split.
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    line.resize(end);
    line += " ... [cut, " + std::to_string(full) + " bytes in all]";
}

constexpr std::string_view kTag = BasicClient::kClassTag;
// The same step in two units: OnMainLoop moves its clock on by kStepMs and hands kStepSeconds to
// bcDoMainLoop, so the two have to change together.
constexpr int64_t kStepMs = 100;  // one step of the step loop
constexpr double kStepSeconds = 0.1;

// The line comes by value, so a temporary's buffer is extended and moved out again instead of
// being copied.
std::string tagged(std::string line) {
    line += kTag;
    return line;
}

std::string flagText(bool b) {
    return b ? "true" : "false";
}

// Numbers as the classic runtime prints them: whole values without a point.
std::string numberText(double v) {
    // Below 1e15 a whole double fits int64_t exactly, so the cast loses nothing and 3.0 prints as
    // 3. Other values get up to 15 significant digits: 0.5 stays 0.5, and 1e15 itself prints as
    // 1e+15. The isfinite test keeps infinity and NaN away from the cast, which is undefined for
    // them.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<int64_t>(v));
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

std::string joined(const std::vector<std::string>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += list[i];
    }
    return out;
}

bool inList(const std::vector<std::string>& list, std::string_view name) {
    for (const auto& s : list)
        if (s == name) return true;
    return false;
}

bool hasWord(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Keeps the newest texts of a ring, oldest first; a full ring's oldest buffer takes the new text,
// so it allocates nothing.
void keepNewest(std::vector<std::string>& ring, int32_t max, std::string_view text) {
    // The size is tested before the new text goes in, so with a max of 10 the ring grows to 11
    // texts and then stays there. Erasing the front moves the others down, which keeps front() the
    // oldest and back() the newest, the one that error reports quote.
    if (static_cast<int32_t>(ring.size()) > max) {
        std::string reused = std::move(ring.front());
        ring.erase(ring.begin());
        reused.assign(text);
        ring.push_back(std::move(reused));
    } else {
        ring.emplace_back(text);
    }
}

// As keepNewest, for a line built in `line`: the line itself goes into the ring, and `line` takes
// the oldest text's buffer to build the next one in.
void keepNewestBuilt(std::vector<std::string>& ring, int32_t max, std::string& line) {
    if (static_cast<int32_t>(ring.size()) > max) {
        std::string oldest = std::move(ring.front());
        ring.erase(ring.begin());
        ring.push_back(std::move(line));
        line = std::move(oldest);
    } else {
        // Copied, not moved: no old buffer can be given back yet, and this way the caller's line
        // keeps its own for the next call.
        ring.push_back(line);
    }
}

// Tells by its first word whether a line belongs in the ring that error texts quote. "Proc ==
// LoadConfig" does, "Event == OnNetClose" and "Process x" do not. Without a blank, find gives npos
// and substr takes the whole line.
bool isProcLine(std::string_view line) {
    // The kind word is the text before the first blank.
    return line.substr(0, line.find(' ')) == "Proc";
}

// The login request and reply carry keys; where their text would be written, their name stands.
std::string_view loggableText(std::string_view text) {
    // The result views either the whole input or one of the two protocol names. OnNetData tells
    // these cases apart by comparing data pointers, so a change that returned a trimmed or copied
    // text would make it skip the masking.
    if (hasWord(text, Protocol::GWY2GCT_RSP_LOGIN)) return Protocol::GWY2GCT_RSP_LOGIN;
    if (hasWord(text, Protocol::GCT2GWY_REQ_LOGIN)) return Protocol::GCT2GWY_REQ_LOGIN;
    return text;
}

// Only the runtime's own errors carry an id and a name; any other exception reports id 0 and the
// name Error. Both out parameters may be left out.
std::string errorText(const std::exception& e, int32_t* id = nullptr, std::string* name = nullptr) {
    if (auto* re = dynamic_cast<const rt::Error*>(&e)) {
        if (id) *id = re->errorID();
        if (name) *name = re->name();
        return re->message();
    }
    if (id) *id = 0;
    if (name) *name = "Error";
    return e.what();
}

// ---- control looks of the button and clip helpers ----

void setEnabledFlag(rt::InteractiveObject& ctl, bool enabled) {
    if (auto* btn = dynamic_cast<rt::SimpleButton*>(&ctl)) {
        btn->setEnabled(enabled);
        return;
    }
    // Clips carry the flag by name, as code that reads it expects.
    if (!ctl.setProperty("enabled", rt::Value(enabled)))
        ctl.setDynamicProperty("enabled", rt::Value(enabled));
}

// The off look disables and greys (or fades to `alpha`); the on look enables and clears.
void applyEnabledLook(rt::InteractiveObject& ctl, bool on, bool alphaMode, double alpha,
                      const std::vector<double>& grey) {
    // The flag is set in both looks, whatever the mode; the mode only decides how an off control
    // is shown.
    setEnabledFlag(ctl, on);
    if (!on) {
        if (alphaMode) {
            ctl.setAlpha(alpha);
            ctl.setFilters({});
        } else {
            rt::BitmapFilter f;
            f.kind = rt::BitmapFilter::Kind::ColorMatrix;
            f.matrix = grey;  // a new filter on every call
            ctl.setFilters({f});
            ctl.setAlpha(1);
        }
    } else if (alphaMode) {
        // The on look undoes just what its own mode did: alpha mode restores the alpha, grey mode
        // clears the filters. A control therefore needs the same alphaMode in both calls, or a
        // grey filter set earlier would stay on it.
        ctl.setAlpha(1);
    } else {
        ctl.setFilters({});
    }
}

// Sets the caption field at `layer` of the up, over and down states in turn; false at the first
// state without such a field (the captions set before it stay).
bool setCaptions(rt::SimpleButton& btn, const std::string& caption, int32_t layer) {
    for (const auto* state : {&btn.upState(), &btn.overState(), &btn.downState()}) {
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(state->get());
        if (!box) return false;
        auto field = std::dynamic_pointer_cast<rt::TextField>(box->getChildAt(layer));
        if (!field) return false;
        field->setText(caption);
    }
    return true;
}

// Null is written out as null to keep it apart from an empty caption: a null and an empty text
// give [null,]. The difference matters because a null caption leaves the button's text as it is,
// while an empty one clears it.
std::string captionsText(const std::vector<rt::Value>& captions) {
    std::string out = "[";
    for (size_t i = 0; i < captions.size(); ++i) {
        if (i) out += ",";
        out += captions[i].isNull() ? "null" : captions[i].toString();
    }
    return out + "]";
}

// Days since 1970-01-01 of a calendar date (month 1..12), from the runtime's calendar.
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    rt::LocalTime t;
    t.year = static_cast<int32_t>(y);
    t.month = static_cast<int32_t>(m);
    t.day = static_cast<int32_t>(d);
    // Milliseconds to days: 1970-01-02 lies 86400000 ms after the start and gives 1.
    return rt::Clock::fromCalendar(t, 0) / 86400000;
}

// A configuration number stored into a 32-bit field: fractions cut, range clamped.
int32_t toInt32(const rt::Json& v) {
    double d = v.get<double>();
    // The bounds are tested before the cast because casting a double outside the range of int32_t
    // is undefined. 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647. NaN would slip through
    // both comparisons as false, so it is taken out first and gives 0.
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

BasicClient::BasicClient()
    : bc_g_mGCTParam(std::make_shared<GCTParameter>(rt::EventLoop::current().getTimer())),
      bc_g_mLocalSetting(std::make_shared<MobileLobby::LobbyData::SettingParam>()),
      bc_g_mSystemMegObj(rt::Json::object()),
      m_NetSocket(std::make_unique<NetSocket>()),
      m_CheckTimer(std::make_unique<CheckTimer>()),
      m_LoadTxtObj(std::make_unique<LoadTxtObj>()),
      m_WatchMan(std::make_unique<WatchMan>()),
      m_SystemInfo(std::make_unique<SystemInfo>()) {
    // Console lines pass the same masking as debug lines.
    InstallConsoleRedaction();
    // Four rows of five factors (red, green, blue, alpha, offset), one row for each output
    // channel. A colour row takes a third of each input colour, so (90, 150, 210) becomes 150 in
    // all three; the last row passes alpha through unchanged. applyEnabledLook puts this matrix on
    // controls that are switched off.
    const double third = 1.0 / 3.0;
    bu_g_iGreyMatrix = {third, third, third, 0, 0, third, third, third, 0, 0,
                        third, third, third, 0, 0, 0,     0,     0,     1, 0};
    bcPushDebugMeg(tagged("Proc == BasicClient Constructor"));
    // Message texts that SystemMeg finds by key. The keys must be asked for exactly as spelled
    // here: an unknown one gives an empty text, not an error.
    auto& m = bc_g_mSystemMegObj;
    m["LOAD_DATA_ERROR"] =
        "很抱歉，因遊戲發生錯誤，無法繼續執行。請您將遊戲APP完全退出後，再重新執行本APP。\n"
        "若您的遊戲版本較舊，必須[更新]新版方能解決問題。";
    m["EFFECT_OVER_ERROR"] = "您的系統目前負荷過重，請關閉背景的其他應用程式，再重新執行遊戲APP。";
    m["LOAD_CONFIG_ERROR"] = "遊戲設定檔讀取有誤，請先退出遊戲APP再重新開啟試試。";
    m["LOGIN_INFO_ERROR"] = "取得登入資料失敗，請重新登入。";
    m["LOAD_UI_TIMEOUT"] = "因介面讀取逾時，請確認網路順暢後再重試。";
    m["PACKET_TIMEOUT"] = "因網路封包接收逾時，請確認網路順暢再重試。";
    m["PACKET_OVER_ERROR"] = "注意！因您的網路訊號極差，已造成資料傳輸障礙而影響牌局流暢度。";
    m["MEM_OVER_ERROR"] = "您的記憶體負荷過重，請關閉背景的其他應用程式，並重新執行遊戲APP。";
    m["DOBULE_GCT_ERROR"] = "不允許同時開啟兩個以上的遊戲喔。";
    m["PACKET_BROKEN_ERROR"] = "客戶端網路發生瞬斷異常，請重新登入。";
    m["DISCONNECT_ERROR"] = "網路連線中斷，請檢查您的網路順暢，再試著重連。";
    m["CONNECT_IO_ERROR"] = "伺服器連線失敗。(錯誤代碼：I/O錯誤)";
    m["CONNECT_SECURITY_ERROR"] = "伺服器連線失敗。(錯誤代碼：安全性錯誤)";
    m["PACKET_COUNT_ERROR"] = "網路封包數量有較大的瞬間差距";
    m["PACKET_BLOW_PING_ERROR"] = "您的網路狀況發生爆Ping";
    // Not on the stage yet: a display object is made before it is added.
    bcSetUIObjListen(true, this, rt::Event::ADDED_TO_STAGE,
                     rt::Listener(this, &BasicClient::OnAddedToStage), "Init", false);
    bcPushDebugMeg(tagged("Proc == BasicClient Constructor Finish : sClientVer = " +
                          bc_g_mGCTParam->sClientVer));
}

BasicClient::~BasicClient() {
    // Nothing scheduled or registered elsewhere may outlive the object.
    if (rt::EventLoop::hasCurrent()) {
        // Work is cancelled by its owner: the lambda of StartFitTimeout holds a bare this and
        // would run on a dead object if it stayed queued. The address of m_QueuedSettings serves
        // as a second owner, so what is scheduled under it can be cancelled apart from the rest;
        // WriteQueuedSettings below is then called directly.
        auto& loop = rt::EventLoop::current();
        loop.cancelOwner(this);
        loop.cancelOwner(&m_QueuedSettings);
        loop.uncaughtErrorEvents().removeEventListenersOf(this);
    }
    // A save asked for in the handler that ends the client is not lost with it.
    WriteQueuedSettings();
    // The pointer is followed only while it still names the active stage, since that stage may
    // have gone before this object.
    if (g_mResizeStage && rt::Stage::active() == g_mResizeStage)
        g_mResizeStage->removeEventListenersOf(this);
    // Listeners come off before the close, so an event sent while closing finds no handler of an
    // object that is half destroyed. The timer and the loader below keep the same order.
    if (m_NetSocket && m_NetSocket->mXMLSocket) {
        m_NetSocket->mXMLSocket->removeEventListenersOf(this);
        m_NetSocket->mXMLSocket->close();
    }
    if (m_WatchMan && m_WatchMan->mWatchManTimer) {
        m_WatchMan->mWatchManTimer->removeEventListenersOf(this);
        m_WatchMan->mWatchManTimer->stop();
    }
    if (m_LoadTxtObj && m_LoadTxtObj->mTxtFileLoader) {
        m_LoadTxtObj->mTxtFileLoader->removeEventListenersOf(this);
        m_LoadTxtObj->mTxtFileLoader->Unload();
    }
}

void BasicClient::bindMembers(rt::ClassBinder<BasicClient>& b) {
    using C = BasicClient;
    // The names in quotes are what a lookup by name finds, so renaming a C++ member does not
    // rename it there. The values in braces are defaults for the last parameters:
    // bcDoSocketConnect can be called with none of its three, bcDoSocketClose still needs
    // bSocketMode and takes true for bKill. They stand apart from the defaults of the C++
    // declarations and have to be kept in step by hand.
    b.field("bc_g_mGCTParam", &C::bc_g_mGCTParam)
        .field("bc_g_mLocalSetting", &C::bc_g_mLocalSetting)
        .field("bc_g_mSystemMegObj", &C::bc_g_mSystemMegObj)
        .method("bcDetectMobileSize", &C::bcDetectMobileSize)
        .method("bcModifyMobileCurrentSize", &C::bcModifyMobileCurrentSize)
        .method("bcResetBasicClientParam", &C::bcResetBasicClientParam)
        .method("bcDisposeUI", &C::bcDisposeUI)
        .method("bcGetProtocol", &C::bcGetProtocol)
        .method("bcPrintMobileScreen", &C::bcPrintMobileScreen)
        .method("bcPushDebugMeg", &C::bcPushDebugMeg)
        .method("DebugLinesRead", &C::DebugLinesRead)
        .method("bcPrintListenList", &C::bcPrintListenList)
        .method("bcDoSocketConnect", &C::bcDoSocketConnect, {false, "", -1})
        .method("bcGetSocketConnected", &C::bcGetSocketConnected)
        .method("bcDoSocketClose", &C::bcDoSocketClose, {true})
        .method("bcDoSocketSend", &C::bcDoSocketSend)
        .method("bcDoSendPktProc", &C::bcDoSendPktProc, {""})
        .method("bcAddDontLogPkt", &C::bcAddDontLogPkt)
        .method("bcAddDisconnectPacket", &C::bcAddDisconnectPacket)
        .method("bcGetSocketMode", &C::bcGetSocketMode)
        .method("bcSetCheckFpsInfo", &C::bcSetCheckFpsInfo)
        .method("bcSendRspPingCheckNet", &C::bcSendRspPingCheckNet, {true})
        .method("bcOpenWatchMan", &C::bcOpenWatchMan)
        .method("bcKillWatchLoadUI", &C::bcKillWatchLoadUI)
        .method("bcKillWatchRevPacket", &C::bcKillWatchRevPacket)
        .method("bcKillWatchProcess", &C::bcKillWatchProcess)
        .method("bcPacketProcErrorHappend", &C::bcPacketProcErrorHappend, {false})
        .method("bcCriticalErrorHappend", &C::bcCriticalErrorHappend, {false})
        .method("bcMakeJSONString", &C::bcMakeJSONString, {0})
        .method("bcDecodeJSONString", &C::bcDecodeJSONString, {0})
        .method("bcComputeMD5Hash", &C::bcComputeMD5Hash)
        .method("bcEncodeBase64", &C::bcEncodeBase64)
        .method("bcDecodeBase64", &C::bcDecodeBase64)
        .method("bcSetBounsFormat", &C::bcSetBounsFormat)
        .method("bcGetLogNowHrMinSec", &C::bcGetLogNowHrMinSec)
        .method("bcGetDifferenceDays", &C::bcGetDifferenceDays)
        .method("bcHackClearMemory", &C::bcHackClearMemory)
        .method("bcRevFPSInfo", &C::bcRevFPSInfo)
        .method("bcShowWarnningMsg", &C::bcShowWarnningMsg)
        .method("bcClientInit", &C::bcClientInit)
        .method("bcClientRelease", &C::bcClientRelease)
        .method("bcDoMainLoop", &C::bcDoMainLoop)
        .method("bcSetLoadingPage", &C::bcSetLoadingPage, {""})
        .method("bcSetMegBoxStatus", &C::bcSetMegBoxStatus, {rt::Value(), false, rt::Value()})
        .method("bcAutoDoLoginProc", &C::bcAutoDoLoginProc)
        .method("bcWatchManTimeoutProc", &C::bcWatchManTimeoutProc, {""})
        .method("bcWatchProcessTimeout", &C::bcWatchProcessTimeout)
        .method("bcShowDebugMeg", &C::bcShowDebugMeg)
        .method("bcSetGCTConfigData", &C::bcSetGCTConfigData)
        .method("bcWatchManLoadFinish", &C::bcWatchManLoadFinish)
        .method("bcNetSocketClose", &C::bcNetSocketClose)
        .method("bcNetSocketConnected", &C::bcNetSocketConnected)
        .method("bcRevClientPkt", &C::bcRevClientPkt)
        .method("bcUpdateRspPingInfo", &C::bcUpdateRspPingInfo)
        .method("bcMakeLocSettingData", &C::bcMakeLocSettingData)
        .method("bcSetLocSettingData", &C::bcSetLocSettingData)
        .method("bcClientStartUp", &C::bcClientStartUp)
        .method("bcRevHTTPRsp", &C::bcRevHTTPRsp, {""})
        .method("bcRevHTTPError", &C::bcRevHTTPError);
    bindServiceMembers(b);
}

// The event loop's timer in milliseconds, the one time base of the step loop, the pings and the
// packet timings. Readings are only compared with each other; calendar dates come from the loop's
// clock instead.
int64_t BasicClient::Now() const {
    return rt::EventLoop::current().getTimer();
}

std::string BasicClient::SystemMeg(std::string_view key) const {
    // bcDisposeUI sets the table to null, so a text asked for after the release comes back empty
    // instead of failing. A missing key and a value that is not text do the same.
    if (!bc_g_mSystemMegObj.is_object()) return {};
    auto it = bc_g_mSystemMegObj.find(key);
    if (it == bc_g_mSystemMegObj.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

// ---- start-up and screen fit -------------------------------------------------------------------

void BasicClient::OnAddedToStage(rt::Event&) {
    // Hands the client version to the log, then takes off the listener that the constructor added,
    // so a later adding to a stage does not repeat this.
    if (bc_g_mDebugLog && bc_g_mGCTParam) bc_g_mDebugLog->g_sClientVer = bc_g_mGCTParam->sClientVer;
    bcSetUIObjListen(false, this, rt::Event::ADDED_TO_STAGE,
                     rt::Listener(this, &BasicClient::OnAddedToStage), "Init", false);
}

void BasicClient::bcDetectMobileSize() {
    bcPushDebugMeg(tagged("Proc == bcDetectMobileSize"));
    // An object that has not been added yet has no stage of its own; the active stage then gives
    // the size.
    rt::Stage* s = stage() ? stage() : rt::Stage::active();
    if (!s) {
        bcPushDebugMeg(tagged("Proc == bcDetectMobileSize Error : No Stage"));
        return;
    }
    // The wait starts from the size of this moment, and a RESIZE event restarts it with the newer
    // size. If no event comes, this first timeout still fits the screen and leads on to RunInit,
    // so start-up does not depend on a resize.
    StartFitTimeout(s->stageWidth(), s->stageHeight());
    g_mResizeStage = s;
    bcSetUIObjListen(true, s, rt::Event::RESIZE, rt::Listener(this, &BasicClient::onStageResize),
                     "stage", false);
}

void BasicClient::StartFitTimeout(double w, double h) {
    if (!m_CheckTimer || !bc_g_mGCTParam) return;
    auto& loop = rt::EventLoop::current();
    // At most one timeout is pending, because the old one is cleared before the new one is set.
    // With a delay of 500 ms, say, and calls at 0, 200 and 300 ms, only the last size is applied,
    // at 800 ms. The size is captured by value, and this is named as the owner so that
    // cancelOwner(this) can drop the timeout.
    if (m_CheckTimer->iMobileResizeTimer) loop.clearTimeout(m_CheckTimer->iMobileResizeTimer);
    m_CheckTimer->iMobileResizeTimer =
        loop.setTimeout([this, w, h] { SetMobileCurrentSize(w, h); },
                        bc_g_mGCTParam->iMobileResizeTimeMax, this, "MobileResize");
}

void BasicClient::onStageResize(rt::Event&) {
    if (!g_mResizeStage) return;
    bcPushDebugMeg(
        tagged("Event == onStageResize : " + std::to_string(g_mResizeStage->stageWidth()) + " x " +
               std::to_string(g_mResizeStage->stageHeight())));
    StartFitTimeout(g_mResizeStage->stageWidth(), g_mResizeStage->stageHeight());
}

void BasicClient::SetMobileCurrentSize(double w, double h) {
    // From here the fit is settled. The id 0 means that no timeout is pending, and the RESIZE
    // listener goes, so a later change of the stage neither fits again nor runs RunInit a second
    // time.
    if (m_CheckTimer) {
        rt::EventLoop::current().clearTimeout(m_CheckTimer->iMobileResizeTimer);
        m_CheckTimer->iMobileResizeTimer = 0;
    }
    if (g_mResizeStage) {
        bcSetUIObjListen(false, g_mResizeStage, rt::Event::RESIZE,
                         rt::Listener(this, &BasicClient::onStageResize), "stage", false);
    }
    bcSetUIObjListen(false, this, rt::Event::ADDED_TO_STAGE,
                     rt::Listener(this, &BasicClient::OnAddedToStage), "Init", false);
    bcModifyMobileCurrentSize(w, h);
    RunInit();
}

void BasicClient::bcModifyMobileCurrentSize(double iWidth, double iHeight) {
    if (!bc_g_mGCTParam) return;  // released already
    auto& p = *bc_g_mGCTParam;
    // A repeated size ends here: nothing is scaled again and iStageFitCount does not rise.
    if (iWidth == p.iMobileResizeW && iHeight == p.iMobileResizeH) {
        bcPushDebugMeg(tagged("Proc == bcModifyMobileCurrentSize : Same Size " +
                              numberText(iWidth) + " x " + numberText(iHeight)));
        return;
    }
    p.iMobileResizeW = iWidth;
    p.iMobileResizeH = iHeight;
    // The smaller ratio becomes the scale, so the whole original stage fits and the other axis
    // gains room. For an original stage of 1000 x 500 on a screen of 1200 x 500 the ratios are 1.2
    // and 1.0: the scale is 1.0, the stage width 500 * 1200 / 500 = 1200, and iMobileModifyPosX,
    // half the gain, (1200 - 1000) / 2 = 100.
    double ratioW = iWidth / p.iOrgStageW;
    double ratioH = iHeight / p.iOrgStageH;
    if (ratioW > ratioH) {
        p.iMobileScale = ratioH;
        p.iMobileStageW = std::ceil(p.iOrgStageH * iWidth / iHeight);
        p.iMobileModifyPosX = (p.iMobileStageW - p.iOrgStageW) / 2;
        p.bIsWidthScreen = true;
    } else {
        // Equal ratios come here too. The same stage on a screen of 1000 x 600 has the ratios 1.0
        // and 1.2: the scale is 1.0, the stage height 1000 * 600 / 1000 = 600, and
        // iMobileModifyPosY (600 - 500) / 2 = 50.
        p.iMobileScale = ratioW;
        p.iMobileStageH = std::ceil(p.iOrgStageW * iHeight / iWidth);
        p.iMobileModifyPosY = (p.iMobileStageH - p.iOrgStageH) / 2;
        p.bIsWidthScreen = false;
    }
    bcPushDebugMeg(tagged("Proc == bcModifyMobileCurrentSize : W = " + numberText(iWidth) +
                          " H = " + numberText(iHeight) + " ratioW = " + numberText(ratioW) +
                          " ratioH = " + numberText(ratioH)));
    bcPushDebugMeg(
        tagged("Proc == bcModifyMobileCurrentSize : iMobileScale = " + numberText(p.iMobileScale) +
               " iMobileStageW = " + numberText(p.iMobileStageW) +
               " iMobileStageH = " + numberText(p.iMobileStageH)));
    bcPushDebugMeg(tagged("Proc == bcModifyMobileCurrentSize : iMobileModifyPosX = " +
                          numberText(p.iMobileModifyPosX) +
                          " iMobileModifyPosY = " + numberText(p.iMobileModifyPosY)));
    ++p.iStageFitCount;
    // Both axes take the same scale, so nothing is stretched; the spare room is expressed by the
    // stage size and offsets above.
    setScaleX(p.iMobileScale);
    setScaleY(p.iMobileScale);
}

void BasicClient::RunInit() {
    bcPushDebugMeg(tagged("Proc == RunInit"));
    // The watch timer starts and bcClientInit runs before the configuration is read, so both work
    // with the built-in values; the configured ones arrive with OnConfigComplete.
    SetHTTPServiceListen(true);
    bcOpenWatchMan();
    bcClientInit();
    // This guards only the start of the load. Its outcome comes later as an event, to
    // OnConfigComplete or OnConfigError; a throw while starting is logged and start-up stops
    // there.
    try {
        // The install folder, where the root object's own module file lies.
        bc_g_mGCTParam->sGamePath = std::string(rt::Paths::kInstallPrefix);
        LoadConfig();
    } catch (const std::exception& e) {
        bcPushDebugMeg(tagged("Proc == RunInit Error : " + errorText(e)));
    }
}

void BasicClient::bcPrintMobileScreen() {
    if (!bc_g_mGCTParam) return;  // released already
    const auto& p = *bc_g_mGCTParam;
    // Only the two rule lines begin with Proc, so when nothing reads debug lines KeepForReport
    // drops the figures between them.
    bcPushDebugMeg("Proc == ==============================");
    bcPushDebugMeg("iOrgStageW : " + numberText(p.iOrgStageW));
    bcPushDebugMeg("iOrgStageH : " + numberText(p.iOrgStageH));
    bcPushDebugMeg("iMobileStageW : " + numberText(p.iMobileStageW));
    bcPushDebugMeg("iMobileStageH : " + numberText(p.iMobileStageH));
    bcPushDebugMeg("iMobileResizeW : " + numberText(p.iMobileResizeW));
    bcPushDebugMeg("iMobileResizeH : " + numberText(p.iMobileResizeH));
    bcPushDebugMeg("iMobileScale : " + numberText(p.iMobileScale));
    bcPushDebugMeg("bIsWidthScreen : " + flagText(p.bIsWidthScreen));
    bcPushDebugMeg("iMobileModifyPosX : " + numberText(p.iMobileModifyPosX));
    bcPushDebugMeg("iMobileModifyPosY : " + numberText(p.iMobileModifyPosY));
    bcPushDebugMeg("iMobileResizeTimeMax : " + std::to_string(p.iMobileResizeTimeMax));
    rt::Stage* s = stage() ? stage() : rt::Stage::active();
    bcPushDebugMeg("stageWidth : " + std::to_string(s ? s->stageWidth() : 0));
    bcPushDebugMeg("stageHeight : " + std::to_string(s ? s->stageHeight() : 0));
    bcPushDebugMeg("Proc == ==============================");
}

std::shared_ptr<Protocol> BasicClient::bcGetProtocol() {
    return Protocol::Table();
}

// ---- configuration -----------------------------------------------------------------------------

void BasicClient::SetConfigListeners(bool bAdd) {
    // Called with true before a load and with false by whichever event ends it, so one load is
    // answered once. Both calls go through here because the listener book finds its entries by
    // object name and event, and these must be the same each time.
    if (!m_LoadTxtObj || !m_LoadTxtObj->mTxtFileLoader) return;
    TxtLoader* l = m_LoadTxtObj->mTxtFileLoader.get();
    bcSetUIObjListen(bAdd, l, TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &BasicClient::OnConfigComplete), "ConfigTxtLoader");
    bcSetUIObjListen(bAdd, l, TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &BasicClient::OnConfigError), "ConfigTxtLoader");
}

void BasicClient::LoadConfig() {
    std::string url = bc_g_mGCTParam->sGamePath + bc_g_mGCTParam->sConfigName;
    m_WatchMan->sDebugLoadFileName = url;
    bcPushDebugMeg(tagged("Proc == LoadConfig : " + url));
    // Made on first use and kept for later loads.
    if (!m_LoadTxtObj->mTxtFileLoader) m_LoadTxtObj->mTxtFileLoader = std::make_shared<TxtLoader>();
    // The listeners go on before Load, so an event sent while it is still starting is not missed.
    SetConfigListeners(true);
    // Plain text with the loader's own defaults: GET, five retries at once, no time-out.
    m_LoadTxtObj->mTxtFileLoader->Load(url, false);
}

void BasicClient::OnConfigError(rt::Event&) {
    std::string url = bc_g_mGCTParam->sGamePath + bc_g_mGCTParam->sConfigName;
    bcPushDebugMeg(tagged("Proc == LoadConfig Error : " + url));
    bcCriticalErrorHappend("Load Config Error : " + url, true);
    SetConfigListeners(false);
    std::string meg = SystemMeg("LOAD_CONFIG_ERROR");
    // The address of the file is shown only in debug mode; otherwise the player sees the plain
    // text.
    if (bc_g_mGCTParam->bDebugMode) meg += "(" + url + ")";
    bcSetMegBoxStatus(true, "Release", meg, 0);
}

void BasicClient::OnConfigComplete(rt::Event&) {
    SetConfigListeners(false);
    // Read before the try, so the error text below can quote it.
    std::string text =
        m_LoadTxtObj->mTxtFileLoader ? m_LoadTxtObj->mTxtFileLoader->GetTxtData() : std::string();
    try {
        bcPushDebugMeg(tagged("Proc == OnConfigComplete : " + text));
        rt::Json data = bcDecodeJSONString(text);
        // An empty file decodes to null, so it fails here like any other content that is not an
        // object and ends in the message box below.
        if (!data.is_object()) throw rt::Error(0, "TypeError", "Config.txt is not a JSON object");
        // The fields of this class are set first, so bcSetGCTConfigData, which gets the same
        // object, finds them applied and can read further keys.
        ApplyConfig(data);
        bcSetGCTConfigData(data);
        bcPushDebugMeg(tagged("Proc == BasicClientReady"));
        // Set before bcClientStartUp, so code started from there already finds the client ready.
        bReady_ = true;
        bcClientStartUp();
    } catch (const std::exception& e) {
        // Not only bad text lands here: whatever standard exception bcSetGCTConfigData or
        // bcClientStartUp throws does too, and either may have released the client, hence the null
        // tests. In debug mode the box quotes the text read, the last kept line and the error.
        std::string meg = SystemMeg("LOAD_CONFIG_ERROR");
        if (bc_g_mGCTParam && bc_g_mGCTParam->bDebugMode) {
            std::string last = m_WatchMan && !m_WatchMan->sLastDebugMeg.empty()
                                   ? m_WatchMan->sLastDebugMeg.back()
                                   : std::string();
            meg = text + "\n" + last + "\n" + errorText(e) + "\n";
        }
        bcPushDebugMeg(tagged("Proc == OnConfigComplete Error : " + errorText(e)));
        bcSetMegBoxStatus(true, "Release", meg, 0);
    }
}

void BasicClient::ApplyConfig(const rt::Json& d) {
    // A key that is missing or of another kind keeps the built-in value, with a line.
    auto report = [this](std::string_view key, std::string_view what) {
        bcPushDebugMeg(tagged("Proc == ApplyConfig : " + std::string(key) + " " +
                              std::string(what) + ", built-in value kept"));
    };
    // The readers write a field only once the key is found and of the right kind, so one bad value
    // costs its own key and the rest still apply. With optional set, a missing key passes without
    // a line; a wrong kind is reported all the same.
    auto flag = [&](std::string_view key, bool& field, bool optional = false) {
        auto it = d.find(key);
        if (it == d.end()) {
            if (!optional) report(key, "missing");
            return;
        }
        if (!it->is_boolean()) return report(key, "is not a boolean");
        field = it->get<bool>();
        bcPushDebugMeg(
            tagged("Proc == ApplyConfig : " + std::string(key) + " = " + flagText(field)));
    };
    auto number = [&](std::string_view key, int32_t& field) {
        auto it = d.find(key);
        if (it == d.end()) return report(key, "missing");
        if (!it->is_number()) return report(key, "is not a number");
        // Goes through toInt32, so a configured 2.9 is stored as 2 and a value too large ends at
        // the int32_t limit.
        field = toInt32(*it);
        bcPushDebugMeg(
            tagged("Proc == ApplyConfig : " + std::string(key) + " = " + std::to_string(field)));
    };
    auto text = [&](std::string_view key, std::string& field) {
        auto it = d.find(key);
        if (it == d.end()) return report(key, "missing");
        if (!it->is_string()) return report(key, "is not a text");
        field = it->get<std::string>();
        bcPushDebugMeg(tagged("Proc == ApplyConfig : " + std::string(key) + " = " + field));
    };
    auto& p = *bc_g_mGCTParam;
    auto& w = *m_WatchMan;
    flag("Con0", p.bWebMode);
    flag("Con1", p.bLocalLogin);
    flag("Con2", p.bIsOLMode);
    flag("Con3", p.bOpenPing);
    text("Con4", m_NetSocket->sProxyIP);
    number("Con5", p.iPingTimerMax);
    number("Con6", m_NetSocket->iProxyPort);
    number("Con7", m_LoadTxtObj->iRetryURLInfoMax);
    number("Con8", m_LoadTxtObj->iLoadRetryMax);
    number("Con9", w.iLoadUITimeOut);
    number("Con10", w.iRevNormalTimeOut);
    number("Con11", w.iReconnectTimeOut);
    number("Con12", w.iPackLowPowValMax);
    number("Con13", w.iMemLowPowValMax);
    number("Con14", w.iLowPowJudegMax);
    number("Con15", p.iSendPktErrMax);
    flag("Con16", p.bRspPingMode);
    number("Con17", w.iProcessTimeOut);
    flag("Con19", p.bAutoMemoryClear, true);
}

// ---- debug lines -------------------------------------------------------------------------------

void BasicClient::bcPushDebugMeg(std::string_view sMeg) {
    // Masking and building a line cost time on each call, so with no reader the raw text goes to
    // KeepForReport, which copies little and often nothing. Otherwise the order matters: mask the
    // whole text, cut it, then let WriteDebugLine add the work name and filter. The 64 spare bytes
    // leave room for such additions.
    if (!DebugLinesRead()) return KeepForReport(sMeg);
    std::string line;
    line.reserve(std::min(sMeg.size(), kMaxDebugLineBytes) + 64);
    RedactSecretsInto(line, sMeg);
    CutLongDebugLine(line, line.size());
    WriteDebugLine(std::move(line));
}

// Without a log object lines go to rt::trace, and that counts as being read. With one, its
// g_bDebugMeg flag or a debug view that wants lines decides.
bool BasicClient::DebugLinesRead() const {
    return (bc_g_mDebugLog ? bc_g_mDebugLog->g_bDebugMeg : true) || DebugViewReadsLines();
}

// Belongs with bcShowDebugMeg: while the log is switched off, lines reach that hook only if this
// returns true. A view that shows lines has to change both.
bool BasicClient::DebugViewReadsLines() const {
    return false;  // bcShowDebugMeg shows nothing here
}

void BasicClient::KeepForReport(std::string_view sMeg) {
    // While bIsErrorHappend is set nothing is added, so the lines that led up to the error are not
    // pushed out of the ring by what follows it.
    if (!bc_g_mGCTParam || !m_WatchMan || bc_g_mGCTParam->bIsErrorHappend || !isProcLine(sMeg))
        return;
    // A long line is kept cut, as the log would keep it; it is masked when a report quotes it.
    reportLine_.assign(sMeg.substr(0, kMaxDebugLineBytes + 1));
    // The text above was taken one byte longer than the limit on purpose. CutLongDebugLine acts
    // only on a line over the limit and has to look at the byte just past it to see whether a
    // character would be split. The full length is passed along for the note.
    CutLongDebugLine(reportLine_, sMeg.size());
    // The work name is added before the filter because PassesLogMode searches the finished line,
    // as it does for WriteDebugLine; both paths thus keep the same lines.
    reportLine_ += " WN : ";
    reportLine_ += bc_g_mGCTParam->sNowWorkName;
    if (PassesLogMode(reportLine_))
        keepNewestBuilt(m_WatchMan->sLastDebugMeg, m_WatchMan->sDebugMegMaxLen, reportLine_);
}

bool BasicClient::PassesLogMode(std::string_view line) const {
    // Precondition: bc_g_mGCTParam is set. Both callers test it first.
    const auto& p = *bc_g_mGCTParam;
    // Mode 1 keeps socket traffic only, found by the method names in the line. Mode 2 keeps lines
    // written while the game's work name is current, and mode 3 the others. Mode 4 keeps traffic
    // and the listed key words. Any other number keeps everything. Renaming the methods in their
    // log texts would empty modes 1 and 4.
    switch (p.iShowDebugLogMode) {
        case 1:
            return hasWord(line, "bcDoSocketSend") || hasWord(line, "OnNetData");
        case 2:
            return p.sNowWorkName == p.sGameUIWorkName;
        case 3:
            return p.sNowWorkName != p.sGameUIWorkName;
        case 4: {
            bool pass = hasWord(line, "bcDoSocketSend") || hasWord(line, "OnNetData");
            // An empty key word is passed over because an empty text is found in every line and
            // would let all of them through.
            for (const auto& k : p.mDefLogKeyWordList)
                if (!k.empty() && hasWord(line, k)) pass = true;
            // Tested last so that it overrules the matches above: an OnNetData line with this
            // packet name is still left out.
            if (hasWord(line, "GWY2GCT_NTF_JACKPOT")) pass = false;
            return pass;
        }
        default:
            return true;
    }
}

void BasicClient::WriteDebugLine(std::string line) {
    const bool isProc = isProcLine(line);
    if (bc_g_mGCTParam) {
        const auto& p = *bc_g_mGCTParam;
        line += " WN : ";
        line += p.sNowWorkName;
        // A line filtered out here skips the ring, the log and the debug view alike. What enters
        // the ring on this path is masked already; lines from KeepForReport are raw, which is why
        // reports mask the ring's texts when they quote them.
        if (!PassesLogMode(line)) return;
        if (m_WatchMan && isProc && !p.bIsErrorHappend)
            keepNewest(m_WatchMan->sLastDebugMeg, m_WatchMan->sDebugMegMaxLen, line);
    }
    if (bc_g_mDebugLog) {
        bc_g_mDebugLog->DebugMeg(line);
    } else {
        rt::trace("trace ==> " + line);
    }
    try {
        bcShowDebugMeg(line);
    } catch (...) {
        // A failing debug view must never reach the writer of a line.
    }
}

// ---- listener book -----------------------------------------------------------------------------

bool BasicClient::RemoveFirstListen(rt::EventDispatcher& obj, std::string_view sEvt,
                                    const rt::Listener& mFun, std::string_view sName) {
    // Answers whether the event is free of listeners afterwards. An object with none counts as
    // done, and the book is left alone. hasEventListener asks for the event, not for mFun, so when
    // another function still listens to the same event the answer is false although mFun was taken
    // off.
    if (!obj.hasEventListener(sEvt)) return true;
    obj.removeEventListener(sEvt, mFun);
    if (obj.hasEventListener(sEvt)) return false;
    bcSetListenList(false, &obj, sEvt, sName);
    return true;
}

bool BasicClient::RemoveAgainListen(rt::EventDispatcher& obj, std::string_view sEvt,
                                    std::string_view sName) {
    if (obj.hasEventListener(sEvt)) return false;
    bcSetListenList(false, &obj, sEvt, sName);
    return true;
}

void BasicClient::bcSetUIObjListen(bool bAdd, rt::EventDispatcher* mObj, std::string_view sEvt,
                                   const rt::Listener& mFun, std::string_view sObjName,
                                   bool bWeakReference) {
    // A null object is passed over, so callers may hand on a pointer that was never set.
    if (!mObj) return;
    auto failLine = [&](std::string_view head) {
        bcPushDebugMeg(std::string(head) + flagText(bAdd) + " " + std::string(sEvt) +
                       " [Function] " + std::string(sObjName) + " " + flagText(bWeakReference) +
                       std::string(kTag));
    };
    // Taking the listener off before adding means that a repeated call leaves one registration and
    // one book entry instead of two. A false answer is only logged; the adding goes on.
    if (!RemoveFirstListen(*mObj, sEvt, mFun, sObjName))
        failLine("Proc == bcSetUIObjListen Remove Fail 0 : ");
    if (bAdd) {
        mObj->addEventListener(sEvt, mFun);
        bcSetListenList(true, mObj, sEvt, sObjName);
    } else if (!RemoveAgainListen(*mObj, sEvt, sObjName)) {
        failLine("Proc == bcSetUIObjListen Remove Fail : ");
    }
}

void BasicClient::bcSetUIBtnListen(bool bAdd, rt::SimpleButton* mBtn, std::string_view sEvt,
                                   const rt::Listener& mFun, bool bEnabledMode, bool bVisibleMode,
                                   const std::vector<rt::Value>& sBtnText, int32_t iBtnTxtLayer,
                                   bool bAlphaMode, double iAlpha, std::string_view sBtnName) {
    if (!mBtn) return;
    auto& btn = *mBtn;
    auto args = [&] {
        return flagText(bAdd) + " " + btn.name() + " " + std::string(sEvt) + " [Function] " +
               flagText(bEnabledMode) + " " + flagText(bVisibleMode) + " " +
               captionsText(sBtnText) + " " + std::to_string(iBtnTxtLayer) + " " +
               flagText(bAlphaMode) + " " + numberText(iAlpha) + " " + std::string(sBtnName) +
               std::string(kTag);
    };
    auto caption = [&](size_t which, int errorNo) {
        // Captions come as a pair, the off text at 0 and the on text at 1; any other count leaves
        // the button's texts alone, and so does a null in the pair. The error number in the line,
        // 1 or 2, tells which of the two could not be set.
        if (sBtnText.size() != 2 || sBtnText[which].isNull()) return;
        if (!setCaptions(btn, sBtnText[which].toString(), iBtnTxtLayer)) {
            bcPushDebugMeg("Proc == bcSetUIBtnListen Error " + std::to_string(errorNo) +
                           " : Layer Error or No Txt" + std::to_string(iBtnTxtLayer) + " " +
                           captionsText(sBtnText) + std::string(kTag));
        }
    };
    if (!RemoveFirstListen(btn, sEvt, mFun, sBtnName))
        bcPushDebugMeg("Proc == bcSetUIBtnListen Remove Fail 0 : " + args());
    // Each property whose mode flag is set goes to its off state first, and only adding switches
    // it on again. After a removal the button therefore stays disabled, or hidden, with its off
    // caption; a flag that is false leaves its property untouched.
    if (bEnabledMode) applyEnabledLook(btn, false, bAlphaMode, iAlpha, bu_g_iGreyMatrix);
    if (bVisibleMode) btn.setVisible(false);
    caption(0, 1);
    if (bAdd) {
        btn.addEventListener(sEvt, mFun);
        bcSetListenList(true, &btn, sEvt, sBtnName);
        if (bEnabledMode) applyEnabledLook(btn, true, bAlphaMode, iAlpha, bu_g_iGreyMatrix);
        if (bVisibleMode) btn.setVisible(true);
        caption(1, 2);
    } else if (!RemoveAgainListen(btn, sEvt, sBtnName)) {
        bcPushDebugMeg("Proc == bcSetUIBtnListen Remove Fail : " + args());
    }
}

void BasicClient::bcSetUIMCListen(bool bAdd, rt::MovieClip* mMC, std::string_view sEvt,
                                  const rt::Listener& mFun, bool bButtonMode, bool bEnabledMode,
                                  bool bVisibleMode, bool bAlphaMode, double iAlpha,
                                  std::string_view sMCName) {
    if (!mMC) return;
    auto& mc = *mMC;
    auto args = [&] {
        return flagText(bAdd) + " " + mc.name() + " " + std::string(sEvt) + " [Function] " +
               flagText(bButtonMode) + " " + flagText(bEnabledMode) + " " + flagText(bVisibleMode) +
               " " + flagText(bAlphaMode) + " " + numberText(iAlpha) + " " + std::string(sMCName) +
               std::string(kTag);
    };
    if (!RemoveFirstListen(mc, sEvt, mFun, sMCName))
        bcPushDebugMeg("Proc == bcSetUIMCListen Remove Fail 0 : " + args());
    // The same off-then-on order as for buttons, with button mode as a further switch and no
    // captions.
    if (bButtonMode) mc.setButtonMode(false);
    if (bEnabledMode) applyEnabledLook(mc, false, bAlphaMode, iAlpha, bu_g_iGreyMatrix);
    if (bVisibleMode) mc.setVisible(false);
    if (bAdd) {
        mc.addEventListener(sEvt, mFun);
        bcSetListenList(true, &mc, sEvt, sMCName);
        if (bButtonMode) mc.setButtonMode(true);
        if (bEnabledMode) applyEnabledLook(mc, true, bAlphaMode, iAlpha, bu_g_iGreyMatrix);
        if (bVisibleMode) mc.setVisible(true);
    } else if (!RemoveAgainListen(mc, sEvt, sMCName)) {
        bcPushDebugMeg("Proc == bcSetUIMCListen Remove Fail : " + args());
    }
}

void BasicClient::bcSetListenList(bool bAdd, rt::EventDispatcher* mObj, std::string_view sEvt,
                                  std::string_view sObjName) {
    // An entry reads name&event. A given sObjName is the name; otherwise it is built from
    // grandparent, parent and own name, so G, P and O give G_P_O, and an unnamed object there
    // G_P_NoName. The built name follows the object's present place, so an object without sObjName
    // has to be taken out of the book while it still has the same parents and names as when it was
    // added.
    std::string key;
    if (!sObjName.empty()) {
        key = std::string(sObjName);
    } else {
        std::string parents;
        std::string own = "NoName";
        if (auto* d = dynamic_cast<rt::DisplayObject*>(mObj)) {
            if (auto* parent = d->parent()) {
                if (auto* grand = parent->parent()) parents += grand->name() + "_";
                parents += parent->name() + "_";
            }
            if (!d->name().empty()) own = d->name();
        }
        key = parents + own;
    }
    key += "&" + std::string(sEvt);
    if (bAdd) {
        g_sListenList.push_back(std::move(key));
        return;
    }
    // Only the first equal entry goes, since the book may hold a key several times, one for each
    // registration.
    for (auto it = g_sListenList.begin(); it != g_sListenList.end(); ++it) {
        if (*it == key) {
            g_sListenList.erase(it);
            return;
        }
    }
    // No entry matched, so the whole book is written out to show what is recorded.
    bcPrintListenList("");
}

void BasicClient::bcPrintListenList(std::string_view sNowUIName) {
    if (!DebugLinesRead()) {
        // Unread, a line only counts when a report would keep it: the frame lines never do.
        for (const auto& k : g_sListenList)
            if (isProcLine(k)) KeepForReport(k);
        return;
    }
    bcPushDebugMeg("=========== Check Listen ============= " + std::string(sNowUIName));
    if (g_sListenList.empty()) {
        bcPushDebugMeg("No Record Listen");
    } else {
        // The lines run over a copy because each one passes through the log and bcShowDebugMeg; a
        // listener added or removed there would change g_sListenList and invalidate the loop's
        // iterators.
        std::vector<std::string> snapshot = g_sListenList;
        for (const auto& k : snapshot) bcPushDebugMeg(k);
    }
    bcPushDebugMeg("======================================== ");
}

// ---- gateway connection ------------------------------------------------------------------------

void BasicClient::bcDoSocketConnect(bool bSocketMode, const std::string& sIP, int32_t iPort) {
    bcPushDebugMeg(tagged("Proc == bcDoSocketConnect : " + flagText(bSocketMode) + " " + sIP + " " +
                          std::to_string(iPort)));
    if (!m_NetSocket) return;
    auto& n = *m_NetSocket;
    // Both parts are needed to replace the address. Otherwise the stored one stays in use, from
    // Con4 and Con6 or an earlier call, unless bcResetBasicClientParam has cleared it since.
    if (!sIP.empty() && iPort != -1) {
        n.sProxyIP = sIP;
        n.iProxyPort = iPort;
    }
    n.bSocketMode = bSocketMode;
    // What the last connection left is dropped first: a packet still in the queue would otherwise
    // be handled as part of the new session.
    bc_g_mGCTParam->sPacketBuffer.clear();
    bc_g_mGCTParam->sPrevWorkName.clear();
    m_WatchMan->iPrevRevPacketName.clear();
    m_WatchMan->sPacketName.clear();
    m_WatchMan->sDebugLoadFileName.clear();
    KillWatchRspPing();
    // After bcDoSocketClose with bKill there is no socket object any more, and the call ends here
    // without connecting.
    if (!n.mXMLSocket) return;
    // Before connect, so that a failure reported straight away still reaches its handler.
    // bcDoSocketClose takes these listeners off, so each connect has to put them back.
    SetXMLSocketListener(true);
    n.mXMLSocket->connect(n.sProxyIP, n.iProxyPort);
}

bool BasicClient::bcGetSocketConnected() const {
    return m_NetSocket && m_NetSocket->mXMLSocket && m_NetSocket->mXMLSocket->connected();
}

void BasicClient::SetXMLSocketListener(bool bAdd) {
    rt::TextSocket* s = m_NetSocket ? m_NetSocket->mXMLSocket.get() : nullptr;
    if (!s) return;
    bcSetUIObjListen(bAdd, s, rt::Event::CONNECT, rt::Listener(this, &BasicClient::OnNetConnect),
                     "XMLScoket");
    bcSetUIObjListen(bAdd, s, rt::Event::CLOSE, rt::Listener(this, &BasicClient::OnNetClose),
                     "XMLScoket");
    bcSetUIObjListen(bAdd, s, rt::DataEvent::DATA, rt::Listener(this, &BasicClient::OnNetData),
                     "XMLScoket");
    bcSetUIObjListen(bAdd, s, rt::ErrorEvent::IO_ERROR,
                     rt::Listener(this, &BasicClient::OnNetIOError), "XMLScoket");
    bcSetUIObjListen(bAdd, s, rt::ErrorEvent::SECURITY_ERROR,
                     rt::Listener(this, &BasicClient::OnNetSecurityError), "XMLScoket");
}

void BasicClient::OnNetConnect(rt::Event&) {
    bcPushDebugMeg(tagged("Event == OnNetConnect : " + m_NetSocket->sProxyIP + " " +
                          std::to_string(m_NetSocket->iProxyPort)));
    // Cleared before the first ping goes out, because bcDoSocketSend returns at once while this
    // flag stands.
    m_NetSocket->bSendPktError = false;
    SetMainLoopListen(true);
    if (bc_g_mGCTParam->bRspPingMode) Pkt_CLT2SVR_REQ_PING();
    // Not in debug mode: onUncaughtError prevents the default handling of an error, which debug
    // mode keeps.
    if (!bc_g_mGCTParam->bDebugMode) SetUncaughtErrorListen(true);
    bcNetSocketConnected();
}

void BasicClient::OnNetClose(rt::Event&) {
    bcPushDebugMeg(tagged("Event == OnNetClose"));
    bcNetSocketClose();
}

void BasicClient::ShowConnectErrorBox(std::string_view sMegKey) {
    bcSetLoadingPage(2);
    bcSetMegBoxStatus(true, "Relogin", SystemMeg(sMegKey), 0);
}

void BasicClient::OnNetIOError(rt::Event& e) {
    std::string why = e.as<rt::ErrorEvent>() ? e.as<rt::ErrorEvent>()->text : std::string();
    bcPushDebugMeg(tagged("Event == OnNetIOError : " + why));
    ShowConnectErrorBox("CONNECT_IO_ERROR");
}

void BasicClient::OnNetSecurityError(rt::Event& e) {
    std::string why = e.as<rt::ErrorEvent>() ? e.as<rt::ErrorEvent>()->text : std::string();
    bcPushDebugMeg(tagged("Event == OnNetSecurityError : " + why));
    ShowConnectErrorBox("CONNECT_SECURITY_ERROR");
}

void BasicClient::OnNetData(rt::Event& e) {
    auto* de = e.as<rt::DataEvent>();
    if (!de || !m_NetSocket || !bc_g_mGCTParam) return;
    const std::string& text = de->data;
    auto& n = *m_NetSocket;
    auto& p = *bc_g_mGCTParam;
    // Stamped before the parsing, so the time in the log line runs from the last bcDoSendPktProc
    // to the arrival and leaves out the work done here.
    n.iDebugPacketTimer2 = static_cast<double>(Now());
    if (text.empty()) {
        bcPushDebugMeg(tagged("Rev == OnNetData : Empty Packet"));
        return;
    }
    // What a line may show of the text: looked for only when a line is made.
    const auto shown = [&text] { return std::string(loggableText(text)); };
    // The socket repairs bytes that are not UTF-8 and marks the text; such a text is refused.
    if (de->invalidUtf8) {
        bcPushDebugMeg(tagged("Rev == OnNetData : Not UTF-8 : " + shown()));
        return;
    }
    // The packet-log line is masked and written only while something reads it.
    if (DebugLinesRead()) {
        const std::string_view loggable = loggableText(text);
        std::string line;
        line.reserve(text.size() + 96);
        line += "Rev == OnNetData : ";
        line += numberText(n.iDebugPacketTimer2 - n.iDebugPacketTimer1);
        line += " ms ";
        // The same pointer means that loggableText gave back the text itself, which still needs
        // masking; otherwise only the login packet's name is written. Masking straight into line
        // spares a second copy of the text.
        if (loggable.data() == text.data()) {
            RedactSecretsInto(line, text);
        } else {
            line += loggable;
        }
        line += kTag;
        WriteDebugLine(std::move(line));
    }
    rt::Json packet;
    try {
        packet = bcDecodeJSONString(text);
    } catch (const std::exception& ex) {
        bcPushDebugMeg(tagged("Rev == OnNetData : JSON Error " + errorText(ex) + " : " + shown()));
        return;
    }
    // For a number, an array or another kind without members, end() stands in, so it leaves by the
    // same way as an object without proto. A proto that is not text is refused too, so what enters
    // the queue from here is an object with a text proto.
    const auto protoField = packet.is_object() ? packet.find("proto") : packet.end();
    if (protoField == packet.end() || !protoField->is_string()) {
        bcPushDebugMeg(tagged("Rev == OnNetData : No proto : " + shown()));
        return;
    }
    {
        // Read in place, before the packet moves to the queue.
        const std::string_view proto = protoField->get_ref<const std::string&>();
        // Raised on arrival, ahead of the packet's turn in the queue, so a connection that closes
        // right after it finds the flag already set.
        if (inList(n.sDisconnectPacket, proto)) p.bSpecialError = true;
        if (!p.bIsErrorHappend && bcCheckRecordPktName(proto) &&
            proto != Protocol::GWY2GCT_RSP_LOGIN) {
            // Kept as received; whatever quotes the ring masks it then.
            keepNewest(m_WatchMan->iPrevRevPacketName, m_WatchMan->sDebugMegMaxLen, text);
        }
    }
    p.sPacketBuffer.push_back(std::move(packet));
    // Packets normally wait for OnMainLoop, which takes one per step. When the recorded frame rate
    // is at or below the limit for foreground or background, one is handled on arrival so that the
    // queue does not grow while frames are rare. It is the oldest one waiting, which need not be
    // the one just received, so the order is kept.
    if (p.bRecoverLowFPSNet && p.sNowWorkName == p.sGameUIWorkName) {
        bool low = p.bIsBackgroundMode ? p.iRecordFPS <= p.iRecoverNetBGFPS
                                       : p.iRecordFPS <= p.iRecoverNetFPS;
        if (low) {
            bcPushDebugMeg(
                tagged("Rev == OnNetData : Low FPS Recover " + numberText(p.iRecordFPS)));
            OnCheckPacketProc();
        }
    }
}

bool BasicClient::bcCheckRecordPktName(std::string_view sProto) const {
    return !inList(m_NetSocket->sDontLogPacket, sProto);
}

void BasicClient::bcDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) {
    std::string proto;
    if (mPktObj.is_object() && mPktObj.contains("proto") && mPktObj["proto"].is_string())
        proto = mPktObj["proto"].get<std::string>();
    bcPushDebugMeg(tagged("Proc == bcDoSendPktProc : " + proto + " " + std::string(sUIName)));
    if (!m_NetSocket) return;
    // This ping travels as the bare word PING, not as JSON, and leaves sPacketName alone, so the
    // error text in OnCheckPacketProc still names the last real request.
    if (proto == Protocol::GCT2SRV_NTF_PING) {
        bcDoSocketSend("PING");
    } else {
        m_WatchMan->sPacketName = proto;
        SendClientPkt(mPktObj);
    }
    // Tested again because a failed send can ask for a message box, and a hook that answers it may
    // release the client.
    if (m_NetSocket) m_NetSocket->iDebugPacketTimer1 = static_cast<double>(Now());
}

void BasicClient::SendClientPkt(const rt::Json& mPktObj) {
    bcDoSocketSend(bcMakeJSONString(mPktObj));
}

void BasicClient::SocketWrite(std::string_view sMeg) {
    // Precondition: a connected socket, which bcDoSocketSend has checked. A throw from here is
    // counted in its catch.
    m_NetSocket->mXMLSocket->send(sMeg);
}

void BasicClient::bcDoSocketSend(std::string_view sMeg) {
    bcPushDebugMeg(tagged("Proc == bcDoSocketSend : " + std::string(loggableText(sMeg))));
    if (!m_NetSocket || !bc_g_mGCTParam) return;
    auto& n = *m_NetSocket;
    auto& p = *bc_g_mGCTParam;
    // Once sending has failed for good, each later send stops here until OnNetConnect clears the
    // flag.
    if (n.bSendPktError) return;
    if (n.mXMLSocket && n.mXMLSocket->connected()) {
        try {
            SocketWrite(sMeg);
            n.iSendPktErrCnt = 0;
            // Any successful send puts off the next plain ping. In the other mode this field holds
            // the sequence number of the ping under way, and stamping it here would make the
            // server's answer fail to match.
            if (!p.bRspPingMode) n.iPingTimerCount = Now();
        } catch (const std::exception& e) {
            bcPushDebugMeg(tagged("Proc == bcDoSocketSend Error : " + errorText(e)));
            // Failures in a row are counted, and a success sets the count back to 0. With
            // iSendPktErrMax at 3, three failures are borne and the fourth stops sending.
            if (n.iSendPktErrCnt < p.iSendPktErrMax) {
                ++n.iSendPktErrCnt;
            } else {
                if (!p.bRspPingMode) n.iPingTimerCount = Now();
                n.bSendPktError = true;
            }
        }
        return;
    }
    // Not connected at all: sending stops at the first try, without the count above. If loading
    // status 2 stands already, the box is not asked for again.
    n.bSendPktError = true;
    if (p.iLoadingStatus == 2) return;
    try {
        std::string meg = SystemMeg("PACKET_BROKEN_ERROR");
        if (p.bDebugMode) {
            meg = std::string("Socket發生異常 1 : ") +
                  (n.mXMLSocket ? "[object XMLSocket]" : "null") + " " +
                  flagText(bcGetSocketConnected());
        }
        // The socket is closed with bKill false, so its object stays and bcDoSocketConnect can use
        // it for the new login.
        bcSetLoadingPage(2);
        bcSetMegBoxStatus(true, "Relogin", meg, 0);
        bcDoSocketClose(n.bSocketMode, false);
    } catch (...) {
        // The box is best effort; sending has stopped either way.
    }
}

void BasicClient::bcDoSocketClose(bool bSocketMode, bool bKill) {
    // bSocketMode appears only in this line and does not change how the socket is closed. The text
    // contains bcDoSocketSend, so log modes 1 and 4 keep it along with the traffic.
    bcPushDebugMeg(tagged("Proc == bcDoSocketSend Close : bSocketMode = " + flagText(bSocketMode) +
                          " bKill = " + flagText(bKill)));
    KillWatchRspPing();
    if (!m_NetSocket || !m_NetSocket->mXMLSocket) return;
    // Taken off before the close, so closing from this side does not come back as OnNetClose. An
    // attempt still connecting is closed as well, or it could succeed later with nobody listening.
    SetXMLSocketListener(false);
    if (m_NetSocket->mXMLSocket->connected() || m_NetSocket->mXMLSocket->connecting())
        m_NetSocket->mXMLSocket->close();
    if (bKill) m_NetSocket->mXMLSocket.reset();
}

void BasicClient::bcAddDontLogPkt(const std::string& sProto) {
    if (m_NetSocket) m_NetSocket->sDontLogPacket.push_back(sProto);
}

void BasicClient::bcAddDisconnectPacket(const std::string& sProto) {
    if (!m_NetSocket) return;
    m_NetSocket->sDisconnectPacket.push_back(sProto);
    bcPushDebugMeg(
        tagged("Proc == bcAddDisconnectPacket : " + joined(m_NetSocket->sDisconnectPacket)));
}

bool BasicClient::bcGetSocketMode() {
    bcPushDebugMeg(tagged("Proc == bcGetSocketMode"));
    return m_NetSocket && m_NetSocket->bSocketMode;
}

std::string BasicClient::NewestRingText() const {
    if (!m_WatchMan || m_WatchMan->iPrevRevPacketName.empty()) return {};
    // The ring holds packets as they were received; they are masked here, at the moment of
    // quoting.
    return RedactSecrets(m_WatchMan->iPrevRevPacketName.back());
}

// ---- step loop ---------------------------------------------------------------------------------

void BasicClient::SetMainLoopListen(bool bAdd) {
    bcSetUIObjListen(bAdd, this, rt::Event::ENTER_FRAME,
                     rt::Listener(this, &BasicClient::OnMainLoop), "MainLoop");
}

void BasicClient::OnMainLoop(rt::Event&) {
    if (!bc_g_mGCTParam) return;
    // Read once, so the loop below has a fixed end even when its steps take longer than the time
    // they stand for.
    const int64_t now = Now();
    if (bc_g_mGCTParam->bRspPingMode) {
        SendRspPingToSvr(now);
    } else {
        SendPingToSvr(now);
    }
    // Makes up for missed time in whole steps. With iMainLastTime at 1000 and now at 1250, steps
    // run for 1000, 1100 and 1200 and leave 1300, so a frame at 1290 runs none. Each step also
    // handles up to one queued packet, so several may go in a slow frame. The pointer is tested on
    // every turn because a step may release the client.
    while (bc_g_mGCTParam && bc_g_mGCTParam->iMainLastTime < now) {
        OnCheckPacketProc();
        try {
            bcDoMainLoop(kStepSeconds);
        } catch (const std::exception& e) {
            // A failing step ends the frame: the error is reported, a box asked for and the socket
            // closed, but its object kept.
            int32_t id = 0;
            std::string msg = errorText(e, &id);
            bcPacketProcErrorHappend(
                "Main Loop Error ID : " + std::to_string(id) + " Error Message :" + msg, false);
            bcSetMegBoxStatus(true, "Release", SystemMeg("LOAD_DATA_ERROR"), 0);
            if (m_NetSocket) bcDoSocketClose(m_NetSocket->bSocketMode, false);
            return;
        }
        if (bc_g_mGCTParam) bc_g_mGCTParam->iMainLastTime += kStepMs;
    }
    if (bc_g_mGCTParam && !bc_g_mGCTParam->bPauseMainLoopCheck) OnCheckFpsInfo();
}

void BasicClient::OnCheckPacketProc() {
    auto& p = *bc_g_mGCTParam;
    // Precondition: bc_g_mGCTParam is set. The mark for a stop caused by an error lasts only as
    // long as the pause, so it falls once something else lifts bPausePktRun.
    if (!p.bPausePktRun) m_bPktStoppedByError = false;
    // While an interface loads, packets stay queued in their order instead of reaching code that
    // is not ready for them.
    if (p.sPacketBuffer.empty() || p.bNowLoadUI) return;
    // During a pause no answer is handled, however fast the server is, so the packet and ping
    // watches are stopped; they would otherwise run out for a reason that is not the network.
    if (p.bPausePktRun) {
        if (m_WatchMan->bWatchPacketTimeOut) bcKillWatchRevPacket(false);
        if (m_WatchMan->bWatchPingTimeOut) KillWatchRspPing();
        return;
    }
    // Taken off the queue before it is handled, so a packet that throws is not tried again and a
    // handler may add to or clear the queue.
    rt::Json packet = std::move(p.sPacketBuffer.front());
    p.sPacketBuffer.pop_front();
    try {
        DoRevPktProc(packet);
        // Every receiver has read it: freed leaves first, the cheaper way for a tree.
        rt::releaseTree(packet);
    } catch (const std::exception& e) {
        // The handler may have released the client before it threw; then there is nothing left to
        // report with.
        if (!bc_g_mGCTParam) return;
        // No further packet is handled until the pause is lifted, since later ones may build on
        // the one that failed. m_bPktStoppedByError tells this pause from one asked for by other
        // code.
        bc_g_mGCTParam->bPausePktRun = true;
        m_bPktStoppedByError = true;
        KillWatchRspPing();
        bcKillWatchLoadUI(false);
        bcKillWatchRevPacket(false);
        bcKillWatchProcess();
        std::string msg = errorText(e);
        std::string stack;  // no stack trace is kept for native errors
        bcPushDebugMeg(tagged("Proc == OnCheckPacketProc Error : " + msg + " " + stack));
        std::string report;
        if (m_WatchMan->iRecordFPS < 10)
            report += "FPS : " + numberText(m_WatchMan->iRecordFPS) + " ";
        // This look-up would throw for a packet that is not an object or whose proto is not text;
        // OnNetData lets neither into the queue. The login reply goes into the report by name
        // only, because it carries keys.
        std::string proto = packet.value("proto", std::string());
        std::string packetText =
            proto == Protocol::GWY2GCT_RSP_LOGIN ? proto : bcMakeJSONString(packet);
        report +=
            "Now Packet : " + packetText + " Error Message :" + msg + "\nError Stack : " + stack;
        bcPacketProcErrorHappend(RedactSecrets(report), false);
        bcSetLoadingPage(2);
        std::string meg = SystemMeg("LOAD_DATA_ERROR");
        if (bc_g_mGCTParam->bDebugMode) {
            std::string last = m_WatchMan->sLastDebugMeg.empty()
                                   ? ""
                                   : RedactSecrets(m_WatchMan->sLastDebugMeg.back());
            meg = "程式發生重大錯誤!!" + m_WatchMan->sPacketName +
                  " \n上一個或目前收到的封包 : " + NewestRingText() + "\nProcess :" + last +
                  " \n錯誤訊息" + msg + "\n錯誤堆疊 : " + stack;
        }
        bcSetMegBoxStatus(true, "Release", meg, 0);
        if (m_NetSocket) bcDoSocketClose(m_NetSocket->bSocketMode, false);
    }
}

void BasicClient::DoRevPktProc(const rt::Json& mPacketObj) {
    // One look-up; a text member is read in place, another kind through the lenient conversion.
    std::string converted;
    std::string_view proto;
    if (mPacketObj.is_object()) {
        auto it = mPacketObj.find("proto");
        if (it != mPacketObj.end()) {
            if (it->is_string()) {
                proto = it->get_ref<const std::string&>();
            } else {
                converted = rt::Value(*it).toString();
                proto = converted;
            }
        }
    }
    // Every packet's line, built in a buffer that is kept.
    packetLine_.assign("Proc == DoRevPktProc : ").append(proto).append(kTag);
    bcPushDebugMeg(packetLine_);
    // A packet without proto goes no further; its whole text is logged only in debug mode.
    if (!GameOperation::CheckObjProperty(mPacketObj, "proto")) {
        if (bc_g_mGCTParam->bDebugMode)
            bcPushDebugMeg(
                tagged("Proc == DoRevPktProc : No proto " + bcMakeJSONString(mPacketObj)));
        return;
    }
    // Ping answers end here and do not reach bcRevClientPkt.
    if (proto == Protocol::SVR2CLT_RSP_PING) {
        Pkt_SVR2CLT_RSP_PING(mPacketObj);
        return;
    }
    bcRevClientPkt(mPacketObj);
}

void BasicClient::OnCheckFpsInfo() {
    auto& s = *m_SystemInfo;
    s.iFrames += 1;
    const int64_t now = Now();
    const int64_t delta = now - s.iLastTime;
    // The rate is renewed about once a second: 30 frames in 1200 ms give 30 / 1200 * 1000 = 25.0.
    // Until a second has passed, only the frame count grows. Printing and reading back the text
    // rounds the value to one decimal, so the recorded number equals the shown one.
    if (delta < 1000) return;
    double rate = s.iFrames / static_cast<double>(delta) * 1000.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", rate);
    double recorded = std::strtod(buf, nullptr);
    m_WatchMan->iRecordFPS = recorded;
    double mb = static_cast<double>(rt::memoryFigures().inUse) / 1024.0 / 1024.0;
    std::snprintf(buf, sizeof buf, "%.3f(M)", mb);
    rt::Json info = {{"iFPS", recorded}, {"sMemory", std::string(buf)}};
    bcRevFPSInfo(info);
    // bcRevFPSInfo is a hook and may release the client, so the fields are tested before they are
    // written.
    if (!bc_g_mGCTParam) return;
    bc_g_mGCTParam->iRecordFPS = recorded;
    s.iFrames = 0;
    s.iLastTime = Now();
}

void BasicClient::bcSetCheckFpsInfo(bool bShow) {
    bcPushDebugMeg(tagged("Proc == bcSetCheckFpsInfo : " + flagText(bShow)));
    if (!m_SystemInfo) return;
    m_SystemInfo->iFrames = 0;
    m_SystemInfo->iLastTime = 0;
}

// ---- keep-alive --------------------------------------------------------------------------------

void BasicClient::SendRspPingToSvr(int64_t now) {
    const auto& p = *bc_g_mGCTParam;
    // iPingTimerMax is in seconds. It is widened before the product because in 32 bits anything
    // from 2147484 up would overflow when multiplied by 1000.
    if (p.bOpenPing && now - m_NetSocket->iPingTimerCount >= int64_t{p.iPingTimerMax} * 1000)
        Pkt_CLT2SVR_REQ_PING();
}

void BasicClient::SendPingToSvr(int64_t now) {
    // The time counts from the last successful send of any kind, as bcDoSocketSend stamps it, so
    // this ping goes out only after a quiet spell. A failed send that is still borne leaves the
    // stamp alone, so the next frame tries again.
    const auto& p = *bc_g_mGCTParam;
    if (p.bOpenPing && now - m_NetSocket->iPingTimerCount >= int64_t{p.iPingTimerMax} * 1000)
        Pkt_GCT2SRV_NTF_PING();
}

void BasicClient::Pkt_CLT2SVR_REQ_PING() {
    // The send time doubles as the sequence number. The answer brings it back, and
    // Pkt_SVR2CLT_RSP_PING both checks it and subtracts it, so it has to stay unchanged until
    // then.
    m_NetSocket->iPingTimerCount = Now();
    rt::Json packet = {{"proto", Protocol::CLT2SVR_REQ_PING},
                       {"seq", m_NetSocket->iPingTimerCount}};
    // Started before the send, because a failed send may close the socket, and closing stops this
    // watch. The other way round the watch would go on for a closed connection.
    StartWatchRspPing();
    bcDoSendPktProc(packet, "BasicClient");
}

void BasicClient::Pkt_GCT2SRV_NTF_PING() {
    bcDoSendPktProc(rt::Json{{"proto", Protocol::GCT2SRV_NTF_PING}}, "BasicClient");
}

void BasicClient::Pkt_SVR2CLT_RSP_PING(const rt::Json& mPktObj) {
    const double now = static_cast<double>(Now());
    // With the loop check paused the answer only ends the watch; it adds no sample, since a delay
    // measured then would say little about the network.
    if (bc_g_mGCTParam->bPauseMainLoopCheck) {
        KillWatchRspPing();
        return;
    }
    auto& n = *m_NetSocket;
    auto& samples = n.iRspPingTimerData;
    // Makes room by dropping the oldest sample. The push below always follows, so even a limit of
    // 0 keeps one sample and the average never divides by zero.
    if (static_cast<int32_t>(samples.size()) >= n.iAverageRspPingTimes && !samples.empty())
        samples.erase(samples.begin());
    bool matches = false;
    double seq = 0;
    // The number must equal that of the last ping sent. Text is accepted too, so "5000" matches
    // 5000; a boolean is not, though it could be converted.
    if (auto it = mPktObj.find("seq_check"); it != mPktObj.end() && !it->is_null()) {
        rt::Value v(*it);
        seq = v.toDouble();
        matches = (it->is_number() || it->is_string()) && !std::isnan(seq) &&
                  seq == static_cast<double>(n.iPingTimerCount);
    }
    // An answer that does not match counts as 30 seconds and leaves the watch running, so the
    // awaited answer can still come. For a match, a ping sent at 5000 and answered at 5080 gives
    // 80. One of each averages (80 + 30000) / 2 = 15040, so a single stray answer shows for as
    // long as it stays among the samples.
    double sample = 30000;
    if (matches) {
        KillWatchRspPing();
        sample = now - seq;
    }
    samples.push_back(sample);
    if (bc_g_mGCTParam->bDebugMode) {
        // Warns when this sample exceeds the last by iBlowPing or more. The last value is kept in
        // debug mode only, so the comparison has no meaning outside it.
        if (sample - n.iRecordRspPing >= n.iBlowPing) {
            bcShowWarnningMsg("BlowPing",
                              SystemMeg("PACKET_BLOW_PING_ERROR") +
                                  " 上一次的檢查值 : " + std::to_string(n.iRecordRspPing) +
                                  " 這次的檢查值 : " + numberText(sample));
        }
        n.iRecordRspPing = static_cast<int32_t>(sample);
    }
    double sum = 0;
    for (double s : samples) sum += s;
    bcUpdateRspPingInfo(sum / static_cast<double>(samples.size()));
}

void BasicClient::bcSendRspPingCheckNet(bool bRestart) {
    bcPushDebugMeg(tagged("Proc == bcSendRspPingCheckNet : " + flagText(bRestart)));
    if (!bc_g_mGCTParam || !bc_g_mGCTParam->bRspPingMode) return;
    // A restart forgets the old samples, so the next average tells only about the network as it is
    // now.
    if (bRestart) m_NetSocket->iRspPingTimerData.clear();
    Pkt_CLT2SVR_REQ_PING();
}

void BasicClient::StartWatchRspPing() {
    if (!m_WatchMan) return;
    // Sets the flag and starts the count from 0. Counting depends on the shared watch timer, which
    // is not started from here; if it stands still, the extra line says so.
    m_WatchMan->iRevPingTimerCount = 0;
    m_WatchMan->bWatchPingTimeOut = true;
    bcPushDebugMeg(tagged("Proc == StartWatchRspPing"));
    if (m_WatchMan->mWatchManTimer && !m_WatchMan->mWatchManTimer->running())
        bcPushDebugMeg(tagged("Proc == StartWatchRspPing : WatchMan Timer Not Running"));
}

void BasicClient::KillWatchRspPing() {
    if (!m_WatchMan) return;
    m_WatchMan->iRevPingTimerCount = 0;
    m_WatchMan->bWatchPingTimeOut = false;
    bcPushDebugMeg(tagged("Proc == KillWatchRspPing"));
    if (m_WatchMan->mWatchManTimer && !m_WatchMan->mWatchManTimer->running())
        bcPushDebugMeg(tagged("Proc == KillWatchRspPing : WatchMan Timer Not Running"));
}

// ---- watchdog ----------------------------------------------------------------------------------

void BasicClient::SetWatchManTimerListen(bool bAdd) {
    if (!m_WatchMan || !m_WatchMan->mWatchManTimer) return;
    bcSetUIObjListen(bAdd, m_WatchMan->mWatchManTimer.get(), rt::Timer::TIMER,
                     rt::Listener(this, &BasicClient::onCheckStatusProc), "WatchMan", false);
}

void BasicClient::DoWatchManTimer(bool bRun) {
    if (!m_WatchMan || !m_WatchMan->mWatchManTimer) return;
    auto& timer = *m_WatchMan->mWatchManTimer;
    if (bRun) {
        // The delay and the listener are in place before the start. Stopping goes the other way
        // and resets the timer too, so a later start begins from a fresh count.
        timer.setDelay(m_WatchMan->iCheckStatusTimer);
        SetWatchManTimerListen(true);
        timer.start();
    } else {
        timer.stop();
        timer.reset();
        SetWatchManTimerListen(false);
    }
}

void BasicClient::bcOpenWatchMan() {
    bcPushDebugMeg(tagged("Proc == bcOpenWatchMan"));
    // A timer that already runs is left alone; its interval is then not set anew, even if
    // iCheckStatusTimer has changed.
    if (m_WatchMan && m_WatchMan->mWatchManTimer && m_WatchMan->mWatchManTimer->running()) return;
    DoWatchManTimer(true);
}

void BasicClient::bcKillWatchLoadUI(bool bOk) {
    if (!m_WatchMan) return;
    // The text "ok" records that loading finished, an empty one that the watch was just called
    // off. Only a finished load also restarts a timer that has stopped. bcKillWatchRevPacket
    // follows the same pattern for packets.
    m_WatchMan->sLoadUIFinish = bOk ? "ok" : "";
    m_WatchMan->iLoadUITimerCount = 0;
    m_WatchMan->bWatchLoadUITimeOut = false;
    if (bOk && m_WatchMan->mWatchManTimer && !m_WatchMan->mWatchManTimer->running())
        bcOpenWatchMan();
}

void BasicClient::bcKillWatchRevPacket(bool bOk) {
    if (!m_WatchMan) return;
    m_WatchMan->sRevPacketFinish = bOk ? "ok" : "";
    m_WatchMan->iRevPacketTimerCount = 0;
    m_WatchMan->bWatchPacketTimeOut = false;
    if (bOk && m_WatchMan->mWatchManTimer && !m_WatchMan->mWatchManTimer->running())
        bcOpenWatchMan();
}

void BasicClient::bcKillWatchProcess() {
    if (!m_WatchMan) return;
    m_WatchMan->sWatchProcess.clear();
    m_WatchMan->iProcessTimerCount = 0;
    m_WatchMan->bWatchProcessTimeOut = false;
}

// ---- uncaught errors ---------------------------------------------------------------------------

void BasicClient::SetUncaughtErrorListen(bool bAdd) {
    // The errors come from the event loop, which outlives this object, so the listener has to be
    // taken off again: bcDisposeUI does it here, and the destructor does it for a client that was
    // not disposed of.
    auto& events = rt::EventLoop::current().uncaughtErrorEvents();
    bcSetUIObjListen(bAdd, &events, rt::UncaughtErrorEvent::UNCAUGHT_ERROR,
                     rt::Listener(this, &BasicClient::onUncaughtError), "UncaughtError");
    bUncaughtListening_ = bAdd;
}

void BasicClient::onUncaughtError(rt::Event& e) {
    bcPushDebugMeg(tagged("Event == onUncaughtError"));
    // Comes before the tests, so the default handling is prevented even for an event without
    // details or after the release.
    e.preventDefault();
    auto* ue = e.as<rt::UncaughtErrorEvent>();
    if (!ue || !m_WatchMan || !bc_g_mGCTParam) return;
    std::string fps = numberText(m_WatchMan->iRecordFPS);
    std::string id = std::to_string(ue->errorID);
    bcPushDebugMeg(tagged("Event == onUncaughtError : ID = " + id + " FPS = " + fps + " Name = " +
                          ue->name + " Msg = " + ue->message + " Stack : " + ue->stack));
    // The ids to ignore are held as texts, hence the comparison with the printed number. An
    // ignored error has been logged by then but is not reported.
    if (inList(bc_g_mGCTParam->sIgnoreUncaughtError, id)) return;
    bcPacketProcErrorHappend("UncaughtError A : ID = " + id + " FPS = " + fps + " Name = " +
                                 ue->name + " Msg = " + ue->message + " Stack : " + ue->stack,
                             false);
}

// ---- reset and release -------------------------------------------------------------------------

void BasicClient::bcResetBasicClientParam() {
    bcPushDebugMeg(tagged("Proc == bcResetBasicClientParam"));
    if (!bc_g_mGCTParam) return;
    KillWatchRspPing();
    // The step loop is stopped and its clock set to now. Left as it was, a minute without
    // connection would make the next frame catch up 60000 / 100 = 600 steps at once. OnNetConnect
    // starts the loop again.
    SetMainLoopListen(false);
    bc_g_mGCTParam->iMainLastTime = Now();
    bcKillWatchLoadUI(false);
    bcKillWatchRevPacket(false);
    bcKillWatchProcess();
    bc_g_mGCTParam->bIsReconnect = false;
    bc_g_mGCTParam->bNowLoadUI = false;
    auto& n = *m_NetSocket;
    n.iSendPktErrCnt = 0;
    n.iPingTimerCount = 0;
    n.iDebugPacketTimer1 = 0;
    n.iDebugPacketTimer2 = 0;
    // With the address gone, the next bcDoSocketConnect has to bring both an address and a port.
    n.sProxyIP.clear();
    n.iProxyPort = 0;
    auto& w = *m_WatchMan;
    w.iLoadUITimerCount = 0;
    w.iRevPacketTimerCount = 0;
    w.sLoadUIFinish.clear();
    w.sRevPacketFinish.clear();
    // Lines of the old session are not quoted in the errors of the next. The ring of received
    // packets is cleared by bcDoSocketConnect instead.
    w.sLastDebugMeg.clear();
    w.iPackLowPowCount = 0;
    w.iMemLowPowCount = 0;
    w.iJudgeLowPowT1 = 0;
    w.iJudgeLowPowT2 = 0;
}

void BasicClient::bcDisposeUI() {
    bcPushDebugMeg(tagged("Proc == bcDisposeUI"));
    if (!bc_g_mGCTParam) return;  // released already
    // Everything that reads the shared parts is stopped first, and the parts go after it:
    // bcResetBasicClientParam, the socket's close and the timer's stop all need objects that are
    // reset below. A second call returns above, because bc_g_mGCTParam is null by then.
    if (stage() && g_mResizeStage) {
        bcSetUIObjListen(false, g_mResizeStage, rt::Event::RESIZE,
                         rt::Listener(this, &BasicClient::onStageResize), "stage", false);
    }
    SetUncaughtErrorListen(false);
    bcResetBasicClientParam();
    if (m_CheckTimer && m_CheckTimer->iMobileResizeTimer) {
        rt::EventLoop::current().clearTimeout(m_CheckTimer->iMobileResizeTimer);
        m_CheckTimer->iMobileResizeTimer = 0;
    }
    // bKill is true here, so the socket object goes too, unlike in the error paths, which keep it
    // for a new connection.
    bcDoSocketClose(m_NetSocket->bSocketMode, true);
    DoWatchManTimer(false);
    m_WatchMan.reset();
    m_NetSocket.reset();
    bc_g_mGCTParam.reset();
    m_CheckTimer.reset();
    m_SystemInfo.reset();
    bc_g_mSystemMegObj = nullptr;
    if (m_LoadTxtObj && m_LoadTxtObj->mTxtFileLoader) {
        SetConfigListeners(false);
        m_LoadTxtObj->mTxtFileLoader->Dispose();
        // The loader may be the one whose event is being handled: it goes after this handler.
        rt::EventLoop::current().callLater([old = std::move(m_LoadTxtObj->mTxtFileLoader)] {});
        m_LoadTxtObj->mTxtFileLoader.reset();
    }
    m_LoadTxtObj.reset();
    // Drops the timeouts and callbacks still waiting under this owner; they would otherwise find
    // the parts gone.
    rt::EventLoop::current().cancelOwner(this);
    ReleaseHTTPLoader();
    bc_g_mDebugLog.reset();
    // With the log gone, DebugLinesRead is true and the lines go to rt::trace. Entries that still
    // stand in the book name listeners that are recorded but were not taken off.
    bcPrintListenList("");
    m_HTTPService.reset();
    bc_g_mLocalSetting.reset();
    GameOperation::Dispose(kTag);
}

// ---- static operations' wrappers ---------------------------------------------------------------

std::string BasicClient::bcMakeJSONString(const rt::Json& mInfo, int32_t iMode) {
    bcPushDebugMeg(tagged("Proc == bcMakeJSONString : " + std::to_string(iMode)));
    // Null gives an empty text, not the word null, and so does a mode other than 0 or 1.
    if (mInfo.is_null()) return {};
    if (iMode == 0) return rt::dumpJson(mInfo);
    if (iMode == 1) return GameOperation::EncodeJSON(mInfo);
    return {};
}

rt::Json BasicClient::bcDecodeJSONString(std::string_view sInfo, int32_t iMode) {
    // Every received packet passes here: the common line is built once.
    static const std::string kModeZeroLine = tagged("Proc == bcDecodeJSONString : 0");
    if (iMode == 0)
        bcPushDebugMeg(kModeZeroLine);  // viewed as it is, not copied
    else
        bcPushDebugMeg(tagged("Proc == bcDecodeJSONString : " + std::to_string(iMode)));
    // Empty input and unknown modes give null without an error, so callers test the kind of the
    // result: OnConfigComplete and OnNetData both refuse anything that is not an object. Text that
    // cannot be parsed shows up as an exception, which both catch.
    if (sInfo.empty()) return nullptr;
    if (iMode == 0 || iMode == 1) return GameOperation::DecodeJSON(sInfo);
    return nullptr;
}

std::string BasicClient::bcComputeMD5Hash(std::string_view sInfo) {
    bcPushDebugMeg(tagged("Proc == bcComputeMD5Hash"));
    return GameOperation::ComputeMD5Hash(sInfo);
}

std::string BasicClient::bcEncodeBase64(std::string_view sInfo) {
    bcPushDebugMeg(tagged("Proc == bcEncodeBase64"));
    return GameOperation::EncodeBase64(sInfo);
}

std::string BasicClient::bcDecodeBase64(std::string_view sInfo) {
    bcPushDebugMeg(tagged("Proc == bcDecodeBase64"));
    return GameOperation::DecodeBase64(sInfo);
}

std::string BasicClient::bcSetBounsFormat(std::string_view sBouns, std::string_view sSymbol) {
    bcPushDebugMeg(
        tagged("Proc == bcSetBounsFormat : " + std::string(sBouns) + " " + std::string(sSymbol)));
    return GameOperation::SetBounsFormat(sBouns, sSymbol);
}

std::string BasicClient::bcGetLogNowHrMinSec() {
    return GameOperation::GetNowDateTime(3, {"/", " ", ":"});
}

// Days from the given date to today, negative for a date to come. iOldMonth counts from 0, so
// 2024, 1, 28 means 28 February; on 1 March 2024 the result is 2, because that year has a 29
// February.
int32_t BasicClient::bcGetDifferenceDays(int32_t iOldYear, int32_t iOldMonth, int32_t iOldDate) {
    bcPushDebugMeg(tagged("Proc == bcGetDifferenceDays : " + std::to_string(iOldYear) + " " +
                          std::to_string(iOldMonth) + " " + std::to_string(iOldDate)));
    // Calendar days between local dates, so a daylight-saving change cannot make it one short.
    // Months outside 0..11 roll into the neighbouring years, as date objects do.
    int64_t year = iOldYear + (iOldMonth >= 0 ? iOldMonth / 12 : (iOldMonth - 11) / 12);
    // Division and remainder cut towards zero in C++, hence the corrections for negative months.
    // Month 12 gives the next year and 0, January. Month -1 gives (-1 - 11) / 12 = -1, the year
    // before, and 11, December. Month -12 gives -1 as well and 0, January of the year before.
    int64_t month = ((iOldMonth % 12) + 12) % 12;
    rt::LocalTime today = rt::EventLoop::current().clock().localTime();
    int64_t days = daysFromCivil(today.year, today.month, today.day) -
                   daysFromCivil(year, month + 1, iOldDate);
    return static_cast<int32_t>(days);
}

void BasicClient::bcHackClearMemory() {
    bcPushDebugMeg(tagged("Proc == bcHackClearMemory"));
    GameOperation::HackClearMemory();
}

// ---- hooks -------------------------------------------------------------------------------------

void BasicClient::bcRevFPSInfo(const rt::Json&) {}

// This and the methods below are the points where the client calls out. The versions here do
// little more than log, so the client runs without a game on top; a version that does more may
// release the client, and the callers above allow for that in many places.
void BasicClient::bcShowWarnningMsg(const std::string&, const std::string&) {}

void BasicClient::bcClientInit() {
    bcPushDebugMeg(tagged("Proc == bcClientInit"));
}

// Writes out the listener book, so that what is still registered at the release can be seen.
void BasicClient::bcClientRelease() {
    bcPushDebugMeg(tagged("Proc == bcClientRelease"));
    bcPrintListenList(kTag);
}

void BasicClient::bcDoMainLoop(double) {}

// Logs the request only and does not set iLoadingStatus, the field that bcDoSocketSend reads to
// avoid a second box.
void BasicClient::bcSetLoadingPage(int32_t iStatus, const std::string& sTip) {
    bcPushDebugMeg(tagged("Proc == bcSetLoadingPage : " + std::to_string(iStatus) + " " + sTip));
}

// The error paths here ask for the type Release when the configuration, a packet or a step has
// failed, and for Relogin when the connection has, so an implementation has to know both. The two
// unnamed parameters are not used.
void BasicClient::bcSetMegBoxStatus(bool bShow, const std::string& sType, const std::string& sMeg,
                                    int32_t iBtnMode, const rt::Value&, bool bQuickClose,
                                    const rt::Callback&) {
    bcPushDebugMeg(tagged("Proc == bcSetMegBoxStatus : " + flagText(bShow) + " " + sType + " " +
                          sMeg + " " + std::to_string(iBtnMode) + " " + flagText(bQuickClose)));
}

void BasicClient::bcAutoDoLoginProc(bool bShowMsgBox, const std::string& sMsg) {
    bcPushDebugMeg(tagged("Proc == bcAutoDoLoginProc : " + flagText(bShowMsgBox) + " " + sMsg));
}

void BasicClient::bcWatchManTimeoutProc(const std::string& sErrorStatus,
                                        const std::string& sErrorMsg) {
    bcPushDebugMeg(tagged("Proc == bcWatchManTimeoutProc : " + sErrorStatus + " " + sErrorMsg));
}

// The base answer is false, with nothing done about the process.
bool BasicClient::bcWatchProcessTimeout(const std::string& sProcess) {
    bcPushDebugMeg(tagged("Proc == bcWatchProcessTimeout : " + sProcess));
    return false;
}

// Gets the finished line, masked and with its work name. An implementation must not call
// bcPushDebugMeg: the new line would come back here and so on without end. Exceptions are
// swallowed by WriteDebugLine.
void BasicClient::bcShowDebugMeg(const std::string&) {}

void BasicClient::bcSetGCTConfigData(const rt::Json&) {
    bcPushDebugMeg(tagged("Proc == bcSetGCTConfigData"));
}

void BasicClient::bcWatchManLoadFinish() {
    bcPushDebugMeg(tagged("Proc == bcWatchManLoadFinish"));
}

void BasicClient::bcNetSocketClose() {
    bcPushDebugMeg(tagged("Proc == bcNetSocketClose"));
}

void BasicClient::bcNetSocketConnected() {
    bcPushDebugMeg(tagged("Proc == bcNetSocketConnected"));
}

// Receives the packets that have a proto, apart from ping answers, one at a time and in their
// order. The packet is freed right after the call, so an implementation has to copy what it wants
// to keep. A standard exception thrown here pauses the queue and closes the socket.
void BasicClient::bcRevClientPkt(const rt::Json& mPktObj) {
    bcPushDebugMeg(tagged("Proc == bcRevClientPkt : " + mPktObj.value("proto", std::string())));
}

// Gets the average of the kept samples in milliseconds, strays of 30000 included.
void BasicClient::bcUpdateRspPingInfo(double iPingTime) {
    bcPushDebugMeg(tagged("Proc == bcUpdateRspPingInfo : " + numberText(iPingTime)));
}

std::string BasicClient::bcMakeLocSettingData() {
    bcPushDebugMeg(tagged("Proc == bcMakeLocSettingData"));
    return {};
}

void BasicClient::bcSetLocSettingData(const rt::Json&) {
    bcPushDebugMeg(tagged("Proc == bcSetLocSettingData"));
}

void BasicClient::bcClientStartUp() {
    bcPushDebugMeg(tagged("Proc == bcClientStartUp"));
}

void BasicClient::bcRevHTTPRsp(const std::string& sInfo, const std::string& sMsg) {
    bcPushDebugMeg(tagged("Proc == bcRevHTTPRsp : " + sMsg + " " + sInfo));
}

void BasicClient::bcRevHTTPError(const std::string& sMsg) {
    bcPushDebugMeg(tagged("Proc == bcRevHTTPError : " + sMsg));
}

}  // namespace bc
