#include "OrbAPI/UIListenBook.h"

#include <algorithm>
#include <array>

#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace {

constexpr double kThird = 1.0 / 3.0;

std::string FlagText(bool b) {
    return b ? "true" : "false";
}

std::string NumberText(double v) {
    return rt::Value(v).toString();
}

std::string CaptionsText(const BtnCaptions& texts) {
    if (texts.empty()) return "null";
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ",";
        out += texts[i].isNull() ? "null" : texts[i].toString();
    }
    return out;
}

std::string ObjectName(const rt::EventDispatcher& obj) {
    if (auto* d = dynamic_cast<const rt::DisplayObject*>(&obj)) return d->name();
    if (obj.hasProperty("name")) return obj.getProperty("name").toString();
    return {};
}

// Clips carry no enabled flag of their own in the runtime; the flag is kept by name so that code
// reading "enabled" sees it.
void SetEnabledFlag(rt::InteractiveObject& ctl, bool enabled) {
    if (auto* btn = dynamic_cast<rt::SimpleButton*>(&ctl)) {
        btn->setEnabled(enabled);
        return;
    }
    if (!ctl.setProperty("enabled", rt::Value(enabled)))
        ctl.setDynamicProperty("enabled", rt::Value(enabled));
}

}  // namespace

void SetStageHandlers(rt::EventDispatcher& target, bool bAdd, int32_t which,
                      const rt::Listener& added, const rt::Listener& removed) {
    constexpr std::string_view kAddedType = rt::Event::ADDED_TO_STAGE;
    constexpr std::string_view kRemovedType = rt::Event::REMOVED_FROM_STAGE;
    const bool doAdded = which == 0 || which == 1;
    const bool doRemoved = which == 0 || which == 2;
    if (bAdd) {
        if (doAdded) {
            if (target.hasEventListener(kAddedType)) target.removeEventListener(kAddedType, added);
            target.addEventListener(kAddedType, added);
        }
        if (doRemoved) {
            if (target.hasEventListener(kRemovedType)) {
                target.removeEventListener(kRemovedType, removed);
            }
            target.addEventListener(kRemovedType, removed);
        }
    } else {
        if (doAdded) target.removeEventListener(kAddedType, added);
        if (doRemoved) target.removeEventListener(kRemovedType, removed);
    }
}

std::vector<double> MakeGreyMatrix() {
    return {kThird, kThird, kThird, 0, 0, kThird, kThird, kThird, 0, 0,
            kThird, kThird, kThird, 0, 0, 0,      0,      0,      1, 0};
}

UIListenBook::UIListenBook(Owner owner)
    : owner_(std::move(owner)), book_(std::vector<std::string>{}), grey_(MakeGreyMatrix()) {}

void UIListenBook::Debug(const std::string& line) const {
    if (owner_.debug) owner_.debug(line);
}

// ---- keys and book --------------------------------------------------------------------------

namespace {

// A key as the pieces it is made of; their concatenation is the key. Keys are compared piece by
// piece, so a removal finds its key without making it. Not movable: a piece may view `owned`.
struct KeyParts {
    KeyParts() = default;
    KeyParts(const KeyParts&) = delete;
    KeyParts& operator=(const KeyParts&) = delete;

    void add(std::string_view s) {
        part[count++] = s;
        length += s.size();
    }
    bool equals(std::string_view key) const {
        if (key.size() != length) return false;
        for (size_t i = 0; i < count; ++i) {
            if (key.substr(0, part[i].size()) != part[i]) return false;
            key.remove_prefix(part[i].size());
        }
        return true;
    }
    // FNV-1a over the key's text, the same for any split of it into pieces.
    uint64_t hash() const {
        uint64_t h = 14695981039346656037ull;
        for (size_t i = 0; i < count; ++i) {
            for (const char c : part[i]) {
                h ^= static_cast<unsigned char>(c);
                h *= 1099511628211ull;
            }
        }
        return h;
    }
    std::string text() const {
        std::string key;
        key.reserve(length);
        for (size_t i = 0; i < count; ++i) key.append(part[i]);
        return key;
    }

