#include "server/HttpSession.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/range/iterator_range.hpp>
#include <vector>

#include "server/EventLoop.h"
#include "server/PlayFiles.h"
#include "server/ResponseWriter.h"

namespace scores {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// A request line, headers and a little slack; nothing bigger is ever buffered.
std::size_t BufferLimit(std::size_t maxHeaderBytes) { return maxHeaderBytes + 1024; }

std::chrono::steady_clock::duration Seconds(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace

HttpSession::HttpSession(EventLoop& loop, asio::ip::tcp::socket socket, asio::ip::address peer,
                         bool countedPerClient)
    : loop_(loop),
      stream_(std::move(socket)),
      buffer_(BufferLimit(loop.Context().config.maxHeaderBytes)),
      peer_(peer),
      countedPerClient_(countedPerClient),
      deadline_(stream_.get_executor()) {
    loop_.Context().openConnections.fetch_add(1, std::memory_order_relaxed);
}

HttpSession::~HttpSession() {
    loop_.Context().openConnections.fetch_sub(1, std::memory_order_relaxed);
    if (countedPerClient_) loop_.Context().connectionsPerClient.Close(peer_);
    loop_.Unregister(this);
}

void HttpSession::Start() {
    loop_.Register(shared_from_this());
    WaitForRequest();
}

bool HttpSession::CloseIfIdle() {
    if (!idle_) return false;
    idle_ = false;  // not to be picked again before its read ends
    stream_.cancel();
    return true;
}

void HttpSession::WaitForRequest() {
    if (loop_.Context().stopping.load(std::memory_order_relaxed)) return Close();
    if (buffer_.size() > 0) return ReadRequest();  // a pipelined request is already here
    idle_ = true;
    idleSince_ = std::chrono::steady_clock::now();
    // A connection that has sent nothing yet gets no more time than any request does.
    const ServerConfig& config = loop_.Context().config;
    stream_.expires_after(
        Seconds(firstRequest_ ? config.readTimeoutSeconds : config.idleTimeoutSeconds));
    stream_.async_read_some(
        buffer_.prepare(BufferLimit(loop_.Context().config.maxHeaderBytes)),
        [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
            self->idle_ = false;
            if (error) return self->OnReadError(error);
            self->buffer_.commit(bytes);
            self->ReadRequest();
        });
}

void HttpSession::ReadRequest() {
    const ServerConfig& config = loop_.Context().config;
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(config.maxHeaderBytes));
    // Every request of the protocol is a GET without a body.
    parser_->body_limit(0);
    // A request nearly always arrives in one piece: parse what is here first, and only go
    // back to the loop for the rest if something is missing.
    beast::error_code error;
    buffer_.consume(parser_->put(buffer_.data(), error));
    if (!error && parser_->is_done()) return OnRequest();
    if (error && error != http::error::need_more) return OnReadError(error);
    stream_.expires_after(Seconds(config.readTimeoutSeconds));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code readError, std::size_t) {
                         if (readError) return self->OnReadError(readError);
                         self->OnRequest();
                     });
}

void HttpSession::OnReadError(beast::error_code error) {
    endpoint_ = Endpoint::Other;
    path_.clear();
    method_ = "-";
    client_ = peer_.to_string();
    started_ = std::chrono::steady_clock::now();
    keepAlive_ = false;
    if (error == beast::error::timeout) {
        loop_.LoopMetrics().RecordTimeout();
        return Close();
    }
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        refusal_ = Refusal::TooLarge;
        return Send(431, "", false);
    }
    if (error == http::error::body_limit) {
        refusal_ = Refusal::TooLarge;
        return Send(413, "", false);
    }
    if (&error.category() == &http::make_error_code(http::error::bad_target).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message) {
        refusal_ = Refusal::MalformedRequest;
        return Send(400, "", false);
    }
    Close();
}

void HttpSession::OnRequest() {
    const auto& request = parser_->get();
    firstRequest_ = false;
    ++requestNumber_;
    answered_ = false;
    started_ = std::chrono::steady_clock::now();
    version_ = request.version();
    keepAlive_ = request.keep_alive();
    method_ = std::string(request.method_string());
    const std::string_view target = request.target();
    const std::size_t mark = target.find('?');
    path_ = std::string(target.substr(0, mark));
    const std::string_view query = mark == std::string_view::npos ? "" : target.substr(mark + 1);
    endpoint_ = EndpointOf(path_);
    refusal_ = Refusal::None;

    const asio::ip::address client = ClientAddress();
    client_ = client.to_string();
    if (endpoint_ == Endpoint::Play) return SendPlayFile();
    if (request.method() != http::verb::get) {
        refusal_ = Refusal::MethodNotAllowed;
        return Send(405, "", keepAlive_);
    }
    ServerContext& context = loop_.Context();
    switch (endpoint_) {
        case Endpoint::Health:
            return context.service.CheckHealth(Later());
        case Endpoint::Ready:
            return context.service.CheckReady(Later());
        case Endpoint::Metrics:
            return Send(200, context.renderMetrics(), keepAlive_);
        case Endpoint::Other:
            refusal_ = Refusal::NotFound;
            return Send(404, "", keepAlive_);
        default:
            break;
    }
    // The query is parsed from the parser's buffer, which stays valid until the next read.
    if (std::optional<Reply> reply = context.service.Handle(endpoint_, query, client, Later())) {
        Answer(requestNumber_, std::move(*reply));
    }
}

