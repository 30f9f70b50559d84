// The application's root object: the one subclass of the client core. This is the start of the
// shell: it sets the stage up, writes its values into the parameter record, registers the packet
// lists with the core and asks for the screen fit. Layers, screens and routing come with the shell.
#pragma once

#include <memory>

#include "BasicClient/BasicClient.h"
#include "OrbParam.h"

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

    // ---- hooks ----------------------------------------------------------------------------
    void bcClientInit() override;
};

}  // namespace app
