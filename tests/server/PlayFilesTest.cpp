// The game's page at /play/: which file and which encoding a request gets, how long it may
// be cached, and the same over real HTTP from kelkka-scores.
#include <gtest/gtest.h>

#include <fstream>

#include "HttpClient.h"
#include "ServerTest.h"
#include "server/PlayFiles.h"

namespace scores::testing {
namespace {

// Binary mode keeps every byte as given on any platform. The temporary stream closes at the end of
// the statement, so the file is complete before the next step reads it. The parent folder must
// already exist, since the stream does not create it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A play folder as the packager lays it out: a page, a hashed program with both compressed
// copies, a hashed data file with gzip only, and a stray compressed copy without its file.
std::filesystem::path MakePlayFolder(const std::filesystem::path& dir) {
    const std::filesystem::path play = dir / "play";
    std::filesystem::create_directories(play);
    // Each copy holds a text of its own instead of real compressed data, so the body of an answer
    // tells which file it came from.
    Write(play / "index.html", "<!doctype html>page");
    Write(play / "index.html.gz", "page-gzip");
    Write(play / "kelkka.0123456789abcdef.wasm", "wasm");
    Write(play / "kelkka.0123456789abcdef.wasm.br", "wasm-br");
    Write(play / "kelkka.0123456789abcdef.wasm.gz", "wasm-gzip");
    Write(play / "kelkka.fedcba9876543210.data", "data");
    Write(play / "kelkka.fedcba9876543210.data.gz", "data-gzip");
    Write(play / "gone.js.br", "stray");
    return play;
}

TEST(PlayFiles, RequestsGetTheFileInTheBestEncodingTheyAccept) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "play-files";
    // The folder has a fixed name under the temporary directory, so files left by an earlier run
    // could change what is found. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(dir);
    const PlayFiles files(MakePlayFolder(dir));
    struct Case {
        std::string path, accept, body, encoding;
    };
    // Encodings are matched as whole names in any letter case: "brotli, xgzip" contains both "br"
    // and "gzip" yet gets the plain file. A weight of zero refuses an encoding, so "br;q=0,
    // gzip;q=0.0" also gets plain bytes, while "*" accepts anything and gets br. Where br is
    // accepted but has no copy, as for the data file, gzip is next.
    const Case cases[] = {
        {"/play/", "", "<!doctype html>page", ""},
        {"/play/", "gzip, deflate, br", "page-gzip", "gzip"},  // no .br copy of the page
        {"/play/index.html", "gzip", "page-gzip", "gzip"},
        {"/play/kelkka.0123456789abcdef.wasm", "gzip, deflate, br", "wasm-br", "br"},
        {"/play/kelkka.0123456789abcdef.wasm", "gzip", "wasm-gzip", "gzip"},
        {"/play/kelkka.0123456789abcdef.wasm", "GZIP;q=0.5", "wasm-gzip", "gzip"},
        {"/play/kelkka.0123456789abcdef.wasm", "br;q=0, gzip;q=0.0", "wasm", ""},
        {"/play/kelkka.0123456789abcdef.wasm", "*", "wasm-br", "br"},
        {"/play/kelkka.0123456789abcdef.wasm", "identity", "wasm", ""},
        {"/play/kelkka.0123456789abcdef.wasm", "brotli, xgzip", "wasm", ""},
        {"/play/kelkka.fedcba9876543210.data", "br, gzip", "data-gzip", "gzip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " accepting \"" + c.accept + "\"");
        const std::optional<PlayFile> file = files.Find(c.path, c.accept);
        // An assertion, because reading an empty optional below would be undefined. It ends the
        // whole test, so later cases do not run.
        ASSERT_TRUE(file);
        EXPECT_EQ(file->body, c.body);
        EXPECT_EQ(file->encoding, c.encoding);
    }
    // Compressed copies exist on disk but cannot be asked for by their own names, and a copy
    // without its plain file does not make that file available.
    for (const char* missing : {"/play/gone.js", "/play/gone.js.br", "/play/nothing", "/play/../secret",
                                "/play/index.html.gz", "/other/index.html", "/play"}) {
        EXPECT_FALSE(files.Find(missing, "gzip, br")) << missing;
    }
}

TEST(PlayFiles, TypesAndCachingFollowTheName) {
    struct Case {
        std::string name, type, cache;
    };
    // 31536000 seconds is 365 days. That long a life suits only a name that changes with its
    // content.
    const std::string forever = "public, max-age=31536000, immutable";
    const std::string briefly = "public, max-age=60";
    // Long caching needs exactly 16 lowercase hex digits before the extension: 15 digits, 17
    // digits or capitals get the 60 seconds. An extension without a known type, such as .txt, is
    // sent as plain bytes.
    const Case cases[] = {
        {"index.html", "text/html; charset=utf-8", briefly},
        {"kelkka.0123456789abcdef.js", "text/javascript; charset=utf-8", forever},
        {"kelkka-page.0123456789abcdef.js", "text/javascript; charset=utf-8", forever},
        {"kelkka.0123456789abcdef.wasm", "application/wasm", forever},
        {"kelkka.0123456789abcdef.data", "application/octet-stream", forever},
        {"kelkka.js", "text/javascript; charset=utf-8", briefly},
        {"kelkka.0123456789ABCDEF.wasm", "application/wasm", briefly},  // not the packager's
        {"kelkka.0123456789abcde.wasm", "application/wasm", briefly},
        {"kelkka.0123456789abcdefa.wasm", "application/wasm", briefly},
        {"icon.png", "image/png", briefly},
        {"notes.txt", "application/octet-stream", briefly},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContentTypeOf(c.name), c.type) << c.name;
        EXPECT_EQ(CacheControlOf(c.name), c.cache) << c.name;
    }
}