    std::array<std::string_view, 7> part{};
    size_t count = 0;
    size_t length = 0;
    std::string owned;  // the name of an event source that is not on display
};

// The given name, or the object's place (grandparent, parent and own name joined by "_"), or
// "NoName"; then "&" and the event. `d` is the object as a display object, or null.
void FillKey(KeyParts& k, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
             std::string_view evt, std::string_view sObjName) {
    constexpr std::string_view kNoName = "NoName";
    if (!sObjName.empty()) {
        k.add(sObjName);
    } else if (d) {
        const auto* parent = d->parent();
        const auto* grand = parent ? parent->parent() : nullptr;
        if (grand) {
            k.add(grand->name());
            k.add("_");
        }
        if (parent) {
            k.add(parent->name());
            k.add("_");
        }
        k.add(d->name().empty() ? kNoName : std::string_view(d->name()));
    } else {
        k.owned = ObjectName(obj);
        k.add(k.owned.empty() ? kNoName : std::string_view(k.owned));
    }
    k.add("&");
    k.add(evt);
}

const rt::DisplayObject* AsDisplay(const rt::EventDispatcher& obj) {
    return dynamic_cast<const rt::DisplayObject*>(&obj);
}

}  // namespace

std::string UIListenBook::MakeKey(const rt::EventDispatcher& obj, std::string_view evt,
                                  std::string_view sObjName) {
    KeyParts k;
    FillKey(k, sObjName.empty() ? AsDisplay(obj) : nullptr, obj, evt, sObjName);
    return k.text();
}

void UIListenBook::SetListenList(bool bAdd, const rt::EventDispatcher& obj, std::string_view evt,
                                 std::string_view sObjName) {
    // Most removals are of a handler that was never booked (a control hidden again): the object
    // is not even looked at while the book is empty.
    if (!bAdd && (!book_ || book_->empty())) return;
    Book(bAdd, sObjName.empty() ? AsDisplay(obj) : nullptr, obj, evt, sObjName);
}

void UIListenBook::Book(bool bAdd, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
                        std::string_view evt, std::string_view sObjName) {
    if (!bAdd && (!book_ || book_->empty())) return;
    KeyParts k;
    FillKey(k, d, obj, evt, sObjName);
    const uint64_t h = k.hash();
    if (bAdd) {
        if (!book_) book_.emplace();
        book_->push_back(k.text());
        hashes_.push_back(h);
        ++hashCounts_[h];
        return;
    }
    // A removal usually finds its key at once, or knows by the key's hash that none is booked
    // (the second drop of a removal).
    const auto count = hashCounts_.find(h);
    if (count == hashCounts_.end()) return;
    for (size_t i = 0; i < hashes_.size(); ++i) {
        if (hashes_[i] != h || !k.equals((*book_)[i])) continue;
        book_->erase(book_->begin() + static_cast<std::ptrdiff_t>(i));
        hashes_.erase(hashes_.begin() + static_cast<std::ptrdiff_t>(i));
        if (--count->second == 0) hashCounts_.erase(count);
        return;
    }
}

void UIListenBook::Rebook(const rt::DisplayObject* d, const rt::EventDispatcher& obj,
                          std::string_view evt, std::string_view sObjName) {
    KeyParts k;
    FillKey(k, d, obj, evt, sObjName);
    const uint64_t h = k.hash();
    if (book_ && hashCounts_.count(h)) {
        for (size_t i = 0; i < hashes_.size(); ++i) {
            if (hashes_[i] != h || !k.equals((*book_)[i])) continue;
            const auto at = static_cast<std::ptrdiff_t>(i);
            std::rotate(book_->begin() + at, book_->begin() + at + 1, book_->end());
            std::rotate(hashes_.begin() + at, hashes_.begin() + at + 1, hashes_.end());
            return;
        }
    }
    if (!book_) book_.emplace();
    book_->push_back(k.text());
    hashes_.push_back(h);
    ++hashCounts_[h];
}

void UIListenBook::ClearBook() {
    book_.reset();
    hashes_.clear();
    hashCounts_.clear();
}

void UIListenBook::PrintListenList(std::string_view sNowUIName) const {
    if (!book_) return;
    Debug("=========== Check Listen ============= " + std::string(sNowUIName));
    if (book_->empty()) {
        Debug("No Record Listen");
    } else {
        for (const auto& key : *book_) Debug(key);
    }
    Debug("======================================== ");
}

