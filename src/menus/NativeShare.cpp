/*
 * Turns a press of the share button into a screenshot and a system share request, spread over
 * several frames by one routine. Share starts ShareRoutine, which raises isProcessing, waits for
 * the end of the frame, captures the screen to a file, waits again and passes file and text on.
 * Share and OnDisable use the same flag, so a path added to the routine must also leave it false
 * at its end.
 */
#include "menus/NativeShare.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Reflect.h"
#include "platform/services/sharing/ShareSheet.h"

namespace kelkka {

namespace {
constexpr const char* kSendAction = "android.intent.action.SEND";
constexpr const char* kChooserTitle = "YO, Send it!";
}  // namespace

void NativeShare::Reflect(platform::Reflector& r) {
    r.Field("source", source);
    r.Field("click", click);
    r.Field("ShareMessage", ShareMessage);
    r.Field("url", url);
    r.Field("isProcessing", isProcessing);
    r.Field("ScreenshotName", ScreenshotName);
    r.Operation("OnCameraClick", [this] { OnCameraClick(); });
    r.Operation("Share", [this] { Share(); });
}

void NativeShare::OnCameraClick() {
    if (source && click) source->PlayOneShot(click, 1.0f);
}

void NativeShare::Share() {
    if (isProcessing) return;
    StartRoutine("ShareRoutine", ShareRoutine());
}

// Hiding the panel ends the routine; without this the button would stay dead afterwards.
void NativeShare::OnDisable() { isProcessing = false; }

platform::Routine NativeShare::ShareRoutine() {
    isProcessing = true;
    co_await platform::EndOfFrame{};
    auto* sheet = engine().GetSystem<platform::ShareSheet>();
    const std::filesystem::path file = platform::PlayerDataDir() / ScreenshotName;
    // A missing share system counts as a failed capture, so sheet is known to be non-null wherever
    // captured is true.
    const bool captured = sheet && sheet->CaptureScreen(file);
    co_await platform::WaitForSecondsRealtime{1};
    if (captured) {
        sheet->Share({.action = kSendAction,
                      .file = file,
                      .stream = "file://" + file.string(),
                      .contentType = "image/png",
                      .text = ShareMessage + " " + url,
                      .chooserTitle = kChooserTitle});
    } else {
        platform::LogWarning("NativeShare: no screenshot, nothing shared");
    }
    isProcessing = false;
}

}  // namespace kelkka
