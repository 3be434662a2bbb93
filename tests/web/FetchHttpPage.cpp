// A page that runs the browser's HTTP service against the test's own static server and
// writes what each request ended with into the page, for tests/web/fetch_http_test.sh to
// read: an answer, a missing file, an answer past the size limit, a refused connection, and
// a request nobody waits for any more.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/web/FetchHttp.h"

namespace {

struct Case {
    std::string name;
    std::shared_ptr<platform::HttpRequest> request;
};

platform::FetchHttp* http = nullptr;
std::vector<Case> cases;
std::weak_ptr<platform::HttpRequest> abandoned;
int frames = 0;

EM_JS(void, AppendToPage, (const char* line), {
    document.body.textContent += UTF8ToString(line) + "\n";
});

void Report(const std::string& line) { AppendToPage(line.c_str()); }

void Frame() {
    http->Poll();
    ++frames;
    bool allDone = true;
    for (const Case& c : cases) allDone = allDone && c.request->isDone();
    if (!allDone && frames < 600) return;
    for (const Case& c : cases) {
        Report(c.name + " done=" + std::to_string(c.request->isDone()) +
               " status=" + std::to_string(c.request->status()) + " error=" + c.request->error() +
               " body=" + c.request->text().substr(0, 16));
    }
    Report("abandoned released=" + std::to_string(abandoned.expired()));
    Report("finished");
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    static platform::FetchHttp client;
    http = &client;
    platform::HttpLimits small;
    small.maxResponseBytes = 8;
    cases.push_back({"answer", client.Get("answer.txt")});
    cases.push_back({"missing", client.Get("missing.txt")});
    cases.push_back({"large", client.Get("answer.txt", small)});
    cases.push_back({"refused", client.Get("http://127.0.0.1:1/")});
    abandoned = client.Get("answer.txt");  // nobody keeps it
    emscripten_set_main_loop(Frame, 60, 0);
    return 0;
}
