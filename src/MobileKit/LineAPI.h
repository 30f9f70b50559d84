// The phone's Line login service. Its DoInit answers through a callback ("InitFinish",
// "LoginSuccess" with the profile, or "InitError"); every later answer goes to the one kept
// callback. Debug lines never hold the token or the user id.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class LineAPI : public NativeAPI {
    RT_OBJECT(LineAPI, NativeAPI)

public:
    explicit LineAPI(std::string sOS, DebugFunction mDebugFun = {}, DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<LineAPI>& b);

    // ---- lifecycle -----------------------------------------------------------------------
    void DoInitLine(StatusCallback mCallbackFun, rt::Json mObj = rt::Json());
    bool GetReadyStatus();

    // ---- sign-in -------------------------------------------------------------------------
    void DoLogin(StatusCallback mCallbackFun = {});
    void DoLogout(StatusCallback mCallbackFun = {});
    void GetAccessToken(StatusCallback mCallbackFun = {});
    // Each needs a signed-in user; the answer comes with the service's event.
    void GetUserProfile(StatusCallback mCallbackFun = {});
    void VerifyAccessToken(StatusCallback mCallbackFun = {});
    void RefreshAccessToken(StatusCallback mCallbackFun = {});

    rt::Json MakeUserProfile();
    rt::Json MakeAccessToken();

private:
    void Answer(const std::string& status, rt::Json record = rt::Json());
    bool SignedIn();
    void ListenForToken(bool bAdd);
    StatusCallback g_mCallbackProc;
};

}  // namespace MobileKit
