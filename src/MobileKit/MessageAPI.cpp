#include "MobileKit/MessageAPI.h"

#include <exception>

#include "runtime/kernel/Console.h"
#include "runtime/native/NativeBridge.h"
#include "runtime/native/NativeServices.h"

namespace MobileKit {

namespace {
constexpr std::string_view kTag = " Class : MessageAPI";
}  // namespace

MessageAPI::MessageAPI(DebugFunction debug) : debug_(std::move(debug)) {}

MessageAPI::~MessageAPI() {
    Dispose();
}

void MessageAPI::bindMembers(rt::ClassBinder<MessageAPI>& b) {
    b.method("Init", &MessageAPI::Init)
        .method("Dispose", &MessageAPI::Dispose)
        .method("SendMail", &MessageAPI::SendMail);
}

void MessageAPI::Debug(const std::string& line) const {
    if (debug_) {
        debug_(line + std::string(kTag));
    } else {
        rt::trace(line + std::string(kTag));
    }
}

bool MessageAPI::Init() {
    if (context_) return true;
    context_ = rt::NativeBridge::current().createExtensionContext(rt::native::message::kId);
    if (!context_) Debug("Proc == MessageAPI Init : No Message Service");
    return context_ != nullptr;
}

void MessageAPI::Dispose() {
    if (!context_) return;
    context_->dispose();
    context_.reset();
}

void MessageAPI::SendMail(std::string_view sSubject, std::string_view sRecipients,
                          std::string_view sBody) {
    if (!context_) {
        Debug("Proc == SendMail : Not Init");
        return;
    }
    try {
        if (!context_->call("isMailSupported").toBool()) {
            Debug("Proc == SendMail : Mail Not Supported");
            return;
        }
        rt::Json to = rt::Json::array({std::string(sRecipients)});
        context_->call("sendMail", {rt::Value(sSubject), rt::Value(sBody), rt::Value(to),
                                    rt::Value(rt::Json::array()), rt::Value(rt::Json::array()),
                                    rt::Value(false)});
    } catch (const std::exception& e) {
        Debug("Proc == SendMail Error : " + std::string(e.what()));
    }
}

}  // namespace MobileKit
