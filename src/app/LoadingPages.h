// The shell's loading pages by number: 1 nothing, 2 and 5 the full page with a tip, 3 the small
// overlay sliding to x 0 over 0.5 s, 4 the small overlay. Every call hides both views first and
// stops the overlay's slide where it stands. The shell stores the number and owns the views.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "app/Loading2UI.h"
#include "app/LoadingUI.h"

namespace app {

class LoadingPages {
public:
    LoadingPages(std::shared_ptr<LoadingUI> page, std::shared_ptr<Loading2UI> overlay);

    // A number outside 1 to 5 shows nothing.
    void Show(int32_t iStatus, std::string_view sTip, bool bIsWidthScreen);

    static constexpr double kSlideSeconds = 0.5;

private:
    std::shared_ptr<LoadingUI> page_;
    std::shared_ptr<Loading2UI> overlay_;
};

}  // namespace app
