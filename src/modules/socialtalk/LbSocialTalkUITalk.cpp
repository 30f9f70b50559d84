// The talk page's conversation list and one-to-one chat: the unread check behind the talk tab,
// the list rows with their avatars, the stored history with its day separators and invitations,
// live private lines and the removal of outdated invitations.
#include <array>
#include <charconv>

#include "BasicClient/Parameters/GCTParameter.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PictureAddress.h"
#include "OrbParam.h"
#include "modules/socialtalk/ChatTextTags.h"
#include "modules/socialtalk/EntryText.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/package/ApplicationDomain.h"
#include "runtime/text/TextField.h"

namespace modules::socialtalk {

namespace Tags = ChatTextTags;
using MobileLobby::LobbyData::LobbyPathList;
using MobileLobby::LobbyData::PlayerParam;

namespace {

// The number after this prefix is the record's index in aTalkPersonListData, not the row's
// position on screen; the two run in opposite directions.
constexpr std::string_view kListRowPrefix = "TalkPersonListUnit_";
constexpr std::string_view kChatRowPrefix = "talkUnit_";
// A partner whose name contains this text anywhere counts as a system conversation, ahead of every
// other picture rule in TalkAvatarOf.
constexpr std::string_view kSystem = "系統";
// Must stay equal to the label Tags::DayLabel gives the current day, because the chat compares
// against it to learn whether today's separator has been drawn.
constexpr std::string_view kToday = "วันนี้";
constexpr double kAvatarSize = 33.5;
constexpr double kListPitch = 35;
constexpr double kBubbleHeight = 37;

using TimeFields = std::array<int, 6>;

// Year, month, day, hour, minute and second of "Y-M-DTh:m:s.f"; nullopt when unreadable.
std::optional<TimeFields> ReadTime(const rt::Json& v) {
    // Callers pass a null value for a missing field; it is not a string and so ends here as
    // unreadable.
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    TimeFields out{};
    // All six numbers must be read, so a bare date is refused. The format stops at the seconds and
    // the fraction is ignored: "2024-01-05T09:30:07.5" gives 2024, 1, 5, 9, 30, 7.
    if (std::sscanf(s.c_str(), "%d-%d-%dT%d:%d:%d", &out[0], &out[1], &out[2], &out[3], &out[4],
                    &out[5]) != 6)
        return std::nullopt;
    return out;
}

// The first field that differs decides; equal times are not later.
bool LaterThan(const TimeFields& a, const TimeFields& b) { return a > b; }


// Ids may arrive as a number or as decimal text. Zero stands for a missing key, a record that is
// not an object, or a value of another type.
int64_t IdField(const rt::Json& o, std::string_view key) {
    if (!o.is_object()) return 0;
    const auto it = o.find(key);
    if (it == o.end()) return 0;
    if (it->is_number()) return it->get<int64_t>();
    if (it->is_string()) {
        int64_t v = 0;
        const std::string s = it->get<std::string>();
        // Reads the leading digits only, so "123abc" gives 123. Text without leading digits, or a
        // number too large for 64 bits, leaves v at 0.
        std::from_chars(s.data(), s.data() + s.size(), v);
        return v;
    }
    return 0;
}

// Returns a reference, either into the record or to one shared empty array, so callers can test
// empty() without checking the record first. The record must outlive the result.
const rt::Json& Messages(const rt::Json& record) {
    static const rt::Json kNone = rt::Json::array();
    if (!record.is_object()) return kNone;
    const auto it = record.find("messages");
    return it != record.end() && it->is_array() ? *it : kNone;
}


// A part the clip does not have is skipped silently, so rows whose frames lack it can still be
// passed in.
void Show(rt::DisplayObjectContainer& clip, std::string_view part, bool bShow) {
    if (auto c = clip.childAs<rt::DisplayObject>(part)) c->setVisible(bShow);
}

// Without a 'T' the search gives npos and the whole text comes back, so a plain date passes
// through unchanged.
std::string DatePart(std::string_view created) { return std::string(created.substr(0, created.find('T'))); }

// "hh:mm" of a time text, the seconds and fraction dropped.
std::string HourMinute(std::string_view created) {
    // For "2024-01-05T09:30:07.5" the five characters after the 'T' are "09:30". Text without a
    // 'T' has no time part and gives an empty string.
    const size_t t = created.find('T');
    if (t == std::string_view::npos) return {};
    return std::string(created.substr(t + 1, 5));
}

}  // namespace

// ---- avatars ----------------------------------------------------------------------------------

LbSocialTalkUI::VoicePicture LbSocialTalkUI::VoicePictureOf(std::string_view sVoice) {
    // Turns a voice number into the number of a built-in picture. Up to four characters are taken
    // as the value itself; anything longer is read as fields joined by '-', of which the twentieth
    // is used. None means no such field, Fallback means the value is not four digits.
    std::string four(sVoice);
    if (sVoice.size() > 4) {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t at = sVoice.find('-');; at = sVoice.find('-', start)) {
            // For the last field the search has returned npos, which as a length takes the rest of
            // the text; the loop ends right after storing it.
            parts.emplace_back(sVoice.substr(start, at == std::string_view::npos ? at : at - start));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
        if (parts.size() < 20) return {VoicePicture::Kind::None, ""};
        four = parts[19];
    }
    if (four.size() != 4 || !OrbAPI::IsDigits(four)) return {VoicePicture::Kind::Fallback, ""};
    // The first two digits are dropped and a leading zero of the remaining pair goes too: "0012"
    // gives "12", "0007" gives "7" and "0100" gives "0".
    return {VoicePicture::Kind::Number, four[2] != '0' ? four.substr(2, 2) : four.substr(3, 1)};
}

// An empty result means that there is nothing to load, and ShowTalkAvatar then shows the built-in
// drawing. Facebook and uploaded ids must be digits before they become part of an address.
std::string LbSocialTalkUI::TalkAvatarAddress(const TalkAvatar& a) {
    auto paths = ezAs<LobbyPathList>(ezGetLobbyPathList());
    auto orb = ezAs<OrbParam>(ezGetOrbParam());
    if (!paths) return {};
    const OrbAPI::PictureHosts hosts = OrbAPI::HostsOf(orb.get(), paths.get());
    switch (a.eSource) {
        case TalkAvatar::Source::Facebook:
            if (!OrbAPI::IsDigits(a.sValue)) return {};
            return OrbAPI::BuildPicture(paths->sFBPersonalPic, {a.sValue},
                                        "/picture?width=100&height=100", hosts);
        case TalkAvatar::Source::BuiltIn:
            return OrbAPI::BuildPicture(paths->sOrbAvatarPic + "avt_", {a.sValue}, ".jpg", hosts);
        case TalkAvatar::Source::Uploaded: {
            if (!OrbAPI::IsDigits(a.sValue)) return {};
            // Uploaded pictures are spread over folders named by the id's remainder by 1000,
            // without padding: id 1234567 lies in "567/", id 7 in "7/". TalkAvatarOf writes this
            // value from a 64-bit integer, so the conversion back fits.
            const int64_t id = std::stoll(a.sValue);
            return OrbAPI::BuildPicture(paths->sOrbAvatarPic + std::to_string(id % 1000) + "/", {a.sValue},
                                        ".png", hosts);
        }
        // These sources have no address; ShowTalkAvatar deals with them by frame before it asks
        // for one.
        case TalkAvatar::Source::System:
        case TalkAvatar::Source::None:
        case TalkAvatar::Source::Fallback:
            break;
    }
    return {};
}

// The order of the tests decides the picture: a system name first, then a record without a pic
// object, which uses the uploaded picture of the partner's id, then the Facebook id, and last the
// voice number.
LbSocialTalkUI::TalkAvatar LbSocialTalkUI::TalkAvatarOf(const rt::Json& mRecord) {
    TalkAvatar a;
    const int64_t id = IdField(mRecord, "hst_id_to");
    const bool bSystem = EntryText(mRecord, "name").find(kSystem) != std::string::npos;
    const bool bPic = mRecord.is_object() && mRecord.contains("pic") && mRecord["pic"].is_object();
    if (bSystem) {
        a.eSource = TalkAvatar::Source::System;
        return a;
    }
    if (!bPic) {
        a.eSource = TalkAvatar::Source::Uploaded;
        a.sValue = std::to_string(id);
        // Adding 10 before the second remainder keeps the result in 0 to 9 for negative ids as
        // well: 1234 gives 4, and -3 gives -3 + 10 = 7.
        a.iFallback = static_cast<int32_t>(((id % 10) + 10) % 10);
        return a;
    }
    const rt::Json& pic = mRecord["pic"];
    const std::string voice = EntryText(pic, "voice_no");
    int64_t voiceNo = 0;
    std::from_chars(voice.data(), voice.data() + voice.size(), voiceNo);
    // Wrapped the same way into 0 to 999, because ShowTalkAvatar adds it to 3 to get a frame
    // number and a negative value would point below the drawings.
    a.iFallback = static_cast<int32_t>(((voiceNo % 1000) + 1000) % 1000);
    if (id <= 0) return a;  // no picture at all
    const std::string facebook = EntryText(pic, "facebook_id");
    if (!facebook.empty()) {
        a.eSource = TalkAvatar::Source::Facebook;
        a.sValue = facebook;
        return a;
    }
    const VoicePicture v = VoicePictureOf(voice);
    if (v.eKind == VoicePicture::Kind::None) return a;
    if (v.eKind == VoicePicture::Kind::Fallback) {
        a.eSource = TalkAvatar::Source::Fallback;
        // Replaces the number derived from the voice text, so this case lands on the first
        // built-in drawing, frame 3.
        a.iFallback = 0;
        return a;
    }
    a.eSource = TalkAvatar::Source::BuiltIn;
    a.sValue = v.sNumber;
    return a;
}

// The holder's frames carry the result: 1 is the place for a loaded picture, 2 the system drawing,
// and 3 plus iFallback a built-in drawing. Source None leaves the holder as it was. The loader is
// created in the caller's slot, which is what keeps it alive while the picture loads.
void LbSocialTalkUI::ShowTalkAvatar(const std::shared_ptr<rt::MovieClip>& mHolder, const TalkAvatar& a,
                                    std::shared_ptr<bc::PicLoader>& mLoader, bool bNoCache) {
    if (!mHolder) return;
    switch (a.eSource) {
        case TalkAvatar::Source::None:
            return;
        case TalkAvatar::Source::System:
            mHolder->gotoAndStop(rt::Value(2));
            return;
        case TalkAvatar::Source::Fallback:
            mHolder->gotoAndStop(rt::Value(3 + a.iFallback));
            return;
        default:
            break;
    }
    const std::string address = TalkAvatarAddress(a);
    if (address.empty()) {
        // A refused value shows the built-in drawing, as a failed load does.
        mHolder->gotoAndStop(rt::Value(3 + a.iFallback));
        return;
    }
    // Both callers in this code empty the slot beforehand, so each picture gets a new loader and
    // the two listeners below are added to it once.
    if (!mLoader) mLoader = std::make_shared<bc::PicLoader>();
    // The listeners hold weak references. The loader keeps its own listeners, so a strong
    // reference to itself would form a cycle and it would never be freed.
    std::weak_ptr<rt::MovieClip> holder = mHolder;
    std::weak_ptr<bc::PicLoader> weak = mLoader;
    const int32_t fallback = a.iFallback;
    mLoader->addEventListener(bc::PicLoader::PIC_LOAD_COMPLETE, [holder, weak](rt::Event&) {
        auto h = holder.lock();
        auto l = weak.lock();
        // The list or chat may have been rebuilt while the picture was on its way; a late
        // completion then finds its holder or loader gone and does nothing.
        if (!h || !l) return;
        h->gotoAndStop(rt::Value(1));
        h->addChild(l);
        l->setWidth(kAvatarSize);
        l->setHeight(kAvatarSize);
    });
    mLoader->addEventListener(bc::PicLoader::PIC_LOAD_ERROR, [holder, fallback](rt::Event&) {
        if (auto h = holder.lock()) h->gotoAndStop(rt::Value(3 + fallback));
    });
    Line("Proc == ShowTalkAvatar : " + rt::addressForLog(address));
    // Started last, so that the listeners are in place even if the load finishes or fails at once.
    mLoader->Load(address, address, bNoCache, true, true, false, 0, 2);
}

// ---- the conversation list --------------------------------------------------------------------

bool LbSocialTalkUI::askTalkList(const rt::Json& aConversations) {
    if (!aConversations.is_array()) return false;
    bool bUnread = false;
    for (const rt::Json& c : aConversations) {
        if (!c.is_object()) continue;
        // A conversation without a read time has never been opened as far as the data tells, so it
        // counts as unread even when its message array is empty.
        if (!c.contains("last_read_dt")) {
            bUnread = true;
            continue;
        }
        const rt::Json& messages = Messages(c);
        if (messages.empty() || !messages[0].is_object()) continue;
        const auto created = ReadTime(messages[0].value("created_dt", rt::Json()));
        const auto read = ReadTime(c["last_read_dt"]);
        if (!created || !read) continue;
        // The comparison is strict: a message created in the same second as the last reading
        // counts as read.
        if (LaterThan(*created, *read)) bUnread = true;
    }
    return bUnread;
}

// Message 0 stands for the conversation in the list; askTalkList and the row's time use the same
// one. Tagged texts are turned into readable words, and a guild invitation whose guild name cannot
// be read gives an empty preview.
std::string LbSocialTalkUI::TalkListPreview(const rt::Json& mRecord) {
    const rt::Json& messages = Messages(mRecord);
    if (messages.empty()) return {};
    const rt::Json& last = messages[0];
    const std::string text = EntryText(last, "text");
    const bool isMe = last.is_object() && last.value("isMe", false) == true;
    const std::string partner = EntryText(mRecord, "name");
    switch (Tags::Recognise(text, Tags::View::ConversationList)) {
        case Tags::Kind::Sticker:
            return std::string(Tags::kSticker);
        case Tags::Kind::FriendInvite:
            return Tags::FriendSentence(Tags::View::ConversationList, isMe, OwnNickname(), partner);
        case Tags::Kind::GuildInvite: {
            const auto guild = Tags::GuildName(text);
            return guild ? Tags::GuildSentence(Tags::View::ConversationList, isMe, OwnNickname(),
                                               partner, *guild)
                         : std::string();
        }
        default:
            return text;
    }
}

// Rebuilds the whole list from a packet. Old loaders and rows are cleared before the new records
// are laid out, and the empty-list sign is set before the early return, so it is right even when
// the row symbol is not available.
void LbSocialTalkUI::setTalkPersonList(const rt::Json& mPktObj) {
    OrbAPI::PacketReader r = Read(mPktObj);
    aTalkPersonListData = r.Array("text");
    clearPicLoader();
    aPicLoader.clear();
    clearPersonListTalk();
    aTalkPersonListUnit.clear();
    const size_t n = aTalkPersonListData.size();
    if (auto empty = Part("mcTalk.mcNotTalkLog")) empty->setVisible(n == 0);
    auto tank = Part("mcTalk.mcTalkTank");
    auto domain = rt::ApplicationDomain::current();
    if (!tank || !domain || !domain->hasDefinition(kTalkUnitSymbol)) return;
    // Puts the tank back at the top, since the previous list may have been scrolled away from
    // there.
    tank->setY(38);
    // Rows and loaders share the index i. Both start as empty slots, and a skipped conversation
    // leaves both empty while the rows after it keep their positions.
    aTalkPersonListUnit.resize(n);
    aPicLoader.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // The last record goes on top. With three records, i = 0 shows record 2 at y 0 and i = 2
        // shows record 0 at y 70.
        const size_t record = n - 1 - i;
        const rt::Json& rec = aTalkPersonListData[record];
        const rt::Json& messages = Messages(rec);
        // A conversation that cannot be read leaves its place empty.
        if (!rec.is_object() || messages.empty() || !messages[0].is_object()) continue;
        auto row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kTalkUnitSymbol));
        if (!row) continue;
        // The name carries the record index, the number that enterPersonTalk expects; using i here
        // would open the wrong conversation.
        row->setName(std::string(kListRowPrefix) + std::to_string(record));
        row->setY(kListPitch * static_cast<double>(i));
        const std::string created = EntryText(messages[0], "created_dt");
        SetPartText(*row, "txtMsg", TalkListPreview(rec));
        SetPartText(*row, "txtName", EntryText(rec, "name"));
        SetPartText(*row, "txtTime", DatePart(created) + " " + HourMinute(created));
        if (rec.contains("last_read_dt")) {
            const auto at = ReadTime(messages[0].value("created_dt", rt::Json()));
            const auto read = ReadTime(rec["last_read_dt"]);
            Show(*row, "mcNew", at && read && LaterThan(*at, *read));
        }
        // The text fields give up mouse input so that a tap on them reaches the row itself.
        for (std::string_view part : {"txtName", "txtMsg", "txtTime"})
            if (auto f = row->childAs<rt::TextField>(part)) f->setMouseEnabled(false);
        auto holder = row->childAs<rt::MovieClip>("mcAvatar");
        if (holder) holder->setMouseChildren(false);
        tank->addChild(row);
        aTalkPersonListUnit[i] = row;
        ShowTalkAvatar(holder, TalkAvatarOf(rec), aPicLoader[i], true);
    }
    // The old gesture handler is disposed of before it is replaced. The callbacks of the new one
    // capture a bare this, so it must not outlive this object.
    if (g_mTalkListTween) g_mTalkListTween->Dispose(g_sUIName);
    g_mTalkListTween = std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
    if (auto page = Part("mcTalk"))
        g_mTalkListTween->ListGestureInit(tank, page, g_TalkListDragArea(),
                                          [this](const std::string& s) { SetPersonTalkListen(s); });
}

