// One table of a poker zone's table list, decoded from the zone server's 20-character record, and
// the list object the table list screen keeps them in. The zone controller's automatic picks read
// and reorder that very list object. Data only: the screen decides what is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/kernel/Object.h"

namespace modules::poker {

class TXHZTableListParam : public rt::Object {
    RT_OBJECT(TXHZTableListParam, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHZTableListParam>& b);

    // Decodes a record: each number from its field's leading digits (none, or past the end of a
    // shorter text: 0). Blind names and bring-in ranges are the language lists, by blind index.
    static std::shared_ptr<TXHZTableListParam> Decode(std::string_view sText,
                                                    const std::vector<std::string>& mBlindNames,
                                                    const std::vector<std::string>& mBringMoney);

    std::string sZoneTableID;
    int32_t iBlind = 0;
    int32_t iPlayers = 0;
    int32_t iWatchMan = 0;
    int32_t iThinkTime = 0;
    int32_t iHandCardNum = 0;
    int32_t iPlayMode = 0;
    bool bPassword = false;
    std::string sServerID;
    std::string sBlindName;
    std::string sBringMoney;
};

// The table list screen's list of tables, shared by reference with the zone controller.
class TXHZTableList : public rt::Object {
    RT_OBJECT(TXHZTableList, rt::Object)

public:
    static void bindMembers(rt::ClassBinder<TXHZTableList>&) {}
    std::vector<std::shared_ptr<TXHZTableListParam>> mRows;
};

}  // namespace modules::poker
