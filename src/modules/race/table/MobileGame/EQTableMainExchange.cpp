// The player panel's exchange: its three frames, opening and closing the exchange panel, the five
// exchange buttons that each ask the race server for one fixed amount, and the server's answer,
// which rewrites both balances.
#include <array>
#include <string>

#include "OrbAPI/PacketReader.h"
#include "modules/race/table/MobileGame/EQTableMain.h"

namespace modules::race {

namespace {

constexpr std::array<const char*, 5> kExchangeButtons = {
    "exchang1000_btn", "exchang10000_btn", "exchang50000_btn", "exchang200000_btn", "exchang1000000_btn"};
constexpr std::array<const char*, 5> kSmallCaptions = {"+100", "+1,000", "+5,000", "+20,000", "+100,000"};
constexpr double kOpenTimerX = 365;
constexpr double kClosedTimerX = 58;

}  // namespace

void EQTableMain::SetPlayerPanelFrames() {
    std::weak_ptr<const void> alive = lifetime();
    auto enter = [this, alive](int32_t frame) {
        if (alive.expired()) return;
        playerPanel_mc->stop();
        // A frame entry never throws into the frame pulse: a part the design lacks is passed over.
        auto show = [this](std::string_view part, bool bVisible) {
            if (auto d = At(part)) d->setVisible(bVisible);
        };
        const bool open = frame != 1;
        for (const char* part : {"playerPanel_mc.changCoin_mc", "playerPanel_mc.betOut_mc", "playerPanel_mc.ok_btn"})
            show(part, open);
        if (open) {
            show("playerPanel_mc.autoPlay_btn", false);
            show("playerPanel_mc.AFS_mc", false);
        }
        show("playerPanel_mc.show_txt", frame == 3);
    };
    for (int32_t f = 1; f <= 3; ++f) playerPanel_mc->addFrameScript(f, [enter, f] { enter(f); });
}

void EQTableMain::exMouseEvent(rt::Event&) {
    PlaySound(bgm02_mc, "EQE01");
    if (playerPanel_mc->currentFrame() != 1) return CloseExchangePanel();
    Show("playerPanel_mc.autoPlay_btn", false);
    playerPanel_mc->gotoAndStop(2);
    Frame("playerPanel_mc.exchang_btn", rt::Value(2));
    betTime_mc->setX(kOpenTimerX);
}

void EQTableMain::okClickMouseEvent(rt::Event&) { CloseExchangePanel(); }
void EQTableMain::OutClick(rt::Event&) { CloseExchangePanel(); }

// The panel closed, the bet timer back, and the auto-play buttons as the stakes allow.
void EQTableMain::CloseExchangePanel() {
    playerPanel_mc->gotoAndStop(1);
    Frame("playerPanel_mc.exchang_btn", rt::Value(1));
    betTime_mc->setX(kClosedTimerX - g_moveGameStageX);
    Show("playerPanel_mc.autoPlay_btn", autoPlaybtnB);
    Show("playerPanel_mc.AFS_mc", autoPlaybtnB && g_isTicket == 0);
}

void EQTableMain::exCoinMouseEvent(rt::Event& e) {
    auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
    if (!button) return;
    size_t which = kExchangeButtons.size();
    for (size_t i = 0; i < kExchangeButtons.size(); ++i)
        if (button->name() == kExchangeButtons[i]) which = i;
    if (which == kExchangeButtons.size()) return;
    if (e.type() == rt::MouseEvent::MOUSE_DOWN) {
        button->gotoAndStop(2);
        changCoinTxt();
    } else if (e.type() == rt::MouseEvent::MOUSE_UP) {
        // A release over the button is the request; a press released elsewhere sends nothing.
        button->gotoAndStop(1);
        changCoinTxt();
        send_CLT2EQN_REQ_EXCHANGE_MONEY_PL(g_exBtn[which]);
    }
}

void EQTableMain::changCoinTxt() {
    if (!SmallZone()) return;
    for (size_t i = 0; i < kSmallCaptions.size(); ++i)
        SetText("playerPanel_mc.changCoin_mc.changeBtn" + std::to_string(i + 1) + "_txt", kSmallCaptions[i]);
}

void EQTableMain::recv_EQN2CLT_RSP_EXCHANGE_MONEY_PL(const rt::Json& pkt) {
    OrbAPI::PacketReader r(pkt, [this](const std::string& s) { GameDebugMsg(s); });
    // An answer that cannot be shown: a plain notice on top that leaves OK and Cancel as they were.
    auto notice = [this](const std::string& sText) {
        MessageTop(sText);
        g_messageStatus = 0;
    };
    if (r.Int("result") == 1) {
        g_betStatus = 2;
        g_firstTime = false;
        PlaySound(bgm02_mc, "EQE04");
        if (!r.Has("credit_money") || !r.Has("money")) return notice("兌幣出現錯誤 Error");
        g_totalChip = r.Int("credit_money", g_totalChip);
        g_coin = r.Int("money", g_coin);
        SetText("playerPanel_mc.coin_txt", coinAddTS(g_coin));
        changChipNumber();
        return;
    }
    const std::string reason = r.Has("reason") ? r.Text("reason") : std::string();
    if (reason.empty()) {
        notice("兌幣失敗，資料出現錯誤 ERROR C01");
    } else {
        MessageOneButton(reason, 0);
    }
    if (r.Int("result") == -101) {
        playerPanel_mc->gotoAndStop(1);
        Frame("playerPanel_mc.exchang_btn", rt::Value(1));
        betTime_mc->setX(kClosedTimerX - g_moveGameStageX);
    }
    Show("playerPanel_mc.autoPlay_btn", autoPlaybtnB);
    Show("playerPanel_mc.AFS_mc", autoPlaybtnB && g_isTicket == 0);
}

}  // namespace modules::race
