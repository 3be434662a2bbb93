/*
 * Plays a parsed script against a running game by pushing SDL events into its queue, and writes
 * the game's state as JSON lines. Turn is the heart: it plays commands until one needs a frame,
 * runs that frame and returns. A command that lasts several frames is called again after each,
 * with phase_ counting the frames it has had, and keeps its points, fingers and deadline in
 * members between calls. The first failure sets error_ and ends the session; either way End prints
 * a closing summary. Commands that send input need a game with an event queue, from a window or
 * the windowlessEvents option.
 */
#include "app/PlaySession.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "app/AutoplayRun.h"
#include "app/Game.h"
#include "race/ghost/GhostRiders.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/pointer/PointerInput.h"
#include "platform/pointer/VirtualButton.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Utf8.h"
#include "platform/window/KeyNames.h"
#include "race/AutoplayRider.h"
#include "race/GameManager.h"
#include "race/Pause.h"
#include "racestate/RaceState.h"
#include "race/RunEnding.h"
#include "savedstate/Wallet.h"

namespace kelkka {

// Counts scene loads and the frames run since the last one, for "until scene".
class SceneWatch : public platform::EngineSystem {
public:
    // Reached compares this with scenesSeen_ to tell a new load from one already waited for.
    std::uint64_t loads = 0;
    int framesSinceLoad = 0;
    void BeginFrame(platform::Engine& /*engine*/) override { ++framesSinceLoad; }
    void SceneChanging(platform::Engine& /*engine*/) override {
        ++loads;
        framesSinceLoad = 0;
    }
};

namespace {

// No pointer to the rider is kept: KeepRider and Autoplay look it up by this name each time.
constexpr const char* kRiderName = "AutoplayRider";

// The rectangle's z and w are its width and height, as the centre sums below use them.
nlohmann::json Rect(const glm::vec4& r) { return {r.x, r.y, r.z, r.w}; }

bool OnShownCanvas(const platform::Object& object) {
    const auto* canvas = object.GetComponentInParent<platform::Canvas>();
    return canvas && canvas->isActiveAndEnabled();
}

// The text a control shows: its first active label.
std::string ShownText(const platform::Object& object) {
    std::vector<platform::Text*> labels;
    object.GetComponentsInChildren(labels);
    for (const platform::Text* t : labels) {
        if (t->isActiveAndEnabled()) return t->text;
    }
    // Empty text tells Click to match the control by its object's name instead.
    return {};
}

// The panel an element sits in: the nearest object above it that draws an image (a panel's
// background), else its canvas.
const platform::RectTransform* PanelOf(const platform::Object& object) {
    // Ends as the outermost rectangle above the element, the answer when no image is met on the
    // way.
    const platform::RectTransform* last = nullptr;
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
        const platform::Object& o = t->object();
        const auto* rect = o.GetComponent<platform::RectTransform>();
        if (!rect) continue;
        last = rect;
        const auto* image = o.GetComponent<platform::Image>();
        // An image on a control is the control's own look, not a panel, so the walk goes on
        // upward.
        if (image && image->enabled() && !o.GetComponent<platform::Selectable>()) return rect;
    }
    return last;
}

const char* KindOf(const platform::Object& o) {
    // The order decides for an object with several of these: a button with a text on the same
    // object is a button. Elements that match none are left out of the listing.
    if (o.GetComponent<platform::VirtualButton>()) return "touch";
    if (o.GetComponent<platform::Button>()) return "button";
    if (o.GetComponent<platform::Toggle>()) return "toggle";
    if (o.GetComponent<platform::Slider>()) return "slider";
    if (o.GetComponent<platform::InputField>()) return "field";
    if (o.GetComponent<platform::Text>()) return "text";
    return nullptr;
}

// The user interface's elements on shown canvases, in drawing order (later on top).
std::vector<const platform::RectTransform*> ShownInDrawingOrder(platform::Engine& engine) {
    std::vector<platform::Canvas*> canvases = engine.FindObjectsOfType<platform::Canvas>();
    // Stable, so canvases with the same sortingOrder stay in the order the engine found them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<const platform::RectTransform*> shown;
    for (const platform::Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        std::vector<platform::RectTransform*> rects;
        canvas->object().GetComponentsInChildren(rects);
        for (const auto* r : rects) {
            if (r->object().activeInHierarchy()) shown.push_back(r);
        }
    }
    return shown;
}

// An object counts as below itself.
bool Below(const platform::Object& object, const platform::Object& top) {
    for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
        if (&t->object() == &top) return true;
    }
    return false;
}

