// The Loader object: a display container that loads one clip package or one picture, from an
// address (http(s), "app:/", "app-storage:/", "./" or a bare path under the install folder) or
// from bytes, on the event loop, and shows the
// result as its only child. Events go to contentLoaderInfo(): "open", "progress", "init",
// "complete", "ioError", "securityError", "httpStatus" and "unload". Picture bytes only ever
// become a Bitmap; packages become instances through a class domain (modes 0 and 1).
// It keeps no byte cache; that belongs to the system's picture loader built on it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/net/LoadPolicy.h"
#include "runtime/net/URLRequest.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClipPackage.h"
#include "runtime/package/Picture.h"

namespace rt {

class Loader;
class URLLoader;

// How a load builds its content.
struct LoaderContext {
    // 0: the package joins the application domain; 1: a domain of its own; other: as 0.
    int32_t domainMode = 0;
    // When set, the package joins this domain instead of the one the mode picks.
    std::shared_ptr<ApplicationDomain> applicationDomain;
    // Packages instance registered classes; without this flag a package is a securityError.
    bool allowCodeImport = true;
    int64_t maxPixels = PictureDecoder::kDefaultMaxPixels;
    LoadPolicy policy = LoadPolicy::app();
};

class LoaderInfo : public EventDispatcher {
    RT_OBJECT(LoaderInfo, EventDispatcher)

public:
    explicit LoaderInfo(Loader* owner) : loader_(owner) {}
    static void bindMembers(ClassBinder<LoaderInfo>& b);

    static constexpr std::string_view kPackageType = "application/x-clip-package";

    Loader* loader() const { return loader_; }
    const std::string& url() const { return url_; }
    uint64_t bytesLoaded() const { return bytesLoaded_; }
    uint64_t bytesTotal() const { return bytesTotal_; }
    // "image/png", "image/jpeg", kPackageType, or "" before the content is known.
    const std::string& contentType() const { return contentType_; }
    std::shared_ptr<DisplayObject> content() const;
    const std::shared_ptr<ApplicationDomain>& applicationDomain() const { return domain_; }
    const std::shared_ptr<const ClipPackage>& package() const { return package_; }

private:
    friend class Loader;
    Loader* loader_;
    std::string url_;
    uint64_t bytesLoaded_ = 0;
    uint64_t bytesTotal_ = 0;
    std::string contentType_;
    std::shared_ptr<ApplicationDomain> domain_;
    std::shared_ptr<const ClipPackage> package_;
};

class Loader : public DisplayObjectContainer {
    RT_OBJECT(Loader, DisplayObjectContainer)

public:
    // lifecycle
    Loader();
    ~Loader() override;
    static void bindMembers(ClassBinder<Loader>& b);

    // loading: a new load first drops the one under way and unloads the shown content
    void load(const URLRequest& request, LoaderContext context = {});
    void loadBytes(Bytes bytes, LoaderContext context = {});
    // Stops a load under way; nothing more is dispatched for it.
    void close();

    // content
    std::shared_ptr<DisplayObject> content() const { return content_; }
    LoaderInfo& contentLoaderInfo() { return *info_; }
    const std::shared_ptr<LoaderInfo>& loaderInfoPtr() const { return info_; }
    // Takes the content out (its removed notifications run) and sends "unload".
    void unload();
    // As unload, and first stops the content: its timelines, its package's sounds, its listeners
    // and the timers and frame handlers its objects own.
    void unloadAndStop(bool gc = true);

private:
    void reset();
    void startBuild(Bytes bytes);
    void build(const Bytes& bytes);
    void fail(std::string_view type, int32_t id, std::string kind, std::string message);

    std::shared_ptr<LoaderInfo> info_;
    std::shared_ptr<DisplayObject> content_;
    std::unique_ptr<URLLoader> fetch_;
    LoaderContext context_;
    uint64_t generation_ = 0;
};

}  // namespace rt
