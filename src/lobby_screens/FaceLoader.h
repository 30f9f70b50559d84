// One emoticon in a chat line: a fixed transparent box that keeps its place in the line whether or
// not its picture arrives, holding one picture loader a little above its top. A face is shown as a
// still picture only; a file that fails or is not a picture leaves the box empty, without a retry.
// The face host (where face files are fetched from) is a setting of the chat kit, set once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "BasicClient/PicLoader.h"
#include "runtime/display/Sprite.h"

namespace lobby_screens {

class FaceLoader : public rt::Sprite {
    RT_OBJECT(FaceLoader, rt::Sprite)

public:
    static constexpr int32_t kFaceMax = 31;
    static constexpr double kLoaderY = -5;

    // ---- lifecycle -----------------------------------------------------------------------
    FaceLoader(double width = 24, double height = 12);
    ~FaceLoader() override;
    // Stops watching for the load's failure; the picture, once there, stays. What arrives is
    // still checked: every show of a chat area releases its faces before their files come, and
    // a file that is not a still picture must not stay shown.
    void Release();

    // ---- loading -------------------------------------------------------------------------
    void load(const std::string& url);
    // Where face N's file is: the face host, "VAZider/", "f" and N in decimal.
    static std::string FaceUrl(int32_t iFace);
    static void SetFaceHost(std::string_view sHost);
    static const std::string& FaceHost();

    std::shared_ptr<bc::PicLoader> picLoader() const { return loader_; }

private:
    void onLoadError(rt::Event& e);
    void onLoadComplete(rt::Event& e);
    void Watch(bool bOn);
    void CheckContent(bool bOn);

    std::shared_ptr<bc::PicLoader> loader_;
    bool watching_ = false;
    bool checking_ = false;
};

}  // namespace lobby_screens