// What would take a press on the centre of element `at` before it: a later image or
// control over that point that is not part of it.
const platform::Object* CoverOf(const std::vector<const platform::RectTransform*>& shown, size_t at) {
    const glm::vec4 r = shown[at]->screenRect();
    const glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
    const platform::Object& target = shown[at]->object();
    // Walks from the top-most element down to the one just above the target: with five elements
    // and at 2 it tests 4, then 3. The cover returned is therefore the top-most one.
    for (size_t i = shown.size(); i-- > at + 1;) {
        const platform::Object& o = shown[i]->object();
        // The target's own label and pictures are part of it and do not cover it.
        if (Below(o, target)) continue;
        const auto* image = o.GetComponent<platform::Image>();
        const auto* control = o.GetComponent<platform::Selectable>();
        // Plain text over the point does not count as a cover; only an enabled image or a control
        // does.
        if (((image && image->enabled()) || control) && shown[i]->ContainsScreenPoint(centre)) return &o;
    }
    return nullptr;
}

bool NamedBy(const platform::Object& object, const std::string& name) {
    if (object.name == name) return true;
    const std::string path = object.Path();
    // The end of the path must match in whole names: "Torque/Up" fits ".../Torque/Up" but not
    // ".../BigTorque/Up", because the character before the match has to be a slash. The size test
    // comes first, since the index of that character would otherwise fall before the start.
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

// What a click presses: buttons, toggles and fields (sliders are dragged, touch controls
// held).
bool Clickable(const platform::Selectable& control) {
    return dynamic_cast<const platform::Button*>(&control) || dynamic_cast<const platform::Toggle*>(&control) ||
           dynamic_cast<const platform::InputField*>(&control);
}

SDL_Event Blank(Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union that starts out unset; zeroing it gives every field a caller does not
    // fill a known value.
    SDL_zero(e);
    e.type = type;
    return e;
}

}  // namespace

PlaySession::PlaySession(Game& game, std::vector<PlayCommand> commands, std::ostream& out, Pacing pacing)
    : game_(game), commands_(std::move(commands)), out_(out), pacing_(pacing) {
    // The engine owns the watch and the session only points to it. Its count starts here, so loads
    // made before the session are not in it.
    scenes_ = &game_.engine().AddSystem(std::make_unique<SceneWatch>());
    for (const PlayCommand& c : commands_) {
        // A script that touches plays on a touch screen, where the touch controls show.
        if (c.kind == PlayCommand::Kind::Touch || c.kind == PlayCommand::Kind::Drag ||
            c.kind == PlayCommand::Kind::Pinch) {
            // Set before the first frame, so the controls can show before the script first reaches
            // for one.
            game_.pointers().SetTouchScreen(true);
        }
    }
}

// Returns false so that a command answering with a bool can return the call directly. The text
// ends up in the log and in the summary's "error".
bool PlaySession::Fail(const PlayCommand& c, const std::string& why) {
    error_ = "line " + std::to_string(c.line) + ": " + why;
    return false;
}

void PlaySession::KeepRider() {
    platform::Engine& engine = game_.engine();
    // Called before every frame, so it must do nothing when the rider is already there. Without a
    // GameManager there is no race to ride: autoplay switched on in a menu takes effect once a
    // scene with one is loaded.
    if (!autoplay_ || engine.Find(kRiderName) || !engine.FindObjectOfType<GameManager>()) return;
    engine.CreateObject(kRiderName).AddComponent<AutoplayRider>();
}

