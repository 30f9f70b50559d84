/*
 * Expands the one name table into the constructor's initialisers, the listing and the by-name
 * fields, so all three cover the same members. Stringizing gives each member its own name as its
 * value, so a packet added to the table needs no edit here.
 */
#include "modules/poker/zone/TXHZoneProtocol.h"

namespace modules::poker {

#define TXH_ZONE_PROTOCOL_INIT(name) , name(#name)
TXHZoneProtocol::TXHZoneProtocol() : rt::Object() TXH_ZONE_PROTOCOL_MEMBERS(TXH_ZONE_PROTOCOL_INIT) {}
#undef TXH_ZONE_PROTOCOL_INIT

std::vector<std::pair<std::string, std::string>> TXHZoneProtocol::Members() const {
    std::vector<std::pair<std::string, std::string>> out;
#define TXH_ZONE_PROTOCOL_LIST(name) out.emplace_back(#name, name);
    TXH_ZONE_PROTOCOL_MEMBERS(TXH_ZONE_PROTOCOL_LIST)
#undef TXH_ZONE_PROTOCOL_LIST
    return out;
}

void TXHZoneProtocol::bindMembers(rt::ClassBinder<TXHZoneProtocol>& b) {
#define TXH_ZONE_PROTOCOL_BIND(name) b.field(#name, &TXHZoneProtocol::name);
    TXH_ZONE_PROTOCOL_MEMBERS(TXH_ZONE_PROTOCOL_BIND)
#undef TXH_ZONE_PROTOCOL_BIND
}

}  // namespace modules::poker
