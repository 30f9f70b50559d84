// The table's own message panel (button modes, the status that decides what OK does), the table
// menu and its two leave buttons, the game server's disconnect notice and the leave routine.
#include <exception>

#include "GameLinkData/ZoneParam.h"
#include "MobileLobby/LobbyData/GameParam.h"
#include "MobileLobby/LobbyData/PlayerParam.h"
#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"
#include "runtime/anim/Owned.h"

namespace modules::race {

// ---- the panel ---------------------------------------------------------------------------------

void EQTableMain::MessageShow(const std::string& sText, int32_t iMode) {
    // The two extra texts belong to mode 3 alone, so they are cleared first and shown again only
    // there. A mode outside the switch changes just the text and leaves buttons and status as they
    // were.
    Show("g_Message.txt_1", false);
    Show("g_Message.txt_2", false);
    auto ok = Clip("g_Message.ok");
    auto cannel = Clip("g_Message.cannel");
    auto prompt = [&](bool bClose, bool bList) {
        Show("g_Message.x_btn", bClose);
        Show("g_Message.gold_btn", bClose);
        Show("g_Message.gotoGameList_btn", bList);
    };
    switch (iMode) {
        case -1:
        case 0:
        case 2:
            ok->setVisible(iMode != -1);
            cannel->setVisible(false);
            prompt(false, false);
            // The status decides what OK will do in showmessageMouseEvent: 99 sends the EXIT event
            // and 0 just closes the panel.
            g_messageStatus = iMode == 2 ? 99 : 0;
            // OK stands at -72 when it is alone and at -168 when cannel is shown beside it.
            ok->setX(-72);
            break;
        case 1:
            ok->setVisible(true);
            cannel->setVisible(true);
            prompt(false, false);
            // Status 10 makes OK leave the table, so mode 1 is the question form and cannel is the
            // way to stay.
            g_messageStatus = 10;
            ok->setX(-168);
            break;
        case 3:
            ok->setVisible(false);
            cannel->setVisible(false);
            Show("g_Message.txt_1", true);
            Show("g_Message.txt_2", true);
            // Modes 3 and 4 hide OK and cannel and never set g_messageStatus, since their buttons
            // act by name and not by status.
            prompt(true, true);
            break;
        case 4:
            ok->setVisible(false);
            cannel->setVisible(false);
            prompt(true, false);
            break;
        default:
            break;
    }
    SetText("g_Message.txt", sText);
    g_Message->setVisible(true);
}

void EQTableMain::MessageTop(const std::string& sText) {
    // Taking the panel out and adding it again makes it the last child, drawn over everything else
    // on the table. Buttons and status are left alone, so callers set them afterwards.
    if (g_Message->parent() == this) removeChild(g_Message.get());
    addChild(g_Message);
    Show("g_Message.txt_1", false);
    Show("g_Message.txt_2", false);
    SetText("g_Message.txt", sText);
    g_Message->setVisible(true);
}

void EQTableMain::MessageOneButton(const std::string& sText, int32_t iStatus) {
    MessageTop(sText);
    auto ok = Clip("g_Message.ok");
    ok->setVisible(true);
    ok->setX(-72);
    for (const char* b : {"g_Message.cannel", "g_Message.x_btn", "g_Message.gold_btn",
                          "g_Message.gotoGameList_btn"})
        Show(b, false);
    g_messageStatus = iStatus;
}

// Also resets the status to 0, so a handler must read g_messageStatus before calling this. The x,
// gold and game list buttons are not touched; whoever used them hides them separately.
void EQTableMain::CloseMessage() {
    Show("g_Message.txt_1", false);
    Show("g_Message.txt_2", false);
    g_Message->setVisible(false);
    g_messageStatus = 0;
    Clip("g_Message.ok")->setX(-72);
    Show("g_Message.cannel", false);
}

void EQTableMain::setGameMsg0(const std::string& sZone, const std::string& sMsg) {
    SetText("backPanel_mc.zone_mc", sZone);
    // The frame scripts of playerPanel_mc show this field in frame 3 and hide it in the others, so
    // the text can be set while it is out of sight.
    SetText("playerPanel_mc.show_txt", sMsg);
}

void EQTableMain::showmessageMouseEvent(rt::Event& e) {
    // One handler serves all the panel's buttons and tells them apart by the name of the object it
    // was bound to.
    auto* target = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
    if (!target) return;
    const std::string name = target->name();
    PlaySound(bgm02_mc, "EQE01");
    auto hidePrompt = [&] {
        for (const char* b : {"g_Message.x_btn", "g_Message.gotoGameList_btn", "g_Message.gold_btn"})
            Show(b, false);
    };
    // After the disconnect notice no display may offer a way to stay: whatever the panel shows
    // over it, a button that would close it leaves.
    if (g_bMustLeave && (name == "ok" || name == "cannel" || name == "x_btn")) return DoLeaveGame();
    if (name == "ok") {
        // Status 8 comes from gameCloseMouseEvent and 10 from mode 1 or the disconnect notice;
        // both leave the table. Status 1 leaves too, but first asks for the lobby store.
        switch (g_messageStatus) {
            case 0:
                CloseMessage();
                break;
            case 8:
            case 10:
                CloseMessage();
                DoLeaveGame();
                break;
            case 1:
                if (auto game = ezAs<MobileLobby::LobbyData::GameParam>(ezGetGameParam()))
                    game->bBackToLobbyStore = true;
                // The store flag is set before leaving because DoLeaveGame ends by handing control
                // to the shell. Without a game record the flag is skipped and the player still
                // leaves.
                CloseMessage();
                DoLeaveGame();
                break;
            // The panel stays open and keeps its status; what follows is up to whoever listens for
            // EXIT.
            case 99: {
                rt::Event exit("EXIT", true);
                dispatchEvent(exit);
                break;
            }
            default:
                // Only hides the panel: unlike CloseMessage, the status and the buttons' places
                // stay as they are.
                g_Message->setVisible(false);
                break;
        }
    } else if (name == "cannel") {
        // Drops a pending question: the status returns to 0, so a leave that OK would have carried
        // out is forgotten.
        CloseMessage();
    } else if (name == "x_btn") {
        CloseMessage();
        hidePrompt();
    } else if (name == "gotoGameList_btn") {
        const rt::Value info = ezGetMainInfo();
        if (rt::Object* o = info.objectPtr()) {
            // The record is read out, given its one new field and written back, so other entries
            // in mChangeGameData survive. Anything but an object is replaced by an empty one
            // first.
            rt::Json change = OrbAPI::RecordField(info, "mChangeGameData").toJson();
            if (!change.is_object()) change = rt::Json::object();
            change["sGoGameType"] = "gameList";
            o->setProperty("mChangeGameData", rt::Value(change));
        }
        CloseMessage();
        hidePrompt();
        DoLeaveGame();
    } else if (name == "gold_btn") {
        CloseMessage();
        hidePrompt();
        if (auto game = ezAs<MobileLobby::LobbyData::GameParam>(ezGetGameParam()))
            game->bBackToLobbyStore = true;
        DoLeaveGame();
    }
}

// ---- the table menu ----------------------------------------------------------------------------

void EQTableMain::backHomeMouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    backPanel_mc->setVisible(!backPanel_mc->visible());
}

