/*
 * Expands two macro lists of packet names into member values, a name and value listing, and
 * bindings by name. A packet added to a list in the header therefore reaches all three without an
 * edit here.
 */
#include "modules/poker/table/TXHGameProtocol.h"

namespace modules::poker {

// Only the prefix is exchanged: "SRV2GCT_NTF_TALK_PL" becomes "TXH2GCT_NTF_TALK_PL", while
// "TXH2GCT_RSP_WEEKLY_POT_BOTS_PL" matches neither prefix and stays as it is.
std::string TXHGameProtocol::RuleValue(std::string_view sMember) {
    constexpr std::string_view kServerIn = "SRV2GCT_";
    constexpr std::string_view kServerOut = "GCT2SRV_";
    if (sMember.starts_with(kServerIn)) {
        return "TXH2GCT_" + std::string(sMember.substr(kServerIn.size()));
    }
    if (sMember.starts_with(kServerOut)) {
        return "GCT2TXH_" + std::string(sMember.substr(kServerOut.size()));
    }
    return std::string(sMember);
}

// Both macros end in a comma, so the initializer list needs the plain member sPrevProtocolName to
// close it. The lists are expanded in the order in which the header declares the members.
#define TXH_PROTOCOL_INIT_RULE(name) name(RuleValue(#name)),
#define TXH_PROTOCOL_INIT_FIXED(name, value) name(value),
TXHGameProtocol::TXHGameProtocol()
    : TXH_PROTOCOL_RULE_MEMBERS(TXH_PROTOCOL_INIT_RULE)
          TXH_PROTOCOL_FIXED_MEMBERS(TXH_PROTOCOL_INIT_FIXED) sPrevProtocolName() {}
#undef TXH_PROTOCOL_INIT_RULE
#undef TXH_PROTOCOL_INIT_FIXED

std::vector<std::pair<std::string, std::string>> TXHGameProtocol::Members() const {
    std::vector<std::pair<std::string, std::string>> out;
// `#name` is the member's name as text and `name` its value, so a pair can hold two different
// texts.
#define TXH_PROTOCOL_LIST_RULE(name) out.emplace_back(#name, name);
#define TXH_PROTOCOL_LIST_FIXED(name, value) out.emplace_back(#name, name);
    TXH_PROTOCOL_RULE_MEMBERS(TXH_PROTOCOL_LIST_RULE)
    TXH_PROTOCOL_FIXED_MEMBERS(TXH_PROTOCOL_LIST_FIXED)
#undef TXH_PROTOCOL_LIST_RULE
#undef TXH_PROTOCOL_LIST_FIXED
    return out;
}

void TXHGameProtocol::bindMembers(rt::ClassBinder<TXHGameProtocol>& b) {
    b.field("sPrevProtocolName", &TXHGameProtocol::sPrevProtocolName);
#define TXH_PROTOCOL_BIND_RULE(name) b.field(#name, &TXHGameProtocol::name);
#define TXH_PROTOCOL_BIND_FIXED(name, value) b.field(#name, &TXHGameProtocol::name);
    TXH_PROTOCOL_RULE_MEMBERS(TXH_PROTOCOL_BIND_RULE)
    TXH_PROTOCOL_FIXED_MEMBERS(TXH_PROTOCOL_BIND_FIXED)
#undef TXH_PROTOCOL_BIND_RULE
#undef TXH_PROTOCOL_BIND_FIXED
}

}  // namespace modules::poker