void PlaySession::Autoplay(bool on) {
    // The flag changes before the rider is destroyed; left on, it would make KeepRider create a
    // new rider at the next frame.
    autoplay_ = on;
    if (on) {
        KeepRider();
    } else if (platform::Object* rider = game_.engine().Find(kRiderName)) {
        game_.engine().Destroy(*rider);  // it lets go of what it held
    }
}

void PlaySession::Frame() {
    // Before the frame, so a race loaded by the last one has its rider from the start of this one.
    KeepRider();
    if (pacing_ == Pacing::Game) {
        // The game's own pacing waits for the display when there is a window; the other branch
        // runs the same fixed frame without waiting.
        game_.Advance();
    } else {
        game_.engine().Frame(Game::kHeadlessFrame);
    }
    const RaceFacts& flags = RaceState::Of(game_.engine()).facts();
    // Adds one for each frame on which the flag is set, read once after the frame. The count is
    // right as long as a flip raises its flag for a single frame, and a frame run outside this
    // method would be missed.
    backflips_ += flags.takaVolttaa ? 1 : 0;
    frontflips_ += flags.etuVolttaa ? 1 : 0;
}

// Uses no frame of its own, so two hold commands in a row are both pushed before the next frame
// and act as keys pressed together.
bool PlaySession::Key(const PlayCommand& c, bool down) {
    const int key = platform::KeyFromName(c.text);
    if (key == SDLK_UNKNOWN) return Fail(c, "\"" + c.text + "\" is no key name SDL knows");
    SDL_Event e = Blank(down ? SDL_KEYDOWN : SDL_KEYUP);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // Found from the key through the current keyboard layout, so that both codes in the event name
    // the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    game_.events()->Push(game_.engine(), e);
    return true;
}

void PlaySession::Type(const std::string& text) {
    // As an input method sends it: a character an event.
    size_t i = 0;
    while (i < text.size()) {
        // UTF-8 continuation bytes have 10 as their top two bits, so the scan runs on to the next
        // byte that starts a character. "aé" is three bytes and makes two events, of one byte and
        // of two.
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        SDL_Event e = Blank(SDL_TEXTINPUT);
        text.copy(e.text.text, next - i, i);
        game_.events()->Push(game_.engine(), e);
        i = next;
    }
}

// Takes two frames: phase 0 finds the control, moves the mouse there and presses, phase 1
// releases, and phase 2 reports that it is done. Press and release are never in the same frame.
PlaySession::Step PlaySession::Click(const PlayCommand& c) {
    platform::Engine& engine = game_.engine();
    auto press = [&](Uint32 type) {
        SDL_Event e = Blank(type);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(point_.x);
        e.button.y = static_cast<Sint32>(point_.y);
        game_.events()->Push(engine, e);
    };
    // Released at the point_ kept from the press, even if the control has moved or gone since.
    if (phase_ == 1) {
        press(SDL_MOUSEBUTTONUP);
        return Step::Frame;
    }
    if (phase_ > 1) return Step::Done;
    const std::vector<const platform::RectTransform*> shown = ShownInDrawingOrder(engine);
    // The top-most match: what lies under a panel is not what a player would press. A
    // control that shows no text (an icon, an empty field) goes by its object's name, or the
    // end of its path where names repeat ("Torque/Up").
    size_t at = shown.size();
    // Goes from the top down and stops at the first match, since the second condition fails once
    // at is set.
    for (size_t i = shown.size(); i-- > 0 && at == shown.size();) {
        const auto* control = shown[i]->GetComponent<platform::Selectable>();
        // Controls that cannot be used are passed over, so a greyed button does not hide a usable
        // one with the same text below it.
        if (!control || !control->IsInteractable() || !Clickable(*control)) continue;
        const std::string text = ShownText(control->object());
        if (text == c.text || (text.empty() && NamedBy(control->object(), c.text))) at = i;
    }
    if (at == shown.size()) {
        Fail(c, "click: no visible control shows \"" + c.text + "\"");
        return Step::Failed;
    }
    const platform::RectTransform* target = shown[at];
    // A player's press would land on the cover, so the command fails and names it instead of
    // pressing something else.
    if (const platform::Object* cover = CoverOf(shown, at)) {
        Fail(c, "click: \"" + c.text + "\" lies under " + cover->Path());
        return Step::Failed;
    }
    const glm::vec4 r = target->screenRect();
    // Elements are measured in screen points from the lower left, while mouse events carry window
    // points, so the queue converts.
    point_ = game_.events()->WindowPoint(engine, {r.x + r.z / 2, r.y + r.w / 2});
    // The pointer is moved first, as a real mouse would be, so that it is already over the control
    // when the button goes down.
    SDL_Event move = Blank(SDL_MOUSEMOTION);
    move.motion.x = static_cast<Sint32>(point_.x);
    move.motion.y = static_cast<Sint32>(point_.y);
    game_.events()->Push(engine, move);
    press(SDL_MOUSEBUTTONDOWN);
    return Step::Frame;
}

