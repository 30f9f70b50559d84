/*
 * Creates the list's rows in code. The constructor notes the library that is current at that
 * moment, and BuildRows later takes the badges from it. The children it adds carry their row
 * number, 0 to 49, as a name suffix by which they can be found.
 */
#include "modules/race/table/MobileGame/clips/EQWinningList.h"

#include "runtime/package/ApplicationDomain.h"
#include "runtime/package/ClassRegistry.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace modules::race {

RT_REGISTER_CLASS("介面_中獎紀錄_24", EQWinningList);

// Held weakly, so the list does not keep the library alive; once it is gone, rows are built
// without badges.
EQWinningList::EQWinningList() : domain_(rt::ApplicationDomain::current()) {}

void EQWinningList::bindMembers(rt::ClassBinder<EQWinningList>& b) {
    b.method("BuildRows", &EQWinningList::BuildRows);
}

void EQWinningList::BuildRows() {
    if (built_) return;
    auto block = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("WinningList_mc"));
    if (!block) return;
    // Set only after the row block is found, so a call that found none can be repeated.
    built_ = true;
    auto field = [&](const std::string& name, double x, double y, const std::string& text, const char* align) {
        auto t = std::make_shared<rt::TextField>();
        t->setName(name);
        rt::TextFormat format(std::string("THSarabunNew"), 24.0, 0x000000u);
        format.align = std::string(align);
        t->setDefaultTextFormat(format);
        t->setSelectable(false);
        t->setX(x);
        t->setY(y);
        t->setWidth(90);
        t->setHeight(kRowHeight);
        t->setText(text);
        block->addChild(t);
        return t;
    };
    auto domain = domain_.lock();
    for (int i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        // Row 0 sits at 0 and row 49 at 1617. Names count from 0 but the shown index from 1, so
        // _index0 reads 1.
        const double y = kRowHeight * i;
        field("_index" + n, 40, y, std::to_string(i + 1), "left");
        field("_time" + n, 115, y, "", "left");
        field("_rank" + n, 210, y, "", "left");
        std::shared_ptr<rt::DisplayObject> badge;
        if (domain && domain->hasDefinition("SP_txt")) badge = domain->instance("SP_txt");
        if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(badge)) {
            clip->setName("_special" + n);
            clip->gotoAndStop(rt::Value(3));
            clip->setX(280);
            clip->setY(y);
            block->addChild(clip);
        }
        field("_money" + n, 450, y, "0", "right");
    }
}

}  // namespace modules::race
