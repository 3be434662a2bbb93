// kelkka in a web page: the save folder is read back from IndexedDB first, then the game
// starts in the page's canvas, and the browser's animation frames run its frame loop. The
// page (src/platform/web/page) sizes the canvas to the window; the window's events carry
// that size to the game's screen as a desktop window's resizing does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PlayScript.h"
#include "app/PlaySession.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/Screen.h"
#include "platform/services/prefs/PlayerNotice.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/prefs/PrefsStore.h"
#include "platform/web/SyncedPrefsStore.h"
#include "savedstate/SPrefs.h"
#include "savedstate/Wallet.h"

// The page's side of two questions the game asks it (see kelkka-page.js).
EM_JS(void, SetPageTypingJs, (int typing), { Module.kelkkaTyping(typing); });
EM_JS(char*, PageParameterJs, (const char* name), {
    const found = new URLSearchParams(location.search).get(UTF8ToString(name));
    return found === null ? 0 : allocateUTF8(found);
});
EM_JS(char*, PagePlayScriptJs, (), {
    const script = Module.kelkkaPlayScript;
    return typeof script === "string" ? allocateUTF8(script) : 0;
});

namespace {

constexpr const char* kSaveFolder = "/save";

struct Page {
    std::unique_ptr<kelkka::Game> game;
    double last = 0.0;  // the previous animation frame, in milliseconds
    bool typing = false;
    // A play script being played, one of its frames each animation frame; what it prints
    // goes to the console a line at a time and stays readable whole (kelkka_play_state).
    std::unique_ptr<kelkka::PlaySession> session;
    int playSpeed = 1;  // the script's frames each animation frame
    std::ostringstream played;
    std::size_t playedLogged = 0;
};

Page& ThePage() {
    static Page page;
    return page;
}

// A text field with the focus brings up the phone's keyboard: the page's hidden input takes
// the focus while the game wants text (see kelkka-page.js).
void FollowTyping(Page& page) {
    const bool typing = SDL_IsTextInputActive() == SDL_TRUE;
    if (typing == page.typing) return;
    page.typing = typing;
    SetPageTypingJs(typing ? 1 : 0);
}

// The lines the session printed since the last call, to the page's console.
void LogPlayed(Page& page) {
    const std::string text = page.played.str();
    if (text.size() > page.playedLogged) {
        std::fputs(text.c_str() + page.playedLogged, stdout);
        std::fflush(stdout);
        page.playedLogged = text.size();
    }
}

void Tick() {
    Page& page = ThePage();
    const double now = emscripten_get_now();
    if (page.session && !page.session->ended()) {
        // As a desktop window plays one: a frame of the fixed length each turn, drawn; at a
        // higher speed (tests), more frames a turn, as headless plays them, the last drawn.
        // The very first is drawn too: the renderer fits the picture to the window in its
        // first drawing, and window points are mapped to the game's screen only from then.
        platform::SdlRenderer* renderer = page.game->renderer();
        for (int i = 0; i < page.playSpeed; ++i) {
            if (renderer) renderer->SetDrawing(i == page.playSpeed - 1 || page.game->engine().time().frameCount() == 0);
            if (!page.session->Turn()) break;
        }
        if (renderer) renderer->SetDrawing(true);
        LogPlayed(page);
    } else {
        page.game->RunOwedFrames((now - page.last) / 1000.0);
    }
    page.last = now;
    FollowTyping(page);
}

// Starts playing `source` on the running game; false (with the reason on the console) when
// it does not parse or a session is still playing.
bool StartPlaying(Page& page, const std::string& source, int speed) {
    if (page.session && !page.session->ended()) {
        platform::LogError("kelkka: a play script is still playing");
        return false;
    }
    try {
        std::vector<kelkka::PlayCommand> commands = kelkka::ParsePlayScript(source);
        page.played.str("");
        page.playedLogged = 0;
        page.playSpeed = std::clamp(speed, 1, 16);
        page.session = std::make_unique<kelkka::PlaySession>(*page.game, std::move(commands), page.played,
                                                             kelkka::PlaySession::Pacing::Caller);
        return true;
    } catch (const kelkka::PlayScriptError& e) {
        platform::LogError(std::string("kelkka: the play script: ") + e.what());
        return false;
    }
}

std::string PageParameter(const char* name) {
    char* value = PageParameterJs(name);
    if (!value) return {};
    std::string text(value);
    free(value);
    return text;
}

void Start() {
    try {
        platform::SetAssetDir("/data");
        platform::SetPlayerDataDir(kSaveFolder);
        platform::SetActivePrefsStore(std::make_unique<platform::SyncedPrefsStore>(
            savedstate::OpenPlayerSaveStore(), platform::SyncSaveFolder));
        kelkka::GameOptions options;
        options.headless = false;
        options.recordRaces = true;
        options.window.sizedByHost = true;
        double width = 0;
        double height = 0;
        emscripten_get_element_css_size("#canvas", &width, &height);
        if (width >= 1 && height >= 1) {
            options.window.width = static_cast<int>(width);
            options.window.height = static_cast<int>(height);
        }
        Page& page = ThePage();
        page.game = std::make_unique<kelkka::Game>(options);
        const std::string scene = PageParameter("scene");
        // Before the first scene, so that the script sees its loads as the desktop's does.
        if (char* script = PagePlayScriptJs()) {
            StartPlaying(page, script, std::atoi(PageParameter("play-speed").c_str()));
            free(script);
        }
        page.game->LoadScene(scene.empty() ? "Loader" : scene);
        page.last = emscripten_get_now();
        EM_ASM(if (Module.kelkkaStarted) Module.kelkkaStarted(););
        emscripten_set_main_loop(Tick, 0, false);
    } catch (const platform::PrefsStoreError& e) {
        platform::TellPlayer("The game cannot save", e.what());
    } catch (const std::exception& e) {
        platform::LogError(std::string("kelkka: ") + e.what());
    }
}

}  // namespace

