// The shell's sound bridge over its one sound player (music, effect channels, the fixed table of
// lobby effects), and its small forwarding and utility operations reached by name: actions for
// the zone and table modules, the frame-rate overlay, the memory hook.
#include <array>
#include <exception>

#include "BasicClient/Redact.h"
#include "app/Main.h"
#include "app/PatchList.h"

namespace app {

namespace {

std::string Tagged(std::string line) {
    return line + std::string(Main::kClassTag);
}

// One row ties the name a caller asks for to its file and to the effect channel it plays on. Two
// effects on one channel share that channel's volume; channel 3 is the one SetSoundVolumes leaves
// alone.
struct LobbyEffect {
    std::string_view sName;
    std::string_view sFile;
    int32_t iChannel;
};

// "WelcomeSE" is looked up apart: its file depends on the login type.
constexpr std::array<LobbyEffect, 14> kLobbyEffects = {{
    {"BtnSE", "sdHallButton.mp3", 0},
    {"MissionPrizeSE", "sdMissionPrize.mp3", 1},
    {"JoinTableSE", "sdJoinWaitTable.mp3", 1},
    {"LeaveTableSE", "sdLeaveWaitTable.mp3", 1},
    {"RevInviteSE", "sdRevInvite.mp3", 2},
    {"FriendSE", "sdFriend.mp3", 2},
    {"GuildMissionSE", "mjf011.mp3", 3},
    {"GuildMissionSE_FAIL", "ltf054.mp3", 3},
    {"CoinHarvest", "coinharvest.mp3", 3},
    {"RedEnvelope", "redenvelope.mp3", 3},
    {"GG", "gg.mp3", 3},
    {"BankClick", "bankclick.mp3", 3},
    {"BankCancel", "bankcancel.mp3", 3},
    {"BankOK", "bankok.mp3", 3},
}};

}  // namespace

// ---- sounds ------------------------------------------------------------------------------------

void Main::PlaySoundMedia(bool bBGM, const std::string& sWork, const std::string& sName,
                          int32_t iChannel, int32_t iLevel, bool bRepeat) {
    // Nothing new starts in the background; "NoSound" still stops the music there.
    if (!g_mMediaPlayer || (g_mMainInfo->bAppIsBackground && sName != "NoSound")) {
        // Without a player every request ends here, "NoSound" included. In the background the name
        // alone decides, whatever bBGM says.
        bcPushDebugMeg(Tagged("Proc == PlaySoundMedia : not played " + sName));
        return;
    }
    // Music has no channel, so iChannel counts for effects only.
    if (bBGM) {
        g_mMediaPlayer->PlayBGM(sWork, sName, iLevel, bRepeat);
    } else {
        g_mMediaPlayer->PlaySE(sWork, sName, iChannel, iLevel, bRepeat);
    }
}

// There is no background check here, unlike in PlaySoundMedia: onStageDeactivate marks the app as
// in the background first and then sets the volumes to 0 through this method.
void Main::SetSoundMediaVol(bool bBGM, int32_t iChannel, int32_t iLevel) {
    if (!g_mMediaPlayer) {
        bcPushDebugMeg(Tagged("Proc == SetSoundMediaVol : No g_mMediaPlayer"));
        return;
    }
    if (bBGM) {
        g_mMediaPlayer->SetBGMVol(iLevel);
    } else {
        g_mMediaPlayer->SetSEVol(iChannel, iLevel);
    }
}

void Main::StopSoundMedia(bool bBGM) {
    if (!g_mMediaPlayer) {
        bcPushDebugMeg(Tagged("Proc == StopSoundMedia : No g_mMediaPlayer"));
        return;
    }
    if (bBGM) {
        // Music is stopped by playing the name "NoSound". It goes straight to the player and so
        // needs no exception from the background rule.
        g_mMediaPlayer->PlayBGM("", "NoSound", 0, false);
    } else {
        g_mMediaPlayer->StopAllSE();
    }
}

// Turns an effect name into a file and a channel and plays it once through PlaySoundMedia, so the
// background rule holds for lobby effects too. The second argument is ignored.
void Main::PlayLobbySE(const std::string& sName, bool) {
    if (!bc_g_mLocalSetting) return;
    std::string_view file;
    // Channel 1 stays in force for "WelcomeSE" alone; a name found in the table brings its own
    // channel.
    int32_t channel = 1;
    if (sName == "WelcomeSE") {
        file = g_mOrbParam->sLoginType == "Zenda" ? "lof002_hk.mp3" : "sdWelcome.mp3";
    } else {
        for (const LobbyEffect& effect : kLobbyEffects) {
            if (effect.sName == sName) {
                file = effect.sFile;
                channel = effect.iChannel;
                break;
            }
        }
    }
    // An unknown name leaves the file empty and is dropped without a debug line.
    if (file.empty()) return;
    // The volume is read from the local settings at each call, so a changed setting counts from
    // the next effect on.
    const auto level =
        static_cast<int32_t>(PatchList::IntegerReading(rt::Json(bc_g_mLocalSetting->sSoundEff), 0));
    PlaySoundMedia(false, "Lobby", std::string(file), channel, level, false);
}

// ---- forwarding --------------------------------------------------------------------------------

void Main::NotifyZoneAction(const rt::Json& mObj) {
    if (!g_mLobbyUI_mc) {
        bcPushDebugMeg(Tagged("Proc == NotifyZoneAction : No LobbyUI"));
        return;
    }
    // The loan is a named local so that it lasts until the called method has returned.
    const rt::JsonLoan action(mObj);
    if (!g_mLobbyUI_mc->tryCallMethod("ezNotifyZoneAction", {action.value()}))
        bcPushDebugMeg(Tagged("Proc == NotifyZoneAction : No ezNotifyZoneAction"));
}

// Unlike NotifyZoneAction, a missing module or a module without the method is passed over without
// a debug line.
void Main::NotifyGameAction(const rt::Json& mObj) {
    // The callers only pass actions while the work is "GameUI".
    if (auto module = GetInterface("GameUI")) {
        const rt::JsonLoan action(mObj);
        module->tryCallMethod("ezNotifyGameAction", {action.value()});
    }
}

// ---- utilities ---------------------------------------------------------------------------------

void Main::CleariOSMemory() {
    // The hook only writes its line. bcClientRelease calls it by name on every platform.
    bcPushDebugMeg(Tagged("Proc == CleariOSMemory"));
}

void Main::setTiroStatus() {
    SaveLocalSetting();
}

// Splits the text into its characters, last one first, so that index 0 is the lowest digit: "1250"
// gives "0", "5", "2", "1". Empty text gives an empty list.
std::vector<std::string> Main::GetShowNumberData(const std::string& sNumber) {
    // One entry per character, so a multi-byte character stays whole.
    std::vector<std::string> digits;
    for (size_t i = 0; i < sNumber.size();) {
        size_t end = i + 1;
        // UTF-8 continuation bytes have the form 10xxxxxx, so the mask 0xC0 leaves 0x80. For the
        // bytes E2 82 AC, the last two match and end moves from i + 1 to i + 3: one entry of three
        // bytes.
        while (end < sNumber.size() && (static_cast<unsigned char>(sNumber[end]) & 0xC0) == 0x80)
            ++end;
        // Inserting at the front is what reverses the order.
        digits.insert(digits.begin(), sNumber.substr(i, end - i));
        i = end;
    }
    return digits;
}

void Main::PrintObjData(const rt::Json& mObj) {
    // A list or a plain value has no member names and goes out as one line of JSON. An empty
    // object writes nothing at all.
    if (!mObj.is_object()) {
        bcPushDebugMeg(Tagged("Proc == PrintObjData : " + mObj.dump()));
        return;
    }
    for (auto it = mObj.begin(); it != mObj.end(); ++it) {
        // "name = value" is not JSON, so the central redaction cannot see the member: masked here.
        const std::string value = bc::IsSecretMember(it.key())      ? std::string("***")
                                  : it->is_string() ? it->get<std::string>()
                                                    : it->dump();
        bcPushDebugMeg(Tagged("Proc == PrintObjData : " + it.key() + " = " + value));
    }
}

// The overlay is made at the first show and reused by later ones. Hiding drops it, so the next
// show builds a new one and reads bFPSGraphLine again.
void Main::SetFPSInfo(bool bShow) {
    if (bShow) {
        if (!g_mFPSView)
            g_mFPSView = std::make_shared<com::debug::FPSStats>(g_mOrbParam->bFPSGraphLine);
        const std::shared_ptr<rt::Sprite>& layer = g_mDebugLayer_mc;
        if (!layer) {
            // The view is kept even without a layer; a later show attaches it once the layer is
            // there.
            bcPushDebugMeg(Tagged("Proc == SetFPSInfo : No g_mDebugLayer_mc"));
        } else {
            // A repeated show finds the parent set and does not add the view again.
            if (!g_mFPSView->parent()) layer->addChild(g_mFPSView);
            // The debug layer lies above the other layers, so it must not catch taps meant for the
            // screens below. This covers everything in the layer, the debug view included, and
            // stays so after the overlay is hidden.
            layer->setMouseEnabled(false);
            layer->setMouseChildren(false);
        }
        g_mFPSView->setAlpha(0.7);
        g_mFPSView->setMouseEnabled(false);
        g_mFPSView->setMouseChildren(false);
    } else if (g_mFPSView) {
        // The view has to leave its parent before the pointer is dropped; resetting the pointer
        // alone would not take it off the display list.
        if (rt::DisplayObjectContainer* holder = g_mFPSView->parent())
            holder->removeChild(g_mFPSView.get());
        g_mFPSView.reset();
    }
    bcSetCheckFpsInfo(false);
}

}  // namespace app
