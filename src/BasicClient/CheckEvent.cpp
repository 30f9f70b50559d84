/*
 * Turns one question, whether an object still has a listener for an event type, into trace lines,
 * with separate lines for a null object and for one that cannot have listeners.
 */
#include "BasicClient/CheckEvent.h"

#include <string>

#include "runtime/kernel/Console.h"
#include "runtime/kernel/EventDispatcher.h"

namespace bc {

namespace {
constexpr std::string_view kTag = " CheckEvent";
}

// Written for an inactive checker too; only CheckEventStatus is silenced by the flag.
CheckEvent::CheckEvent(bool bActive) : g_bActive(bActive) {
    rt::trace("Proc == CheckEvent Active : " + std::string(bActive ? "true" : "false") +
              std::string(kTag));
}

void CheckEvent::CheckEventStatus(const rt::Object* mObj, std::string_view sType,
                                  std::string_view sName, std::string_view sUIName) const {
    if (!g_bActive) return;
    // Tested before the cast, because a dynamic_cast of null is also null and would be reported as
    // Error 1 instead of Error 2.
    if (!mObj) {
        rt::trace("Proc == CheckEvent Error 2 : " + std::string(sName) + " is null" +
                  std::string(kTag) + std::string(sUIName));
        return;
    }
    const auto* dispatcher = dynamic_cast<const rt::EventDispatcher*>(mObj);
    if (!dispatcher) {
        rt::trace("Proc == CheckEvent Error 1 : " + std::string(sName) + " has no listeners" +
                  std::string(kTag) + std::string(sUIName));
        return;
    }
    if (dispatcher->hasEventListener(sType)) {
        rt::trace("==== Check Listen ====" + std::string(kTag) + std::string(sUIName));
        rt::trace("Name : " + std::string(sName) + " Event : " + std::string(sType));
        rt::trace("======================");
        return;
    }
    // Names neither object nor event, so the order of the calls tells which question it answers.
    rt::trace("==== No Listen ====" + std::string(kTag) + std::string(sUIName));
}

}  // namespace bc
