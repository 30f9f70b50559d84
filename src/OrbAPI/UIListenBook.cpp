/*
 * Registers and removes event handlers on controls, books each registration under a text key, and
 * gives controls their off and on looks. The three helpers share one path: RemoveFirst takes the
 * handler off, the button and clip helpers apply the off look, and then an add registers, books
 * and applies the on look, while a removal ends in RemoveAgain. The book is three parallel vectors
 * of texts, hashes and live marks, in which a removal only marks its key and CompactIfSparse later
 * closes the gaps. The flags lastDropLeftNone_ and droppedAll_ carry the result of the first drop
 * to the second, so RemoveFirst must run before RemoveAgain.
 */
#include "OrbAPI/UIListenBook.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "runtime/text/TextField.h"

namespace OrbAPI {

namespace {

// Three weights of a third add up to one, so greys, black and white keep their brightness under
// the matrix.
constexpr double kThird = 1.0 / 3.0;

std::string FlagText(bool b) {
    return b ? "true" : "false";
}

// Takes the text rt::Value gives a number; std::to_string would write 0.5 as 0.500000.
std::string NumberText(double v) {
    return rt::Value(v).toString();
}

// An empty list and a list of one null entry both read "null"; a null off caption with the on
// caption "Go" reads "null,Go".
std::string CaptionsText(const BtnCaptions& texts) {
    if (texts.empty()) return "null";
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out += ",";
        out += texts[i].isNull() ? "null" : texts[i].toString();
    }
    return out;
}

// The name of a display object comes first, then a "name" property; an empty result becomes
// "NoName" in FillKey.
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
    // The dynamic property is the fallback for when setProperty reports that it did not set the
    // flag.
    if (!ctl.setProperty("enabled", rt::Value(enabled)))
        ctl.setDynamicProperty("enabled", rt::Value(enabled));
}

}  // namespace

