/*
 * Runs HTTP GETs on one libcurl multi handle. Start sets up an easy handle, adds it to the multi
 * handle and keeps its Transfer in transfers_; Poll, called by Render, drops abandoned requests,
 * advances the rest and lets Collect finish those that are over. Each Transfer owns its easy
 * handle, which must leave the multi handle before the Transfer is destroyed.
 */
#include "platform/services/http/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

void InitCurlOnce() {
    // curl_global_init is not safe to race with itself; the process keeps it to the end.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// At least 1, since libcurl reads 0 as its default or as no limit at all; 0.0004 seconds becomes
// 1, not 0.
long Milliseconds(double seconds) { return static_cast<long>(std::max(1.0, seconds * 1000.0)); }

std::string TooLarge(std::size_t limit) {
    return "the answer is larger than " + std::to_string(limit) + " bytes";
}

}  // namespace

// libcurl holds raw pointers to this object, its errorText included, so it lives behind a
// unique_ptr and keeps its address when transfers_ grows or shrinks.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const std::size_t n = size * count;
        // The body never exceeds maxBytes, so the subtraction cannot wrap. With a limit of 100 and
        // 90 stored, 10 more bytes are taken and 11 are refused.
        if (n > t.maxBytes - t.body.size()) {
            t.tooLarge = true;
            return 0;  // any count other than n aborts the transfer
        }
        t.body.append(data, n);
        return n;
    }
};

CurlHttp::CurlHttp() {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    while (!transfers_.empty()) Drop(transfers_.size() - 1, "the HTTP service was shut down");
    // Only after every easy handle has been removed, the order libcurl asks for.
    curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<HttpRequest> CurlHttp::Start(std::string url, const HttpLimits& limits) {
    // Copies url rather than moving it, because the options below still read it.
    auto request = std::make_shared<HttpRequest>(url);
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = limits.maxResponseBytes;
    t->easy = curl_easy_init();
    if (t->easy == nullptr) {
        // The caller gets a request that is already done and failed, so awaiting it does not
        // suspend.
        Finish(*request, 0, "", "the HTTP transfer could not be set up");
        return request;
    }
    CURL* e = t->easy;
    const bool https = url.rfind("https://", 0) == 0;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeoutSeconds));
    // Refuses an announced length at once; Write catches answers without one.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Collect gets from a finished easy handle back to its Transfer through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(Multi(multi_), e) != CURLM_OK) {
        Finish(*request, 0, "", "the HTTP transfer could not be started");
        return request;
    }
    transfers_.push_back(std::move(t));
    // Sends now rather than at the end of the frame.
    int running = 0;
    // A transfer that ends within this call still waits for Collect, so its request is not done on
    // return.
    curl_multi_perform(Multi(multi_), &running);
    return request;
}

void CurlHttp::Render(Engine& /*engine*/) { Poll(); }

void CurlHttp::Poll() {
    // A request only the service still holds has no one waiting for it: its routine ended
    // or its component went.
    for (std::size_t i = transfers_.size(); i-- > 0;) {
        // Drop erases at i, and counting down keeps the indexes still to be visited valid.
        if (transfers_[i]->request.use_count() == 1) Drop(i, "abandoned");
    }
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    Collect();
}

void CurlHttp::Collect() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* done = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
        const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                     [done](const auto& t) { return t.get() == done; });
        if (it == transfers_.end()) continue;
        Transfer& t = **it;
        // Copied now, because the message does not survive curl_multi_remove_handle below.
        const CURLcode result = message->data.result;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        std::string error;
        // Checked first: a refusal by Write reaches here as libcurl's general write error, whose
        // text would hide the reason.
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            error = TooLarge(t.maxBytes);
        } else if (result != CURLE_OK) {
            // libcurl may leave the buffer empty, and HttpRequest::failed() needs a text that is
            // not.
            error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(result);
        } else if (status < 200 || status > 299) {
            // The reason phrase is the server's free text; the number says enough.
            error = "HTTP status " + std::to_string(status);
        }
        curl_multi_remove_handle(Multi(multi_), t.easy);
        // The body goes along even with an error, so a 404 fails the request but its text() can be
        // read.
        Finish(*t.request, status, std::move(t.body), std::move(error));
        // Destroys the Transfer and its easy handle; t is dangling from here on.
        transfers_.erase(it);
    }
}

void CurlHttp::Drop(std::size_t index, std::string error) {
    Transfer& t = *transfers_[index];
    curl_multi_remove_handle(Multi(multi_), t.easy);
    Finish(*t.request, 0, "", std::move(error));
    transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace platform
