/*
 * Passes the picture's path and texts to JavaScript, which reads the file from emscripten's
 * in-memory file system and either shares it or clicks a temporary download link.
 */
#include "platform/web/BrowserShareSheet.h"

#include <emscripten.h>

namespace platform {

namespace {

// clang-format off
EM_JS(void, ShareJs, (const char* path, const char* type, const char* text, const char* title), {
    const name = UTF8ToString(path);
    const bytes = FS.readFile(name);
    const file = new File([bytes], name.split("/").pop(), {type: UTF8ToString(type)});
    const data = {files: [file], text: UTF8ToString(text), title: UTF8ToString(title)};
    if (navigator.canShare && navigator.canShare(data)) {
        // Closing the sheet without sharing also rejects the promise, so a rejection is only
        // logged and does not fall back to the download.
        navigator.share(data).catch((error) => console.log("Share: " + error));
        return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
});
// clang-format on

}  // namespace

void BrowserShareSheet::Share(const ShareRequest& request) {
    ShareJs(request.file.c_str(), request.contentType.c_str(), request.text.c_str(),
            request.chooserTitle.c_str());
}

}  // namespace platform
