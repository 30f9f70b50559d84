/*
 * Loads a numbered face picture into a clip of fixed size. The host is one setting shared by all
 * loaders, from which FaceUrl() builds an address for load(). Each load arms an error and a
 * completion listener, each with its own flag, and the completion handler drops content that is
 * not a bitmap.
 */
#include "lobby_screens/FaceLoader.h"

#include "runtime/display/Bitmap.h"

namespace lobby_screens {

namespace {

std::string& FaceHostSetting() {
    static std::string host;
    return host;
}

// Face files carry the module-file extension; what they hold is decoded as a picture.
constexpr std::string_view kFaceFolder = "VAZider/f";
constexpr std::string_view kFaceExtension = ".pkg";

}  // namespace

FaceLoader::FaceLoader(double width, double height) {
    // A fully transparent rectangle gives the clip its size before a picture arrives.
    graphics().beginFill(0x000000, 0);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
}

FaceLoader::~FaceLoader() {
    Watch(false);
    CheckContent(false);
}

void FaceLoader::SetFaceHost(std::string_view sHost) {
    std::string host(sHost);
    // The closing slash lets FaceUrl() simply append: face 12 becomes the host followed by
    // VAZider/f12.pkg. An empty host stays empty.
    if (!host.empty() && host.back() != '/') host += '/';
    FaceHostSetting() = std::move(host);
}

const std::string& FaceLoader::FaceHost() {
    return FaceHostSetting();
}

std::string FaceLoader::FaceUrl(int32_t iFace) {
    return FaceHost() + std::string(kFaceFolder) + std::to_string(iFace) +
           std::string(kFaceExtension);
}

void FaceLoader::load(const std::string& url) {
    if (!loader_) {
        loader_ = std::make_shared<bc::PicLoader>();
        loader_->setY(kLoaderY);
    }
    // Comes after the loader exists, as both calls return early without one, and before Load(), so
    // an event raised during that call is heard.
    Watch(true);
    CheckContent(true);
    // No cache and no retry: every face token loads its file once.
    loader_->Load(url, url, true, true, false, false, 0, 0);
    if (!loader_->parent()) addChild(loader_);
}

// Takes off the error listener alone; the completion check stays armed, so a picture that arrives
// later is still checked.
void FaceLoader::Release() {
    Watch(false);
}

void FaceLoader::Watch(bool bOn) {
    if (!loader_ || watching_ == bOn) return;
    watching_ = bOn;
    if (bOn)
        loader_->addEventListener(bc::PicLoader::PIC_LOAD_ERROR, rt::Listener(this, &FaceLoader::onLoadError));
    else
        loader_->removeEventListener(bc::PicLoader::PIC_LOAD_ERROR, rt::Listener(this, &FaceLoader::onLoadError));
}

void FaceLoader::CheckContent(bool bOn) {
    if (!loader_ || checking_ == bOn) return;
    checking_ = bOn;
    if (bOn)
        loader_->addEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                                  rt::Listener(this, &FaceLoader::onLoadComplete));
    else
        loader_->removeEventListener(bc::PicLoader::PIC_LOAD_COMPLETE,
                                     rt::Listener(this, &FaceLoader::onLoadComplete));
}

void FaceLoader::onLoadError(rt::Event&) {
    Release();
    CheckContent(false);
}

void FaceLoader::onLoadComplete(rt::Event&) {
    CheckContent(false);
    // A face is a still picture; anything else the host sends is not shown.
    if (!std::dynamic_pointer_cast<rt::Bitmap>(loader_->GetSwfControl())) loader_->Unload();
}

}  // namespace lobby_screens
