/*
 * Passes the data calls made on a package's document on to its view, by method name. The two
 * documents only wrap their arguments in rt::Value lists; ForwardToView looks the view up afresh
 * each time, opens the owner scope and logs a failure. Nothing is queued, so a call that comes
 * before the view exists is not repeated once it does.
 */
#include "OrbAPI/PluginDocument.h"

#include "runtime/kernel/OwnerScope.h"
#include "runtime/package/ClassRegistry.h"

namespace OrbAPI {

PluginDocument::PluginDocument(ControllerMaker makeView, std::string_view sClassName)
    : ModuleRoot(std::move(makeView),
                 {Kind::Screens, /*bReplaceOnBuild=*/false, /*bDisposeOnRelease=*/false}),
      g_sUIName(" " + std::string(sClassName)) {
    // g_sUIName starts with a blank, so it can be joined straight onto any message.
    ezPushDebugMeg("Proc == Constructor" + g_sUIName);
}

void PluginDocument::bindMembers(rt::ClassBinder<PluginDocument>& b) {
    b.field("g_sUIName", &PluginDocument::g_sUIName);
}

void PluginDocument::ezDoRelease() {
    ModuleRoot::ezDoRelease();
    // Printed after the base release, so the list shows what is still registered then.
    ezPrintListenList(g_sUIName);
}

void PluginDocument::ForwardToView(std::string_view sCall, const rt::Args& args) {
    // The local pointer keeps the view alive through the call, even if the call makes the document
    // let go of it.
    const std::shared_ptr<EasyUI> view = ezController();
    if (!view) {
        ezPushDebugMeg("Proc == " + std::string(sCall) + " Error : No View" + g_sUIName);
        return;
    }
    rt::OwnerScope scope(ezOwnerKey());
    if (!view->tryCallMethod(sCall, args))
        ezPushDebugMeg("Proc == " + std::string(sCall) + " Error : View Lacks It" + g_sUIName);
}

void MissionDocument::bindMembers(rt::ClassBinder<MissionDocument>& b) {
    // The two values stand in for sAddMsg and sTipMsg when a caller by name leaves them out; keep
    // them equal to the defaults in the header.
    b.method("SetMissionData", &MissionDocument::SetMissionData,
             {rt::Value(std::string()), rt::Value(rt::Json(nullptr))});
}

void MissionDocument::SetMissionData(int32_t iStep, const rt::Json& mData,
                                     const std::string& sAddMsg, const rt::Json& sTipMsg) {
    ForwardToView("SetMissionData",
                  {rt::Value(iStep), rt::Value(mData), rt::Value(sAddMsg), rt::Value(sTipMsg)});
}

void ProfileDocument::bindMembers(rt::ClassBinder<ProfileDocument>& b) {
    b.method("SetProfileInfo", &ProfileDocument::SetProfileInfo);
    b.method("ClearProfileInfo", &ProfileDocument::ClearProfileInfo);
}

void ProfileDocument::SetProfileInfo(const rt::Json& mData) {
    ForwardToView("SetProfileInfo", {rt::Value(mData)});
}

void ProfileDocument::ClearProfileInfo() { ForwardToView("ClearProfileInfo", {}); }

}  // namespace OrbAPI
