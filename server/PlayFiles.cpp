/*
 * Turns a folder into a map from served name to up to three bodies: the file itself, gzip and
 * brotli. Find chooses a body and its headers, and WritePlayFileResponse puts them on the wire. A
 * PlayFile only views strings held in the map, so it must not outlive the PlayFiles it came from.
 * Nothing is locked: ShareSecret changes the map and must not overlap with a Find on another
 * thread.
 */
#include "server/PlayFiles.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace scores {

namespace {

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Tests `in`, not `bytes`: an empty file sets the fail bit of `bytes` alone and comes back as
    // an empty string.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return bytes.str();
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char above 127 can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

PlayFiles::PlayFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that cannot be opened gives an empty range, so the loop is skipped and the error is
    // thrown after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        // Chooses which string of the entry the bytes go to: "kelkka.wasm.br" fills `brotli` of
        // the entry "kelkka.wasm".
        std::string Stored::*slot = &Stored::identity;
        if (EndsWith(name, ".br")) {
            slot = &Stored::brotli;
            name.resize(name.size() - 3);
        } else if (EndsWith(name, ".gz")) {
            slot = &Stored::gzip;
            name.resize(name.size() - 3);
        }
        // The entry is created by whichever of the three is met first, so the order of the
        // directory does not matter.
        files_[name].*slot = ReadWhole(entry.path());
    }
    if (error) throw std::runtime_error("cannot read the folder " + folder.string() + ": " + error.message());
    // A compressed copy without its file is not served.
    std::erase_if(files_, [](const auto& file) { return file.second.identity.empty(); });
    if (!files_.count("index.html")) {
        throw std::runtime_error(folder.string() + " holds no index.html (build the web preset)");
    }
}

std::optional<PlayFile> PlayFiles::Find(std::string_view path, std::string_view acceptEncoding) const {
    if (path.substr(0, PLAY_PATH.size()) != PLAY_PATH) return std::nullopt;
    std::string_view name = path.substr(PLAY_PATH.size());
    if (name.empty()) name = "index.html";
    // The name is only a key into the map; a request never reaches the disk.
    const auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    const Stored& stored = found->second;
    if (stored.secret) return PlayFile{stored.identity, "text/plain; charset=utf-8", "", "no-store"};
    PlayFile file{stored.identity, ContentTypeOf(name), "", CacheControlOf(name)};
    // The order of these tests sets the preference: a client that takes both gets brotli, whatever
    // qualities it gives them.
    if (!stored.brotli.empty() && AcceptsEncoding(acceptEncoding, "br")) {
        file.body = stored.brotli;
        file.encoding = "br";
    } else if (!stored.gzip.empty() && AcceptsEncoding(acceptEncoding, "gzip")) {
        file.body = stored.gzip;
        file.encoding = "gzip";
    }
    return file;
}

void PlayFiles::ShareSecret(std::string secret) {
    // Replaces a file of the same name from the folder, along with its compressed copies.
    files_[std::string(PLAY_SECRET_NAME)] = Stored{std::move(secret), {}, {}, true};
}

std::string_view ContentTypeOf(std::string_view name) {
    static const std::pair<std::string_view, std::string_view> types[] = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".css", "text/css; charset=utf-8"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".json", "application/json"},
        {".ico", "image/x-icon"},
    };
    for (const auto& [extension, type] : types) {
        // Find passes the requested name, without .br or .gz, so a compressed body keeps the type
        // of its file.
        if (EndsWith(name, extension)) return type;
    }
    return "application/octet-stream";
}

bool AcceptsEncoding(std::string_view accept, std::string_view coding) {
    // The first item that names the coding or "*" decides. For "br" in "gzip;q=0.5, BR;q=0", gzip
    // is passed over and the quality "0" gives false. `coding` must be lower case, as only the
    // item is lowered. An empty header takes nothing.
    while (!accept.empty()) {
        const std::size_t comma = accept.find(',');
        std::string_view item = accept.substr(0, comma);
        accept = comma == std::string_view::npos ? "" : accept.substr(comma + 1);
        const std::size_t semicolon = item.find(';');
        const std::string name = Lower(Trim(item.substr(0, semicolon)));
        if (name != coding && name != "*") continue;
        if (semicolon == std::string_view::npos) return true;
        std::string_view parameter = Trim(item.substr(semicolon + 1));
        if (parameter.size() < 2 || std::tolower(static_cast<unsigned char>(parameter[0])) != 'q' ||
            parameter[1] != '=') {
            return true;
        }
        // q=0, q=0.0, q=0.000 refuse the coding; any other quality takes it.
        const std::string_view quality = Trim(parameter.substr(2));
        return quality.find_first_not_of("0.") != std::string_view::npos;
    }
    return false;
}

std::string_view CacheControlOf(std::string_view name) {
    // stem.<16 hex digits>.extension, as the packager names the files it hashes.
    const std::size_t first = name.find('.');
    // Without a first dot npos is kept, as npos + 1 would wrap to 0. In
    // "kelkka.0123456789abcdef.wasm" the dots are at 6 and 23, and 23 - 6 - 1 = 16; "index.html"
    // has no second dot and gets a minute.
    const std::size_t second = first == std::string_view::npos ? first : name.find('.', first + 1);
    const bool hashed = second != std::string_view::npos && second - first - 1 == 16 &&
                        name.substr(first + 1, 16).find_first_not_of("0123456789abcdef") ==
                            std::string_view::npos;
    return hashed ? "public, max-age=31536000, immutable" : "public, max-age=60";
}

void WritePlayFileResponse(std::string& out, unsigned version, const PlayFile& file,
                           bool keepAlive, bool head) {
    out.clear();
    out += version == 10 ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.1 200 OK\r\n";
    out += "Content-Type: ";
    out += file.contentType;
    out += "\r\nCache-Control: ";
    out += file.cacheControl;
    // Vary keeps a shared cache from handing a compressed body to a client that did not ask for
    // one.
    out += "\r\nVary: Accept-Encoding\r\nX-Content-Type-Options: nosniff\r\n";
    if (!file.encoding.empty()) {
        out += "Content-Encoding: ";
        out += file.encoding;
        out += "\r\n";
    }
    // HTTP/1.0 closes by default and HTTP/1.1 stays open, so the header is written only where the
    // connection departs from that.
    if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
    if (version != 10 && !keepAlive) out += "Connection: close\r\n";
    out += "Content-Length: ";
    // Counts the bytes of the chosen body, compressed or not; HEAD reports the same length as GET.
    out += std::to_string(file.body.size());
    out += "\r\n\r\n";
    if (!head) out += file.body;
}

void WritePlayRedirect(std::string& out, unsigned version, std::string_view location,
                       bool keepAlive) {
    out.clear();
    out += version == 10 ? "HTTP/1.0 308 Permanent Redirect\r\n" : "HTTP/1.1 308 Permanent Redirect\r\n";
    out += "Location: ";
    out += location;
    out += "\r\nCache-Control: public, max-age=60\r\n";
    if (version == 10 && keepAlive) out += "Connection: keep-alive\r\n";
    if (version != 10 && !keepAlive) out += "Connection: close\r\n";
    // The explicit zero tells a client on a kept connection that the response ends here.
    out += "Content-Length: 0\r\n\r\n";
}

}  // namespace scores
