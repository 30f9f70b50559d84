// What the scripted player may do to the client, lent by the program that runs it: a finger on a
// control, text typed into a field, the player's own clock to wait on, a line said, a step that
// failed, the road's end. Every road of the player acts through it; it does not own the client
// or the demo world, and it runs nothing on its own: the program calls the player once a frame.
#pragma once

#include <cstdint>
#include <string>

namespace rt {
class DisplayObject;
}

namespace pc {

class Script {
public:
    // ---- acting ------------------------------------------------------------------------------
    // A finger on the middle of `control` as a person presses; false when it is not in reach.
    virtual bool Press(rt::DisplayObject& control) = 0;
    // `text` typed into the input field `field` after a press on it; false when it took no focus.
    virtual bool Type(rt::DisplayObject& field, const std::string& text) = 0;

    // ---- waiting -----------------------------------------------------------------------------
    // The player's clock, in ms. A step waits for a screen or a packet by looking again at the
    // next frame; its holds and give-ups are counted on this clock, which slows with the
    // client's frames on a loaded machine.
    virtual int64_t Now() const = 0;

    // ---- telling -----------------------------------------------------------------------------
    // One "pc:" line of the run.
    virtual void Say(const std::string& line) = 0;
    // A step found the client wrong: the run ends with `reason`.
    virtual void Fail(std::string reason) = 0;
    // The road's last step is done: a run that lasts as long as its road ends now.
    virtual void End() = 0;

protected:
    ~Script() = default;
};

}  // namespace pc
