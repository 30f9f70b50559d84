/*
 * Brings in bytes by download or straight from the caller, turns them into a picture or a package
 * instance, and shows that as the loader's child. load() and loadBytes() both begin with reset()
 * and end in build(), which runs from a later handler of the event loop. Listeners and package
 * classes may call back into the loader while it works, so the steps capture generation_ and give
 * up once it has moved; close() and fail() move it. The LoaderInfo is shared and can outlive its
 * Loader, so it holds only a plain pointer back, cleared by the destructor.
 */
#include "runtime/package/Loader.h"

#include <functional>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/kernel/Events.h"
#include "runtime/media/Sound.h"
#include "runtime/net/URLLoader.h"
#include "runtime/package/PackageReader.h"
#include "runtime/package/Picture.h"

namespace rt {

namespace {

// Reported for bytes that are neither picture nor package, and for package errors whose own id is
// 0.
constexpr int32_t kUnknownType = 2124;
constexpr int32_t kCodeImportRefused = 3226;

// Parents come before their descendants. The child list is taken after fn has run on the parent,
// so children that fn removes there are not visited.
void forEachInTree(DisplayObject& top, const std::function<void(DisplayObject&)>& fn) {
    fn(top);
    if (!top.isContainer()) return;
    auto kids = static_cast<DisplayObjectContainer&>(top).children();  // a snapshot
    for (const auto& c : kids) forEachInTree(*c, fn);
}

}  // namespace

void LoaderInfo::bindMembers(ClassBinder<LoaderInfo>& b) {
    b.property("url", &LoaderInfo::url);
    b.property("bytesLoaded", &LoaderInfo::bytesLoaded);
    b.property("bytesTotal", &LoaderInfo::bytesTotal);
    b.property("contentType", &LoaderInfo::contentType);
    b.property("content", &LoaderInfo::content);
}

// Null once the Loader is gone, while the url, byte counts and package stay readable.
std::shared_ptr<DisplayObject> LoaderInfo::content() const {
    return loader_ ? loader_->content() : nullptr;
}

Loader::Loader() : info_(std::make_shared<LoaderInfo>(this)) {}

// Queued calls capture a plain this, so they must be cancelled before the object goes. The loop
// may already be gone at shutdown, hence the test.
Loader::~Loader() {
    if (EventLoop::hasCurrent()) EventLoop::current().cancelOwner(this);
    info_->loader_ = nullptr;
}

void Loader::bindMembers(ClassBinder<Loader>& b) {
    b.method("unload", &Loader::unload);
    b.method("unloadAndStop", &Loader::unloadAndStop, {true});
    b.method("close", &Loader::close);
    b.property("content", &Loader::content);
}

// The order matters: close() first makes the old load stale, then unload() sends its event while
// the old url, type and package can still be read, and only then are they cleared.
void Loader::reset() {
    close();
    if (content_) unload();
    info_->url_.clear();
    info_->bytesLoaded_ = info_->bytesTotal_ = 0;
    info_->contentType_.clear();
    info_->domain_.reset();
    info_->package_.reset();
}

// Two guards are needed: cancelOwner drops calls still queued, and the new generation stops
// callbacks already on the stack when they next compare. Content already shown stays.
void Loader::close() {
    ++generation_;
    if (EventLoop::hasCurrent()) EventLoop::current().cancelOwner(this);
    if (fetch_) {
        fetch_->close();
        fetch_.reset();
    }
}

void Loader::load(const URLRequest& given, LoaderContext context) {
    reset();
    context_ = std::move(context);
    // "img/a.png" becomes "./img/a.png", while "app:/a.png", "/a.png" and "./a.png" pass
    // unchanged. Listeners still see the address as given, since url_ is set from the argument.
    URLRequest request = given;
    // A bare relative path names a file of the install folder, as "./path" does.
    if (!request.url.empty() && request.url.find(':') == std::string::npos &&
        request.url.front() != '/' && request.url.rfind("./", 0) != 0) {
        request.url = "./" + request.url;
    }
    info_->url_ = given.url;
    fetch_ = std::make_unique<URLLoader>();
    fetch_->dataFormat = URLLoaderDataFormat::BINARY;
    // Captured after reset(), which moves the generation; taken earlier, it would make this load
    // look stale at once.
    uint64_t gen = generation_;
    auto forward = [this, gen](Event& e) {
        if (gen != generation_) return;
        if (auto* p = e.as<ProgressEvent>()) {
            info_->bytesLoaded_ = p->bytesLoaded;
            info_->bytesTotal_ = p->bytesTotal;
            ProgressEvent copy(std::string(ProgressEvent::PROGRESS), p->bytesLoaded, p->bytesTotal);
            info_->dispatchEvent(copy);
        } else if (auto* s = e.as<StatusEvent>()) {
            StatusEvent copy(std::string(StatusEvent::HTTP_STATUS), s->status);
            info_->dispatchEvent(copy);
        } else if (auto* err = e.as<ErrorEvent>()) {
            // fail() moves the generation, so later events of this fetch are ignored.
            fail(err->type(), err->errorID, err->kind, err->text);
        }
    };
    fetch_->addEventListener(ProgressEvent::PROGRESS, Listener(forward));
    fetch_->addEventListener(StatusEvent::HTTP_STATUS, Listener(forward));
    fetch_->addEventListener(ErrorEvent::IO_ERROR, Listener(forward));
    fetch_->addEventListener(ErrorEvent::SECURITY_ERROR, Listener(forward));
    fetch_->addEventListener(Event::COMPLETE, Listener([this, gen](Event&) {
                                 if (gen != generation_ || !fetch_) return;
                                 Bytes bytes = fetch_->bytes();
                                 info_->bytesLoaded_ = bytes.size();
                                 // The announced total may be missing or too low: with 0 announced
                                 // and 500 received, both counts end at 500. A higher total is
                                 // kept.
                                 if (info_->bytesTotal_ < bytes.size())
                                     info_->bytesTotal_ = bytes.size();
                                 // The fetcher is dropped outside its own dispatch.
                                 EventLoop::current().callLater(
                                     [this, gen, bytes = std::move(bytes)]() mutable {
                                         // Checked again because fail() moves the generation
                                         // without cancelling queued calls.
                                         if (gen != generation_) return;
                                         fetch_.reset();
                                         build(bytes);
                                     },
                                     this);
                             }));
    info_->dispatchEvent(Event::OPEN);
    fetch_->load(request, context_.policy);
}

void Loader::loadBytes(Bytes bytes, LoaderContext context) {
    reset();
    context_ = std::move(context);
    startBuild(std::move(bytes));
}

void Loader::startBuild(Bytes bytes) {
    uint64_t gen = generation_;
    // As with a download, the content arrives from a later handler, never inside the call.
    EventLoop::current().callLater(
        [this, gen, bytes = std::move(bytes)] {
            if (gen != generation_) return;
            info_->dispatchEvent(Event::OPEN);
            info_->bytesLoaded_ = info_->bytesTotal_ = bytes.size();
            ProgressEvent progress(std::string(ProgressEvent::PROGRESS), bytes.size(),
                                   bytes.size());
            info_->dispatchEvent(progress);
            // A progress listener may have closed this load or begun another, whose content this
            // build would replace.
            if (gen != generation_) return;
            build(bytes);
        },
        this);
}

// The generation moves before the dispatch, so a listener can start a new load from the error
// event without that load being made stale afterwards. fetch_ is left alone, as this can run
// inside its dispatch; the next close() drops it.
void Loader::fail(std::string_view type, int32_t id, std::string kind, std::string message) {
    ++generation_;
    ErrorEvent e(std::string(type), id, std::move(kind), std::move(message));
    info_->dispatchEvent(e);
}

void Loader::build(const Bytes& bytes) {
    uint64_t gen = generation_;
    std::shared_ptr<DisplayObject> made;
    if (PictureDecoder::isPicture(bytes)) {
        PixelBuffer px;
        try {
            px = PictureDecoder::decode(bytes, context_.maxPixels);
        } catch (const Error& e) {
            fail(ErrorEvent::IO_ERROR, e.errorID(), "io", e.toString());
            return;
        }
        // Made at the decoded size, then given the decoded pixels by move.
        auto data = std::make_shared<BitmapData>(px.width, px.height, true, 0);
        data->mutablePixels() = std::move(px.argb);
        info_->contentType_ =
            PictureDecoder::sniff(bytes) == PictureFormat::Png ? "image/png" : "image/jpeg";
        made = std::make_shared<Bitmap>(std::move(data));
    } else if (PackageReader::looksPacked(bytes)) {
        // Tested before anything is unpacked, so a refused package never reaches a domain.
        if (!context_.allowCodeImport) {
            fail(ErrorEvent::SECURITY_ERROR, kCodeImportRefused, "policy",
                 "Error #3226: Cannot import a package when code import is not allowed.");
            return;
        }
        std::shared_ptr<ApplicationDomain> domain;
        std::shared_ptr<const ClipPackage> package;
        // Reading comes first, so a package that fails to parse joins no domain.
        try {
            package = PackageReader::readPacked(bytes);
            domain = context_.applicationDomain ? context_.applicationDomain
                                                : ApplicationDomain::forMode(context_.domainMode);
            domain->addPackage(package, context_.maxPixels);
        } catch (const Error& e) {
            fail(ErrorEvent::IO_ERROR, e.errorID() ? e.errorID() : kUnknownType, "io",
                 e.toString());
            return;
        }
        // Set before the root is instanced. If instance() throws, these stay set, content_ stays
        // null and no "init" is sent.
        info_->contentType_ = std::string(LoaderInfo::kPackageType);
        info_->domain_ = domain;
        info_->package_ = package;
        // The content is the package's root symbol; a package without one shows an empty clip.
        // Errors of the classes' own code pass on to the loop's uncaught-error report.
        made = package->rootSymbol().empty() ? std::make_shared<MovieClip>()
                                             : domain->instance(package->rootSymbol());
    } else {
        fail(ErrorEvent::IO_ERROR, kUnknownType, "io",
             "Error #2124: Loaded file is an unknown type.");
        return;
    }
    // Constructing the root can run class code that closes or reloads this loader; the finished
    // object is then dropped. The later checks do the same for code run by addChild and by "init"
    // listeners.
    if (gen != generation_) return;
    content_ = made;
    addChild(made);
    if (gen != generation_) return;
    info_->dispatchEvent(Event::INIT);
    if (gen != generation_) return;
    info_->dispatchEvent(Event::COMPLETE);
}

// content_ is cleared before the removal, so a nested unload() returns at once and "unload" is
// sent once. Content that was moved to another parent stays there.
void Loader::unload() {
    if (!content_) return;
    auto gone = content_;
    content_.reset();
    if (gone->parent() == this) removeChild(gone.get());
    info_->dispatchEvent(Event::UNLOAD);
}

void Loader::unloadAndStop(bool) {
    close();
    if (!content_) return;
    auto gone = content_;
    if (gone->isContainer()) static_cast<DisplayObjectContainer&>(*gone).stopAllMovieClips();
    // Pictures set neither domain nor package, so only package content has sounds to stop.
    if (auto* mixer = SoundMixer::current(); mixer && info_->domain_ && info_->package_) {
        for (const SoundData* s : info_->domain_->soundsOf(info_->package_.get())) {
            mixer->stopChannelsOf(s);
        }
    }
    // Runs before the listeners are stripped, so the content's own handlers still hear of the
    // removal. The local pointer keeps the tree alive for the walk below.
    unload();
    forEachInTree(*gone, [](DisplayObject& d) {
        d.removeAllEventListeners();
        if (EventLoop::hasCurrent()) EventLoop::current().cancelOwner(&d);
    });
}

}  // namespace rt
