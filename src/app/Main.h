// The application's root object: the one subclass of the client core. This is the start of the
// shell: it sets the stage up, writes its values into the parameter record, registers the packet
// lists with the core and asks for the screen fit. Layers, screens and routing come with the shell.
#pragma once

#include <memory>

#include "BasicClient/BasicClient.h"
#include "MobileKit/MessageAPI.h"
#include "OrbParam.h"
#include "app/DebugView.h"

namespace app {

class Main : public bc::BasicClient {
    RT_OBJECT(Main, bc::BasicClient)

public:
    static constexpr std::string_view kClassTag = " UI : Main";

    // Needs an active Stage (the fit waits for its size). Make it with std::make_shared.
    Main();
    static void bindMembers(rt::ClassBinder<Main>& b);

    // ---- records --------------------------------------------------------------------------
    std::shared_ptr<OrbParam> g_mOrbParam;
    std::shared_ptr<MobileKit::MessageAPI> g_mMessageAPI;

    // ---- debug view -----------------------------------------------------------------------
    // The newest debug view, when the build or a debug command shows one.
    std::shared_ptr<DebugView> g_mDebugView;
    // Gives the view the line behind the time stamp "[month/day h:m:s]".
    void SetDebugViewMsg(std::string_view sMsg);

    // ---- hooks ----------------------------------------------------------------------------
    void bcClientInit() override;
    void bcShowDebugMeg(const std::string& sMeg) override;
    bool DebugViewReadsLines() const override;
};

}  // namespace app
