#include "apps/player/Road.h"

#include <algorithm>

namespace pc {

namespace {

// Made on first use, so a road file's registration may start before or after any other.
std::vector<std::unique_ptr<RoadEntry>>& List() {
    static std::vector<std::unique_ptr<RoadEntry>> list;
    return list;
}

}  // namespace

RoadRegistration::RoadRegistration(std::string_view name, RoadPlaces places, RoadMaker make) {
    List().push_back(std::make_unique<RoadEntry>(RoadEntry{name, places, make}));
    entry_ = List().back().get();
}

RoadRegistration::~RoadRegistration() {
    auto& list = List();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const std::unique_ptr<RoadEntry>& e) { return e.get() == entry_; }),
               list.end());
}

std::vector<RoadEntry> ListedRoads() {
    std::vector<RoadEntry> roads;
    for (const auto& entry : List()) roads.push_back(*entry);
    return roads;
}

}  // namespace pc