namespace {

const platform::VirtualButton* ShownTouchControl(platform::Engine& engine, const std::string& name) {
    for (const platform::VirtualButton* b : engine.FindObjectsOfType<platform::VirtualButton>()) {
        // The first match wins where names repeat.
        if (b->object().name == name && b->IsInteractable() && OnShownCanvas(b->object())) return b;
    }
    return nullptr;
}

glm::vec2 ScreenCentre(const platform::VirtualButton& control) {
    const glm::vec4 r = control.GetComponent<platform::RectTransform>()->screenRect();
    return {r.x + r.z / 2, r.y + r.w / 2};
}

// Pushes a finger event at a screen point from the lower left, as SDL gives it.
void PushFinger(platform::EventQueue& queue, platform::Engine& engine, Uint32 type, std::int64_t finger,
                glm::vec2 point) {
    // Finger events have their own coordinates, so the point goes through the queue's conversion
    // and not the mouse's.
    const glm::vec2 at = queue.FingerPoint(engine, point);
    SDL_Event e = Blank(type);
    // One touch device for every finger; only fingerId tells them apart.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = at.x;
    e.tfinger.y = at.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    queue.Push(engine, e);
}

}  // namespace

bool PlaySession::Touch(const PlayCommand& c, bool down) {
    platform::Engine& engine = game_.engine();
    const platform::VirtualButton* control = ShownTouchControl(engine, c.text);
    if (!control) return Fail(c, "no touch control \"" + c.text + "\" on the screen");
    auto finger = fingers_.find(c.text);
    // Both mistakes in one test: a touch while a finger is on the control (true and true) and an
    // untouch with none there (false and false).
    if (down == (finger != fingers_.end())) {
        return Fail(c, std::string("a finger is ") + (down ? "already" : "not") + " on \"" + c.text + "\"");
    }
    // Each new finger takes the next number and none is used again, so a later touch cannot be
    // mistaken for an earlier one.
    if (down) finger = fingers_.emplace(c.text, nextFinger_++).first;
    PushFinger(*game_.events(), engine, down ? SDL_FINGERDOWN : SDL_FINGERUP, finger->second,
               ScreenCentre(*control));
    // Erased only after the event is pushed, which still reads the finger's number from the entry.
    if (!down) fingers_.erase(finger);
    return true;
}

// The checks Touch makes before putting a finger down, shared by Drag and Pinch. On nullptr the
// error is already set, so the caller only has to return Failed.
const platform::VirtualButton* PlaySession::UntouchedControl(const PlayCommand& c) {
    const platform::VirtualButton* control = ShownTouchControl(game_.engine(), c.text);
    if (!control) {
        Fail(c, "no touch control \"" + c.text + "\" on the screen");
        return nullptr;
    }
    if (fingers_.count(c.text)) {
        Fail(c, "a finger is already on \"" + c.text + "\"");
        return nullptr;
    }
    return control;
}