void LbSocialTalkUI::enterPersonTalk(int32_t iRecord) {
    // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
    if (iRecord < 0 || static_cast<size_t>(iRecord) >= aTalkPersonListData.size()) return;
    const rt::Json& rec = aTalkPersonListData[static_cast<size_t>(iRecord)];
    // The partner's id and picture are remembered here because setTalkPerson has only these to
    // draw the title from when the history comes back empty.
    g_iHstID = IdField(rec, "hst_id_to");
    if (rec.is_object() && rec.contains("pic") && rec["pic"].is_object()) {
        const rt::Json& pic = rec["pic"];
        g_selectPictype = static_cast<int32_t>(IdField(pic, "pic_type"));
        const std::string voice = EntryText(pic, "voice_no");
        // At most nine digits are accepted, so the largest value, 999999999, still fits into 32
        // bits.
        if (!voice.empty() && OrbAPI::IsDigits(voice) && voice.size() < 10)
            g_VoiceNo = static_cast<int32_t>(std::stol(voice));
        g_selectFacebook = EntryText(pic, "facebook_id");
    }
    callNeedHistory("PERSON", g_iHstID);
}

// ---- the chat ---------------------------------------------------------------------------------

void LbSocialTalkUI::ReleaseTitlePicture() {
    // The picture is taken off its parent while the pointer is still held. Resetting it makes
    // ShowTalkAvatar create a fresh loader for the next partner.
    if (!g_pic1v1) return;
    g_pic1v1->Unload();
    if (g_pic1v1->parent()) g_pic1v1->parent()->removeChild(g_pic1v1.get());
    g_pic1v1.reset();
}

