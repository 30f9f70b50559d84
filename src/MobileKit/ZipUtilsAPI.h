// Unzips an archive of the app's storage into a folder of that storage. Both paths and every entry
// are confined under the storage root before anything is written; a hostile name writes nothing.
#pragma once

#include "MobileKit/NativeAPI.h"

namespace MobileKit {

class ZipUtilsAPI : public NativeAPI {
    RT_OBJECT(ZipUtilsAPI, NativeAPI)

public:
    explicit ZipUtilsAPI(std::string sOS, DebugFunction mDebugFun = {},
                         DebugFunction mReportFun = {});
    static void bindMembers(rt::ClassBinder<ZipUtilsAPI>& b);

    void UnZipFile(std::string sSourceZipFilePath, std::string sDestinationDir,
                   std::function<void(std::string)> mCallbackProc = {});

    std::string DoInit(rt::Json mObj = rt::Json()) override;
};

}  // namespace MobileKit
