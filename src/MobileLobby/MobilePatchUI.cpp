#include "MobileLobby/MobilePatchUI.h"
#include "OrbAPI/LanguageText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "runtime/io/Paths.h"
#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/package/ApplicationDomain.h"

namespace MobileLobby {

namespace {

// The downloader's code for a file it could not write into storage ("&2=" + file name).
constexpr std::string_view kWriteFailedCode = "2";

// Writes one field of a shell record, whether object or data.
void SetField(const rt::Value& record, std::string_view field, const rt::Value& value) {
    if (rt::Object* obj = record.objectPtr()) {
        obj->setProperty(field, value);
        return;
    }
    rt::Value(record).set(field, value);
}

std::vector<std::string> TextList(const rt::Value& list) {
    std::vector<std::string> out;
    rt::Json j = list.toJson();
    if (!j.is_array()) return out;
    for (const auto& item : j)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

std::string RateText(double iRate) {
    if (!std::isfinite(iRate)) return "0";
    return std::to_string(static_cast<int64_t>(std::llround(iRate)));
}

std::shared_ptr<PatchUI> ViewFromPackages() {
    try {
        auto view = std::dynamic_pointer_cast<PatchUI>(
            rt::ApplicationDomain::application()->instance("PatchUI"));
        if (view) return view;
    } catch (const std::exception& e) {
        rt::trace(std::string("Proc == MobilePatchUI : no PatchUI symbol ") + e.what());
    }
    return std::make_shared<PatchUI>();
}

}  // namespace

MobilePatchUI::MobilePatchUI(std::shared_ptr<PatchUI> mView)
    : g_mPatchUI(mView ? std::move(mView) : ViewFromPackages()),
      g_mPatchCtrl(std::make_shared<MobileKit::PatchControl>()) {}

MobilePatchUI::~MobilePatchUI() = default;

void MobilePatchUI::bindMembers(rt::ClassBinder<MobilePatchUI>& b) {
    b.field("g_iTotalPatchFile", &MobilePatchUI::g_iTotalPatchFile)
        .field("g_mPatchUI", &MobilePatchUI::g_mPatchUI);
}

rt::Value MobilePatchUI::CallShell(std::string_view sName, const rt::Args& mArgs) {
    auto shell = ezGetMainLoop();
    if (!shell || !shell->hasMethod(sName)) {
        ezPushDebugMeg("Proc == CallShell Error : No " + std::string(sName) + g_sUIName);
        return {};
    }
    return shell->callMethod(sName, mArgs);
}

std::string MobilePatchUI::LangText(std::string_view sKey) {
    return OrbAPI::LanguageText(ezGetLanguageObj(), sKey);
}

bool MobilePatchUI::IsGamePatch() {
    return OrbAPI::RecordField(ezGetMainInfo(), "bLoadGamePatch").toBool();
}

void MobilePatchUI::ezDoInit() {
    ezPushDebugMeg("Proc == ezDoInit" + g_sUIName);
    if (!g_mPatchCtrl) return;  // one patch per screen
    g_mPatchUI->SetCallFun([this](const rt::Args&) {
        PatchBtnProc();
        return rt::Value();
    });
    addChild(g_mPatchUI);
    ezSetLoadingPage(1);
    g_mPatchUI->ShowWorkMsg(LangText("PatchMsg4"));

    const rt::Value mainInfo = ezGetMainInfo();
    const std::vector<std::string> files = TextList(OrbAPI::RecordField(mainInfo, "sPatchList"));
    g_iTotalPatchFile =
        static_cast<int32_t>(std::min<size_t>(files.size(), std::numeric_limits<int32_t>::max()));
    CallShell("StartRecordITLog");

    const rt::Value paths = ezGetLobbyPathList();
    const std::string lang = OrbAPI::RecordField(mainInfo, "sPatchLangPath").toString();
    std::string netPath, writePath;
    if (IsGamePatch()) {
        // The game's folder on the patch host: its patch folder without the language folder.
        std::string game = OrbAPI::RecordField(ezGetOrbParam(), "sPatchGamePath").toString();
        size_t at = lang.empty() ? std::string::npos : game.rfind("/" + lang);
        netPath = (at == std::string::npos ? game : game.substr(0, at)) + "/";
        writePath = lang + OrbAPI::RecordField(paths, "sWritsGameModulePath").toString();
    } else {
        netPath = OrbAPI::RecordField(paths, "sPatchFilePath").toString();
        writePath = lang + OrbAPI::RecordField(paths, "sWritsLobbyModulePath").toString();
    }
    ezPushDebugMeg("Proc == PatchFile : " + std::to_string(g_iTotalPatchFile) + g_sUIName);
    const int64_t maxBytes = OrbAPI::RecordField(ezGetOrbParam(), "iPatchFileMaxBytes").toInt();
    if (maxBytes > 0) g_mPatchCtrl->g_iMaxFileBytes = maxBytes;
    g_mPatchCtrl->PatchFile(
        netPath, writePath, files, [this] { PatchFileFinish(); },
        [this](const std::string& m) { PatchFileFail(m); },
        [this](const std::string& n, double t, double l, double r, int32_t s) {
            PatchFileProgress(n, t, l, r, s);
        });
}

void MobilePatchUI::PatchFileProgress(const std::string&, double, double, double iRate,
                                      int32_t iStep) {
    const std::string sMsg = std::to_string(iStep) + "/" + std::to_string(g_iTotalPatchFile) + "(" +
                             RateText(iRate) + "%)";
    ezPushDebugMeg("Proc == PatchFileProgress : " + sMsg + g_sUIName);
    g_mPatchUI->ShowPatchMsg(sMsg);
    g_mPatchUI->UpdatePatchBar(
        g_iTotalPatchFile > 0 ? static_cast<double>(iStep) / g_iTotalPatchFile : 1.0);
}

void MobilePatchUI::ReleasePatchCtrl() {
    if (!g_mPatchCtrl) return;
    g_mPatchCtrl->Dispose(g_sUIName);
    // The downloader is the one calling: it goes once its handler has returned.
    rt::EventLoop::current().callLater(
        [keep = std::move(g_mPatchCtrl)]() mutable { keep.reset(); });
}

void MobilePatchUI::PatchFileFinish() {
    ezPushDebugMeg("Proc == PatchFileFinish" + g_sUIName);
    g_mPatchUI->ShowWorkMsg(LangText("PatchMsg5"));
    ReleasePatchCtrl();
    const rt::Value mainInfo = ezGetMainInfo();
    SetField(mainInfo, "sPatchList", rt::Value(rt::Json::array()));
    const rt::Value newVer = OrbAPI::RecordField(mainInfo, "iNewPatchVer");
    if (!IsGamePatch()) {
        CallShell("SendReportITLog", {rt::Value("Load_PatchFile_Write_OK")});
        SetField(mainInfo, "iPatchVer", newVer);
        CallShell("SaveLocalSetting");
        CallShell("LobbyPatchFinishToLogin");
        return;
    }
    CallShell("SendReportITLog", {rt::Value("Load_PatchGameFile_OK")});
    const std::string gameType = OrbAPI::RecordField(ezGetOrbParam(), "sGameType").toString();
    // The whole map is written back, so a record that hands out copies gets the change too.
    rt::Json versions = OrbAPI::RecordField(mainInfo, "iGamePatchVer").toJson();
    if (!versions.is_object()) versions = rt::Json::object();
    versions[gameType] = newVer.toInt();
    SetField(mainInfo, "iGamePatchVer", rt::Value(versions));
    CallShell("SaveLocalSetting");
    CallShell("EnterToLobbyUIProc", {rt::Value("PatchUI"), rt::Value(false), rt::Value(true)});
    CallShell("UnloadInterface", {rt::Value("PatchUI"), rt::Value(true), rt::Value(true)});
}

void MobilePatchUI::PatchFileFail(const std::string& sMsg) {
    ezPushDebugMeg("Proc == PatchFileFail : " + sMsg + g_sUIName);
    // The message ends in "&" + code + "=" + file name.
    std::string code, file;
    if (size_t amp = sMsg.find('&'); amp != std::string::npos) {
        std::string tail = sMsg.substr(amp + 1);
        size_t eq = tail.find('=');
        code = tail.substr(0, eq);
        if (eq != std::string::npos) file = tail.substr(eq + 1);
    }
    CallShell("SendReportITLog",
              {rt::Value(IsGamePatch() ? "Load_PatchGameFile_Error" : "Load_PatchFile_Error")});
    ezSetMegBoxStatus(true, "Relogin", LangText("PatchMsg3"), 0);
    // A file that could not be written names the storage folder, so a full or read-only device
    // shows where the fault is.
    g_mPatchUI->ShowWorkMsg(file + " " + LangText("PatchMsg" + code) +
                            (code == kWriteFailedCode
                                 ? " (" + rt::Paths::storageRoot().string() + ")"
                                 : std::string()));
}

void MobilePatchUI::PatchBtnProc() {
    // The view has no working button; nothing reaches here.
    ezPushDebugMeg("Proc == PatchBtnProc" + g_sUIName);
}

void MobilePatchUI::ezDoRelease() {
    ezPushDebugMeg("Proc == ezDoRelease" + g_sUIName);
    if (g_mPatchUI && g_mPatchUI->parent() == this) removeChild(g_mPatchUI.get());
    ezPrintListenList(g_sUIName);
}

void MobilePatchUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + g_sUIName);
    ezDoRelease();
    if (g_mPatchUI) g_mPatchUI->DisposeUI(g_sUIName);
    ReleasePatchCtrl();
    ezPrintListenList(g_sUIName);
    ezDisposeUI(g_sUIName);
}

}  // namespace MobileLobby