// Builds the chat from a history packet. The partner's name and id must be settled before the rows
// are made, since addPersonTalk filters by that name and stores that id in invitations.
void LbSocialTalkUI::setTalkPerson(const rt::Json& mPktObj) {
    const int32_t sub = SubPage("mcTalk");
    // The answer may arrive after the player has moved on; it is dropped unless the talk page
    // still shows sub-page 2 or 3.
    if (CurrentPage() != 2 || (sub != 2 && sub != 3)) return;
    OrbAPI::PacketReader r = Read(mPktObj);
    const rt::Json text = r.Array("text");
    clearPersonTalk();
    aTalkPersonUnit.clear();
    // Has to come before the rows are built, because addPersonTalk refuses to draw on a sub-page
    // other than 3.
    GoSubPage("mcTalk", 3);
    NewStickerPanelScroller("mcTalk");
    auto player = ezAs<PlayerParam>(ezGetPlayerParam());
    if (player && player->sPlayerLevel == "書僮") messageFun("【一對一聊天功能未對書僮開放】");
    if (auto input = Part<rt::TextField>("mcTalk.txtEnterText")) input->setText("");
    if (auto panel = Part("mcTalk.PicPanel")) panel->setVisible(false);
    auto holder = Part("mcTalk.mcTitleName.mcAvatar");
    // Reset by hand, because an avatar of source None changes nothing and the previous partner's
    // drawing would stay.
    if (holder) holder->gotoAndStop(rt::Value(1));
    ReleaseTitlePicture();
    if (auto mark = Part("mcTalk.mc_talkmark")) mark->setVisible(false);
    auto title = Part<rt::TextField>("mcTalk.mcTitleName.txtName");
    if (text.empty()) {
        // An empty history brings no record, so the picture comes from the values stored earlier,
        // with the Facebook id preferred to the voice number as in TalkAvatarOf.
        TalkAvatar a;
        a.iFallback = ((g_VoiceNo % 1000) + 1000) % 1000;
        if (!g_selectFacebook.empty()) {
            a.eSource = TalkAvatar::Source::Facebook;
            a.sValue = g_selectFacebook;
        } else if (const VoicePicture v = VoicePictureOf(std::to_string(g_VoiceNo));
                   v.eKind == VoicePicture::Kind::Number) {
            a.eSource = TalkAvatar::Source::BuiltIn;
            a.sValue = v.sNumber;
        }
        ShowTalkAvatar(holder, a, g_pic1v1, true);
        if (auto empty = Part("mcTalk.mcNotTalkLog")) empty->setVisible(true);
        if (title) title->setText(g_hstName);
        // Leaves before the gesture handler and the read-time notice, as there is nothing to
        // scroll or to mark as read.
        return;
    }
    if (auto empty = Part("mcTalk.mcNotTalkLog")) empty->setVisible(false);
    const rt::Json& rec = text[0];
    const TalkAvatar avatar = TalkAvatarOf(rec);
    if (avatar.eSource == TalkAvatar::Source::System)
        if (auto mark = Part("mcTalk.mc_talkmark")) mark->setVisible(true);
    if (rec.is_object() && rec.contains("pic") && rec["pic"].is_object()) {
        const std::string voice = EntryText(rec["pic"], "voice_no");
        if (!voice.empty() && OrbAPI::IsDigits(voice) && voice.size() < 10)
            g_VoiceNo = static_cast<int32_t>(std::stol(voice));
    }
    ShowTalkAvatar(holder, avatar, g_pic1v1, true);
    const int64_t partner = IdField(rec, "hst_id_to");
    // Compares with the id stored so far, so it must run before g_iHstID is overwritten. A record
    // for another partner takes the stored name, a matching one its own; a friend entry with the
    // same id then overrides both.
    std::string name = partner != g_iHstID ? g_hstName : EntryText(rec, "name");
    for (const auto& f : g_mFriendData)
        if (f && f->iHstID == partner) {
            name = f->sName;
            g_hstName = name;
        }
    if (title) title->setText(name);
    // Must be set before BuildTalkRows, which puts it into each row as the sender; addPersonTalk
    // drops rows whose sender is neither this name nor the player's own.
    sNowTalkPersonName = name;
    g_iHstID = partner;
    aTalkPersonData = Messages(rec);
    // This only sends removal requests; the array is not changed, so the outdated invitations are
    // still drawn this time.
    RemoveOutdatedInvitations(aTalkPersonData);
    BuildTalkRows(aTalkPersonData);
    if (g_mTalkTween) g_mTalkTween->Dispose(g_sUIName);
    g_mTalkTween = std::make_unique<bc::VTweenList>([this](const std::string& l) { Line(l); });
    if (auto tank = Part("mcTalk.mcTalkTankOne"))
        if (auto page = Part("mcTalk"))
            g_mTalkTween->ListGestureInit(tank, page, g_TalkDragArea(),
                                          [this](const std::string& s) { SetPersonTalkListen(s); });
    g_selectHstID = g_iHstID;
    // The read time is reported once the rows stand, for the partner taken from the record.
    GCT2MGA_NTF_CHAT_READTIME_PL(g_selectHstID);
    if (auto tank = Part("mcTalk.mcTalkTankOne"); tank && tank->height() > 200)
        tank->setY(300 - tank->height());
}

