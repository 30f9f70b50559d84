// The listener book and the control helpers that screens and simple views share: every handler
// a screen registers goes through one of these, which books it under a readable key so that a
// released screen can list what it left behind, and which gives a control its off and on looks.
// It keeps no handler alive and owns no control; the owner passes its debug-line operation in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Display.h"
#include "runtime/kernel/EventDispatcher.h"

namespace OrbAPI {

namespace detail {
struct BookKey;  // a key as the pieces it is made of (UIListenBook.cpp)
}

// The 20 values of the colour matrix that greys a control: each channel becomes the mean of red,
// green and blue, alpha stays.
std::vector<double> MakeGreyMatrix();

// Adds or removes a screen's or view's own stage handlers: `which` 0 both, 1 the added handler,
// 2 the removed one. Adding again leaves one registration.
void SetStageHandlers(rt::EventDispatcher& target, bool bAdd, int32_t which,
                      const rt::Listener& added, const rt::Listener& removed);

// A control's captions: the off caption and the on caption; a null entry leaves the caption.
// Any list but one of exactly two entries sets no caption.
using BtnCaptions = std::vector<rt::Value>;

class UIListenBook {
public:
    // What differs between the owners of a book.
    struct Owner {
        std::string prefix;    // "ez", "bu": the helpers' names in their lines
        std::string classTag;  // " Class : EasyUI": ends every failure line
        std::function<void(const std::string&)> debug;  // the owner's debug-line operation
        bool lineBeforeDrop = false;  // views write "... OK" before each drop of the dispatcher
        bool droppable = false;       // screens drop book and matrix at their final release
    };

    explicit UIListenBook(Owner owner);

    // ---- helpers -------------------------------------------------------------------------
    // The dispatcher helper: (un)registers `fn` for `evt` on `obj` and books it. A weak hold is
    // the listener's own (rt::Listener::weak); `weak` only shows in the failure lines.
    void SetUIObjListen(bool bAdd, rt::EventDispatcher& obj, std::string_view evt,
                        const rt::Listener& fn, std::string_view sObjName = "", bool weak = true);
    void SetUIBtnListen(bool bAdd, rt::SimpleButton& btn, std::string_view evt,
                        const rt::Listener& fn, bool bEnabledMode = false,
                        bool bVisibleMode = false, const BtnCaptions& sBtnText = {},
                        int32_t iBtnTxtLayer = 0, bool bAlphaMode = false, double iAlpha = 0,
                        std::string_view sBtnName = "");
    void SetUIMCListen(bool bAdd, rt::MovieClip& mc, std::string_view evt, const rt::Listener& fn,
                       bool bButtonMode = false, bool bEnabledMode = false,
                       bool bVisibleMode = false, bool bAlphaMode = false, double iAlpha = 0,
                       std::string_view sMCName = "");

    // Quiet: a clip helper's removal that leaves another listener behind writes no line.
    void SetQuietRemovals(bool bQuiet) { quiet_ = bQuiet; }

    // ---- book ----------------------------------------------------------------------------
    void SetListenList(bool bAdd, const rt::EventDispatcher& obj, std::string_view evt,
                       std::string_view sObjName = "");
    void PrintListenList(std::string_view sNowUIName) const;
    // The key a registration is booked under, from the object's place in the display now.
    static std::string MakeKey(const rt::EventDispatcher& obj, std::string_view evt,
                               std::string_view sObjName);

    // The book (null after a screen's final release) and the grey matrix.
    const std::optional<std::vector<std::string>>& book() const;
    std::optional<std::vector<double>>& greyMatrix() { return grey_; }
    // Screens: drop both at the final release; re-arm makes them again.
    void DropAll();
    void EnsureBookAndMatrix();

    // ---- looks ---------------------------------------------------------------------------
    // The one grey filter of the enabled mode, made from the book's matrix.
    rt::BitmapFilter GreyFilter();
    // Greys `obj` with that filter, or clears its filters; what takes taps is left alone.
    void SetGreyLook(rt::DisplayObject& obj, bool bGrey);

private:
    enum class Look { Off, On };
    bool quiet_ = false;
    // The last drop found its key and left no other key of that hash booked; set by step 1 of a
    // helper for its second drop.
    bool lastDropLeftNone_ = false;
    bool droppedAll_ = false;
    void Debug(const std::string& line) const;
    // Step 1 of every helper: removes `fn` when the object listens for the event; false when
    // another handler is still there (the caller writes its failure line).
    // `d` is the object as a display object (null when it is none or a name is given). With
    // `rebook` the key is left where it is and `*rebook` set: the add that follows moves it.
    // With `kept`, a registration the add would make again is left and `*kept` set.
    bool RemoveFirst(rt::EventDispatcher& obj, const rt::DisplayObject* d, std::string_view evt,
                     const rt::Listener& fn, std::string_view name, bool dispatcher,
                     bool* rebook = nullptr, bool* kept = nullptr);
    bool RemoveAgain(rt::EventDispatcher& obj, const rt::DisplayObject* d, std::string_view evt,
                     std::string_view name, bool dispatcher);
    // The book operation with the object's display side known: appends the key, or drops the
    // first equal key, its text made in place, not allocated.
    void Book(bool bAdd, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
              std::string_view evt, std::string_view sObjName);
    // An add after its own removal: books the key as a drop and an add would, moving the first
    // equal key to the end without making it again.
    void Rebook(const rt::DisplayObject* d, const rt::EventDispatcher& obj, std::string_view evt,
                std::string_view sObjName);
    // The add of a helper: books the key, or moves it when step 1 left it in place.
    void BookAdd(bool rebook, const rt::DisplayObject* d, const rt::EventDispatcher& obj,
                 std::string_view evt, std::string_view sObjName) {
        if (rebook)
            Rebook(d, obj, evt, sObjName);
        else
            Book(true, d, obj, evt, sObjName);
    }
    void ApplyEnabledLook(rt::InteractiveObject& ctl, Look look, bool bAlphaMode, double iAlpha);
    bool SetCaptions(rt::SimpleButton& btn, const rt::Value& caption, int32_t layer);

    void ClearBook();
    // The position of the first booked key equal to `k` (hash `h`), or -1.
    std::ptrdiff_t FindLive(const detail::BookKey& k, uint64_t h) const;
    // Appends a key, taking the text of an unbooked equal key when one is kept.
    void Append(const detail::BookKey& k, uint64_t h);
    void Unbook(size_t i);
    void CompactIfSparse();

    Owner owner_;
    // The book in order of booking. An unbooked key stays in place, marked, until the marked ones
    // outnumber the booked: controls turned off and on again every hand unbook and book the same
    // few keys, and neither moves the keys after them nor makes a key's text again.
    bool hasBook_ = true;
    std::vector<std::string> keys_;
    std::vector<uint64_t> hashes_;  // each key's hash
    std::vector<uint8_t> live_;     // 1: booked
    size_t liveCount_ = 0;
    // The booked keys as a list, made again when asked for after a change.
    mutable std::optional<std::vector<std::string>> view_;
    mutable bool viewStale_ = true;
    std::optional<std::vector<double>> grey_;
};

}  // namespace OrbAPI
