// kelkka in a web page: the save folder is read back from IndexedDB first, then the game
// starts in the page's canvas, and the browser's animation frames run its frame loop. The
// page (src/platform/web/page) sizes the canvas to the window; the window's events carry
// that size to the game's screen as a desktop window's resizing does.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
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

namespace {

constexpr const char* kSaveFolder = "/save";

struct Page {
    std::unique_ptr<kelkka::Game> game;
    double last = 0.0;  // the previous animation frame, in milliseconds
    bool typing = false;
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

void Tick() {
    Page& page = ThePage();
    const double now = emscripten_get_now();
    page.game->RunOwedFrames((now - page.last) / 1000.0);
    page.last = now;
    FollowTyping(page);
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

int main() {
    platform::MountSaveFolder(kSaveFolder, Start);
    return 0;
}