TEST(PlayFiles, AResponseNamesItsEncodingAndVariesByIt) {
    std::string out;
    const PlayFile file{"wasm-br", "application/wasm", "br", "public, max-age=31536000, immutable"};
    WritePlayFileResponse(out, 11, file, true, false);
    EXPECT_EQ(out,
              "HTTP/1.1 200 OK\r\nContent-Type: application/wasm\r\n"
              "Cache-Control: public, max-age=31536000, immutable\r\nVary: Accept-Encoding\r\n"
              "X-Content-Type-Options: nosniff\r\nContent-Encoding: br\r\nContent-Length: 7\r\n\r\n"
              "wasm-br");
    // The string still holds the first response, which had a Content-Encoding header. Finding none
    // afterwards shows that the call replaces the old text instead of adding to it.
    WritePlayFileResponse(out, 11, {"page", "text/html; charset=utf-8", "", "public, max-age=60"},
                          false, true);
    // The length is that of "page", 4 bytes, although a HEAD answer leaves the body out.
    EXPECT_NE(out.find("Connection: close\r\nContent-Length: 4\r\n\r\n"), std::string::npos);
    EXPECT_EQ(out.find("Content-Encoding"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 4), "\r\n\r\n");  // HEAD: no body
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share one suite name.
class PlayServerTest : public ServerTest {};

TEST_F(PlayServerTest, TheServerAnswersThePageBesideTheScoreApi) {
    StartServer({"--play-dir", MakePlayFolder(dir_).string()});
    HttpClient client(server_->Port());
    HttpAnswer page = client.Get("/play/");
    EXPECT_EQ(page.status, 200u);
    EXPECT_EQ(page.body, "<!doctype html>page");
    EXPECT_EQ(client.Get("/play/kelkka.0123456789abcdef.wasm", "GET", "Accept-Encoding: br\r\n").body,
              "wasm-br");
    // The lookup itself finds nothing for the path without its slash, so the redirect comes from
    // the server around it.
    EXPECT_EQ(client.Get("/play").status, 308u);
    EXPECT_EQ(client.Get("/play/nothing").status, 404u);
    EXPECT_EQ(client.Get("/play/", "POST").status, 405u);
    EXPECT_EQ(client.Get("/healthz").status, 200u);
}

TEST_F(PlayServerTest, ThePageGetsTheSecretOnlyWhenTheOperatorSharesIt) {
    const std::filesystem::path play = MakePlayFolder(dir_);
    const std::string secretPath = std::string(PLAY_PATH) + std::string(PLAY_SECRET_NAME);
    StartServer({"--play-dir", play.string()});
    EXPECT_EQ(HttpGet(server_->Port(), secretPath).status, 404u);
    StartServer({"--play-dir", play.string(), "--play-secret"});
    // Made after the second start, so that it takes the port of the server now running.
    HttpClient client(server_->Port());
    // Whatever the client accepts: no compressed copy, and nothing may keep it.
    const HttpAnswer shared = client.Get(secretPath, "GET", "Accept-Encoding: gzip, br\r\n");
    EXPECT_EQ(shared.status, 200u);
    EXPECT_EQ(shared.body, TEST_SECRET);
    EXPECT_NE(shared.head.find("Cache-Control: no-store\r\n"), std::string::npos) << shared.head;
    EXPECT_EQ(shared.head.find("Content-Encoding"), std::string::npos) << shared.head;
    // Checked after the secret was served, so the log has had its chance to record that request.
    EXPECT_EQ(AccessLogText().find(TEST_SECRET), std::string::npos);
    // Sharing the secret without a play folder must stop the start, with an error that names the
    // absent option. Port 0 lets the system pick a free port, so this run cannot clash with the
    // server still running.
    const auto [status, error] = RunServerCommand(
        dir_, {"--listen", "127.0.0.1:0", "--play-secret", "--secret-file", secretFile_.string()});
    EXPECT_NE(status, 0);
    EXPECT_NE(error.find("--play-dir"), std::string::npos) << error;
}

TEST_F(PlayServerTest, WithoutAPlayFolderThereIsNoPageAndABadOneStopsTheStart) {
    StartServer();
    EXPECT_EQ(HttpGet(server_->Port(), "/play/").status, 404u);
    std::filesystem::create_directories(dir_ / "empty");
    // "none" is never created, while "empty" exists but has no page, so each folder reaches a
    // different error.
    const std::pair<std::string, std::string> bad[] = {{"none", "cannot read the folder"},
                                                       {"empty", "holds no index.html"}};
    for (const auto& [folder, why] : bad) {
        const auto [status, error] = RunServerCommand(
            dir_, {"--listen", "127.0.0.1:0", "--play-dir", (dir_ / folder).string(),
                   "--secret-file", secretFile_.string()});
        EXPECT_NE(status, 0) << folder;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace scores::testing
