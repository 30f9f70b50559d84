// Recording doubles of the poker table's view layers and panels, registered under each class's
// linkage name so that the table module's design builds them in place. Each binds every
// operation the view offers the controller, records each call, answers the few queries with an
// empty answer and keeps the last report callback it was given, so a test can report through it.
// A call of an operation the double lacks shows in the controller's own error line.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/package/ClassRegistry.h"

namespace pokertest {

struct ViewCall {
    std::string sWho;  // the double's instance name
    std::string sOp;
    rt::Args args;
};

inline std::vector<ViewCall>& ViewCalls() {
    static std::vector<ViewCall> calls;
    return calls;
}

// "Who.Op" of every call, in order.
inline std::vector<std::string> ViewCallNames() {
    std::vector<std::string> out;
    for (const auto& c : ViewCalls()) out.push_back(c.sWho + "." + c.sOp);
    return out;
}

// The operations each view class offers the controller.
inline const std::map<std::string, std::vector<std::string>>& ViewOperations() {
    static const std::map<std::string, std::vector<std::string>> ops = {
        {"TXHGDNGameUI",
         {"UIInit", "SetTablePlayer", "ClearAllTablePlayer", "ClearPicLoaderCache",
          "GetTablePlayerBitmap", "ResetHandUI", "SetMySitEffect", "SetDealerPos",
          "SetPlayerBGLight", "SetAvatarMask", "TablePlayerFold", "UpdateMyChip",
          "UpdateTablePlayerChip", "SetMyAllInStatus", "SetPlayerChipStatus",
          "GetPlayerChipStatus", "SetPlayerChipAnime", "SetPlayerRaiseChipAnime",
          "SetPlayerFoldAndCheckChipAnime", "SetPlayerAllInAnime", "SetChipsMoveToPotAnime",
          "SetChipPotAnime", "SetTotalPotValue", "SetTotalPotStatus", "DoDealCardsAnime",
          "SetPlayerCardsAnimeStatus", "SetMyHandCardsStatus", "SetPublicCardsStatus",
          "SetCardPowerBar", "SetPlayerCardResult", "SetPlayerCardStyleStatus", "SetTimerLight",
          "SetResultAnimeProc", "UpadteGameResult", "UpdateMyResultChip", "SetRaiderAnimeStatus",
          "SetMyWinAnime", "SetMyAbnormalActionTip", "SetPlayerGuildWarPoint", "ShowMoodMessage",
          "ShowMoodEffect", "SetGiftAnime", "DisposeUI"}},
        {"TXHGDNUI",
         {"SetUIInit", "ResetHandUI", "SetGameBetFunBtnStatus", "SetIdelMenuStatus",
          "SetBetSuggestStatus", "SetCancelAIBtnStatus", "SetSitAndBuyInBtnStatus",
          "ResetSendGiftBtnStatus", "ResetSendMoodBtnStatus", "SetSendGiftCDTime",
          "ClearSendGiftBtnCDTime", "SetSendMoodCDTime", "SetRaceReBuyInBtnStatus",
          "SetRaceMessage", "SetStayRaceTime", "SetGuildWarLimitInfo", "SetAchievementAnime",
          "SetDNUIMaskStatus", "ShowGuildLineBtn", "DisposeUI"}},
        {"TXHGUPLUI", {"SetUIInit", "SetGameInfo", "SetNetSignal", "DisposeUI"}},
        {"TXHGUPRUI",
         {"SetUIInit", "SetAIPlayBtnStatus", "SetRaceTime", "SetGuildWarRound", "DisposeUI"}},
        {"TXHInGJPUI", {"InGameRunBonusAnime", "DisposeUI"}},
        {"TXHGRaceInfoUI", {"SetUIData", "DisposeUI"}},
        {"TXHGGuildScoreUI", {"SetUIInit", "SetUIStatus", "ShowAddFriendAnime", "DisposeUI"}},
        {"TXHGFunMenu", {"SetUIStatus", "DisposeUI"}},
        {"TXHGSystemUI", {"SetUIStatus", "DisposeUI"}},
        {"TXHTutorialUI", {"SetUIStatus", "ezDoRelease", "DisposeUI"}},
        {"TXHGBuyInUI", {"SetUIStatus", "DisposeUI"}},
        {"TXHGNewHandGoing", {"SetUIStatus", "DisposeUI"}},
        {"TXHGSelectCardUI", {"SetUIStatus", "DisposeUI"}},
        {"TXHGJPRuleUI", {"UIStartAnime", "ezDoRelease", "DisposeUI"}},
        {"TXHGRaiderUI", {"SetUIStatus", "DisposeUI"}},
        {"TXHGSimpleInfoUI", {"UIStartAnime", "UICloseAnime", "DisposeUI"}},
        {"TXHGPlayerInfoUITH", {"UIStartAnime", "ezDoRelease", "DisposeUI"}},
        {"TXHGMoodUI", {"UIStartAnime", "CheckMsgIsMoodTxt", "ezDoRelease", "DisposeUI"}},
        {"TXHGBuyGiftUI", {"UIStartAnime", "ShowBuyTotalPrice", "ezDoRelease", "DisposeUI"}},
        {"TXHGSelectGiftUI", {"SetUIStatus", "SetPlayerBtnStatus", "DisposeUI"}},
        {"TXHGRaceBuyUI", {"SetUIStatus", "DisposeUI"}},
        {"TXHGCitationAnime", {"UIStartAnime", "ezDoRelease", "DisposeUI"}},
    };
    return ops;
}

class ViewDouble : public rt::MovieClip {
public:
    explicit ViewDouble(const std::vector<std::string>& ops) {
        for (const std::string& op : ops) {
            setDynamicMethod(op, [this, op](const rt::Args& a) -> rt::Value {
                ViewCalls().push_back({name(), op, a});
                for (const rt::Value& v : a)
                    if (v.isCallback()) report = v.toCallback();
                if (op == "CheckMsgIsMoodTxt") return rt::Value(false);
                if (op == "GetPlayerChipStatus") return rt::Value("");
                return {};
            });
        }
    }
    // The last report callback given, for a test to send (kind, index, data) through.
    rt::Callback report;
};

// Takes the place of the real classes for one test and puts them back afterwards, so that later
// tests of the same program build the real layers again.
struct ViewDoubles {
    ViewDoubles() {
        ViewCalls().clear();
        for (const auto& [cls, ops] : ViewOperations()) {
            if (rt::ClassRegistry::has(cls))
                replaced[cls] = {rt::ClassRegistry::factoryOf(cls),
                                 rt::ClassRegistry::isClipClass(cls)};
            const std::vector<std::string> list = ops;
            rt::ClassRegistry::add(
                cls, [list] { return std::make_shared<ViewDouble>(list); }, true);
        }
    }
    ~ViewDoubles() {
        for (const auto& [cls, ops] : ViewOperations()) {
            auto it = replaced.find(cls);
            if (it == replaced.end()) {
                rt::ClassRegistry::remove(cls);
            } else {
                rt::ClassRegistry::add(cls, it->second.first, it->second.second);
            }
        }
    }
    std::map<std::string, std::pair<rt::ClassRegistry::Factory, bool>> replaced;
};

}  // namespace pokertest