// Takes twelve frames: the finger goes down in phase 0, moves in phases 1 to 10, lifts in phase
// 11, and phase 12 reports that it is done.
PlaySession::Step PlaySession::Drag(const PlayCommand& c) {
    platform::Engine& engine = game_.engine();
    constexpr int kSteps = 10;
    const glm::vec2 by(static_cast<float>(c.dx), static_cast<float>(c.dy));
    if (phase_ == 0) {
        const platform::VirtualButton* control = UntouchedControl(c);
        if (!control) return Step::Failed;
        // Not entered in fingers_, because the finger is lifted before the command ends and no
        // later command has to find it.
        dragFinger_ = nextFinger_++;
        point_ = ScreenCentre(*control);
        PushFinger(*game_.events(), engine, SDL_FINGERDOWN, dragFinger_, point_);
    } else if (phase_ <= kSteps) {
        // Each point is measured from the start, so rounding does not add up. With dx 50, phase 3
        // is 15 pixels to the right and phase 10 is the full 50, where the finger then lifts.
        PushFinger(*game_.events(), engine, SDL_FINGERMOTION, dragFinger_,
                   point_ + by * (static_cast<float>(phase_) / kSteps));
    } else if (phase_ == kSteps + 1) {
        PushFinger(*game_.events(), engine, SDL_FINGERUP, dragFinger_, point_ + by);
    } else {
        return Step::Done;
    }
    return Step::Frame;
}

// Two fingers on the control, a quarter of its width either side of its centre; the right one
// slides `dx` further out over ten frames (in, when negative), and both lift.
PlaySession::Step PlaySession::Pinch(const PlayCommand& c) {
    platform::Engine& engine = game_.engine();
    constexpr int kSteps = 10;
    // The holder is dragFinger_, the pincher the next one; point_ is the centre.
    const std::int64_t holder = dragFinger_, pincher = dragFinger_ + 1;
    const glm::vec2 by(static_cast<float>(c.dx), 0.0f);
    if (phase_ == 0) {
        const platform::VirtualButton* control = UntouchedControl(c);
        if (!control) return Step::Failed;
        // The holder and pincher above were read before this assignment, so this phase has to use
        // dragFinger_ itself; later calls read the new number.
        dragFinger_ = nextFinger_;
        // Takes two numbers at once, so the pincher's, one above the holder's, is not given to
        // another finger.
        nextFinger_ += 2;
        point_ = ScreenCentre(*control);
        // On a control 200 pixels wide this is 50, so the fingers start 100 apart; dx 40 leaves
        // them 140 apart.
        apart_ = glm::vec2(control->GetComponent<platform::RectTransform>()->screenRect().z / 4, 0.0f);
        PushFinger(*game_.events(), engine, SDL_FINGERDOWN, dragFinger_, point_ - apart_);
    } else if (phase_ == 1) {
        PushFinger(*game_.events(), engine, SDL_FINGERDOWN, pincher, point_ + apart_);
    } else if (phase_ <= kSteps + 1) {
        // The motion starts at phase 2, as phase 1 put the second finger down, hence the phase
        // less one: 2 gives a tenth of the way and 11 all of it.
        PushFinger(*game_.events(), engine, SDL_FINGERMOTION, pincher,
                   point_ + apart_ + by * (static_cast<float>(phase_ - 1) / kSteps));
    } else if (phase_ == kSteps + 2) {
        PushFinger(*game_.events(), engine, SDL_FINGERUP, pincher, point_ + apart_ + by);
    } else if (phase_ == kSteps + 3) {
        PushFinger(*game_.events(), engine, SDL_FINGERUP, holder, point_ - apart_);
    } else {
        return Step::Done;
    }
    return Step::Frame;
}

bool PlaySession::Reached(const PlayCommand& c) {
    platform::Engine& engine = game_.engine();
    if (c.text == "scene") {
        // Wants a load not yet waited for, so the same "until scene" twice in a row needs two
        // loads. It also waits until no load is pending and the new scene has begun a frame.
        return scenes_->loads > scenesSeen_ && engine.activeSceneName() == c.scene &&
               !engine.sceneLoadPending() && scenes_->framesSinceLoad >= 1;
    }
    const GameManager* gm = engine.FindObjectOfType<GameManager>();
    if (c.text == "menu") {
        const Pause* pause = engine.FindObjectOfType<Pause>();
        // Tested before the GameManager, so a pause menu counts even in a scene that has none.
        if (pause && pause->PauseMen && pause->PauseMen->activeInHierarchy()) return true;
        if (!gm) return false;
        for (const platform::Object* m :
             {gm->youWinMenu, gm->youLostMenu, gm->youLostGasMenu, gm->yourNameMenu}) {
            if (m && m->activeInHierarchy()) return true;
        }
        return false;
    }
    if (!gm) return false;
    if (c.text == "start") return gm->lahtoTapahtui;
    if (c.text == "finish") return gm->Maalissa;
    if (c.text == "crash") return gm->irroitettuOtteesta;
    // The fall-through case; the parser has already refused names that IsUntilEvent does not list.
    return gm->fuelFinished;  // "out-of-fuel"
}

