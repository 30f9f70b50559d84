/*
 * Makes the packet names readable by name, binding one constant for each entry of the shared name
 * list and the reply list as a JSON array.
 */
#include "ZoneData/ZoneProtocol.h"

namespace ZoneData {

const std::vector<std::string_view> ZoneProtocol::ZONE_RSP_PACKET_LIST = {
    ZoneProtocol::GWY2GCT_RSP_ZONE_LIST, ZoneProtocol::GWY2GCT_RSP_ENTER_ZONE,
    ZoneProtocol::LBY2GCT_RSP_ENTER_ZONE_PL};

void ZoneProtocol::bindMembers(rt::ClassBinder<ZoneProtocol>& b) {
#define CASINO_ZONE_PROTOCOL_SET(name) b.constant(#name, std::string(name));
    CASINO_ZONE_PROTOCOL_NAMES(CASINO_ZONE_PROTOCOL_SET)
#undef CASINO_ZONE_PROTOCOL_SET
    rt::Json list = rt::Json::array();
    for (std::string_view n : ZONE_RSP_PACKET_LIST) list.push_back(std::string(n));
    b.constant("ZONE_RSP_PACKET_LIST", std::move(list));
}

const std::shared_ptr<ZoneProtocol>& ZoneProtocol::Table() {
    // Uses new because std::make_shared could not reach the private constructor.
    static const std::shared_ptr<ZoneProtocol> table(new ZoneProtocol());
    return table;
}

}  // namespace ZoneData
