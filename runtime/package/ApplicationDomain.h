// Class domains: which linkage names a loaded package sees, and where class-wide state lives.
// The application domain is shared; a package loaded in mode 0 joins it (a name the application
// already defines is taken from the application), one loaded in mode 1 gets a child domain of its
// own, whose own symbols come first and whose class-wide state is a separate copy. Instancing a
// symbol goes through the domain: a registered C++ class when one carries the name, else a plain
// clip, each built from the symbol's data.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/kernel/Object.h"
#include "runtime/package/ClipPackage.h"
#include "runtime/package/Picture.h"

namespace rt {

class BitmapData;
class DisplayObject;
class TextField;
class Sound;
struct SoundData;
class ApplicationDomain;

// What getDefinition gives: a name that can make instances.
class ClassDefinition : public Object {
    RT_OBJECT(ClassDefinition, Object)

public:
    ClassDefinition(std::shared_ptr<ApplicationDomain> domain, std::string name)
        : domain_(std::move(domain)), name_(std::move(name)) {}
    static void bindMembers(ClassBinder<ClassDefinition>& b);

    const std::string& name() const { return name_; }
    // A display object for a symbol or a display class, a Sound for a sound, else the object.
    std::shared_ptr<Object> newInstance();

private:
    std::shared_ptr<ApplicationDomain> domain_;
    std::string name_;
};

class ApplicationDomain : public Object, public std::enable_shared_from_this<ApplicationDomain> {
    RT_OBJECT(ApplicationDomain, Object)

public:
    // lifecycle
    // The application's own domain, shared by everything loaded in mode 0.
    static std::shared_ptr<ApplicationDomain> application();
    // A domain of its own under `parent` (null: the application domain).
    static std::shared_ptr<ApplicationDomain> createChild(
        std::shared_ptr<ApplicationDomain> parent = nullptr);
    // Mode 0: the application domain; 1: a new child domain; anything else: the application's.
    static std::shared_ptr<ApplicationDomain> forMode(int32_t mode);
    explicit ApplicationDomain(std::shared_ptr<ApplicationDomain> parent);
    ~ApplicationDomain() override;
    static void bindMembers(ClassBinder<ApplicationDomain>& b);

    const std::shared_ptr<ApplicationDomain>& parentDomain() const { return parent_; }

    // The domain whose code runs now: set while a domain builds instances (so a class can keep the
    // domain it was made in), the application domain otherwise.
    static std::shared_ptr<ApplicationDomain> current();
    // After construction, a module's code finds its own domain through its owner key: while code
    // of `owner` runs (OwnerScope) and no domain is building, current() is `domain` (null: the
    // binding goes). The binding does not keep the domain alive.
    static void bindOwner(const void* owner, const std::shared_ptr<ApplicationDomain>& domain);
    class Scope {
    public:
        explicit Scope(std::shared_ptr<ApplicationDomain> domain);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // definitions: package symbols of this domain (then of its parents) and registered classes
    bool hasDefinition(std::string_view name) const;
    // Throws rt::Error 1065 (ReferenceError) for an unknown name.
    std::shared_ptr<ClassDefinition> getDefinition(std::string_view name);
    // A new instance of a display symbol (see ClassDefinition::newInstance); throws as above.
    std::shared_ptr<DisplayObject> instance(std::string_view name);
    // A ready Sound of a sound symbol; null when the name is no sound here.
    std::shared_ptr<Sound> newSound(std::string_view name) const;

    // packages
    // Adds a package's symbols (pictures and sounds are decoded now; a bad one throws rt::Error
    // 2124 and adds nothing). Names already defined in this domain keep their first definition.
    void addPackage(const std::shared_ptr<const ClipPackage>& package,
                    int64_t maxPicturePixels = PictureDecoder::kDefaultMaxPixels);
    // Adds a package when it is first needed: `add` (which adds it to the domain given and
    // reports its own failures) runs at the first look-up of one of `names` that the packages
    // added so far do not define, or of a place inside a package ("owner#n"), or before the next
    // package is added. Each name so keeps the definition it would have had with the package added
    // now. For packages without sounds: the shared sound registry learns names only as they come.
    void addPackageWhenNeeded(std::vector<std::string> names,
                              std::function<void(ApplicationDomain&)> add);
    // The sounds the package brought (for stopping their channels on unload).
    std::vector<const SoundData*> soundsOf(const ClipPackage* package) const;

    // class-wide state: one T per domain, made on first use. Code that keeps such state (a byte
    // cache shared by all loaders) reads it from the domain it was made in.
    template <class T>
    std::shared_ptr<T> classState() {
        auto& slot = state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return std::static_pointer_cast<T>(slot);
    }

private:
    friend class ClassDefinition;
    struct Entry {
        std::shared_ptr<const ClipPackage> package;
        const Symbol* symbol = nullptr;
    };
    // The symbol a name refers to, searching this domain first, then its parents.
    const Entry* findEntry(std::string_view name) const;
    // Adds the waiting packages up to the first that may define `name` (all when it is empty).
    void addWaitingFor(std::string_view name);
    std::shared_ptr<DisplayObject> build(const Entry& e);
    std::shared_ptr<DisplayObject> buildPlaced(const std::shared_ptr<const ClipPackage>& package,
                                               const std::string& symbol);
    std::shared_ptr<BitmapData> pictureOf(const Entry& e) const;
    // A text symbol's field: from its data the first time, then copied from a template.
    std::shared_ptr<DisplayObject> textFieldOf(const Entry& e);

    std::shared_ptr<ApplicationDomain> parent_;
    // Keyed by the names in the packages' own libraries, which each entry holds.
    std::unordered_map<std::string_view, Entry, NameHasher, std::equal_to<>> entries_;
    std::map<const Symbol*, std::shared_ptr<BitmapData>> pictures_;
    std::map<const Symbol*, std::shared_ptr<const SoundData>> sounds_;
    // Clips whose frames place their own labels make them on every frame change. The package is
    // held weakly: a symbol's address alone could be a later package's.
    struct TextTemplate {
        std::weak_ptr<const ClipPackage> package;
        std::shared_ptr<const TextField> field;
        int32_t made = 0;  // without a template
    };
    std::unordered_map<const Symbol*, TextTemplate> textTemplates_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> state_;
    struct Waiting {
        std::set<std::string, std::less<>> names;
        std::function<void(ApplicationDomain&)> add;
    };
    std::deque<Waiting> waiting_;  // in the order they were added
    bool addingWaiting_ = false;
};

}  // namespace rt
