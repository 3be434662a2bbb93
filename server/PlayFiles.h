// The game's web page, served at /play/ so that the page and the score API share one origin:
// the files of one folder (the browser build's play/ layout, scripts/package-web.sh), read
// into memory once at start. Files whose names carry a content hash are cached for good; the
// page that names them only briefly, so a new build is picked up. Where the folder holds a
// file's .br or .gz copy, a client that accepts that encoding gets it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scores {

inline constexpr std::string_view PLAY_PATH = "/play/";
// Where the page asks for the hash secret, when the server gives it out (ShareSecret).
inline constexpr std::string_view PLAY_SECRET_NAME = "score-secret";

struct PlayFile {
    std::string_view body;
    std::string_view contentType;
    std::string_view encoding;  // "br", "gzip" or "" for the file itself
    std::string_view cacheControl;
};

class PlayFiles {
public:
    // Reads every file of `folder`; throws std::runtime_error when it cannot be read.
    explicit PlayFiles(const std::filesystem::path& folder);

    // The answer to a request for `path` (under PLAY_PATH; the folder itself is its
    // index.html), given the request's Accept-Encoding; nullopt when there is no such file.
    std::optional<PlayFile> Find(std::string_view path, std::string_view acceptEncoding) const;

    // Serves `secret` at PLAY_PATH + PLAY_SECRET_NAME, as plain text no cache may keep: the
    // page signs its score requests with it, as the desktop game does with the file it ships.
    void ShareSecret(std::string secret);

private:
    struct Stored {
        std::string identity, gzip, brotli;
        bool secret = false;
    };
    std::map<std::string, Stored, std::less<>> files_;
};

// The MIME type for a file name, by its extension.
std::string_view ContentTypeOf(std::string_view name);
// Whether `accept` (an Accept-Encoding value) takes `coding` with a quality above zero.
bool AcceptsEncoding(std::string_view accept, std::string_view coding);
// "public, max-age=31536000, immutable" for a name with a content hash in it
// (kelkka.0123456789abcdef.wasm), a minute for anything else.
std::string_view CacheControlOf(std::string_view name);

// Replaces `out` with the response for a found file: its type, encoding, caching and
// "Vary: Accept-Encoding"; for HEAD, without the body.
void WritePlayFileResponse(std::string& out, unsigned version, const PlayFile& file,
                           bool keepAlive, bool head);
// Replaces `out` with a permanent redirect (308) to `location`.
void WritePlayRedirect(std::string& out, unsigned version, std::string_view location,
                       bool keepAlive);

}  // namespace scores
