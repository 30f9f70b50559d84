/*
 * Drives the social-talk module through steps 0 to 16, at most one a frame, with mouse events sent
 * straight to the stage. Frame reads the module's own lists and pages to see whether the last
 * action has had its effect, records it in a string, and taps the part that leads to the next
 * step. Each step relies on the page the step before it opened, so their order is fixed. A step
 * that lacks something is tried again each frame until its time runs out, which ends the whole
 * visit. SummaryLines reads the strings, and those never filled tell how far it came.
 */
#include "apps/player/SocialTalk.h"

#include "app/Main.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace pc {

namespace {

// The limit for one step, not for the visit: the clock starts again whenever a step is done.
constexpr int64_t kGiveUpMs = 20000;
// One past the last case. The last step reaches it by counting up and the give-up sets it
// directly; Frame answers true from then on. A step added at the end must raise it.
constexpr int32_t kDone = 17;
// The demo's own quick phrase: sent once, then found in the phrase view at every later start.
constexpr std::string_view kPhrase = "ไปเล่นโป๊กเกอร์กัน!";
constexpr std::string_view kTyped = "เจอกันที่โต๊ะนะ";

std::string TextOf(const rt::MovieClip& row, std::string_view part) {
    auto field = row.childAs<rt::TextField>(part);
    return field ? field->text() : std::string();
}

// A finger's tap at the middle of a part of the window; false when it is not shown.
bool TapPart(modules::socialtalk::LbSocialTalkUI& m, rt::Stage& stage, std::string_view path) {
    auto part = m.Part<rt::DisplayObject>(path);
    // Being on the stage is not enough: a part can be visible itself while a page above it is
    // hidden, and a click at its middle would then land on something else. So each parent up to
    // the top is checked.
    if (!part || !part->stage()) return false;
    for (rt::DisplayObject* o = part.get(); o; o = o->parent())
        if (!o->visible()) return false;
    // The bounds are taken in the stage's coordinates because click expects a point there: x 100
    // and width 40 give 120.
    const rt::Rectangle box = part->getBounds(&stage);
    stage.click(box.x + box.width / 2, box.y + box.height / 2);
    return true;
}

// The separator goes before every name but the first, so "A" and "B" give "A, B" and an empty list
// gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

// Returns true when the visit is over, whether by its last step or by giving up. The module is
// looked up anew each frame and may still be null.
bool SocialTalkWatch::Frame(app::Main& root, const SocialTalkHands& h) {
    if (step_ >= kDone) return true;
    if (stepAt_ < 0) stepAt_ = h.now;
    auto module = std::dynamic_pointer_cast<modules::socialtalk::LbSocialTalkUI>(
        root.g_mSocialTalkUI_main);
    // Tested before the module and the stage are, so a module that never loads also runs out of
    // time and does not hold the lobby's road for good.
    if (h.now - stepAt_ > kGiveUpMs) {
        h.say("social talk: nothing came at step " + std::to_string(step_) + "; the demo goes on");
        step_ = kDone;
        return true;
    }
    const auto icon = module ? module->g_mcTalkIcon : nullptr;
    if (!icon || !h.stage) return false;
    // localToGlobal takes a point in the icon's own units, while width() includes the scale, so
    // the scale is divided out first: a width of 80 at scale 0.5 is 160 local units, with the
    // middle at 80.
    const rt::Point centre = icon->localToGlobal({icon->width() / icon->scaleX() / 2,
                                                  icon->height() / icon->scaleY() / 2});
    double far = 0;
    // Restarting the clock here gives the new step its full time and makes its own waits count
    // from now.
    auto next = [&] {
        ++step_;
        stepAt_ = h.now;
    };
    switch (step_) {
        case 0:
            // The icon's own flag says nothing of its parent, so the module's visibility is asked
            // for as well.
            if (!icon->stage() || !icon->visible() || !module->visible()) return false;
            loaded_ = root.g_mLobbyPathList->sSocialTalkFileName;
        h.say("social talk: the module is loaded from " + loaded_ +
                  " at the first lobby entry; its icon floats over the lobby");
            next();
            return false;
        case 1: {
            // A finger takes the icon over most of the lobby's width and up, and lets it go there:
            // the icon floats over every screen after, and low on the right it would lie over the
            // race table's ticket lock button.
            far = 0.8 * h.stage->stageWidth();
            // The moves between press and release make this a drag; step 3 sends a press and
            // release without them as a tap. On a stage 1000 wide with the icon's centre at x 100,
            // the finger goes by 450 to 800, and ends 120 above its start.
            h.stage->mouseDown(centre.x, centre.y);
            h.stage->mouseMove((centre.x + far) / 2, centre.y - 60);
            h.stage->mouseMove(far, centre.y - 120);
            h.stage->mouseUp(far, centre.y - 120);
            h.say("social talk: demo drags the icon across the lobby");
            next();
            return false;
        }
        case 2: {
            // The 400 ms give the icon time to slide to its side before its x is read.
            if (h.now - stepAt_ < 400) return false;
            const double x = icon->x();
            // An x up to 5 counts as the left edge, so 3 is left and 900 is right.
            snapped_ = x <= 5 ? "the left side" : "the right side";
            h.say("social talk: the icon snapped to " + snapped_);
            next();
            return false;
        }
        case 3:
            // The centre was worked out again in this frame, so the tap lands where the icon has
            // snapped. If the window is not visible right after it, the next frame taps again.
            h.stage->mouseDown(centre.x, centre.y);
            h.stage->mouseUp(centre.x, centre.y);
            if (!module->g_mcTalkMain || !module->g_mcTalkMain->visible()) return false;
            h.say("social talk: demo taps the icon: the window opens on page " +
                  std::to_string(module->CurrentPage()) + ", the channel " + module->g_NowChannelName);
            next();
            return false;
        case 4: {
            const auto& rows = module->aChannelTalkPersonListUnit;
            if (rows.size() < 5) return false;
            std::string sticker, day, system;
            // A row's current frame is its layout: 1 is a day separator, 5 and 6 carry a sticker
            // picture, 7 is a line that counts as a system line when its sender reads "ระบบ:"
            // (Thai for "system"). The empty() tests keep the first find of each kind.
            for (const auto& row : rows) {
                const int32_t layout = row->currentFrame();
                if ((layout == 5 || layout == 6) && sticker.empty())
                    if (auto pic = row->childAs<rt::MovieClip>("mcPic"))
                        sticker = "a sticker (" + std::to_string(pic->currentFrame()) + ")";
                if (layout == 1 && day.empty()) day = "a day separator (" + TextOf(*row, "txtDate") + ")";
                if (layout == 7 && TextOf(*row, "txtName") == "ระบบ:" && system.empty())
                    system = "a system line (" + TextOf(*row, "txtSpeak") + ")";
            }
            channel_ = "the gateway's history of " + std::to_string(rows.size()) + " rows with " +
                       sticker + ", " + day + ", " + system;
            h.say("social talk: the channel shows " + channel_);
            next();
            return false;
        }
        case 5: {
            const auto& rows = module->aChannelTalkPersonListUnit;
            // Step 4 was content with five rows, so a sixth is awaited here and the last row is
            // reported as the live one. Without a pong counter this step cannot pass and ends in
            // the give-up.
            if (rows.size() < 6 || !h.pongs || h.pongs->load() < 1) return false;
            const auto& live = rows.back();
            channel_ += " and a live line from " + TextOf(*live, "txtName") + " " +
                        TextOf(*live, "txtSpeak");
            pongs_ = std::to_string(h.pongs->load()) + " ping answered with a pong";
            h.say("social talk: a live line comes in (" + TextOf(*live, "txtName") + " " +
                  TextOf(*live, "txtSpeak") + "); the gateway's channel ping is answered with a pong");
            next();
            return false;
        }
        case 6:
            if (!TapPart(*module, *h.stage, "btnTalk")) return false;
            h.say("social talk: demo taps the talk tab");
            next();
            return false;
        case 7: {
            // Sub page 1 of the talk tab is the friend list; two rows at least must be in it.
            if (module->SubPage("mcTalk") != 1 || module->g_mSocialItems.size() < 2) return false;
            std::vector<std::string> names;
            // Null rows are skipped, so the number reported is that of the names collected and not
            // the list's size.
            for (const auto& row : module->g_mSocialItems)
                if (row) names.push_back(TextOf(*row, "Nickname_txt"));
            friends_ = "the friend list of " + std::to_string(names.size()) + " (" + Joined(names) + ")";
            h.say("social talk: the talk tab shows " + friends_ + "; demo taps the conversations");
            if (!TapPart(*module, *h.stage, "mcTalk.btnTalkList")) return false;
            next();
            return false;
        }
        case 8: {
            const auto& rows = module->aTalkPersonListUnit;
            if (rows.empty() || !rows[0]) return false;
            // The row comes from the module's list and has no part path, so it is clicked through
            // its bounds and not with TapPart.
            const rt::Rectangle box = rows[0]->getBounds(h.stage);
            h.stage->click(box.x + box.width / 2, box.y + box.height / 2);
            h.say("social talk: demo taps the conversation with " +
                  TextOf(*std::dynamic_pointer_cast<rt::MovieClip>(rows[0]), "txtName"));
            next();
            return false;
        }
        case 9: {
            if (module->SubPage("mcTalk") != 3 || module->aTalkPersonUnit.size() < 4) return false;
            int texts = 0, stickers = 0;
            for (const auto& r : module->aTalkPersonUnit) {
                auto row = std::dynamic_pointer_cast<rt::MovieClip>(r);
                // Each comparison adds 0 or 1. Rows with the layouts 2, 3, 5 and 1 give two lines
                // and one sticker out of four rows.
                texts += row->currentFrame() == 2 || row->currentFrame() == 3;
                stickers += row->currentFrame() == 5;
            }
            conversation_ = "the history with " + module->sNowTalkPersonName + ": " +
                            std::to_string(module->aTalkPersonUnit.size()) + " rows (" +
                            std::to_string(texts) + " lines, " + std::to_string(stickers) +
                            " sticker, the closing day row)";
            // Must be noted before anything is sent: step 10 uses it as the index of the first new
            // row. With 4 rows before, the echoed line is row 4 and the sticker row 5, so six rows
            // are needed.
            rowsBefore_ = module->aTalkPersonUnit.size();
            auto input = module->Part<rt::TextField>("mcTalk.txtEnterText");
            if (!input) return false;
            input->receiveTextInput(std::string(kTyped));
            // The order matters: the line goes out first, then the picture panel is opened,
            // because its sticker can be tapped only while it shows. The results are not looked at
            // here; step 10 sees by the row count whether both came back.
            TapPart(*module, *h.stage, "mcTalk.btnSend");
            TapPart(*module, *h.stage, "mcTalk.btnPic");
            TapPart(*module, *h.stage, "mcTalk.PicPanel.mcIconMove.pic_3");
            h.say("social talk: the conversation shows " + conversation_ +
                  "; demo types a line, sends it and sends sticker 3");
            next();
            return false;
        }
        case 10: {
            const auto& rows = module->aTalkPersonUnit;
            if (rows.size() < rowsBefore_ + 2) return false;
            auto line = std::dynamic_pointer_cast<rt::MovieClip>(rows[rowsBefore_]);
            auto sticker = std::dynamic_pointer_cast<rt::MovieClip>(rows[rowsBefore_ + 1]);
            auto pic = sticker->childAs<rt::MovieClip>("mcPic");
            // A sticker row without its picture clip is reported as sticker 0.
            echoed_ = "the line \"" + TextOf(*line, "txtSpeak") + "\" (layout " +
                      std::to_string(line->currentFrame()) + ") and sticker " +
                      std::to_string(pic ? pic->currentFrame() : 0) + " from " + TextOf(*sticker, "txtName");
            h.say("social talk: the demo gateway echoes " + echoed_ + "; demo taps the guild tab");
            if (!TapPart(*module, *h.stage, "btnGuild")) return false;
            next();
            return false;
        }
        case 11:
            // Without a guild the page offers one; the newbie guild takes the player in.
            if (module->SubPage("mcGuild") != 1) return false;
            if (!TapPart(*module, *h.stage, "mcGuild.mcJoinNewGuild")) return false;
            h.say("social talk: no guild yet: demo joins the newbie guild");
            next();
            return false;
        case 12: {
            // A guild id above 0 shows that joining has worked. The guild tab is then tapped once
            // more, and step 13 waits for the talk page behind it.
            if (root.g_mPlayerParam->iGuildID <= 0) return false;
            if (!TapPart(*module, *h.stage, "btnGuild")) return false;
            next();
            return false;
        }
        case 13: {
            const auto& rows = module->aGuildTalkPersonListUnit;
            // Sub page 3 is the guild's talk; the member list that step 14 waits for is sub page
            // 2.
            if (module->SubPage("mcGuild") != 3 || rows.size() < 4) return false;
            guild_ = "the talk of guild " + std::to_string(root.g_mPlayerParam->iGuildID) + " (" +
                     std::to_string(rows.size()) + " rows)";
            if (!TapPart(*module, *h.stage, "mcGuild.mcGuildList")) return false;
            next();
            return false;
        }
        case 14: {
            // The page must be checked along with the rows, because g_mSocialItems also held the
            // friend list in step 7.
            if (module->SubPage("mcGuild") != 2 || module->g_mSocialItems.size() < 3) return false;
            std::vector<std::string> names;
            for (const auto& row : module->g_mSocialItems)
                if (row) names.push_back(TextOf(*row, "Nickname_txt") + " " + TextOf(*row, "Level_txt"));
            // Added to what step 13 wrote, so one summary line carries both the talk and the
            // members.
            guild_ += " and its member list (" + Joined(names) + ")";
            h.say("social talk: the guild page shows " + guild_ + "; demo taps the rank tab");
            if (!TapPart(*module, *h.stage, "btnRank")) return false;
            next();
            return false;
        }
        case 15: {
            const auto& rows = module->g_mRankItems;
            if (module->g_RankSelectIndex != 81 || rows.size() < 3) return false;
            rank_ = "board 81 with " + std::to_string(rows.size()) + " rows, first " +
                    TextOf(*rows[0], "Nickname_txt") + " " + TextOf(*rows[0], "Coin_txt");
            // The channel pane's phrase view: the demo's phrase is there from an earlier start,
            // or is written and sent now.
            TapPart(*module, *h.stage, "btnChannel");
            // Each tap shows what the next one needs: the channel pane, its picture panel, then
            // the panel's phrase view. If the field or the send button is not there after them,
            // the step returns false and the next frame goes through the series again.
            TapPart(*module, *h.stage, "mcChannel.btnPic");
            TapPart(*module, *h.stage, "mcChannel.PicPanel.picSwitch1");
            auto field = module->Part<rt::TextField>("mcChannel.PicPanel.mcTxtPanel.sendtxt_0");
            if (!field) return false;
            // Compared before the field is written, since afterwards it would match every time. It
            // tells a phrase kept from an earlier start from one written now.
            const bool kept = field->text() == kPhrase;
            if (!kept) field->setText(std::string(kPhrase));
            if (!TapPart(*module, *h.stage, "mcChannel.PicPanel.mcTxtPanel.btnSend0")) return false;
            phrase_ = std::string("\"") + std::string(kPhrase) + "\" " +
                      (kept ? "kept from the last start" : "written, sent and stored");
            h.say("social talk: the rank page shows " + rank_ + "; the quick phrase " + phrase_);
            next();
            return false;
        }
        case 16: {
            auto close = module->Part<rt::DisplayObject>("btnClose");
            if (!close) return false;
            const rt::Rectangle box = close->getBounds(h.stage);
            h.stage->click(box.x + box.width / 2, box.y + box.height / 2);
            // The window must be hidden right after the click; otherwise the step stays and the
            // next frame clicks again.
            if (module->g_mcTalkMain->visible()) return false;
            h.say("social talk: demo presses the window's close button; the icon shows again");
            next();
            return true;
        }
        default:
            return true;
    }
}

// Gives ten lines however the visit ended. The first two wrap their value in words of their own,
// so they test for empty themselves and do not use or_not.
std::vector<std::string> SocialTalkWatch::SummaryLines() const {
    auto or_not = [](const std::string& s) { return s.empty() ? std::string("not reached") : s; };
    return {"  social talk: " + (loaded_.empty() ? std::string("not reached")
                                                 : "loaded from " + loaded_ + " at the first lobby entry"),
            "  social talk icon: " + (snapped_.empty() ? std::string("not reached")
                                                       : "dragged, snapped to " + snapped_),
            "  social talk channel: " + or_not(channel_),
            "  social talk pings: " + or_not(pongs_),
            "  social talk friends: " + or_not(friends_),
            "  social talk conversation: " + or_not(conversation_),
            "  social talk echo: " + or_not(echoed_),
            "  social talk guild: " + or_not(guild_),
            "  social talk rank: " + or_not(rank_),
            "  social talk quick phrase: " + or_not(phrase_)};
}

}  // namespace pc
