// The libcurl HTTP service against servers of the test's own: answers, failures and the
// limits that keep a bad server from holding a request or filling memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "FakeHttpServer.h"
#include "platform/core/Engine.h"
#include "platform/services/http/CurlHttp.h"
#include "support/TempDir.h"

namespace online::test {
namespace {

// Polls until the request is over, within a generous bound.
bool Await(platform::CurlHttp& http, const platform::HttpRequest& request) {
    // A steady clock, so that a change of the system time can neither cut the wait short nor
    // stretch it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.isDone() && std::chrono::steady_clock::now() < end) {
        // No engine runs in these tests, so the loop has to drive the service itself. The short
        // sleep keeps it from spinning.
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.isDone();
}

TEST(CurlHttpTest, AnswerKeepsEveryByte) {
    const char raw[] = "line one\nzero \0 and \xff\xfe";
    // sizeof counts the closing zero, which the -1 takes off, but keeps the zero in the middle.
    // Building the string from the pointer alone would stop at "zero ".
    const std::string body(raw, sizeof raw - 1);
    FakeHttpServer server(FakeHttpServer::Reply(200, body));
    platform::CurlHttp http;
    const auto request = http.Get(server.BaseUrl() + "/fox/x.php?a=1");
    ASSERT_TRUE(Await(http, *request));
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->text(), body);
    ASSERT_EQ(request->bytes().size(), body.size());
    // Compared as an unsigned value: a signed char would hold -2 here and never equal 0xfe.
    EXPECT_EQ(request->bytes()[body.size() - 1], 0xfe);
    // The finished request is still held by the test, so it is being over, not being released,
    // that takes it off the count.
    EXPECT_EQ(http.InFlight(), 0u);
}

struct FailureCase {
    const char* name;
    FakeHttpServer::Behaviour behaviour;
    // Left as {} in a case, this means the service's default limits.
    platform::HttpLimits limits;
    const char* error;  // a part of the error text
};

TEST(CurlHttpTest, FailuresEndWithAnErrorText) {
    platform::HttpLimits quick;
    quick.totalTimeoutSeconds = 0.5;
    platform::HttpLimits small;
    small.maxResponseBytes = 1000;
    // The flood cases come with and without an announced length, so the cap must hold both for
    // what the header says and for what really arrives. The default cap is 2097152 bytes (2 * 1024
    // * 1024), against a body of 10 << 20 = 10485760.
    const FailureCase cases[] = {
        {"500", FakeHttpServer::Reply(500, "boom"), {}, "HTTP status 500"},
        {"404", FakeHttpServer::Reply(404, ""), {}, "HTTP status 404"},
        {"not http", FakeHttpServer::Raw("SSH-2.0-OpenSSH\r\n\r\n"), {}, ""},
        {"10 MB announced",
         FakeHttpServer::Flood(10 << 20, true),
         {},
         "the answer is larger than 2097152 bytes"},
        {"10 MB unannounced",
         FakeHttpServer::Flood(10 << 20, false),
         {},
         "the answer is larger than 2097152 bytes"},
        {"one byte past a small cap", FakeHttpServer::Flood(1001, false), small,
         "the answer is larger than 1000 bytes"},
        {"never answers", FakeHttpServer::Hang(), quick, "timed out"},
    };
    for (const FailureCase& c : cases) {
        // Declared before the service, so it is destroyed after it and outlives the request.
        FakeHttpServer server(c.behaviour);
        platform::CurlHttp http;
        const auto request = http.Get(server.BaseUrl() + "/", c.limits);
        ASSERT_TRUE(Await(http, *request)) << c.name;
        EXPECT_TRUE(request->failed()) << c.name;
        EXPECT_FALSE(request->error().empty()) << c.name;
        EXPECT_NE(request->error().find(c.error), std::string::npos)
            << c.name << ": " << request->error();
    }
}

TEST(CurlHttpTest, AnswerAtTheSizeCapIsKept) {
    platform::HttpLimits small;
    small.maxResponseBytes = 1000;
    // The other side of the limit from the 1001-byte case above: exactly 1000 bytes against a cap
    // of 1000 must pass, so the cap itself is allowed.
    FakeHttpServer server(FakeHttpServer::Flood(1000, false));
    platform::CurlHttp http;
    const auto request = http.Get(server.BaseUrl() + "/", small);
    ASSERT_TRUE(Await(http, *request));
    EXPECT_FALSE(request->failed()) << request->error();
    EXPECT_EQ(request->text().size(), 1000u);
}

TEST(CurlHttpTest, NobodyListening) {
    platform::CurlHttp http;
    const auto request = http.Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/");
    ASSERT_TRUE(Await(http, *request));
    EXPECT_TRUE(request->failed());
    // No HTTP answer ever came, so there is no status to report; callers have to go by failed()
    // and error().
    EXPECT_EQ(request->status(), 0);
}

TEST(CurlHttpTest, AbandonedRequestIsDroppedAndShutdownFailsTheRest) {
    FakeHttpServer server(FakeHttpServer::Hang());
    std::shared_ptr<platform::HttpRequest> kept;
    {
        platform::CurlHttp http;
        // The returned pointer is thrown away at once, which is what abandons the request; the
        // next Poll has to drop it.
        http.Get(server.BaseUrl() + "/dropped");
        kept = http.Get(server.BaseUrl() + "/kept");
        http.Poll();
        EXPECT_EQ(http.InFlight(), 1u) << "the request nobody holds is gone";
        EXPECT_FALSE(kept->isDone());
    }
    // The service was destroyed at the end of the block with this request still open. The shared
    // pointer keeps the request alive, and it must end as failed, or someone waiting on it would
    // wait for ever.
    EXPECT_TRUE(kept->failed());
}

// The awaitable: a routine waiting on a request resumes in a frame after the answer.
struct Fetcher : platform::Component {
    // Kept as a member so that the test can see whether the answer is in while the routine is
    // still suspended.
    std::shared_ptr<platform::HttpRequest> request;
    std::string seen;
    // Taken by value because a coroutine copies its parameters into its own frame; a reference to
    // the caller's temporary would dangle after the first suspension.
    platform::Routine Fetch(std::string url) {
        request = engine().GetSystem<platform::Http>()->Get(std::move(url));
        co_await *request;
        seen = request->failed() ? "error" : request->text();
    }
};

TEST(CurlHttpTest, RoutineResumesAfterTheAnswerWhileFramesRun) {
    FakeHttpServer server(FakeHttpServer::Reply(200, "hello", 0.3));
    platform::Engine engine;
    engine.AddSystem(std::make_unique<platform::CurlHttp>());
    Fetcher& f = *engine.CreateObject("F").AddComponent<Fetcher>();
    // Runs the routine up to its co_await at once; the loop below relies on that when it reads
    // f.request before the first frame.
    f.StartRoutine("Fetch", f.Fetch(server.BaseUrl() + "/"));
    EXPECT_EQ(f.seen, "");
    int framesWhileWaiting = 0;
    int framesBetweenAnswerAndResume = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (f.seen.empty() && std::chrono::steady_clock::now() < end) {
        // The conditional picks which counter to raise, judged before the frame runs. An answer
        // collected during one frame is therefore counted once as waiting to resume, at the start
        // of the next.
        ++(f.request->isDone() ? framesBetweenAnswerAndResume : framesWhileWaiting);
        engine.Frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(f.seen, "hello");
    EXPECT_GT(framesWhileWaiting, 1);
    // Collected after the frame's routines ran, resumed by the next frame's.
    EXPECT_EQ(framesBetweenAnswerAndResume, 1);
}

// HTTPS with a certificate nobody vouches for is refused.
TEST(CurlHttpTest, UntrustedCertificateIsRefused) {
    testsupport::TempDir dir;
    const std::string key = (dir.Path() / "key.pem").string();
    const std::string cert = (dir.Path() / "cert.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1"
        " -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    // Needs the openssl tool on the path; without it the test stops here, before any process is
    // started.
    ASSERT_EQ(std::system(make.c_str()), 0);
    const unsigned short port = UnusedPort();
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept",
               std::to_string(port).c_str(), "-key", key.c_str(), "-cert", cert.c_str(),
               static_cast<char*>(nullptr));
        // Reached only if execlp failed. _exit ends the child without running the test program's
        // exit handlers or flushing its copied output buffers; 127 is the shell's code for a
        // command not found.
        _exit(127);
    }
    platform::CurlHttp http;
    std::shared_ptr<platform::HttpRequest> request;
    // s_server needs a moment to listen; until then the connection is refused.
    for (int attempt = 0; attempt < 100; ++attempt) {
        request = http.Get("https://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_TRUE(Await(http, *request));
        if (request->error().find("SSL") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    // Collects the ended child, so that no zombie process is left for the rest of the test run.
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(request->failed());
    // The failure alone would not be enough, as a refused connection fails too; the text has to
    // show that it was the certificate that was turned down.
    EXPECT_NE(request->error().find("certificate"), std::string::npos) << request->error();
}

}  // namespace
}  // namespace online::test