void UIListenBook::DropAll() {
    ClearBook();
    grey_.reset();
}

void UIListenBook::EnsureBookAndMatrix() {
    if (!book_) book_.emplace();
    if (!grey_) grey_ = MakeGreyMatrix();
}

// ---- helpers --------------------------------------------------------------------------------

bool UIListenBook::RemoveFirst(rt::EventDispatcher& obj, const rt::DisplayObject* d,
                               std::string_view evt, const rt::Listener& fn,
                               std::string_view name, bool dispatcher, bool* rebook) {
    if (!obj.hasEventListener(evt)) return true;
    obj.removeEventListener(evt, fn);
    if (obj.hasEventListener(evt)) return false;
    if (dispatcher && owner_.lineBeforeDrop)
        Debug("Proc == " + owner_.prefix + "SetUIObjListen OK");
    if (rebook)
        *rebook = true;
    else
        Book(false, d, obj, evt, name);
    return true;
}

bool UIListenBook::RemoveAgain(rt::EventDispatcher& obj, const rt::DisplayObject* d,
                               std::string_view evt, std::string_view name, bool dispatcher) {
    if (obj.hasEventListener(evt)) return false;
    if (dispatcher && owner_.lineBeforeDrop)
        Debug("Proc == " + owner_.prefix + "SetUIObjListen OK");
    Book(false, d, obj, evt, name);
    return true;
}

void UIListenBook::SetUIObjListen(bool bAdd, rt::EventDispatcher& obj, std::string_view evt,
                                  const rt::Listener& fn, std::string_view sObjName, bool weak) {
    auto args = [&] {
        return FlagText(bAdd) + " " + std::string(evt) + " [Function] " + std::string(sObjName) +
               " " + FlagText(weak) + owner_.classTag;
    };
    auto head = [&] { return "Proc == " + owner_.prefix + "SetUIObjListen Remove Fail"; };
    // The key is made from the object's place only when no name is given.
    const rt::DisplayObject* d = sObjName.empty() ? AsDisplay(obj) : nullptr;
    bool rebook = false;
    if (!RemoveFirst(obj, d, evt, fn, sObjName, true, bAdd ? &rebook : nullptr))
        Debug(head() + " 0 : " + args());
    if (bAdd) {
        obj.addEventListener(evt, fn);
        BookAdd(rebook, d, obj, evt, sObjName);
    } else if (!RemoveAgain(obj, d, evt, sObjName, true)) {
        Debug(head() + " : " + args());
    }
}

rt::BitmapFilter UIListenBook::GreyFilter() {
    if (!grey_) grey_ = MakeGreyMatrix();
    rt::BitmapFilter f;
    f.kind = rt::BitmapFilter::Kind::ColorMatrix;
    f.matrix = *grey_;
    return f;
}

void UIListenBook::SetGreyLook(rt::DisplayObject& obj, bool bGrey) {
    if (bGrey)
        obj.setFilters({GreyFilter()});
    else
        obj.setFilters({});
}

void UIListenBook::ApplyEnabledLook(rt::InteractiveObject& ctl, Look look, bool bAlphaMode,
                                    double iAlpha) {
    if (look == Look::Off) {
        SetEnabledFlag(ctl, false);
        SetGreyLook(ctl, !bAlphaMode);
        ctl.setAlpha(bAlphaMode ? iAlpha : 1);
        return;
    }
    SetEnabledFlag(ctl, true);
    if (bAlphaMode)
        ctl.setAlpha(1);
    else
        SetGreyLook(ctl, false);
}

bool UIListenBook::SetCaptions(rt::SimpleButton& btn, const rt::Value& caption, int32_t layer) {
    for (const auto* state : {&btn.upState(), &btn.overState(), &btn.downState()}) {
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(state->get());
        if (!box) return false;
        auto field = std::dynamic_pointer_cast<rt::TextField>(box->getChildAt(layer));
        if (!field) return false;
        field->setText(caption.toString());
    }
    return true;
}