PlaySession::Step PlaySession::Until(const PlayCommand& c) {
    platform::Engine& engine = game_.engine();
    // The deadline is set once, in unscaled time, so it still comes when the game is paused or
    // slowed.
    if (phase_ == 0) until_ = engine.time().unscaledTime() + c.seconds;
    // Tested before the quit and the deadline, so an event that arrives on the last allowed frame
    // counts. One that has already happened uses no frame.
    if (Reached(c)) {
        // Marks every load so far as seen, so the next "until scene" waits for a later one.
        if (c.text == "scene") scenesSeen_ = scenes_->loads;
        return Step::Done;
    }
    if (engine.quitRequested()) {
        Fail(c, "the game quit before " + c.text);
        return Step::Failed;
    }
    // The slack absorbs rounding: sixty frames of 1/60 s can add up to just under 1.0, which would
    // cost one more frame.
    if (engine.time().unscaledTime() >= until_ - 1e-9) {
        const std::string what = c.text == "scene" ? "scene " + c.scene : c.text;
        // Printed through JSON to get 2.5 rather than the 2.500000 of std::to_string.
        Fail(c, "until " + what + ": not within " + nlohmann::json(c.seconds).dump() + " s (in scene " +
                    engine.activeSceneName() + ")");
        return Step::Failed;
    }
    return Step::Frame;
}

bool PlaySession::Shot(const PlayCommand& c) {
    platform::SdlRenderer* renderer = game_.renderer();
    if (!renderer) return Fail(c, "shot: this run draws nothing");
    // Drawn afresh, so the picture shows the game as it stands at this command, whether or not the
    // last frame was drawn.
    renderer->Draw(game_.engine());
    if (!renderer->SaveScreenshot(c.text)) return Fail(c, "shot: cannot write " + c.text);
    return true;
}

// One call for each phase of a command. Frame asks for a frame and another call, Done moves on to
// the next command at once, and Failed ends the session with error_ already set.
PlaySession::Step PlaySession::Play(const PlayCommand& c) {
    using K = PlayCommand::Kind;
    platform::Engine& engine = game_.engine();
    // Commands that take no frame.
    auto done = [](bool ok) { return ok ? Step::Done : Step::Failed; };
    switch (c.kind) {
        case K::Wait:
            if (phase_ == 0) until_ = engine.time().unscaledTime() + c.seconds;
            // "wait 0" uses no frame. A quit also ends the wait as done; Turn then fails the
            // command after it, if there is one.
            return engine.time().unscaledTime() < until_ - 1e-9 && !engine.quitRequested() ? Step::Frame
                                                                                            : Step::Done;
        case K::Hold: return done(Key(c, true));
        case K::Release: return done(Key(c, false));
        case K::Tap:
            // Down before one frame and up before the next, so the game has a whole frame with the
            // key held.
            if (phase_ == 0) return Key(c, true) ? Step::Frame : Step::Failed;
            if (phase_ == 1) {
                // The result needs no check, as phase 0 has already accepted the key's name.
                Key(c, false);
                return Step::Frame;
            }
            return Step::Done;
        case K::Type: Type(c.text); return Step::Done;
        case K::Click: return Click(c);
        case K::Touch: return done(Touch(c, true));
        case K::Untouch: return done(Touch(c, false));
        case K::Drag: return Drag(c);
        case K::Pinch: return Pinch(c);
        case K::Autoplay: Autoplay(c.on); return Step::Done;
        case K::Until: return Until(c);
        case K::Print:
            // Flushed at once, so a program reading the output can act on the line while the
            // session runs on.
            out_ << (c.on ? Ui() : State()).dump() << '\n' << std::flush;
            return Step::Done;
        case K::Shot: return done(Shot(c));
    }
    return Step::Done;
}

