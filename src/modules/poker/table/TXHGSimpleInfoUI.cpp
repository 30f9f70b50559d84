// The seat summary's boxes, filled from the seat records at each opening and faded in and out.
#include "modules/poker/table/TXHGSimpleInfoUI.h"

#include "runtime/anim/Tween.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"

namespace modules::poker {

RT_REGISTER_CLASS("TXHGSimpleInfoUI", TXHGSimpleInfoUI);

namespace {

std::string Box(int32_t i) { return "Info" + std::to_string(i) + "_mc"; }

// A box without the named text field is left as it is.
void SetText(const rt::DisplayObjectContainer& box, std::string_view name, const std::string& s) {
    if (auto t = box.childAs<rt::TextField>(name)) t->setText(s);
}

}  // namespace

TXHGSimpleInfoUI::TXHGSimpleInfoUI() {
    setMouseEnabled(false);
    setMouseChildren(false);
    // Home positions are recorded once, before UIStartAnime moves a box. A missing box still adds
    // an entry, {0, 0}, so that index i keeps meaning box i.
    for (int32_t i = 0; i < g_iInfoMax; ++i) {
        auto box = child(Box(i));
        g_mInfoPos.push_back(box ? std::vector<double>{box->x(), box->y()}
                                 : std::vector<double>{0, 0});
    }
}

void TXHGSimpleInfoUI::bindMembers(rt::ClassBinder<TXHGSimpleInfoUI>& b) {
    using C = TXHGSimpleInfoUI;
    b.method("UIStartAnime", &C::UIStartAnime, {rt::Value()})
        .method("UICloseAnime", &C::UICloseAnime, {false});
}

void TXHGSimpleInfoUI::ezDoInit() { ezPushDebugMeg("Proc == ezDoInit" + ezUITag()); }

void TXHGSimpleInfoUI::ezDoRelease() {
    // Stops a running fade first, so it can't go on changing alpha after the panel is hidden.
    rt::Tween::killTweensOf(this);
    setVisible(false);
}

void TXHGSimpleInfoUI::DisposeUI(std::string_view sName) {
    ezPushDebugMeg("Proc == DisposeUI : " + std::string(sName) + ezUITag());
    ezDoRelease();
    ezDisposeUI(ezUITag());
}

// Fills the boxes from scratch and fades the panel in. Anything but an array counts as an empty
// list, which opens the panel with no boxes.
void TXHGSimpleInfoUI::UIStartAnime(const rt::Json& mPlayerData, rt::Value mFormat) {
    const rt::Json list = mPlayerData.is_array() ? mPlayerData : rt::Json::array();
    // Fewer than nine records means the small table, whose boxes take other places.
    const bool bSmall = list.size() < static_cast<size_t>(g_iInfoMax);
    // All are hidden first, so a seat with no record this time doesn't show its old box.
    for (int32_t i = 0; i < g_iInfoMax; ++i)
        if (auto box = child(Box(i))) box->setVisible(false);
    const rt::Callback format = mFormat.toCallback();
    auto num = [](const rt::Json& r, const char* k, int64_t def) {
        return r.is_object() && r.contains(k) && r[k].is_number_integer() ? r[k].get<int64_t>()
                                                                          : def;
    };
    auto text = [](const rt::Json& r, const char* k) {
        return r.is_object() && r.contains(k) && r[k].is_string() ? r[k].get<std::string>()
                                                                  : std::string();
    };
    for (size_t n = 0; n < list.size() && n < static_cast<size_t>(g_iInfoMax); ++n) {
        const rt::Json& r = list[n];
        // The record's iShowIndex picks the box, not its place in the list; a record without one,
        // or with one outside 0 to 8, is skipped.
        const int64_t show = num(r, "iShowIndex", -1);
        if (show < 0 || show >= g_iInfoMax) continue;
        auto box = childAs<rt::DisplayObjectContainer>(Box(static_cast<int32_t>(show)));
        if (!box) continue;
        const std::string name = text(r, "sNickname");
        // A record with no nickname or no seat stands for an empty seat; a missing iSeatID reads
        // as -1 too.
        if (name.empty() || num(r, "iSeatID", -1) == -1) {
            box->setVisible(false);
            continue;
        }
        SetText(*box, "Name_txt", name);
        std::string guild = text(r, "sGuildName");
        if (guild.empty()) guild = LangText("GameMsg23", "無軍團");
        SetText(*box, "Guild_txt", guild);
        const int64_t coin = num(r, "iCoin", 0);
        // Without a formatter the digits stand alone, so 1500 gives "1500".
        const std::string coins =
            format ? format({rt::Value(coin)}).toString() : std::to_string(coin);
        const bool bLang = !ezGetLanguageObj().isNull();
        SetText(*box, "Coin_txt",
                bLang ? LangText("GameMsg22", "") + ": " + coins : "เหรียญ: " + coins);
        // The map turns a show index into the box whose home position is borrowed: index 1 maps to
        // 2, so Info1_mc goes where Info2_mc was first placed, and index 3 goes to the place of
        // box 5. Indexes past the map's end are not moved.
        if (bSmall && show < static_cast<int64_t>(g_mSmallTableMap.size())) {
            const auto& pos = g_mInfoPos[static_cast<size_t>(g_mSmallTableMap[show])];
            box->setX(pos[0]);
            box->setY(pos[1]);
        }
        box->setVisible(true);
    }
    // Alpha drops to 0 before the panel is made visible, so it doesn't appear at full strength
    // ahead of the fade.
    setAlpha(0);
    setVisible(true);
    // A closing fade may still be running; left alive, its onComplete would hide the panel just
    // opened.
    rt::Tween::killTweensOf(this);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    rt::Tween::to(this, 0.3, {{"alpha", 1}}, o);
}

void TXHGSimpleInfoUI::UICloseAnime(bool bQuick) {
    // The quick way skips the fade but ends in the same release.
    if (bQuick) return ezDoRelease();
    rt::Tween::killTweensOf(this);
    rt::TweenOptions o;
    o.ease = rt::Ease::linear();
    o.owner = Owner();
    // Hiding waits for the fade's end; until then the panel stays visible and a new opening can
    // still cancel it.
    o.onComplete = [this] { ezDoRelease(); };
    rt::Tween::to(this, 0.3, {{"alpha", 0}}, o);
}

// The fallback is used when there is no language object, and also when the key's value is not a
// string.
std::string TXHGSimpleInfoUI::LangText(std::string_view sKey, std::string_view sFallback) {
    const rt::Value lang = ezGetLanguageObj();
    if (lang.isNull()) return std::string(sFallback);
    const rt::Value v = OrbAPI::RecordField(lang, sKey);
    return v.isString() ? v.toString() : std::string(sFallback);
}

// Owner key for the tweens, with the panel's own address when the UI has none.
const void* TXHGSimpleInfoUI::Owner() const {
    return ezOwnerKey() ? ezOwnerKey() : static_cast<const rt::Object*>(this);
}

}  // namespace modules::poker