void UIListenBook::SetUIBtnListen(bool bAdd, rt::SimpleButton& btn, std::string_view evt,
                                  const rt::Listener& fn, bool bEnabledMode, bool bVisibleMode,
                                  const BtnCaptions& sBtnText, int32_t iBtnTxtLayer,
                                  bool bAlphaMode, double iAlpha, std::string_view sBtnName) {
    if (!grey_) grey_ = MakeGreyMatrix();
    auto args = [&] {
        return FlagText(bAdd) + " " + btn.name() + " " + std::string(evt) + " [Function] " +
               FlagText(bEnabledMode) + " " + FlagText(bVisibleMode) + " " +
               CaptionsText(sBtnText) + " " + std::to_string(iBtnTxtLayer) + " " +
               FlagText(bAlphaMode) + " " + NumberText(iAlpha) + " " + std::string(sBtnName) +
               owner_.classTag;
    };
    // The lines' head is made only for a line.
    auto name = [&] { return "Proc == " + owner_.prefix + "SetUIBtnListen"; };
    const bool captions = sBtnText.size() == 2;
    auto captionLine = [&](int which) {
        Debug(name() + " Error " + std::to_string(which) + " : Layer Error or No Txt" +
              std::to_string(iBtnTxtLayer) + " " + CaptionsText(sBtnText) + owner_.classTag);
    };

    bool rebook = false;
    if (!RemoveFirst(btn, &btn, evt, fn, sBtnName, false, bAdd ? &rebook : nullptr))
        Debug(name() + " Remove Fail 0 : " + args());
    if (bEnabledMode) ApplyEnabledLook(btn, Look::Off, bAlphaMode, iAlpha);
    if (bVisibleMode) btn.setVisible(false);
    if (captions && !sBtnText[0].isNull() && !SetCaptions(btn, sBtnText[0], iBtnTxtLayer))
        captionLine(1);

    if (bAdd) {
        btn.addEventListener(evt, fn);
        BookAdd(rebook, &btn, btn, evt, sBtnName);
        if (bEnabledMode) ApplyEnabledLook(btn, Look::On, bAlphaMode, iAlpha);
        if (bVisibleMode) btn.setVisible(true);
        if (captions && !sBtnText[1].isNull() && !SetCaptions(btn, sBtnText[1], iBtnTxtLayer))
            captionLine(2);
    } else if (!RemoveAgain(btn, &btn, evt, sBtnName, false)) {
        Debug(name() + " Remove Fail : " + args());
    }
}

void UIListenBook::SetUIMCListen(bool bAdd, rt::MovieClip& mc, std::string_view evt,
                                 const rt::Listener& fn, bool bButtonMode, bool bEnabledMode,
                                 bool bVisibleMode, bool bAlphaMode, double iAlpha,
                                 std::string_view sMCName) {
    if (!grey_) grey_ = MakeGreyMatrix();
    auto args = [&] {
        return FlagText(bAdd) + " " + mc.name() + " " + std::string(evt) + " [Function] " +
               FlagText(bButtonMode) + " " + FlagText(bEnabledMode) + " " + FlagText(bVisibleMode) +
               " " + FlagText(bAlphaMode) + " " + NumberText(iAlpha) + " " + std::string(sMCName) +
               owner_.classTag;
    };
    auto name = [&] { return "Proc == " + owner_.prefix + "SetUIMCListen"; };

    bool rebook = false;
    if (!RemoveFirst(mc, &mc, evt, fn, sMCName, false, bAdd ? &rebook : nullptr) && !quiet_)
        Debug(name() + " Remove Fail 0 : " + args());
    if (bButtonMode) mc.setButtonMode(false);
    if (bEnabledMode) ApplyEnabledLook(mc, Look::Off, bAlphaMode, iAlpha);
    if (bVisibleMode) mc.setVisible(false);

    if (bAdd) {
        mc.addEventListener(evt, fn);
        BookAdd(rebook, &mc, mc, evt, sMCName);
        if (bButtonMode) mc.setButtonMode(true);
        if (bEnabledMode) ApplyEnabledLook(mc, Look::On, bAlphaMode, iAlpha);
        if (bVisibleMode) mc.setVisible(true);
    } else if (!RemoveAgain(mc, &mc, evt, sMCName, false) && !quiet_) {
        Debug(name() + " Remove Fail : " + args());
    }
}

}  // namespace OrbAPI