void PlaySession::End(int status) {
    ended_ = true;
    status_ = status;
    if (status != 0) platform::LogError("play: " + error_);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    out_ << Summary(wall).dump() << '\n' << std::flush;
}

// Returns true after running exactly one frame and false once the session has ended, which further
// calls repeat without doing anything. A caller with its own loop can therefore call it once per
// frame.
bool PlaySession::Turn() {
    if (ended_) return false;
    if (!began_) {
        began_ = true;
        // The clock starts at the first turn, not at construction, so set-up in between is not in
        // wall time.
        started_ = std::chrono::steady_clock::now();
    }
    while (next_ < commands_.size()) {
        const PlayCommand& c = commands_[next_];
        // Asked only before a command starts. One already under way deals with a quit itself:
        // Until fails, Wait finishes, and a drag still lifts its finger.
        if (phase_ == 0 && game_.engine().quitRequested()) {
            Fail(c, "the game quit before this command");
            End(1);
            return false;
        }
        switch (Play(c)) {
            case Step::Failed: End(1); return false;
            case Step::Frame:
                // Raised only when a frame is run, so the command's next call knows how many it
                // has had.
                ++phase_;
                Frame();
                return true;
            case Step::Done:
                ++next_;
                // Back to 0 for the next command, which reads it to know that it is being called
                // for the first time.
                phase_ = 0;
                break;
        }
    }
    // No frame follows the last command, so a script that ends with "type" or "release" needs a
    // wait after it for the game to take the input in.
    End(0);
    return false;
}

int PlaySession::Run() {
    while (Turn()) {
    }
    return status_;
}

nlohmann::json PlaySession::State() {
    platform::Engine& engine = game_.engine();
    const GameManager* gm = engine.FindObjectOfType<GameManager>();
    const Pause* pause = engine.FindObjectOfType<Pause>();
    nlohmann::json s = {{"scene", engine.activeSceneName()},
                        {"scene_time", engine.time().time()},
                        {"time_scale", engine.time().timeScale()},
                        {"paused", pause && pause->PauseMen && pause->PauseMen->activeInHierarchy()}};
    // Null outside a race, so the key is there in any scene.
    s["race_time"] = gm ? nlohmann::json(gm->TotalEndTime) : nlohmann::json();
    s["ending"] = gm ? nlohmann::json(RunEnding(*gm)) : nlohmann::json();
    s["fuel"] = gm ? nlohmann::json(gm->TotalFuel) : nlohmann::json();
    s["coins"] = nlohmann::json();
    // Read from the text on the screen, so it is the number the player sees; atoi gives 0 for text
    // that does not start with a number.
    if (gm && gm->CoinTXT) s["coins"] = std::atoi(gm->CoinTXT->text.c_str());
    s["wallet"] = savedstate::Wallet::Balance();
    // Set to null first, so a scene without a sled still prints the same keys.
    for (const char* k : {"x", "y", "vx", "vy", "angle", "angular_velocity"}) s[k] = nullptr;
    const platform::Object* sled = engine.FindWithTag("Player");
    if (const auto* body = sled ? sled->GetComponent<platform::Rigidbody2D>() : nullptr) {
        s["x"] = body->position().x;
        s["y"] = body->position().y;
        s["vx"] = body->velocity().x;
        s["vy"] = body->velocity().y;
        s["angle"] = body->rotation();
        s["angular_velocity"] = body->angularVelocity();
    }
    // The ghosts riding along: whose, shown or not, where, and how far ahead of the sled.
    s["ghosts"] = nlohmann::json::array();
    if (const GhostRiders* riders = game_.ghosts()) {
        for (const GhostRiders::Ghost& g : riders->ghosts()) {
            const glm::vec2 at = g.figure->position();
            nlohmann::json e = {{"who", g.who == GhostRiders::Who::Own ? "own" : "crew"},
                                {"rider", g.rider},
                                {"shown", g.figure->shown()},
                                {"x", at.x},
                                {"y", at.y}};
            // Positive when the ghost is ahead: a ghost at 120 with the sled at 100 leads by 20.
            // Null when there is no sled to measure from.
            e["lead"] = s["x"].is_number() ? nlohmann::json(at.x - s["x"].get<float>()) : nlohmann::json();
            s["ghosts"].push_back(std::move(e));
        }
    }
    // As the drive reads them: buttons held, axes raw.
    const platform::VirtualInput& input = game_.input();
    nlohmann::json in = nlohmann::json::object();
    for (const std::string& b : input.ButtonNames()) in[b] = input.GetButton(b);
    for (const std::string& a : input.AxisNames()) in[a] = input.GetAxisRaw(a);
    s["input"] = in;
    return s;
}

