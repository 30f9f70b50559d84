#include "app/PatchList.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/io/JsonText.h"

namespace app {

namespace {

// A text member, a number written as text, or `fallback` when absent or of another kind.
std::string Text(const rt::Json& mList, std::string_view key, std::string fallback = {}) {
    auto it = mList.find(key);
    if (it == mList.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return fallback;
}

rt::Json List(const rt::Json& mList, std::string_view key) {
    auto it = mList.find(key);
    return it != mList.end() && it->is_array() ? *it : rt::Json::array();
}

std::optional<int64_t> Digits(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The parts of a version as integers; a part that does not read counts as 0.
std::vector<int64_t> VersionParts(std::string_view sVer) {
    std::vector<int64_t> parts;
    if (sVer.empty()) return parts;
    for (std::string_view p : Split(sVer, '.')) parts.push_back(Digits(p).value_or(0));
    return parts;
}

}  // namespace

std::optional<rt::Json> PatchList::Decode(std::string_view sText) {
    auto parsed = rt::parseJson(sText);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

int64_t PatchList::IntegerReading(const rt::Json& value, int64_t fallback) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return fallback;
        }
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return fallback;
        return static_cast<int64_t>(d);
    }
    if (value.is_string()) return Digits(value.get<std::string>()).value_or(fallback);
    return fallback;
}

PatchList::LobbyList PatchList::ReadLobbyList(const rt::Json& mList, bool bIsIOS, bool bOrbapk) {
    LobbyList out;
    if (!mList.is_object()) return out;
    if (bIsIOS) {
        out.sPatchClientVer = Text(mList, "iOSNewVer", "0");
        out.sPatchClientMsg = Text(mList, "iOSMsg");
        out.sUpdateLink = Text(mList, "iOSUpdateLink");
    } else {
        out.sPatchClientVer = Text(mList, "AndroidNewVer", "0");
        out.sPatchClientMsg = Text(mList, "UpdateMsg");
        if (!bOrbapk) out.sUpdateLink = Text(mList, "UpdateLink");
    }
    if (mList.contains("iOSAPPId")) out.siOSAppId = Text(mList, "iOSAPPId");
    out.sRDName = List(mList, "RDName");
    out.iNetSignalList = List(mList, "SignalList");
    if (!out.iNetSignalList.empty()) {
        out.iNetOKPing = IntegerReading(out.iNetSignalList.back(), 0);
    }
    out.sNoSupportDevice = List(mList, "NoSupportDevice");
    auto on = [&](std::string_view key) {
        auto it = mList.find(key);
        return it != mList.end() && IntegerReading(*it, 0) == 1;
    };
    out.bMoreDeposit = on("Deposid");
    out.bOpenIOSDeposit = on("IOSDeposid");
    auto ver = mList.find("ListVer");
    out.iListVer = ver == mList.end() ? 0 : IntegerReading(*ver, 0);
    out.DataList = List(mList, "DataList");
    return out;
}

PatchList::GameList PatchList::ReadGameList(const rt::Json& mList) {
    GameList out;
    if (!mList.is_object()) return out;
    out.gameType = Text(mList, "gameType");
    out.webGameType = Text(mList, "webGameType");
    out.sGameLabel = "game" + Text(mList, "gameKind");
    out.gameHelp = Text(mList, "gameHelp");
    out.social = Text(mList, "social");
    auto ver = mList.find("listVer");
    out.listVer = ver == mList.end() ? 0 : IntegerReading(*ver, 0);
    out.dataList = List(mList, "dataList");
    return out;
}

std::vector<PatchList::RankTab> PatchList::ReadRankTabs(std::string_view sSocial) {
    std::vector<RankTab> tabs;
    if (sSocial.empty()) return tabs;
    for (std::string_view entry : Split(sSocial, '&')) {
        auto fields = Split(entry, '=');
        RankTab tab;
        tab.sTitle = std::string(fields[0]);
        tab.iBoard = fields.size() > 1 ? Digits(fields[1]).value_or(0) : 0;
        tab.iKind = fields.size() > 2 ? Digits(fields[2]).value_or(0) : 0;
        tabs.push_back(std::move(tab));
    }
    return tabs;
}

PatchList::Update PatchList::CheckUpdate(std::string_view sClientVer, std::string_view sListVer) {
    std::vector<int64_t> app = VersionParts(sClientVer);
    std::vector<int64_t> list = VersionParts(sListVer);
    const int64_t appMajor = app.empty() ? 0 : app[0];
    const int64_t listMajor = list.empty() ? 0 : list[0];
    if (listMajor > appMajor) return Update::Forced;
    if (listMajor < appMajor) return Update::None;
    // Missing later parts count as 0, so "2.1" and "2.1.0" are the same version.
    const size_t n = std::max(app.size(), list.size());
    for (size_t i = 1; i < n; ++i) {
        int64_t a = i < app.size() ? app[i] : 0;
        int64_t l = i < list.size() ? list[i] : 0;
        if (l != a) return l > a ? Update::Optional : Update::None;
    }
    return Update::None;
}

bool PatchList::CheckiOSIsLocalVer(std::string_view sLocalVer, std::string_view sLangVer) {
    auto app = Split(sLocalVer, '.');
    auto data = Split(sLangVer, '.');
    for (size_t i = 0; i < 3; ++i) {
        if (i >= app.size() || i >= data.size()) return true;
        auto a = Digits(app[i]);
        auto d = Digits(data[i]);
        if (!a || !d) return true;
        if (*a > *d) return true;
        if (*a < *d || i == 2) return false;
    }
    return false;
}

std::vector<std::string> PatchList::FilesToPatch(const rt::Json& mDataList, int64_t iStoredVer,
                                                 bool bAll) {
    std::vector<std::string> files;
    if (!mDataList.is_array()) return files;
    for (const rt::Json& entry : mDataList) {
        if (!entry.is_object()) continue;
        std::string sFile = Text(entry, "sFile");
        if (sFile.empty()) continue;
        auto ver = entry.find("iVer");
        int64_t iVer = ver == entry.end() ? 0 : IntegerReading(*ver, 0);
        if (bAll || iVer > iStoredVer) files.push_back(std::move(sFile));
    }
    return files;
}

PatchList::LobbyDecision PatchList::DecideLobbyPatch(const LobbyList& mList,
                                                     std::string_view sClientVer,
                                                     std::string_view sDeviceModel,
                                                     int64_t iPatchVer, bool bLoadLocalGameFile,
                                                     bool bBuildMarkerExists) {
    using Next = LobbyDecision::Next;
    LobbyDecision out;
    for (const rt::Json& model : mList.sNoSupportDevice) {
        if (model.is_string() && model.get<std::string>() == sDeviceModel) {
            out.eNext = Next::NoSupportDevice;
            return out;
        }
    }
    out.eUpdate = CheckUpdate(sClientVer, mList.sPatchClientVer);
    if (out.eUpdate == Update::Forced) {
        out.eNext = Next::ForcedUpdate;
        return out;
    }
    if (iPatchVer < mList.iListVer && !bLoadLocalGameFile) {
        out.sPatchList = FilesToPatch(mList.DataList, iPatchVer);
        out.iNewPatchVer = mList.iListVer;
        // No entry above the stored version: nothing to fetch and the stored version stays.
        out.eNext = out.sPatchList.empty() ? Next::Login : Next::Patch;
        return out;
    }
    if (bLoadLocalGameFile) {
        if (bBuildMarkerExists) {
            out.iNewPatchVer = mList.iListVer;
            if (mList.iListVer != iPatchVer) out.iStorePatchVer = mList.iListVer;
        } else {
            out.iStorePatchVer = 0;
        }
    }
    out.eNext = Next::Login;
    return out;
}

PatchList::GameDecision PatchList::DecideGamePatch(const GameList& mList,
                                                   std::optional<int64_t> iStoredVer,
                                                   bool bLoadLocalGameFile, bool bForcedGamePatch,
                                                   bool bTableModuleExists,
                                                   bool bInstallListExists) {
    GameDecision out;
    int64_t stored = iStoredVer.value_or(0);
    if (!iStoredVer) out.iStoreGameVer = 0;
    const bool due = (stored < mList.listVer && !bLoadLocalGameFile) || bForcedGamePatch;
    if (due) {
        if (!bTableModuleExists) {
            stored = 0;
            out.iStoreGameVer = 0;
        }
        out.sPatchList = FilesToPatch(mList.dataList, stored, bForcedGamePatch);
        out.iNewPatchVer = mList.listVer;
        out.bPatch = !out.sPatchList.empty();
        return out;
    }
    if (bLoadLocalGameFile) {
        out.bLoadFromInstall = true;
        out.iNewPatchVer = mList.listVer;
        out.iStoreGameVer = mList.listVer;
    } else if (!bTableModuleExists && bInstallListExists) {
        out.bLoadFromInstall = true;
    }
    return out;
}

}  // namespace app