void EQTableMain::setCloseBtnMouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    backPanel_mc->setVisible(false);
}

void EQTableMain::gameOutMouseEvent(rt::Event&) {
    // Mode 1 sets status 10, so the player leaves only on OK; this handler just asks.
    MessageShow(LangText("GameMsg11"), 1);
    PlaySound(bgm02_mc, "EQE01");
    backPanel_mc->setVisible(false);
}

void EQTableMain::gameCloseMouseEvent(rt::Event&) {
    // MessageTop leaves the buttons alone, so the OK and cannel pair is laid out by hand here. The
    // wording depends on whether g_AFS_open is set.
    MessageTop(LangText(g_AFS_open ? "GameMsg10" : "GameMsg11"));
    auto ok = Clip("g_Message.ok");
    ok->setVisible(true);
    ok->setX(-168);
    Show("g_Message.cannel", true);
    for (const char* b : {"g_Message.x_btn", "g_Message.gold_btn", "g_Message.gotoGameList_btn"})
        Show(b, false);
    g_messageStatus = 8;
}

void EQTableMain::recv_EQN2CLT_NTF_DISCONNECT_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    const std::string reason = r.Text("reason");
    // From here on ordinary packets are refused by ezDoSendPktProc, the packet watch is not
    // started again, and the panel's closing buttons leave the table.
    g_bMustLeave = true;
    // Held back while the table loaded, the notice may come under the loading page of the match
    // request: the panel is the way out, so nothing may cover it.
    CloseLoadingPage();
    MessageTop(reason);
    // OK stays where it was; the notice offers no way to stay.
    Clip("g_Message.ok")->setVisible(true);
    for (const char* b : {"g_Message.cannel", "g_Message.x_btn", "g_Message.gold_btn",
                          "g_Message.gotoGameList_btn"})
        Show(b, false);
    g_messageStatus = 10;
}

// ---- leaving -----------------------------------------------------------------------------------

void EQTableMain::send_CLT2EQN_NTF_LEAVE_TABLE_PL() {
    auto player = ezAs<MobileLobby::LobbyData::PlayerParam>(ezGetPlayerParam());
    // The throw also skips whatever follows in the caller's block: in DoLeaveGame the zone notice
    // is then not sent either.
    if (!player) throw rt::Error("no player record");
    send_CLT2EQN_REQ_PLAYER_BET_Action(
        rt::Json{{"hst_id", player->iHstID}, {"proto", "CLT2EQN_NTF_LEAVE_TABLE_PL"}}.dump());
}