// Works in two passes: the first finds when the player's side last noted a joining, the second
// asks for the removal of own invitations older than that. One pass would not do, since the
// joining may stand after the invitation.
void LbSocialTalkUI::RemoveOutdatedInvitations(const rt::Json& aMessages) {
    // The last time the player's own side recorded each joining.
    std::optional<TimeFields> friendJoined, guildJoined;
    for (const rt::Json& m : aMessages) {
        if (!m.is_object() || m.value("isMe", false) != true) continue;
        const std::string text = EntryText(m, "text");
        const auto at = ReadTime(m.value("created_dt", rt::Json()));
        if (!at) continue;
        // Later entries overwrite earlier ones, so the last matching entry in array order counts.
        // Friend and guild joinings are kept apart, and one never outdates the other's
        // invitations.
        if (text.find("加入好友") != std::string::npos) friendJoined = at;
        if (text.find("加入軍團") != std::string::npos) guildJoined = at;
    }
    const std::string friendTag = std::string(Tags::kMarker) + std::string(Tags::kFriendInvite);
    const std::string guildTag = std::string(Tags::kMarker) + std::string(Tags::kGuildInvite);
    for (const rt::Json& m : aMessages) {
        if (!m.is_object() || m.value("isMe", false) != true) continue;
        const std::string text = EntryText(m, "text");
        const auto at = ReadTime(m.value("created_dt", rt::Json()));
        if (!at) continue;
        // With a joining at 10:05, an invitation of 10:00 is removed while one of 10:05 or 10:10
        // stays.
        const bool bFriend = text.find(friendTag) != std::string::npos && friendJoined &&
                             LaterThan(*friendJoined, *at);
        const bool bGuild = text.find(guildTag) != std::string::npos && guildJoined &&
                            LaterThan(*guildJoined, *at);
        if (!bFriend && !bGuild) continue;
        // Set before each request, because the arguments of the call name only the partner and not
        // the entry meant.
        g_created_dt = EntryText(m, "created_dt");
        callNeedHistory("REMOVE", g_iHstID);
    }
}

