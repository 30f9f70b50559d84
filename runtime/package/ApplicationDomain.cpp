/*
 * Resolves linkage names to package symbols or registered classes and builds instances from them,
 * walking from a domain up through its parents. addPackage decodes a package's media and fills the
 * symbol, picture and sound tables; look-ups go through findEntry, which may first add packages
 * queued by addPackageWhenNeeded. ClassDefinition and instance pass a found symbol to build, which
 * calls itself through buildPlaced for nested children. While a class constructor may run, a Scope
 * keeps the building domain on a per-thread stack that current() reads.
 */
#include "runtime/package/ApplicationDomain.h"

#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/kernel/Error.h"
#include "runtime/kernel/OwnerScope.h"
#include "runtime/media/Sound.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/package/Picture.h"
#include "runtime/package/TextSymbolBuilder.h"
#include "runtime/text/TextField.h"

namespace rt {

namespace {

constexpr int32_t kReferenceError = 1065;

// One stack per thread: a Scope opened on one thread does not change what current() answers on
// another.
std::vector<std::shared_ptr<ApplicationDomain>>& currentStack() {
    thread_local std::vector<std::shared_ptr<ApplicationDomain>> stack;
    return stack;
}

// An entry whose domain has died stays here until bindOwner replaces or erases it; current()
// treats it as if there were none.
std::unordered_map<const void*, std::weak_ptr<ApplicationDomain>>& ownerDomains() {
    thread_local std::unordered_map<const void*, std::weak_ptr<ApplicationDomain>> owners;
    return owners;
}

void applyKey(DisplayObject& d, const PlacementKey& k) {
    d.setX(k.x);
    d.setY(k.y);
    d.setScaleX(k.scaleX);
    d.setScaleY(k.scaleY);
    d.setRotation(k.rotation);
    d.setAlpha(k.alpha);
    d.setVisible(k.visible);
}

}  // namespace

// ---- ClassDefinition ----------------------------------------------------------------------------

void ClassDefinition::bindMembers(ClassBinder<ClassDefinition>& b) {
    b.method("newInstance", &ClassDefinition::newInstance);
    b.property("name", &ClassDefinition::name);
}

// The sound test comes first because build gives null for a sound symbol. Names without a symbol
// go straight to the registry rather than through instance(), which accepts display objects alone,
// so a plain data class can be made here too.
std::shared_ptr<Object> ClassDefinition::newInstance() {
    if (auto sound = domain_->newSound(name_)) return sound;
    if (domain_->findEntry(name_)) return domain_->instance(name_);
    // Must be open before create, so that a constructor asking for current() gets this
    // definition's domain.
    ApplicationDomain::Scope scope(domain_);
    auto obj = ClassRegistry::create(name_);
    if (!obj) {
        throw Error(kReferenceError, "ReferenceError", "Variable " + name_ + " is not defined.");
    }
    return obj;
}

// ---- lifecycle ----------------------------------------------------------------------------------

std::shared_ptr<ApplicationDomain> ApplicationDomain::application() {
    // The null parent ends the upward walk of the look-ups. The object is made once, on first
    // call, and the static pointer keeps it alive for the rest of the program.
    static const std::shared_ptr<ApplicationDomain> app =
        std::make_shared<ApplicationDomain>(nullptr);
    return app;
}

std::shared_ptr<ApplicationDomain> ApplicationDomain::createChild(
    std::shared_ptr<ApplicationDomain> parent) {
    return std::make_shared<ApplicationDomain>(parent ? std::move(parent) : application());
}

std::shared_ptr<ApplicationDomain> ApplicationDomain::forMode(int32_t mode) {
    return mode == 1 ? createChild() : application();
}

ApplicationDomain::ApplicationDomain(std::shared_ptr<ApplicationDomain> parent)
    : parent_(std::move(parent)) {}

ApplicationDomain::~ApplicationDomain() = default;

void ApplicationDomain::bindMembers(ClassBinder<ApplicationDomain>& b) {
    b.method("hasDefinition", &ApplicationDomain::hasDefinition);
    b.method("getDefinition", &ApplicationDomain::getDefinition);
}

// Three sources in order: the innermost Scope, the domain bound to the running owner, the
// application domain. A module bound to a child domain therefore sees that child in a later
// callback, but sees another domain while that one is building.
std::shared_ptr<ApplicationDomain> ApplicationDomain::current() {
    auto& stack = currentStack();
    if (!stack.empty()) return stack.back();
    if (const void* owner = currentOwner()) {
        auto it = ownerDomains().find(owner);
        if (it != ownerDomains().end()) {
            if (auto domain = it->second.lock()) return domain;
        }
    }
    return application();
}

void ApplicationDomain::bindOwner(const void* owner,
                                  const std::shared_ptr<ApplicationDomain>& domain) {
    if (!owner) return;
    if (domain) {
        ownerDomains()[owner] = domain;
    } else {
        ownerDomains().erase(owner);
    }
}

// Scopes must nest strictly and end on the thread that opened them, since the destructor pops
// whatever is on top without checking that it is its own entry.
ApplicationDomain::Scope::Scope(std::shared_ptr<ApplicationDomain> domain) {
    currentStack().push_back(std::move(domain));
}

ApplicationDomain::Scope::~Scope() {
    currentStack().pop_back();
}

// ---- definitions --------------------------------------------------------------------------------

const ApplicationDomain::Entry* ApplicationDomain::findEntry(std::string_view name) const {
    // Each level is finished, waiting packages included, before its parent is tried, so a child's
    // queued symbol still wins over the parent's. The pointer returned stays good while the domain
    // lives: entries are not erased, and an unordered_map keeps its elements in place when it
    // grows.
    for (const ApplicationDomain* d = this; d; d = d->parent_.get()) {
        auto it = d->entries_.find(name);
        if (it != d->entries_.end()) return &it->second;
        // While waiting packages are being added, a nested look-up sees just what is already in
        // the table and moves on to the parent. Without the flag it would start a second pass over
        // the same queue.
        if (d->waiting_.empty() || d->addingWaiting_) continue;
        // Domains live in shared pointers, never as const objects: a look-up may add what waits.
        const_cast<ApplicationDomain*>(d)->addWaitingFor(name);
        // Searched again because the call may have added entries, which can invalidate the old
        // iterator. The name may still be absent: the callback deals with its own failures, and an
        // inline name can belong to no waiting package.
        it = d->entries_.find(name);
        if (it != d->entries_.end()) return &it->second;
    }
    return nullptr;
}

void ApplicationDomain::addWaitingFor(std::string_view name) {
    // A place inside a package is named after its owner, which the names do not list.
    const bool any = name.empty() || name.find('#') != std::string_view::npos;
    // Length of the front part of the queue to add. With A, B and C waiting and the name listed by
    // B, count becomes 2: A and B are added in order and C stays. Adding B alone would let it
    // claim names that A should have defined first. If nobody lists the name, count stays 0 and
    // nothing is added.
    size_t count = 0;
    if (any) {
        count = waiting_.size();
    } else {
        for (size_t i = 0; i < waiting_.size() && count == 0; ++i)
            if (waiting_[i].names.count(name)) count = i + 1;
    }
    if (count == 0) return;
    // Clears the flag on each way out, including a throwing callback; left set, it would hide the
    // remaining waiting packages from later look-ups.
    struct Adding {
        bool& flag;
        explicit Adding(bool& f) : flag(f) { flag = true; }
        ~Adding() { flag = false; }
    } adding(addingWaiting_);
    for (size_t i = 0; i < count; ++i) {
        // Taken off the queue before it runs, so a callback that fails is not run again, and one
        // that queues more packages cannot disturb the item in use. Such newcomers go to the back
        // and are outside this count.
        Waiting w = std::move(waiting_.front());
        waiting_.pop_front();
        w.add(*this);
    }
}

void ApplicationDomain::addPackageWhenNeeded(std::vector<std::string> names,
                                             std::function<void(ApplicationDomain&)> add) {
    Waiting w;
    w.names.insert(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    w.add = std::move(add);
    waiting_.push_back(std::move(w));
}

// Although const, this can make a waiting package load, because findEntry does.
bool ApplicationDomain::hasDefinition(std::string_view name) const {
    return findEntry(name) != nullptr || ClassRegistry::has(name);
}

// The definition keeps the domain alive and stores just the name; the symbol is looked up anew at
// each newInstance.
std::shared_ptr<ClassDefinition> ApplicationDomain::getDefinition(std::string_view name) {
    if (!hasDefinition(name)) {
        throw Error(kReferenceError, "ReferenceError",
                    "Variable " + std::string(name) + " is not defined.");
    }
    return std::make_shared<ClassDefinition>(shared_from_this(), std::string(name));
}

// A package symbol is preferred to the registry, though build still uses a registered class for a
// clip or button of that name. In the registry path, an unknown name and a class that is not a
// display object end in the same ReferenceError.
std::shared_ptr<DisplayObject> ApplicationDomain::instance(std::string_view name) {
    const Entry* e = findEntry(name);
    if (e) return build(*e);
    Scope scope(shared_from_this());
    auto obj = std::dynamic_pointer_cast<DisplayObject>(ClassRegistry::create(name));
    if (!obj) {
        throw Error(kReferenceError, "ReferenceError",
                    "Variable " + std::string(name) + " is not defined.");
    }
    return obj;
}

std::shared_ptr<Sound> ApplicationDomain::newSound(std::string_view name) const {
    const Entry* e = findEntry(name);
    if (!e || e->symbol->kind != SymbolKind::Sound) return nullptr;
    // The entry may have come from a parent, and the decoded data sits in the domain that added
    // the package, so the tables are searched upwards by symbol address.
    for (const ApplicationDomain* d = this; d; d = d->parent_.get()) {
        auto it = d->sounds_.find(e->symbol);
        if (it != d->sounds_.end()) return std::make_shared<Sound>(it->second);
    }
    return nullptr;
}

// ---- packages -----------------------------------------------------------------------------------

void ApplicationDomain::addPackage(const std::shared_ptr<const ClipPackage>& package,
                                   int64_t maxPicturePixels) {
    // Packages waiting from before come first, as if each had been added when it was given.
    if (!addingWaiting_) addWaitingFor({});
    // Decode first, so that a package with a bad picture or sound adds nothing.
    std::map<const Symbol*, std::shared_ptr<BitmapData>> pictures;
    // Decoded media gathers in local maps and reaches the members after the loop, so a throw
    // halfway leaves the domain's own tables unchanged.
    std::map<const Symbol*, std::shared_ptr<const SoundData>> sounds;
    for (const auto& [name, s] : package->symbols()) {
        if (s.kind == SymbolKind::Picture) {
            PixelBuffer px = PictureDecoder::decode(package->mediaOf(s), maxPicturePixels);
            auto bd = std::make_shared<BitmapData>(px.width, px.height, true, 0);
            bd->mutablePixels() = std::move(px.argb);
            pictures[&s] = std::move(bd);
        } else if (s.kind == SymbolKind::Sound) {
            std::string why;
            auto data = SoundData::fromBytes(package->mediaOf(s), name, &why);
            if (!data) throw Error(2124, "Error", "Bad sound " + name + ": " + why);
            sounds[&s] = std::move(data);
        }
    }
    for (const auto& [name, s] : package->symbols()) {
        if (entries_.count(name)) continue;  // the first definition of a name stays
        // The key is a view of the name stored in the package, and the Entry's shared pointer
        // keeps that text alive. A key viewing a temporary string would dangle.
        entries_.emplace(name, Entry{package, &s});
    }
    // Sounds are also known to the shared registry by class name; as with symbols, the first
    // package to bring a name keeps it there (a domain's own sounds come from newSound).
    for (const auto& [sym, data] : sounds) {
        if (!SoundRegistry::shared().has(sym->name))
            SoundRegistry::shared().registerData(sym->name, data);
    }
    // merge moves over just the symbols not yet present, so adding the same package twice keeps
    // the pictures and sounds first decoded.
    pictures_.merge(pictures);
    sounds_.merge(sounds);
}

// Looks in this domain alone, not its parents. The pointers are borrowed from sounds_ and must not
// be used after the domain is gone.
std::vector<const SoundData*> ApplicationDomain::soundsOf(const ClipPackage* package) const {
    std::vector<const SoundData*> out;
    for (const auto& [name, s] : package->symbols()) {
        auto it = sounds_.find(&s);
        if (it != sounds_.end()) out.push_back(it->second.get());
    }
    return out;
}

// Hands out the stored BitmapData itself, not a copy, on each call.
std::shared_ptr<BitmapData> ApplicationDomain::pictureOf(const Entry& e) const {
    for (const ApplicationDomain* d = this; d; d = d->parent_.get()) {
        auto it = d->pictures_.find(e.symbol);
        if (it != d->pictures_.end()) return it->second;
    }
    return nullptr;
}

// ---- instancing ---------------------------------------------------------------------------------

std::shared_ptr<DisplayObject> ApplicationDomain::textFieldOf(const Entry& e) {
    // First request: made goes from 0 to 1 and a field built from the data is returned. Second: a
    // template is built, kept and copied. From the third on, the template is just copied. The
    // template itself is never handed out, so changes to a returned field don't reach it.
    TextTemplate& t = textTemplates_[e.symbol];
    // A new record holds an empty weak pointer, so it is filled in here as well; a changed package
    // also starts the count again.
    if (t.package.lock() != e.package) t = TextTemplate{e.package, nullptr, 0};
    if (!t.field) {
        // Most labels are made once: only a symbol made again keeps a field to copy.
        if (t.made++ == 0) return buildTextField(*e.symbol->text);
        t.field = std::static_pointer_cast<const TextField>(buildTextField(*e.symbol->text));
    }
    auto field = std::make_shared<TextField>();
    field->copyContentFrom(*t.field);
    return field;
}

std::shared_ptr<DisplayObject> ApplicationDomain::buildPlaced(
    const std::shared_ptr<const ClipPackage>& package, const std::string& symbol) {
    // Inline entries belong to their package; linkage names resolve through the domain, so that
    // in mode 0 a class the application already has is the application's.
    if (symbol.find('#') == std::string::npos) {
        if (const Entry* e = findEntry(symbol)) return build(*e);
    }
    // Reached for names with "#" and for linkage names the domain chain does not know. Null means
    // the package has no such symbol either, and the callers in build then leave that child out.
    const Symbol* s = package->find(symbol);
    if (!s) return nullptr;
    return build(Entry{package, s});
}

std::shared_ptr<DisplayObject> ApplicationDomain::build(const Entry& e) {
    const Symbol& s = *e.symbol;
    // Labels, shapes and pictures run no class code: they need no current domain.
    switch (s.kind) {
        case SymbolKind::Text:
            return textFieldOf(e);
        case SymbolKind::Shape: {
            auto shape = std::make_shared<Shape>();
            shape->graphics() = s.graphics;
            return shape;
        }
        case SymbolKind::Picture: {
            auto bd = pictureOf(e);
            if (!bd) return nullptr;
            return std::make_shared<Bitmap>(bd);
        }
        case SymbolKind::Sound:
            return nullptr;
        case SymbolKind::Clip:
        case SymbolKind::Button:
            break;
    }
    Scope scope(shared_from_this());
    // Copied into the symbol factory below, so a clip that makes children on later frames keeps
    // the domain and package it needs.
    auto self = shared_from_this();
    auto package = e.package;

    auto placeAll = [&](DisplayObjectContainer& into, const std::vector<Placement>& list) {
        for (const Placement& p : list) {
            if (p.from > 1) continue;  // state lists and sprites show their first frame only
            auto child = buildPlaced(package, p.symbol);
            if (!child) continue;
            child->setName(p.name);
            applyKey(*child, p.keys.front());
            into.addChild(child);
        }
    };
    // A clip made as a plain sprite: the children on its timeline's first frame.
    auto placeFirstFrame = [&](DisplayObjectContainer& into) {
        // Without a timeline or frames the sprite simply gets no timeline children.
        if (!s.timeline || s.timeline->frames.empty()) return;
        for (const ChildPlacement& c : s.timeline->frames.front().children) {
            auto child = buildPlaced(package, c.symbol);
            if (!child) continue;
            child->setName(c.name);
            child->setX(c.x);
            child->setY(c.y);
            child->setScaleX(c.scaleX);
            child->setScaleY(c.scaleY);
            child->setRotation(c.rotation);
            child->setAlpha(c.alpha);
            child->setVisible(c.visible);
            into.addChild(child);
        }
    };

    switch (s.kind) {
        case SymbolKind::Clip: {
            // Each call returns a new function holding its own copies of both pointers. The outer
            // lambda holds references and must not outlive this build, but the function it returns
            // may.
            auto factory = [&self, &package]() -> SymbolFactory {
                return [self, package](const std::string& symbol) {
                    return self->buildPlaced(package, symbol);
                };
            };
            std::shared_ptr<DisplayObject> obj;
            if (ClassRegistry::has(s.name)) {
                std::shared_ptr<Object> made;
                if (ClassRegistry::isClipClass(s.name)) {
                    // Its constructor already sees its frames and first children.
                    MovieClip::PendingTimeline pending(s.timeline, factory());
                    made = ClassRegistry::create(s.name);
                } else {
                    // Not a clip: a clip it makes inside must not take this timeline.
                    made = ClassRegistry::create(s.name);
                }
                // A null result from the registry fails this cast too and ends in the same
                // TypeError.
                obj = std::dynamic_pointer_cast<DisplayObject>(made);
                if (!obj) {
                    throw Error(errors::kTypeCoercion, "TypeError",
                                "Error #1034: Type Coercion failed: " + s.name +
                                    " is not a display object.");
                }
            } else {
                obj = std::make_shared<MovieClip>();
            }
            // With graphicsClears set, the symbol's drawing replaces what the constructor drew;
            // otherwise it goes on top.
            auto drawInto = [&s](Graphics& g) {
                if (s.graphicsClears) g.clear();
                g.append(s.graphics);
            };
            if (auto mc = std::dynamic_pointer_cast<MovieClip>(obj)) {
                // A clip that took the pending timeline in its constructor already has it and is
                // not given it twice. A plain MovieClip gets it here.
                if (mc->timeline() != s.timeline) mc->setTimeline(s.timeline, factory());
                drawInto(mc->graphics());
            } else if (auto sp = std::dynamic_pointer_cast<Sprite>(obj)) {
                // A sprite has no timeline to play, so its first-frame children are placed once,
                // after those its constructor added. Other display objects are returned just as
                // constructed.
                drawInto(sp->graphics());
                placeFirstFrame(*sp);
            }
            return obj;
        }
        case SymbolKind::Button: {
            auto state = [&](const std::vector<Placement>& list) -> std::shared_ptr<DisplayObject> {
                // An empty list gives a null state rather than an empty sprite.
                if (list.empty()) return nullptr;
                auto sp = std::make_shared<Sprite>();
                placeAll(*sp, list);
                return sp;
            };
            std::shared_ptr<SimpleButton> button;
            if (ClassRegistry::has(s.name)) {
                // Unlike a clip, a registered class of the wrong type is no error here: its object
                // is dropped and a plain SimpleButton takes its place.
                button = std::dynamic_pointer_cast<SimpleButton>(ClassRegistry::create(s.name));
            }
            if (!button) button = std::make_shared<SimpleButton>();
            button->setUpState(state(s.button->up));
            button->setOverState(state(s.button->over));
            button->setDownState(state(s.button->down));
            button->setHitTestState(state(s.button->hit));
            return button;
        }
        default:
            return nullptr;  // the kinds above
    }
}

}  // namespace rt