void EQTableMain::Pkt_GCT2GWY_NTF_LEAVE_ZONE() {
    auto zone = ezAs<GameLinkData::ZoneParam>(ezGetZoneParam());
    if (!zone) throw rt::Error("no zone record");
    ezDoSendPktProc({{"proto", "GCT2GWY_NTF_LEAVE_ZONE"}, {"zone_id", zone->EQ_ZoneID}}, g_sUIName);
}

void EQTableMain::ezDoSendPktProc(const rt::Json& mPktObj, std::string_view sUIName) {
    // After the disconnect notice only packets sent while DoLeaveGame holds g_bSendingLeave get
    // through, so the farewell notices still go out.
    if (g_bMustLeave && !g_bSendingLeave) {
        // The name is read only for the debug line, so a packet that is no object or has no text
        // under proto logs an empty name instead of throwing.
        const auto it = mPktObj.is_object() ? mPktObj.find("proto") : mPktObj.end();
        const std::string proto = it != mPktObj.end() && it->is_string() ? it->get<std::string>() : "";
        return GameDebugMsg("Proc == ezDoSendPktProc : Leaving, not sent => " + proto);
    }
    OrbAPI::EasyUI::ezDoSendPktProc(mPktObj, sUIName);
}

void EQTableMain::ezStartWatchRevPacket(bool bNormal) {
    if (g_bMustLeave) return GameDebugMsg("Proc == ezStartWatchRevPacket : Leaving");
    OrbAPI::EasyUI::ezStartWatchRevPacket(bNormal);
}

void EQTableMain::removeRace() {
    // Stops the runners but keeps them, whereas DoLeaveGame deletes them and empties the slots.
    for (auto& h : mybitmap)
        if (h) h->stoprun();
    ezHackClearMemory();
}

// Takes the table down in a fixed order: sound off, notices sent, input unbound, then sounds,
// horses and layers released, and the shell told last. Each early stage has its own Guard block
// and so its own name in the log.
void EQTableMain::DoLeaveGame() {
    GameDebugMsg("Proc == DoLeaveGame : " + std::string(g_sUIName));
    Guard("DoLeaveGame Mute", [&] { Mute(); });
    // Opens the gate in ezDoSendPktProc for the two notices below and no longer; it is shut again
    // straight after them.
    g_bSendingLeave = true;
    Guard("DoLeaveGame Notices", [&] {
        send_CLT2EQN_NTF_LEAVE_TABLE_PL();
        Pkt_GCT2GWY_NTF_LEAVE_ZONE();
    });
    g_bSendingLeave = false;
    Guard("DoLeaveGame Listeners", [&] { removeMouseEvent(); });
    Guard("DoLeaveGame Sounds", [&] {
        // The last music is released before UnloadSoundModules takes the sound modules away.
        if (auto& last = g_mBGM[bgm06_mc]) last->tryCallMethod("BGMRelease");
        UnloadSoundModules();
    });
    Guard("DoLeaveGame Horses", [&] {
        // Taken by reference, so that setting h to null empties the slot in mybitmap and not a
        // copy.
        for (auto& h : mybitmap) {
            if (h) h->doDel();
            h = nullptr;
        }
        // The runners, the ninth horse's sprite and the layer list go with them.
        for (auto& m : g_ObjArray)
            if (m) m->doDel();
        // initRaceHorse put the sprites of mybitmap into this array too, so doDel reaches those a
        // second time and has to bear it.
        for (auto& h : g_MyHorseArray)
            if (h) h->doDel();
        g_ObjArray.clear();
        g_MyHorseArray.clear();
        if (g_MyLayerControl) g_MyLayerControl->doDel();
    });
    Guard("DoLeaveGame Layers", [&] {
        removeAllChild(*g_GameStage);
        removeAllChild(*g_GameUI);
        removeAllChild(*backPanel_mc);
        removeAllChild(*g_Message);
    });
    // The frame loops are unhooked before the table's own children go, so no later frame runs them
    // on an emptied table.
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::enterloop));
    removeEventListener(rt::Event::ENTER_FRAME, rt::Listener(this, &EQTableMain::Doloop));
    removeAllChild(*this);
    ReleaseCommunity();
    // Nothing the table scheduled may act on it once it is emptied.
    if (rt::EventLoop::hasCurrent()) rt::killOwned(ezOwnerKey());
    ezHackClearMemory();
    // Held through the shell's release of the module, which happens inside this call.
    std::shared_ptr<const void> alive = lifetime().lock();
    // This must stay the last step, since the shell may let go of the table during the call. The
    // debug line after a failed call still uses the table, which alive keeps in being until the
    // method returns.
    if (auto shell = ezGetMainLoop()) {
        if (!shell->tryCallMethod("EnterToLobbyUIProc", {rt::Value("GameUI"), rt::Value(true)}))
            GameDebugMsg("Proc == DoLeaveGame : No EnterToLobbyUIProc");
    }
}

}  // namespace modules::race
