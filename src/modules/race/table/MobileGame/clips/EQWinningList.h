// The win-record list of the left list panel: at its first frame it builds its 50 rows of
// run-time text fields (index, time, result, special badge, amount) inside its row block, once.
// The table writes the rows' texts; nothing here reads a record.
#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"

namespace rt {
class ApplicationDomain;
}

namespace modules::race {

class EQWinningList : public rt::MovieClip {
    RT_OBJECT(EQWinningList, rt::MovieClip)

public:
    static constexpr int kRows = 50;
    static constexpr double kRowHeight = 33;

    EQWinningList();
    static void bindMembers(rt::ClassBinder<EQWinningList>& b);

    // Frame 1: the rows, built once.
    void BuildRows();
    bool Built() const { return built_; }

private:
    // The module's library, for the badge clip of each row.
    std::weak_ptr<rt::ApplicationDomain> domain_;
    bool built_ = false;
};

}  // namespace modules::race