// Draws the stored history from top to bottom and makes sure that a separator for today exists, so
// that live lines have a day to stand under.
void LbSocialTalkUI::BuildTalkRows(const rt::Json& aMessages) {
    const rt::LocalTime now = rt::EventLoop::current().clock().localTime();
    // addPersonTalk sets this flag when it draws a separator labelled as today; the last step
    // below relies on that side effect.
    g_isTodayTalk = false;
    g_isTag = false;
    const std::string own = OwnNickname();
    auto separator = [&](const std::string& date, int32_t index) {
        // Written as the service writes a separator: never at the start of the text.
        const rt::Json rec = {{"isMe", false},
                              {"from_nickname", sNowTalkPersonName},
                              {"channel_name", ""},
                              {"msg", " " + std::string(Tags::kMarker) + std::string(Tags::kDaySeparator)},
                              {"date", date}};
        addPersonTalk(rec, index, g_iHstID);
    };
    char today[16];
    // Padded with zeros to the shape of the dates in the history, for example 2024-01-05, so that
    // DayLabel gets the same form from both sources.
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", now.year, now.month, now.day);
    if (aMessages.empty()) {
        separator(today, 0);
        return;
    }
    for (const rt::Json& m : aMessages)
        if (Tags::Recognise(EntryText(m, "text"), Tags::View::OneToOne) == Tags::Kind::DaySeparator) g_isTag = true;
    const std::string lastDate = DatePart(EntryText(aMessages.back(), "created_dt"));
    // A history without separators that ends today gets one above its first row. The index -1
    // keeps its name apart from the rows of real entries, which count from 0.
    if (!g_isTag && Tags::DayLabel(lastDate, now) == kToday) separator(today, -1);
    for (size_t i = 0; i < aMessages.size(); ++i) {
        const rt::Json& m = aMessages[i];
        const bool isMe = m.is_object() && m.value("isMe", false) == true;
        const std::string text = EntryText(m, "text");
        const std::string created = EntryText(m, "created_dt");
        std::string date = HourMinute(created);
        if (Tags::Recognise(text, Tags::View::OneToOne) == Tags::Kind::DaySeparator) {
            // The day comes from the next entry; a closing separator shows nothing.
            if (i + 1 >= aMessages.size()) continue;
            // A separator needs the full date for its label, while other rows carry only hour and
            // minute. Followed by an entry of "2024-01-05T09:30:07", it gets "2024-01-05".
            date = DatePart(EntryText(aMessages[i + 1], "created_dt"));
        }
        // A filled channel_name marks the player's own line; addPersonTalk picks the side and the
        // shown name of texts and stickers by it.
        const rt::Json rec = {{"isMe", isMe},
                              {"from_nickname", sNowTalkPersonName},
                              {"channel_name", isMe ? own : std::string()},
                              {"msg", text},
                              {"date", date}};
        // addPersonTalk may return without adding a row. Without this comparison the index would
        // then be written onto the row before it.
        const size_t before = aTalkPersonUnit.size();
        addPersonTalk(rec, static_cast<int32_t>(i), g_iHstID);
        // The answer to an invitation of the history deletes that entry.
        if (aTalkPersonUnit.size() > before)
            aTalkPersonUnit.back()->setDynamicProperty("iHistoryIndex", rt::Value(static_cast<int32_t>(i)));
    }
    // When no separator for today was drawn, one closes the history, numbered just after the last
    // entry.
    if (!g_isTodayTalk) separator(today, static_cast<int32_t>(aMessages.size()));
}

