// The phone's Facebook service: sign-in with read permissions completed by the Graph "/me" request
// for the business-mapping ids, sign-out and the stubs the system keeps. A sign-in always ends in
// one answer to the login callback. Debug lines never hold a token, a user id or an e-mail.
#pragma once

#include <vector>

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class FBAPI : public NativeAPI {
    RT_OBJECT(FBAPI, NativeAPI)

public:
    explicit FBAPI(std::string sOS, DebugFunction mDebugFun = {}, DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<FBAPI>& b);

    // ---- sign-in -------------------------------------------------------------------------
    bool GetReadyStatus();
    // iOS only, and only once the tracking authorisation answered "authorised" (the owner knows).
    void EnableAdvertiserTracking();
    void DoLogin(StatusCallback mCallbackFun = {}, rt::Value mReadPermissions = rt::Value(),
                 rt::Value mWritePermissions = rt::Value());
    void DoLogout(StatusCallback mCallbackFun = {});
    void GetMyFBInfo(StatusCallback mCallbackFun = {});
    void GetFriendList(StatusCallback mCallbackFun = {});
    // Stubs the system keeps: each only answers its error status (ShareLink answers nothing).
    void RequestPermissions(rt::Value mPermissions, bool bReadOnly = false,
                            StatusCallback mCallbackFun = {});
    void ShareImage(rt::Value mPicture, StatusCallback mCallbackFun = {});
    bool ShareLink(std::string sURL, StatusCallback mCallbackFun = {});
    void InviteGameDialog(std::string sMsg, rt::Value mFriendIds = rt::Value(),
                          StatusCallback mCallbackFun = {});

    rt::Json MakeLoginData();
    rt::Json MakeProfile();

    std::string g_sBusinessData;

protected:
    bool HasRequiredSettings(const rt::Json& settings) const override;
    std::string SetUp(const rt::Json& settings) override;
    void Release() override;

private:
    void LoginAnswer(const std::string& status, rt::Json record = rt::Json());
    void GetBusinessID();
    bool g_bLoginFinish = false;
    StatusCallback g_mLoginCallbackProc;
    StatusCallback g_mAPICallbackProc;
};

}  // namespace MobileKit
