/*
 * Opens the device's mail composer through the native message service. One constructor is given
 * the platform name and the other takes it from DevicePlatform. SendMail checks Ready and then
 * asks the service about mail support on every call; ExtraInfo reports that same answer.
 */
#include "MobileKit/MessageAPI.h"

#include "runtime/native/Device.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace {

std::string DevicePlatform() {
    switch (rt::Device::platform()) {
        case rt::Device::Platform::Ios:
            return "ios";
        case rt::Device::Platform::Android:
            return "android";
        // Any platform other than iOS and Android counts as "pc".
        default:
            return "pc";
    }
}

}  // namespace

MessageAPI::MessageAPI(std::string sOS, DebugFunction mDebugFun, DebugFunction mReportFun)
    : NativeAPI("MessageAPI", rt::native::message::kId, std::move(sOS), std::move(mDebugFun),
                std::move(mReportFun)) {}

// The shell makes this one while its own debug view is still being built, so it stays silent
// until its first operation.
MessageAPI::MessageAPI(DebugFunction mDebugFun)
    : NativeAPI("MessageAPI", rt::native::message::kId, DevicePlatform(), std::move(mDebugFun), {},
                "Test Debug", false) {}

void MessageAPI::bindMembers(rt::ClassBinder<MessageAPI>& b) {
    b.method("Init", &MessageAPI::Init).method("SendMail", &MessageAPI::SendMail);
}

void MessageAPI::SendMail(std::string sSubject, std::string sRecipients, std::string sBody) {
    if (!Ready("SendMail")) return;
    if (!Call("isMailSupported").toBool()) {
        Debug(" == SendMail Error : Mail Not Supported");
        return;
    }
    // The text becomes one array element and is not split: "a,b" is sent as ["a,b"].
    rt::Json to = rt::Json::array({sRecipients});
    // Arguments go by position, so the two empty lists must stay to keep the flag sixth.
    Call("sendMail",
         {rt::Value(sSubject), rt::Value(sBody), rt::Value(to), rt::Value(rt::Json::array()),
          rt::Value(rt::Json::array()), rt::Value(false)});
}

void MessageAPI::ExtraInfo() {
    InfoLine("isMailSupported", Flag(Call("isMailSupported").toBool()));
    // This is a fixed answer; the service is not asked.
    InfoLine("isSMSSupported", Flag(false));
}

}  // namespace MobileKit
