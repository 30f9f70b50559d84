// What the screen base classes do when a screen or panel fails while it opens: a throw out of its
// ezDoInit/buDoInit when it reaches the stage, or out of a call by name that began while it was
// hidden and had shown it. The half-open screen is hidden, its fade stopped (so the fade's end
// arms no touches), and one debug line says why; the error goes on to the caller. It does not
// release the screen: its next opening starts again from the closed state.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
}

namespace OrbAPI {

class OpeningGuard {
public:
    using LineSink = std::function<void(const std::string&)>;

    // Closed: hidden. A screen fading in from alpha 0 is opening already: a packet's error
    // then is the packet's, not the opening's.
    static bool IsClosed(const rt::DisplayObject& ui);
    // After a call by name that began with the screen closed: closes it when the call showed it.
    static void AfterThrowingCall(rt::DisplayObject& ui, std::string_view sCall,
                                  const std::exception& error, const LineSink& line);
    // Hides the half-open screen and writes the one line.
    static void CloseFailedOpening(rt::DisplayObject& ui, std::string_view sCall,
                                   const std::exception& error, const LineSink& line);
};

}  // namespace OrbAPI