nlohmann::json PlaySession::Ui() {
    platform::Engine& engine = game_.engine();
    nlohmann::json elements = nlohmann::json::array();
    for (const platform::RectTransform* rect : ShownInDrawingOrder(engine)) {
        const platform::Object& o = rect->object();
        const char* kind = KindOf(o);
        if (!kind) continue;
        // A control's own label is listed with the control.
        if (!o.GetComponent<platform::Selectable>() && o.GetComponentInParent<platform::Selectable>()) {
            continue;
        }
        const auto* label = o.GetComponent<platform::Text>();
        // The listing keeps elements whose object is active, but a text component can be switched
        // off by itself and then shows nothing.
        if (label && !label->enabled()) continue;
        nlohmann::json e = {{"path", o.Path()}, {"kind", kind},
                            {"text", label ? label->text : ShownText(o)},
                            {"rect", Rect(rect->screenRect())}};
        if (const auto* panel = PanelOf(o)) e["panel"] = Rect(panel->screenRect());
        if (const auto* control = o.GetComponent<platform::Selectable>()) {
            e["interactable"] = control->IsInteractable();
        }
        if (const auto* slider = o.GetComponent<platform::Slider>()) {
            e["value"] = slider->value();
            e["range"] = {slider->minValue(), slider->maxValue()};
        }
        if (const auto* toggle = o.GetComponent<platform::Toggle>()) e["on"] = toggle->isOn();
        // A control's look: the picture its own image shows.
        if (const auto* image = o.GetComponent<platform::Image>(); image && image->sprite && image->sprite->texture) {
            // The file name without folder or ending, so "lock.png" is listed as "lock".
            e["sprite"] = image->sprite->texture->file.stem().string();
        }
        // Replaces the label found above, so a field reports its content even when that is empty.
        if (const auto* field = o.GetComponent<platform::InputField>()) e["text"] = field->text();
        elements.push_back(std::move(e));
    }
    return {{"scene", engine.activeSceneName()}, {"ui", elements}};
}

nlohmann::json PlaySession::Summary(double wallSeconds) {
    platform::Engine& engine = game_.engine();
    // Without a race the ending, time, coins and distance keep the defaults of AutoplayResult.
    AutoplayResult result;
    if (const GameManager* gm = engine.FindObjectOfType<GameManager>()) {
        result.ending = RunEnding(*gm);
        result.time = gm->TotalEndTime;
        result.coins = gm->LevelCoins;
        result.distance = gm->DistanceTemp;
    }
    // The session's own counts from Frame, which run over the whole session and not just the last
    // race.
    result.backflips = backflips_;
    result.frontflips = frontflips_;
    result.frames = engine.time().frameCount();
    result.simSeconds = engine.time().time();
    result.wallSeconds = wallSeconds;
    nlohmann::json s = result.ToJson();
    s["scene"] = engine.activeSceneName();
    s["quit"] = engine.quitRequested();
    // Follows error_ alone: a game that quit during a final wait is "ok", with "quit" true beside
    // it.
    s["status"] = error_.empty() ? "ok" : "failed";
    if (!error_.empty()) s["error"] = error_;
    return s;
}

}  // namespace kelkka
