// The public note of the login screen: the note file's fetch, its reading (shared with the
// lobby's board) and the note board over the login view.
#include "BasicClient/TxtLoader.h"
#include "BasicClient/VTweenList.h"
#include "MobileLobby/LobbyData/LobbyPathList.h"
#include "MobileLobby/MobileLoginUI.h"
#include "MobileLobby/MobileLoginUIText.h"
#include "MobileLobby/PublicNote.h"
#include "runtime/display/DisplayEvents.h"
#include "runtime/kernel/EventLoop.h"
#include "runtime/text/TextField.h"
#include "runtime/io/JsonText.h"

namespace MobileLobby {

using namespace login_text;
using LobbyData::LobbyPathList;

namespace {

constexpr std::string_view kDown = rt::MouseEvent::MOUSE_DOWN;

}  // namespace

void MobileLoginUI::SetNoteInfoListen(bool bAdd) {
    if (!g_mTxtLoader) return;
    ezSetUIObjListen(bAdd, *g_mTxtLoader, bc::TxtLoader::TXT_LOAD_COMPLETE,
                     rt::Listener(this, &MobileLoginUI::onLoadNoteComplete), "NoteInfo");
    ezSetUIObjListen(bAdd, *g_mTxtLoader, bc::TxtLoader::TXT_LOAD_ERROR,
                     rt::Listener(this, &MobileLoginUI::onLoadNoteError), "NoteInfo");
}

void MobileLoginUI::LoadNoteInfo(const std::string& sFileName) {
    if (!g_mTxtLoader) g_mTxtLoader = std::make_shared<bc::TxtLoader>();
    SetNoteInfoListen(false);
    SetNoteInfoListen(true);
    const int64_t ms = rt::EventLoop::current().clock().processMs();
    g_mTxtLoader->Load(sFileName + "?v=" + std::to_string(ms), false, 2);
}

void MobileLoginUI::DropNoteLoader() {
    if (!g_mTxtLoader) return;
    auto loader = g_mTxtLoader;
    g_mTxtLoader.reset();
    // The loader is inside its own event: it is disposed after the handler.
    rt::EventLoop::current().callLater([loader] { loader->Dispose(); });
}

void MobileLoginUI::onLoadNoteComplete(rt::Event&) {
    SetNoteInfoListen(false);
    const std::string text = g_mTxtLoader ? g_mTxtLoader->GetTxtData() : "";
    if (text.empty()) {
        DropNoteLoader();
        return;
    }
    rt::Json note = rt::parseJson(text).value_or(rt::Json());
    if (!note.is_object()) {
        ezPushDebugMeg("Proc == onLoadNoteComplete : Note Not JSON" + std::string(kTag));
        return;
    }
    SetPublicNote(note);
}

void MobileLoginUI::onLoadNoteError(rt::Event&) {
    SetNoteInfoListen(false);
    DropNoteLoader();
}

void MobileLoginUI::SetPublicNote(const rt::Json& Note) {
    auto paths = As<LobbyPathList>(ezGetLobbyPathList());
    if (!paths || !Note.is_object()) return;
    const PublicNoteLevels levels = ReadPublicNote(Note, *paths);
    SetMainInfo("aAString", rt::Value(levels.aA));
    SetMainInfo("aBString", rt::Value(levels.aB));
    SetMainInfo("aCString", rt::Value(levels.aC));
    if (!levels.bComplete) return;
    SetNoteBtnListen(true);
    if (!paths->sBannerPicUrl.empty())
        CallView("LoadBanner");
    else
        ezPushDebugMeg("Proc == SetPublicNote : No Banner Pic" + std::string(kTag));
}

void MobileLoginUI::SetNoteBtnListen(bool bAdd) {
    if (!g_mNoteUI_mc) return;
    if (auto close = g_mNoteUI_mc->childAs<rt::MovieClip>("Fun0_mc"))
        ezSetUIMCListen(bAdd, *close, kDown, rt::Listener(this, &MobileLoginUI::onNoteFunBtnDown),
                        false, true);
    if (auto banner = g_mNoteUI_mc->childAs<rt::MovieClip>("Fun6_mc"))
        ezSetUIMCListen(bAdd, *banner, kDown, rt::Listener(this, &MobileLoginUI::onNoteFunBtnDown),
                        true);
}

void MobileLoginUI::ShowPublicNote() {
    if (!g_mNoteUI_mc || g_mNoteUI_mc->parent() || !g_mLoginUI) return;
    const std::string html = JoinPublicNote(
        MainInfo("aAString").toJson(), MainInfo("aBString").toJson(), MainInfo("aCString").toJson());
    if (html.empty()) return;
    g_mLoginUI->addChild(g_mNoteUI_mc);
    if (auto txt = g_mNoteUI_mc->childAs<rt::TextField>("Note_mc.Note_txt")) {
        // The field grows with the note; the scroller moves its holder inside the window.
        txt->setAutoSize(rt::TextFieldAutoSize::LEFT);
        txt->setHtmlText(html);
        txt->setY(0);
    }
    SetNoteBtnListen(false);
    SetNoteBtnListen(true);
    SetListGesture();
}

void MobileLoginUI::SetListGesture() {
    auto holder = g_mNoteUI_mc ? g_mNoteUI_mc->child("Note_mc") : nullptr;
    if (!holder) return;
    if (!g_mListGesture)
        g_mListGesture = std::make_unique<bc::VTweenList>(
            [this](const std::string& s) { ezPushDebugMeg(s + std::string(kTag)); });
    holder->setY(48);
    // The board's window; a drag past either end stops there. The board takes the touches: the
    // scroller keeps its layer alive, and the controller that owns the scroller must not be it.
    g_mListGesture->ListGestureInit(
        holder, g_mNoteUI_mc, {105, 48, 265, 250}, [](const std::string&) {},
        rt::Json{{"bBoundEffect", false}});
}

void MobileLoginUI::ReleaseListGesture() {
    if (!g_mListGesture) return;
    g_mListGesture->Dispose(kTag);
    g_mListGesture.reset();
}

void MobileLoginUI::onNoteFunBtnDown(rt::Event& e) {
    auto* target = dynamic_cast<rt::DisplayObject*>(e.target());
    if (!target) return;
    const int32_t n = NoteButtonNumber(*target);
    if (n == 0) {
        if (g_mNoteUI_mc && g_mNoteUI_mc->parent())
            g_mNoteUI_mc->parent()->removeChild(g_mNoteUI_mc.get());
        SetNoteBtnListen(false);
        ReleaseListGesture();
    } else if (n == 6) {
        OpenWebBanner();
    }
}

}  // namespace MobileLobby
