#include "runtime/render/TextDrawing.h"

#include "runtime/text/TextField.h"

namespace rt {

bool paintTextField(cairo_t* cr, const DisplayObject& d, const FixedTextFn& drawText) {
    const auto* field = dynamic_cast<const TextField*>(&d);
    if (!field) return false;
    Rectangle box = field->localBounds();
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    for (const TextField::PlacedRun& run : field->visibleRuns()) {
        drawText(run.text, run.x, run.y, run.style.size, run.style.color, 0, 0);
    }
    cairo_restore(cr);
    return true;
}

}  // namespace rt
