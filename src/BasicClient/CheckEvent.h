// A diagnostic for listener leaks: after an object has taken its listeners off in its release
// step, it asks here, per object and event type, whether any listener is still registered, and
// the answer goes to the developer trace output (never to the application's debug log).
// Nothing depends on the answer; it changes nothing on the objects asked.
#pragma once

#include <string_view>

#include "runtime/kernel/Object.h"

namespace bc {

class CheckEvent {
public:
    explicit CheckEvent(bool bActive = true);

    // Writes whether `mObj` has a listener for `sType` (anyone's, not only the caller's).
    // `sName` is the caller's name for the object, `sUIName` the caller's class tag.
    void CheckEventStatus(const rt::Object* mObj, std::string_view sType, std::string_view sName,
                          std::string_view sUIName = "") const;

    bool active() const { return g_bActive; }

private:
    bool g_bActive;
};

}  // namespace bc