ReplyHandler HttpSession::Later() {
    // A database that stalls must not hold the answer: past the deadline it is 503, and
    // the late reply is dropped. A post answered so may still be committed; the game then
    // sends it again, and the repeat is answered 200 without being logged twice.
    deadline_.expires_after(Seconds(loop_.Context().config.databaseTimeoutSeconds));
    deadline_.async_wait([self = shared_from_this(),
                          request = requestNumber_](boost::system::error_code error) {
        if (!error) self->Answer(request, {503, "", Refusal::StoreUnavailable});
    });
    return [self = shared_from_this(), request = requestNumber_,
            work = asio::make_work_guard(loop_.Io())](Reply reply) mutable {
        // Moving `self` out leaves the caller's copy of this handler without a reference,
        // so the session is released on its own loop.
        asio::io_context& io = self->loop_.Io();
        asio::post(io, [self = std::move(self), work = std::move(work), request,
                        reply = std::move(reply)]() mutable {
            self->Answer(request, std::move(reply));
        });
    };
}

void HttpSession::Answer(std::uint64_t request, Reply reply) {
    if (request != requestNumber_ || answered_) return;
    answered_ = true;
    deadline_.cancel();
    refusal_ = reply.refusal;
    Send(reply.status, reply.body, keepAlive_);
}

void HttpSession::Send(unsigned status, const std::string& body, bool keepAlive) {
    const bool stayOpen = keepAlive && !loop_.Context().stopping.load(std::memory_order_relaxed);
    WriteResponse(out_, version_, status, body, stayOpen);
    SendWritten(status, body.size(), stayOpen);
}

void HttpSession::SendPlayFile() {
    const auto& request = parser_->get();
    const bool head = request.method() == http::verb::head;
    if (request.method() != http::verb::get && !head) {
        refusal_ = Refusal::MethodNotAllowed;
        return Send(405, "", keepAlive_);
    }
    const PlayFiles* play = loop_.Context().play;
    // "/play" is the folder without its slash: the page's relative names need the slash.
    const std::string path = path_ == PLAY_FOLDER ? std::string(PLAY_PATH) : path_;
    const std::optional<PlayFile> file =
        play ? play->Find(path, request[http::field::accept_encoding]) : std::nullopt;
    if (!file) {
        refusal_ = Refusal::NotFound;
        return Send(404, "", keepAlive_);
    }
    const bool stayOpen = keepAlive_ && !loop_.Context().stopping.load(std::memory_order_relaxed);
    if (path_ == PLAY_FOLDER) {
        WritePlayRedirect(out_, version_, PLAY_PATH, stayOpen);
        return SendWritten(308, 0, stayOpen);
    }
    WritePlayFileResponse(out_, version_, *file, stayOpen, head);
    SendWritten(200, file->body.size(), stayOpen);
}

void HttpSession::SendWritten(unsigned status, std::size_t bodyBytes, bool stayOpen) {
    const auto took = std::chrono::steady_clock::now() - started_;
    loop_.LoopMetrics().Record(endpoint_, status, refusal_, took);
    if (loop_.Context().accessLog.Enabled()) {
        loop_.Context().accessLog.Write(client_, method_, path_, status, bodyBytes, took,
                                        refusal_ == Refusal::None ? "-" : RefusalName(refusal_));
    }

    stream_.expires_after(Seconds(loop_.Context().config.readTimeoutSeconds));
    asio::async_write(stream_, asio::buffer(out_),
                      [self = shared_from_this(), stayOpen](beast::error_code error, std::size_t) {
                          if (error || !stayOpen) return self->Close();
                          self->WaitForRequest();
                      });
}

void HttpSession::Close() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.socket().close(ignored);
}

asio::ip::address HttpSession::ClientAddress() const {
    const std::optional<asio::ip::address>& proxy = loop_.Context().trustedProxy;
    if (!proxy || peer_ != *proxy) return peer_;
    // Each hop appends the address it heard from, so the entries are the client's word up
    // to the last one our proxy wrote: the client is the rightmost entry, over every
    // header line, that is not the proxy itself.
    std::vector<std::string_view> hops;
    const auto& request = parser_->get();
    for (const auto& field : boost::make_iterator_range(request.equal_range("X-Forwarded-For"))) {
        std::string_view line = field.value();
        for (std::size_t comma; (comma = line.find(',')) != std::string_view::npos;) {
            hops.push_back(line.substr(0, comma));
            line.remove_prefix(comma + 1);
        }
        hops.push_back(line);
    }
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        std::string_view text = *hop;
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
        boost::system::error_code error;
        const asio::ip::address hopAddress = asio::ip::make_address(std::string(text), error);
        if (error) return peer_;  // garbage where our proxy should have written
        if (hopAddress != *proxy) return hopAddress;
    }
    return peer_;
}

}  // namespace scores
