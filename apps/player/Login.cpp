#include "apps/player/Roads.h"

namespace pc {

namespace {

// The demo's player on the login screen: the account route, as a person takes it. A press on the
// account button opens the account panel; the demo world's account and password are typed into
// its fields; its login button sends them. Each step waits until its control is armed and in
// reach, so nothing goes around the login screen or its controller.
class LoginRoad final : public Road {
public:
    explicit LoginRoad(RoadHands& hands) : script_(hands.script), w_(hands.state) {}

    void Frame(const RoadFrame& frame) override {
        if (frame.playing && frame.loginShown && frame.work == "LoginUI") Play();
    }

private:
    bool PressIfArmed(rt::DisplayObject* control) {
        return control && Armed(control) && script_.Press(*control);
    }

    void Play() {
        PlayerState& w = w_;
        auto* controller = w.root->g_mLoginUI_mc.get();
        if (!controller || w.root->bc_g_mGCTParam->iLoadingStatus > 1) return;
        // The login view is the controller's child by the view's class name.
        rt::DisplayObject* view = ChildAt(*controller, "LoginUI");
        if (!view) {
            auto* container = dynamic_cast<rt::DisplayObjectContainer*>(controller);
            for (int32_t i = 0; container && !view && i < container->numChildren(); ++i)
                if (auto child = container->getChildAt(i); child && ChildAt(*child, "LoginFun_mc"))
                    view = child.get();
        }
        if (!view) return;
        switch (step_) {
            case 0:
                if (!PressIfArmed(ChildAt(*view, "LoginFun_mc.Fun1_mc"))) return;
                script_.Say("login: demo presses the login screen's account button");
                break;
            case 1: {
                rt::DisplayObject* account = ChildAt(*view, "OrbLoginUI_mc.Account_txt");
                rt::DisplayObject* password = ChildAt(*view, "OrbLoginUI_mc.Password_txt");
                if (!account || !password || !script_.Type(*account, w.login.sDemoAccount) ||
                    !script_.Type(*password, w.login.sDemoPassword))
                    return;
                // What was typed stays off every line.
                script_.Say("login: demo types the demo world's account and password");
                break;
            }
            case 2:
                if (!PressIfArmed(ChildAt(*view, "OrbLoginUI_mc.Fun1_mc"))) return;
                script_.Say("login: demo presses the account panel's login button");
                break;
            default:
                return;
        }
        ++step_;
    }

    Script& script_;
    PlayerState& w_;
    int32_t step_ = 0;  // the next step on the login screen
};

const RoadRegistration kLoginRoad("login", {.frame = 100}, MakeRoad<LoginRoad>);

}  // namespace

}  // namespace pc