void SetStageHandlers(rt::EventDispatcher& target, bool bAdd, int32_t which,
                      const rt::Listener& added, const rt::Listener& removed) {
    constexpr std::string_view kAddedType = rt::Event::ADDED_TO_STAGE;
    constexpr std::string_view kRemovedType = rt::Event::REMOVED_FROM_STAGE;
    // A value of `which` outside 0 to 2 selects neither handler, and the call does nothing.
    const bool doAdded = which == 0 || which == 1;
    const bool doRemoved = which == 0 || which == 2;
    if (bAdd) {
        if (doAdded) {
            // hasEventListener asks about the type alone, so it is also true for another owner's
            // handler. The removal takes away the earlier registration only if the caller passes
            // the same listener again.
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
    // Each group of five is one output channel: the weights of red, green, blue and alpha, then an
    // offset. A pixel of 90, 120, 150 becomes 120 in all three colours.
    return {kThird, kThird, kThird, 0, 0, kThird, kThird, kThird, 0, 0,
            kThird, kThird, kThird, 0, 0, 0,      0,      0,      1, 0};
}

UIListenBook::UIListenBook(Owner owner)
    : owner_(std::move(owner)), grey_(MakeGreyMatrix()) {}

void UIListenBook::Debug(const std::string& line) const {
    // An owner may leave the operation unset, and calling an empty std::function would throw.
    if (owner_.debug) owner_.debug(line);
}

// ---- keys and book --------------------------------------------------------------------------

// A key made in place: its text is written into a buffer of its own (a long one spills to the
// heap), so a removal finds its key by one hash and one comparison of the whole text, and no
// text is allocated unless the key is booked anew.
struct detail::BookKey {
    BookKey() = default;
    BookKey(const BookKey&) = delete;
    BookKey& operator=(const BookKey&) = delete;

    void add(std::string_view s) {
        // Once spill holds text, every later piece goes there too. With 120 bytes in the buffer a
        // piece of 10 would need 130, so the 120 are copied to spill and the 10 follow.
        if (spill.empty() && length + s.size() <= small.size()) {
            std::memcpy(small.data() + length, s.data(), s.size());
            length += s.size();
            return;
        }
        if (spill.empty()) spill.assign(small.data(), length);
        // A piece that reaches this step for the first time has at least one byte, so spill is not
        // empty afterwards; view() relies on that to choose the right store.
        spill.append(s);
        length = spill.size();
    }
    // The view points into this key's own storage, so it holds only while the key lives and no
    // further piece is added.
    std::string_view view() const {
        return spill.empty() ? std::string_view(small.data(), length) : std::string_view(spill);
    }
    bool equals(std::string_view key) const { return key == view(); }
    // The values kept in hashes_ come from here, and a lookup must use the same function to match
    // them.
    uint64_t hash() const { return std::hash<std::string_view>{}(view()); }
    std::string text() const { return std::string(view()); }

    // Left uninitialised; only the first `length` bytes mean anything.
    std::array<char, 128> small;
    size_t length = 0;
    std::string spill;
    std::string owned;  // the name of an event source that is not on display
};

namespace {

using KeyParts = detail::BookKey;

// The given name, or the object's place (grandparent, parent and own name joined by "_"), or
// "NoName"; then "&" and the event. `d` is the object as a display object, or null.
void FillKey(KeyParts& k, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
             std::string_view evt, std::string_view sObjName) {
    // An object "ok" inside "panel" inside "root" gives "root_panel_ok&click" for "click"; given
    // the name "yes" it gives "yes&click". The place is read at the time of the call, so an object
    // renamed or moved between its add and its removal gets a different key, and the old one stays
    // booked.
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
        // Only the object's own empty name is replaced; an unnamed parent leaves just its "_" in
        // the key.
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

const std::optional<std::vector<std::string>>& UIListenBook::book() const {
    // The list is rebuilt in place, so a reference from an earlier call shows new contents after
    // the next one. No book gives a null result, while a book with nothing booked gives an empty
    // list.
    if (viewStale_) {
        view_.reset();
        if (hasBook_) {
            view_.emplace();
            view_->reserve(liveCount_);
            for (size_t i = 0; i < keys_.size(); ++i)
                if (live_[i]) view_->push_back(keys_[i]);
        }
        viewStale_ = false;
    }
    return view_;
}

void UIListenBook::SetListenList(bool bAdd, const rt::EventDispatcher& obj, std::string_view evt,
                                 std::string_view sObjName) {
    // Most removals are of a handler that was never booked (a control hidden again): the object
    // is not even looked at while the book is empty.
    if (!bAdd && liveCount_ == 0) return;
    Book(bAdd, sObjName.empty() ? AsDisplay(obj) : nullptr, obj, evt, sObjName);
}

std::ptrdiff_t UIListenBook::FindLive(const KeyParts& k, uint64_t h) const {
    // The cheap hash test comes first; the full comparison then settles two texts that share a
    // hash. The earliest match wins, so equal keys are dropped in the order they were booked.
    for (size_t i = 0; i < hashes_.size(); ++i)
        if (hashes_[i] == h && live_[i] && k.equals(keys_[i])) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void UIListenBook::Append(const KeyParts& k, uint64_t h) {
    // Booking a key brings the book back after ClearBook. An equal key that is already booked is
    // not looked for, so the same text can stand in the book more than once.
    hasBook_ = true;
    viewStale_ = true;
    std::string text;
    // The text an unbooked equal key kept is taken, so the key is not made again.
    for (size_t i = hashes_.size(); i-- > 0;) {
        if (hashes_[i] != h || live_[i] || !k.equals(keys_[i])) continue;
        text = std::move(keys_[i]);  // the slot keeps an empty text, equal to no key
        break;
    }
    // Every key contains at least "&", so an empty text here means that no old one was taken over.
    if (text.empty()) text = k.text();
    // The three vectors must grow and shrink together, since one index addresses all of them.
    keys_.push_back(std::move(text));
    hashes_.push_back(h);
    live_.push_back(1);
    ++liveCount_;
}

void UIListenBook::Unbook(size_t i) {
    // The position must be a booked one, or liveCount_ would be lowered twice for the same key.
    // The text stays behind for Append to reuse, and positions found earlier may be wrong after
    // the compaction below.
    live_[i] = 0;
    --liveCount_;
    viewStale_ = true;
    CompactIfSparse();
}

void UIListenBook::CompactIfSparse() {
    // The marked keys go once they outnumber the booked ones.
    const size_t dead = keys_.size() - liveCount_;
    // With 16 marked keys or fewer nothing moves. With 17 marked and 10 booked the book is
    // compacted; with 20 marked and 30 booked it waits.
    if (dead <= 16 || dead <= liveCount_) return;
    size_t to = 0;
    for (size_t from = 0; from < keys_.size(); ++from) {
        if (!live_[from]) continue;
        // Keys ahead of the first gap stay where they are; moving a string onto itself could lose
        // its text.
        if (to != from) {
            keys_[to] = std::move(keys_[from]);
            hashes_[to] = hashes_[from];
        }
        live_[to] = 1;
        ++to;
    }
    keys_.resize(to);
    hashes_.resize(to);
    live_.resize(to);
}

void UIListenBook::Book(bool bAdd, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
                        std::string_view evt, std::string_view sObjName) {
    if (!bAdd && liveCount_ == 0) return;
    KeyParts k;
    FillKey(k, d, obj, evt, sObjName);
    const uint64_t h = k.hash();
    if (bAdd) {
        Append(k, h);
        return;
    }
    const std::ptrdiff_t at = FindLive(k, h);
    // A key that is not found leaves lastDropLeftNone_ as it was, which is why RemoveFirst clears
    // it before calling.
    if (at < 0) return;
    // Whether another key of the same hash is booked after it: none, and a second drop of the
    // same key would find nothing.
    bool another = false;
    // This look ahead must come before Unbook, which may shift the positions. A different text
    // with the same hash counts as another too; that only costs a second search that finds
    // nothing.
    for (size_t i = static_cast<size_t>(at) + 1; i < hashes_.size() && !another; ++i)
        another = hashes_[i] == h && live_[i];
    Unbook(static_cast<size_t>(at));
    lastDropLeftNone_ = !another;
}

void UIListenBook::Rebook(const rt::DisplayObject* d, const rt::EventDispatcher& obj,
                          std::string_view evt, std::string_view sObjName) {
    KeyParts k;
    FillKey(k, d, obj, evt, sObjName);
    const uint64_t h = k.hash();
    const std::ptrdiff_t at = FindLive(k, h);
    // The object can listen without a booked key, for example when its handler was registered
    // outside the helpers; the key is then booked as new.
    if (at < 0) {
        Append(k, h);
        return;
    }
    // The key moves to the end with its own text; its old place stays marked until compacted.
    const auto i = static_cast<size_t>(at);
    // liveCount_ stays the same, as one mark goes off and another comes on. A book of a, b, c
    // becomes a gap, b, c, a when a is booked again.
    live_[i] = 0;
    std::string text = std::move(keys_[i]);
    keys_.push_back(std::move(text));
    hashes_.push_back(h);
    live_.push_back(1);
    viewStale_ = true;
    CompactIfSparse();
}

void UIListenBook::ClearBook() {
    // Only the record goes; the handlers stay registered on their objects.
    hasBook_ = false;
    keys_.clear();
    hashes_.clear();
    live_.clear();
    liveCount_ = 0;
    viewStale_ = true;
}

void UIListenBook::PrintListenList(std::string_view sNowUIName) const {
    // A dropped book prints nothing at all, while an existing one with no keys prints its frame
    // and "No Record Listen".
    if (!hasBook_) return;
    Debug("=========== Check Listen ============= " + std::string(sNowUIName));
    if (liveCount_ == 0) {
        Debug("No Record Listen");
    } else {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (live_[i]) Debug(keys_[i]);
    }
    Debug("======================================== ");
}

void UIListenBook::DropAll() {
    ClearBook();
    // A helper called later still works: the matrix is made again when needed, and Append revives
    // the book.
    grey_.reset();
}

void UIListenBook::EnsureBookAndMatrix() {
    // An existing book or matrix keeps its contents, so calling this twice changes nothing.
    if (!hasBook_) {
        hasBook_ = true;
        viewStale_ = true;
    }
    if (!grey_) grey_ = MakeGreyMatrix();
}

// ---- helpers --------------------------------------------------------------------------------

bool UIListenBook::RemoveFirst(rt::EventDispatcher& obj, const rt::DisplayObject* d,
                               std::string_view evt, const rt::Listener& fn,
                               std::string_view name, bool dispatcher, bool* rebook, bool* kept) {
    // Clears the result of the previous helper call, which could otherwise make RemoveAgain skip a
    // drop that is needed.
    droppedAll_ = false;
    // No listener counts as success. On a removal RemoveAgain then still drops a key that was left
    // booked.
    if (!obj.hasEventListener(evt)) return true;
    // An add of the very registration the object holds keeps it: removing and adding it again
    // would leave the same one (the key still moves to the end).
    const bool keep = kept && obj.listensOnlyWith(evt, fn);
    if (keep)
        *kept = true;
    else
        obj.removeEventListener(evt, fn);
    // With another handler still there the key stays booked. Adding a second handler for the same
    // event therefore books the same key twice, because the key does not tell handlers apart.
    if (!keep && obj.hasEventListener(evt)) return false;
    if (dispatcher && owner_.lineBeforeDrop)
        Debug("Proc == " + owner_.prefix + "SetUIObjListen OK");
    if (rebook) {
        *rebook = true;
    } else {
        lastDropLeftNone_ = false;
        Book(false, d, obj, evt, name);
        droppedAll_ = lastDropLeftNone_;
    }
    return true;
}

bool UIListenBook::RemoveAgain(rt::EventDispatcher& obj, const rt::DisplayObject* d,
                               std::string_view evt, std::string_view name, bool dispatcher) {
    // After a failed RemoveFirst this fails as well, so one removal that leaves another handler
    // behind writes two lines, the first marked with "0".
    if (obj.hasEventListener(evt)) return false;
    if (dispatcher && owner_.lineBeforeDrop)
        Debug("Proc == " + owner_.prefix + "SetUIObjListen OK");
    // The first drop left no key of this one: the second has nothing to find (the helpers
    // rename and move nothing in between).
    if (!droppedAll_) Book(false, d, obj, evt, name);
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
    bool kept = false;
    if (!RemoveFirst(obj, d, evt, fn, sObjName, true, bAdd ? &rebook : nullptr,
                     bAdd ? &kept : nullptr))
        Debug(head() + " 0 : " + args());
    if (bAdd) {
        // A kept registration is already on the object; only its key still has to move.
        if (!kept) obj.addEventListener(evt, fn);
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
    // Both branches replace the whole filter list, so any other filter on the object is lost.
    if (bGrey)
        obj.setFilters({GreyFilter()});
    else
        obj.setFilters({});
}

void UIListenBook::ApplyEnabledLook(rt::InteractiveObject& ctl, Look look, bool bAlphaMode,
                                    double iAlpha) {
    if (look == Look::Off) {
        SetEnabledFlag(ctl, false);
        // The off look sets both filter and alpha: alpha mode clears the grey, and grey mode puts
        // alpha back to 1. Nothing from the other mode is left behind.
        SetGreyLook(ctl, !bAlphaMode);
        ctl.setAlpha(bAlphaMode ? iAlpha : 1);
        return;
    }
    SetEnabledFlag(ctl, true);
    // Only the property this mode changed is restored. That is enough because the helpers apply
    // the off look just before the on look.
    if (bAlphaMode)
        ctl.setAlpha(1);
    else
        SetGreyLook(ctl, false);
}

bool UIListenBook::SetCaptions(rt::SimpleButton& btn, const rt::Value& caption, int32_t layer) {
    for (const auto* state : {&btn.upState(), &btn.overState(), &btn.downState()}) {
        // A state that is missing gives a null pointer, and the cast passes it on as null, so it
        // ends in the same failure as a state that holds no children.
        auto* box = dynamic_cast<rt::DisplayObjectContainer*>(state->get());
        if (!box) return false;
        auto field = std::dynamic_pointer_cast<rt::TextField>(box->getChildAt(layer));
        // A failure at a later state does not undo the earlier ones: the up state may already show
        // the new caption while down keeps the old.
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
    bool kept = false;
    if (!RemoveFirst(btn, &btn, evt, fn, sBtnName, false, bAdd ? &rebook : nullptr,
                     bAdd ? &kept : nullptr))
        Debug(name() + " Remove Fail 0 : " + args());
    // The off look is applied on adds too, and the add branch then turns it on. On a removal it
    // stays, even when another handler is still registered.
    if (bEnabledMode) ApplyEnabledLook(btn, Look::Off, bAlphaMode, iAlpha);
    if (bVisibleMode) btn.setVisible(false);
    // On an add this caption is set first, so a list with an off caption and a null on caption
    // leaves the off caption showing.
    if (captions && !sBtnText[0].isNull() && !SetCaptions(btn, sBtnText[0], iBtnTxtLayer))
        captionLine(1);

    if (bAdd) {
        if (!kept) btn.addEventListener(evt, fn);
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
    bool kept = false;
    // RemoveFirst has to stand before quiet_ in this condition, as && would otherwise skip the
    // removal itself in quiet mode. The same order holds for RemoveAgain below.
    if (!RemoveFirst(mc, &mc, evt, fn, sMCName, false, bAdd ? &rebook : nullptr,
                     bAdd ? &kept : nullptr) &&
        !quiet_)
        Debug(name() + " Remove Fail 0 : " + args());
    if (bButtonMode) mc.setButtonMode(false);
    if (bEnabledMode) ApplyEnabledLook(mc, Look::Off, bAlphaMode, iAlpha);
    if (bVisibleMode) mc.setVisible(false);

    if (bAdd) {
        // The handler and its key are in place before the clip is turned on and shown again.
        if (!kept) mc.addEventListener(evt, fn);
        BookAdd(rebook, &mc, mc, evt, sMCName);
        if (bButtonMode) mc.setButtonMode(true);
        if (bEnabledMode) ApplyEnabledLook(mc, Look::On, bAlphaMode, iAlpha);
        if (bVisibleMode) mc.setVisible(true);
    } else if (!RemoveAgain(mc, &mc, evt, sMCName, false) && !quiet_) {
        Debug(name() + " Remove Fail : " + args());
    }
}

}  // namespace OrbAPI
