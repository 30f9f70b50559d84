// The operations the shell calls by name on a web-view backend, bound the same way for both
// backends (the runtime's web view and the phone's own), so the shell never tells them apart.
// It holds no state and does not say what the operations do: each backend's header does.
#pragma once

#include "runtime/kernel/Object.h"

namespace MobileKit {

template <class C>
void BindWebViewBackend(rt::ClassBinder<C>& b) {
    b.method("CreateWebView", &C::CreateWebView)
        .method("LoadURL", &C::LoadURL)
        .method("SetViewport", &C::SetViewport)
        .method("SetVisibleStatus", &C::SetVisibleStatus)
        .method("SetPosAndSize", &C::SetPosAndSize, {-1.0, -1.0, -1.0, -1.0})
        .method("GetLocation", &C::GetLocation)
        .method("GetInitStatus", &C::GetInitStatus)
        .method("GetCreateStatus", &C::GetCreateStatus)
        .method("ResetWebView", &C::ResetWebView)
        .method("SetWebViewChangeListen", &C::SetWebViewChangeListen)
        .method("SetWebViewLoadURLListen", &C::SetWebViewLoadURLListen);
}

}  // namespace MobileKit
