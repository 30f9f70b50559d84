// One check whether a URL can be reached, through the runtime's URL monitor. At most one check
// runs; a new one ends the old without its completion. It is no service wrapper: it has no
// platform name, init status or debug function, and its lines go to the runtime's trace.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/kernel/Object.h"
#include "runtime/native/NativeBridge.h"

namespace MobileKit {

class URLStatusMonitor : public rt::Object {
    RT_OBJECT(URLStatusMonitor, rt::Object)

public:
    using CompleteFunction = std::function<void(bool)>;

    URLStatusMonitor() = default;
    ~URLStatusMonitor() override;
    static void bindMembers(rt::ClassBinder<URLStatusMonitor>& b);

    void CheckURLStatus(std::string sURL, CompleteFunction mCompleteFun);
    void Dispose(std::string sName);

private:
    void EndCheck();
    std::shared_ptr<rt::ExtensionContext> g_mURLMonitor;
    std::unique_ptr<rt::Listener> listener_;
    CompleteFunction g_mCompleteFun;
};

}  // namespace MobileKit