// Appends one row at the bottom of the chat. The kind of message selects the frame: 1 for a
// separator, 2 for the partner's text, 3 for the player's own, 4 for an invitation and 5 for a
// sticker. Parts are looked up after the frame is set, since each frame has its own.
void LbSocialTalkUI::addPersonTalk(const rt::Json& mRec, int32_t iIndex, int64_t iPartner) {
    if (CurrentPage() != 2 || SubPage("mcTalk") != 3) return;
    if (auto empty = Part("mcTalk.mcNotTalkLog")) empty->setVisible(false);
    const std::string from = EntryText(mRec, "from_nickname");
    const std::string own = OwnNickname();
    // Only the open conversation is shown; a line from a third person is dropped here.
    if (from != sNowTalkPersonName && from != own) return;
    auto tank = Part("mcTalk.mcTalkTankOne");
    auto domain = rt::ApplicationDomain::current();
    if (!tank || !domain || !domain->hasDefinition(kTalkFrameSymbol)) return;
    const std::string msg = EntryText(mRec, "msg");
    const std::string channel = EntryText(mRec, "channel_name");
    const std::string date = EntryText(mRec, "date");
    const bool isMe = mRec.is_object() && mRec.value("isMe", false) == true;
    auto row = std::dynamic_pointer_cast<rt::MovieClip>(domain->instance(kTalkFrameSymbol));
    if (!row) return;
    double height = kBubbleHeight;
    bool bTime = true;
    switch (Tags::Recognise(msg, Tags::View::OneToOne)) {
        case Tags::Kind::Sticker:
            row->gotoAndStop(rt::Value(5));
            SetPartText(*row, "txtName", channel.empty() ? from : own);
            // A sticker text without a readable number falls back to the first picture.
            if (auto pic = row->childAs<rt::MovieClip>("mcPic"))
                pic->gotoAndStop(rt::Value(Tags::StickerNumber(msg).value_or(1)));
            height = 44;
            break;
        case Tags::Kind::FriendInvite:
        case Tags::Kind::GuildInvite: {
            const bool bFriend = Tags::Recognise(msg, Tags::View::OneToOne) == Tags::Kind::FriendInvite;
            std::string sentence;
            if (bFriend) {
                sentence = Tags::FriendSentence(Tags::View::OneToOne, isMe, own, from);
            } else {
                const auto guild = Tags::GuildName(msg);
                if (!guild) return;  // no guild name: no row
                sentence = Tags::GuildSentence(Tags::View::OneToOne, isMe, own, from, *guild);
            }
            row->gotoAndStop(rt::Value(4));
            SetPartText(*row, "txtName", bFriend && isMe ? own : from);
            SetPartText(*row, "txtSpeak", sentence);
            // The partner's id and the kind of invitation travel with the row, so an answer can be
            // tied to them later. An id of 0 means that the caller had none, and the open
            // conversation's partner is used.
            SetPartText(*row, "txtHstId", std::to_string(iPartner != 0 ? iPartner : g_iHstID));
            row->setDynamicProperty("sInvKind", rt::Value(bFriend ? "friend" : "guild"));
            // Only the receiving side can answer, so the buttons are hidden on the player's own
            // invitations. The time is the reverse and shows only where the buttons do not.
            Show(*row, "btnYes", !isMe);
            Show(*row, "btnNo", !isMe);
            for (std::string_view b : {"btnYes", "btnNo"})
                if (auto c = row->childAs<rt::MovieClip>(b)) c->setMouseChildren(false);
            bTime = isMe;
            height = 48;
            break;
        }
        case Tags::Kind::DaySeparator: {
            row->gotoAndStop(rt::Value(1));
            const std::string label = Tags::DayLabel(date, rt::EventLoop::current().clock().localTime());
            // Tells BuildTalkRows that today already has its separator.
            if (label == kToday) g_isTodayTalk = true;
            SetPartText(*row, "txtDate", label);
            bTime = false;
            height = 22;
            break;
        }
        default: {
            row->gotoAndStop(rt::Value(channel.empty() ? 2 : 3));
            SetPartText(*row, "txtName", channel.empty() ? from : own);
            SetPartText(*row, "txtSpeak", msg);
            if (auto speak = row->childAs<rt::TextField>("txtSpeak")) {
                speak->setWordWrap(true);
                speak->setMultiline(true);
                speak->setHeight(kBubbleHeight);
            }
            if (auto bubble = row->childAs<rt::DisplayObject>("BgTxt")) bubble->setHeight(kBubbleHeight);
            break;
        }
    }
    if (auto time = row->childAs<rt::TextField>("txtTime")) {
        time->setText(date);
        time->setVisible(bTime);
    }
    // Only the invitation's answers take taps inside a row.
    for (std::string_view part : {"txtName", "txtSpeak", "txtTime", "txtDate", "mcPic", "BgTxt"})
        if (auto c = row->childAs<rt::DisplayObject>(part))
            if (auto* io = dynamic_cast<rt::InteractiveObject*>(c.get())) io->setMouseEnabled(false);
    // The new row starts where the heights of all earlier rows add up. After a separator (22 + 4)
    // and a text (37 + 4) the third row stands at y 67.
    double y = 0;
    for (const auto& r : aTalkPersonUnit)
        if (r) y += r->getProperty("iRowHeight").toDouble();
    // The stored height includes a gap of 4 to the next row. It is the value summed above, so a
    // row must carry it before the next one is added.
    row->setDynamicProperty("iRowHeight", rt::Value(height + 4));
    // -1 means that no history entry belongs to the row; BuildTalkRows replaces it with the
    // entry's index for rows drawn from the history.
    row->setDynamicProperty("iHistoryIndex", rt::Value(-1));
    row->setName(std::string(kChatRowPrefix) + std::to_string(iIndex));
    row->setY(y);
    tank->addChild(row);
    aTalkPersonUnit.push_back(row);
    // Once the rows are higher than 200, the tank is moved so that its lower edge lies at 300 and
    // the newest row is visible: a height of 500 gives y -200.
    if (tank->height() > 200) tank->setY(300 - tank->height());
}

// The vector is static, so the returned reference stays valid for the gesture handler. Its second
// value equals the y at which setTalkPersonList places the tank, and the two should change
// together.
const std::vector<double>& LbSocialTalkUI::g_TalkListDragArea() {
    static const std::vector<double> area = {-8, 38, 456, 234};
    return area;
}

const std::vector<double>& LbSocialTalkUI::g_TalkDragArea() {
    static const std::vector<double> area = {-8, 73, 456, 234};
    return area;
}

}  // namespace modules::socialtalk