// Text a phone's keyboard typed into the page's input (it sends no key presses for it), as
// SDL's text events, one character at a time so each fits one.
extern "C" EMSCRIPTEN_KEEPALIVE void kelkka_type(const char* utf8) {
    const std::string text(utf8);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        SDL_Event event{};
        event.text.type = SDL_TEXTINPUT;
        event.text.timestamp = SDL_GetTicks();
        text.copy(event.text.text, std::min(end - start, sizeof event.text.text - 1), start);
        SDL_PushEvent(&event);
        start = end;
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE int kelkka_wants_text() { return SDL_IsTextInputActive() == SDL_TRUE; }

// Whether the object at `path` in the scene is shown (1), hidden (0) or absent (-1).
extern "C" EMSCRIPTEN_KEEPALIVE int kelkka_object_shown(const char* path) {
    Page& page = ThePage();
    if (!page.game) return -1;
    const platform::Object* object = page.game->engine().FindIncludingInactive(path);
    return object ? object->activeInHierarchy() : -1;
}

// Where the page shows the user-interface object at `path`: its rectangle in the window's
// pixels from the top left, as JSON; "{}" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelkka_object_rect(const char* path) {
    static std::string rect;
    Page& page = ThePage();
    const platform::Object* object = page.game ? page.game->engine().Find(path) : nullptr;
    const auto* transform = object ? object->GetComponent<platform::RectTransform>() : nullptr;
    if (!transform || !page.game->window()) return "{}";
    // The game's screen is drawn letterboxed into the window, as SDL's logical size places
    // it: scaled to fit, centred.
    const platform::Screen& screen = platform::Screen::Of(page.game->engine());
    const float windowWidth = static_cast<float>(page.game->window()->width());
    const float windowHeight = static_cast<float>(page.game->window()->height());
    const float scale = std::min(windowWidth / static_cast<float>(screen.width()),
                                 windowHeight / static_cast<float>(screen.height()));
    const float left = (windowWidth - scale * static_cast<float>(screen.width())) / 2;
    const float top = (windowHeight - scale * static_cast<float>(screen.height())) / 2;
    const glm::vec4 r = transform->screenRect();  // from the bottom left of the screen
    rect = nlohmann::json{{"x", left + scale * r.x},
                          {"y", top + scale * (static_cast<float>(screen.height()) - (r.y + r.w))},
                          {"width", scale * r.z},
                          {"height", scale * r.w}}
               .dump();
    return rect.c_str();
}

// What the page's tests read: the scene shown and the coins banked, as JSON.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelkka_state() {
    static std::string state;
    Page& page = ThePage();
    if (!page.game) return "{}";
    state = nlohmann::json{{"scene", page.game->engine().activeSceneName()},
                           {"coins", savedstate::Wallet::Balance()}}
                .dump();
    return state.c_str();
}

// Plays a script of a player's input from the next animation frame on, as `kelkka --play`
// does (docs/play.md), `speed` of its frames each animation frame (1 to 16); 1 when it
// started, 0 when it does not parse or one is playing.
extern "C" EMSCRIPTEN_KEEPALIVE int kelkka_play(const char* source, int speed) {
    Page& page = ThePage();
    return page.game && StartPlaying(page, source, speed) ? 1 : 0;
}

// Where the play script stands, as JSON: "playing", and once it has ended its "status" (0
// when every command ran) and "error"; "output", every line it printed.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kelkka_play_state() {
    static std::string state;
    Page& page = ThePage();
    nlohmann::json s = {{"playing", page.session && !page.session->ended()}, {"output", page.played.str()}};
    if (page.session && page.session->ended()) {
        s["status"] = page.session->status();
        s["error"] = page.session->error();
    }
    state = s.dump();
    return state.c_str();
}

int main() {
    platform::MountSaveFolder(kSaveFolder, Start);
    return 0;
}
