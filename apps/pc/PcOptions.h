// The command line of the desktop build "pc": its options, read into one record or refused with
// the one line that says which argument is wrong and why, and the help text that lists them. It
// runs nothing; PcRun takes the record.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// ---- the command line ---------------------------------------------------------------------------

struct Options {
    double seconds = 6.0;
    bool demo = false;
    int32_t pingSeconds = 0;  // 0: the configuration's interval
    std::string snapshot;     // PNG of the stage at the end of the run; empty for none
    // With a snapshot: the run ends (and its picture is taken) when it first says a line that
    // holds this text; empty: at the run's own end.
    std::string snapshotAt;
    std::string package;      // a clip package to show above the root object; empty for none
    bool outline = false;     // the snapshot outlines and names every clip
    bool verbose = false;     // the client's whole debug stream on the console
    bool window = false;      // show the stage in a window; without --seconds it runs until closed
    bool mute = false;        // the window plays no sound
    bool help = false;
    bool secondsGiven = false;  // --seconds was given: the run ends then, wherever it is
    int32_t stageWidth = 960;   // the stage's size in pixels (--stage WxH)
    int32_t stageHeight = 540;
    // The demo without --seconds: the run ends once its player's last step is done (`seconds`
    // is then the bound on the whole road).
    bool endWithSteps = false;
    // ---- store: the client runs as this phone over the phone-service fakes ("" the desktop);
    // a storage folder kept across runs (empty: the default); the demo operator's ledger file.
    std::string phone;
    std::string storage;
    std::string storeLedger;
    // ---- end of store
};

// The options, or the one line that says which argument is wrong and why.
struct ParsedArgs {
    Options options;
    std::string error;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);
// One line per option.
std::string HelpText();

// Exit statuses: 0 the run did what was asked, 1 it did not (the last line says why), 2 a bad
// argument (nothing started).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArgument = 2;

}  // namespace pc
