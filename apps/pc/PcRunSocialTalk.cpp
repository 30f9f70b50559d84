/*
 * Drives the social talk icon and its window with mouse events on the stage and keeps what was
 * seen for the summary. Frame is called repeatedly with the current time: step_ picks the work,
 * and a step either returns false to wait or calls next(), which moves on and restarts the step's
 * clock. The strings filled on the way are read back by SummaryLines. A step that waits too long
 * ends the watch, so that the demo can go on.
 */
#include "apps/pc/PcRunSocialTalk.h"

#include "app/Main.h"
#include "modules/socialtalk/LbSocialTalkUI.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"

namespace pc {

namespace {

// The limit holds for each step by itself, since next() sets stepAt_ anew; the whole watch may
// last longer.
constexpr int64_t kGiveUpMs = 20000;
// One past the last step: the work runs from 0 to 6, and both the last next() and giving up end
// here.
constexpr int32_t kDone = 7;

std::string TextOf(const rt::MovieClip& row, std::string_view part) {
    auto field = row.childAs<rt::TextField>(part);
    return field ? field->text() : std::string();
}

}  // namespace

bool SocialTalkWatch::Frame(app::Main& root, const SocialTalkHands& h) {
    if (step_ >= kDone) return true;
    // A negative stepAt_ means that no step has begun, so the first call starts the clock.
    if (stepAt_ < 0) stepAt_ = h.now;
    auto module = std::dynamic_pointer_cast<modules::socialtalk::LbSocialTalkUI>(
        root.g_mSocialTalkUI_main);
    // Tested before the module and icon are needed, so a module that does not load also runs into
    // the limit. At exactly 20000 ms the step still waits.
    if (h.now - stepAt_ > kGiveUpMs) {
        h.say("social talk: nothing came at step " + std::to_string(step_) + "; the demo goes on");
        step_ = kDone;
        return true;
    }
    const auto icon = module ? module->g_mcTalkIcon : nullptr;
    if (!icon || !h.stage) return false;
    // localToGlobal takes the icon's own unscaled coordinates, so the scale is divided out first:
    // a width of 60 at scale 1.5 is 40 inside the icon, and its middle is 20.
    const rt::Point centre = icon->localToGlobal({icon->width() / icon->scaleX() / 2,
                                                  icon->height() / icon->scaleY() / 2});
    double far = 0;
    auto next = [&] {
        ++step_;
        stepAt_ = h.now;
    };
    switch (step_) {
        case 0:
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
            h.stage->mouseDown(centre.x, centre.y);
            // On a stage 1000 wide, with the icon's middle at 100, the moves go to 450 and then
            // 800. The release comes at the last move's point, so it adds no further shift.
            h.stage->mouseMove((centre.x + far) / 2, centre.y - 60);
            h.stage->mouseMove(far, centre.y - 120);
            h.stage->mouseUp(far, centre.y - 120);
            h.say("social talk: demo drags the icon across the lobby");
            next();
            return false;
        }
        case 2: {
            // The icon gets 400 ms to come to rest before its x is read.
            if (h.now - stepAt_ < 400) return false;
            const double x = icon->x();
            snapped_ = x <= 5 ? "the left side" : "the right side";
            h.say("social talk: the icon snapped to " + snapped_);
            next();
            return false;
        }
        case 3:
            // The middle is worked out afresh in each call, so the tap lands where the icon came
            // to rest and not where the drag began.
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
            for (const auto& row : rows) {
                // The row's frame tells its layout. The first row of each kind is kept; later ones
                // of that kind are passed over.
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
            // Two signs are needed, a sixth row and an answered ping. A null counter is never
            // read; the step then waits until the limit.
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
        case 6: {
            auto close = module->Part<rt::DisplayObject>("btnClose");
            if (!close) return false;
            // The bounds are asked for in the stage's coordinates, because the click is given in
            // them.
            const rt::Rectangle box = close->getBounds(h.stage);
            h.stage->click(box.x + box.width / 2, box.y + box.height / 2);
            // If the window still shows after the click, the next call presses again.
            if (module->g_mcTalkMain->visible()) return false;
            h.say("social talk: demo presses the window's close button; the icon shows again");
            next();
            return true;
        }
        default:
            return true;
    }
}

// A watch that gave up early still gives its four lines, with "not reached" where a string stayed
// empty.
std::vector<std::string> SocialTalkWatch::SummaryLines() const {
    auto or_not = [](const std::string& s) { return s.empty() ? std::string("not reached") : s; };
    return {"  social talk: " + (loaded_.empty() ? std::string("not reached")
                                                 : "loaded from " + loaded_ + " at the first lobby entry"),
            "  social talk icon: " + (snapped_.empty() ? std::string("not reached")
                                                       : "dragged, snapped to " + snapped_),
            "  social talk channel: " + or_not(channel_),
            "  social talk pings: " + or_not(pongs_)};
}

}  // namespace pc
