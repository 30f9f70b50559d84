// The root object of a game's plug-in package (missions, profile statistics, settings): a thin
// document that owns the package's one view, shows it while the package is on the display, keeps
// it across hides, releases it on DisposeUI and builds it again on BuildSWFUI. The data calls of
// the lobby and the profile cards go to the view by name; without a view they are only logged.
// It draws nothing and holds no data of its own.
#pragma once

#include <string>
#include <string_view>

#include "OrbAPI/ModuleRoot.h"

namespace OrbAPI {

class PluginDocument : public ModuleRoot {
    RT_OBJECT(PluginDocument, ModuleRoot)

public:
    // ---- lifecycle -------------------------------------------------------------------------
    // `sClassName` names the document in its debug lines.
    PluginDocument(ControllerMaker makeView, std::string_view sClassName);
    static void bindMembers(rt::ClassBinder<PluginDocument>& b);
    // Takes the view off (it stays for the next show) and lists the listener book.
    void ezDoRelease() override;
    std::string ezUITag() const override { return g_sUIName; }

    // The tag appended to the document's debug lines: a blank and the class name.
    std::string g_sUIName;

protected:
    // Hands a data call to the view by name; without a view, an error line and nothing else.
    void ForwardToView(std::string_view sCall, const rt::Args& args);
};

// The mission package's document: the lobby's SetMissionData goes to the mission view.
class MissionDocument : public PluginDocument {
    RT_OBJECT(MissionDocument, PluginDocument)

public:
    using PluginDocument::PluginDocument;
    static void bindMembers(rt::ClassBinder<MissionDocument>& b);
    void SetMissionData(int32_t iStep, const rt::Json& mData, const std::string& sAddMsg = "",
                        const rt::Json& sTipMsg = nullptr);
};

// The statistics package's document: a profile card's record goes to the statistics view.
class ProfileDocument : public PluginDocument {
    RT_OBJECT(ProfileDocument, PluginDocument)

public:
    using PluginDocument::PluginDocument;
    static void bindMembers(rt::ClassBinder<ProfileDocument>& b);
    void SetProfileInfo(const rt::Json& mData);
    void ClearProfileInfo();
};

// Makes the package's view from its symbol in the module's own domain (so it carries the clips
// the package draws), or as a bare object of its class when the package does not define it.
template <class View>
ModuleRoot::ControllerMaker MakePluginView(std::string_view sSymbol) {
    return [symbol = std::string(sSymbol)]() -> std::shared_ptr<EasyUI> {
        auto domain = rt::ApplicationDomain::current();
        if (domain && domain->hasDefinition(symbol)) {
            if (auto made = std::dynamic_pointer_cast<View>(domain->instance(symbol))) return made;
        }
        return std::make_shared<View>();
    };
}

}  // namespace OrbAPI
