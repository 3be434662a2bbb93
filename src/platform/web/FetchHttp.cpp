/*
 * Runs each GET as a Transfer that pairs the caller's request with the browser's fetch. The
 * callbacks only record an outcome in the Transfer; a later Poll hands it to the request through
 * Finish and erases the entry. Transfers live on the heap because the fetch keeps a raw pointer to
 * its own in userData, which must stay valid while the vector grows or shrinks.
 */
#include "platform/web/FetchHttp.h"

#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

std::string TooLarge(std::size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

struct FetchHttp::Transfer {
    std::shared_ptr<HttpRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBytes = 0;
    // Set by the browser's callbacks, read by Poll.
    bool answered = false;
    long status = 0;
    std::string body;
    std::string error;

    // Closing a running fetch calls its error callback at once; that call is ours to ignore.
    void Close() {
        // The field is cleared first so that the error callback fails its `t->fetch != f` test and
        // neither records an answer nor closes again.
        emscripten_fetch_t* f = fetch;
        fetch = nullptr;
        if (f != nullptr) emscripten_fetch_close(f);
    }

    void Answer(long statusCode, std::string text, std::string failure) {
        if (answered) return;
        answered = true;
        status = statusCode;
        body = std::move(text);
        error = std::move(failure);
    }

    static Transfer* Of(emscripten_fetch_t* f) { return static_cast<Transfer*>(f->userData); }

    static void OnSuccess(emscripten_fetch_t* f) {
        Transfer* t = Of(f);
        if (t->fetch != f) return;
        if (static_cast<std::size_t>(f->numBytes) > t->maxBytes) {
            t->Answer(f->status, "", TooLarge(t->maxBytes));
        } else {
            t->Answer(f->status, std::string(f->data, static_cast<std::size_t>(f->numBytes)), "");
        }
        t->Close();
    }

    static void OnError(emscripten_fetch_t* f) {
        Transfer* t = Of(f);
        if (t->fetch != f) return;
        const long code = f->status;
        // A 404 gives "HTTP status 404" and keeps 404 as the status; a code of 1000 or more takes
        // the status text and is stored as 0.
        std::string text = code >= 300 && code < 1000 ? "HTTP status " + std::to_string(code)
                           : f->statusText[0] != '\0' ? std::string(f->statusText)
                                                      : std::string("the request failed");
        t->Answer(code >= 1000 ? 0 : code, "", std::move(text));
        t->Close();
    }

    static void OnProgress(emscripten_fetch_t* f) {
        Transfer* t = Of(f);
        if (t->fetch != f) return;
        // An announced total ends an oversized answer early: with a limit of 1000, an announced
        // 5000 stops at the first progress event. Without one, the bytes received so far decide.
        const auto seen = static_cast<std::size_t>(std::max(f->totalBytes, f->dataOffset + f->numBytes));
        if (seen > t->maxBytes) {
            t->Answer(f->status, "", TooLarge(t->maxBytes));
            t->Close();
        }
    }
};

FetchHttp::FetchHttp() = default;

FetchHttp::~FetchHttp() {
    while (!transfers_.empty()) Drop(transfers_.size() - 1, "the HTTP service was shut down");
}

std::shared_ptr<HttpRequest> FetchHttp::Start(std::string url, const HttpLimits& limits) {
    auto request = std::make_shared<HttpRequest>(url);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = limits.maxResponseBytes;

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Anything under a millisecond would truncate to 0, which the browser's request takes as no
    // time limit.
    attr.timeoutMSecs = static_cast<unsigned>(std::max(1.0, limits.totalTimeoutSeconds * 1000.0));
    attr.userData = t.get();
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    attr.onprogress = &Transfer::OnProgress;
    Transfer* raw = t.get();
    transfers_.push_back(std::move(t));
    // The browser's callbacks come from its event loop, never from inside this call.
    raw->fetch = emscripten_fetch(&attr, url.c_str());
    // Recorded like any other outcome, so the caller learns of it at the next Poll.
    if (raw->fetch == nullptr) raw->Answer(0, "", "the request could not be started");
    return request;
}

void FetchHttp::Render(Engine& /*engine*/) { Poll(); }

void FetchHttp::Poll() {
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        Transfer& t = *transfers_[i];
        if (t.answered) {
            Finish(*t.request, t.status, std::move(t.body), std::move(t.error));
            transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (t.request.use_count() == 1) {
            // Only the Transfer still holds the request, so nobody is waiting for the answer.
            Drop(i, "abandoned");
        }
    }
}

void FetchHttp::Drop(std::size_t index, std::string error) {
    Transfer& t = *transfers_[index];
    // Must precede the erase: the error callback it triggers still reads the Transfer.
    t.Close();
    Finish(*t.request, 0, "", std::move(error));
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform
