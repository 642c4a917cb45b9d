/*
 * Serves HTTP/1.1 over plain TCP or TLS with asynchronous callbacks on one io_context. Bind opens
 * the acceptor, and Serve starts the Accept loop, which makes a Session for each accepted socket.
 * A Session does the TLS handshake if there is one, then repeats wait, header, body, handler and
 * answer until the connection closes. Its callbacks hold a shared pointer to it, so it lives while
 * a read, write or timer is pending and gives back its address slot when destroyed. Bind must
 * succeed first, since Serve returns at once when the acceptor is not open.
 */
#include "server/core/http_server.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/core/metrics.h"
#include "server/core/server_log.h"

namespace backend {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// Shared by the accept loop and the sessions, which hold plain references to it. The mutex guards
// the two maps. Metrics and log are references too, so both must outlive the server.
struct HttpServer::State {
    State(HttpServerSetup s, Handler h, Metrics& m, ServerLog& l)
        : setup(std::move(s)), handler(std::move(h)), metrics(m), log(l) {}

    HttpServerSetup setup;
    Handler handler;
    Metrics& metrics;
    ServerLog& log;
    std::mutex mutex;
    std::unordered_map<std::string, int> connections;  // open, by address
    std::unordered_map<std::string, int64_t> loggedMinute;
    // Declared after what the connections touch when the pool's pending work is destroyed.
    std::optional<asio::ssl::context> tls;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::atomic<bool> serving{false};
    int port = 0;

    // A refusal is counted always and logged once per reason, address and minute, so a flood
    // of them cannot flood the log.
    void Refused(const std::string& reason, const std::string& address, int status) {
        metrics.ConnectionRefused(reason);
        const int64_t minute = std::chrono::duration_cast<std::chrono::minutes>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count();
        {
            std::lock_guard lock(mutex);
            // Past 100000 entries, those of earlier minutes are dropped. They no longer hold back
            // a log line, because only an equal minute does.
            if (loggedMinute.size() > 100000) {
                std::erase_if(loggedMinute, [&](const auto& e) { return e.second < minute; });
            }
            int64_t& last = loggedMinute[reason + "|" + address];
            if (last == minute) return;
            last = minute;
        }
        // Written after the lock is released, so that logging does not hold up TakeSlot and
        // ReleaseSlot.
        log.Warn("refused", {{"reason", reason}, {"addr", address}, {"status", status}});
    }

    // Counts a connection for its address unless the limit is reached. With a limit of 2, two
    // calls raise the count to 1 and 2, and a third returns false and leaves it at 2. With a limit
    // of 0 connections are still counted but not refused. A true result must be matched by one
    // ReleaseSlot.
    bool TakeSlot(const std::string& address) {
        const int most = setup.limits.connectionsPerAddress;
        std::lock_guard lock(mutex);
        int& open = connections[address];
        if (most > 0 && open >= most) {
            if (open == 0) connections.erase(address);
            return false;
        }
        ++open;
        return true;
    }
    // The entry goes with the last connection, so the map does not grow with addresses that have
    // left.
    void ReleaseSlot(const std::string& address) {
        std::lock_guard lock(mutex);
        const auto it = connections.find(address);
        if (it != connections.end() && --it->second <= 0) connections.erase(it);
    }
};

namespace {

using State = HttpServer::State;
using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr size_t kFirstRead = 4096;
constexpr int kCloseSeconds = 2;  // to finish a TLS close or read what a refused client still sends

std::string StatusText(int status) {
    switch (status) {
        case 400:
            return "the request is malformed";
        case 408:
            return "the request did not arrive whole in time";
        case 413:
            return "the request body is too large";
        case 429:
            return "too many connections from this address";
        case 431:
            return "the request's headers are too large or too many";
        default:
            return "refused";
    }
}

// A socket that takes both IP versions shows an IPv4 client as a mapped IPv6 address. Turning it
// back gives that client the same text, and so the same slot count, in either form.
std::string AddressText(const tcp::endpoint& endpoint) {
    asio::ip::address address = endpoint.address();
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    }
    return address.to_string();
}

// One connection, from handshake to close. Its stream and timer use the strand made in Accept, so
// their callbacks do not overlap even with several pool threads; generation_, timedOut_ and the
// buffers rely on this and have no lock.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

public:
    Session(State& state, Stream stream, std::string address, bool admitted)
        : state_(state),
          stream_(std::move(stream)),
          address_(std::move(address)),
          admitted_(admitted),
          timer_(stream_.get_executor()) {
        state_.metrics.ConnectionOpened();
    }
    // Runs when the last callback lets go of the session. One that was not admitted never took a
    // slot, so it must not release one.
    ~Session() {
        if (admitted_) state_.ReleaseSlot(address_);
        state_.metrics.ConnectionClosed();
    }

    // Over TLS the handshake comes even before a refusal, because the 429 has to travel encrypted.
    // A handshake that fails or runs out of time ends without an HTTP answer.
    void Start() {
        if constexpr (kTls) {
            Arm(state_.setup.limits.requestSeconds);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        self->Disarm();
                                        if (ec) return self->Drop();
                                        self->Admit();
                                    });
        } else {
            Admit();
        }
    }

private:
    tcp::socket& Socket() { return beast::get_lowest_layer(stream_).socket(); }

    // One deadline at a time; a newer Arm or a Disarm makes an older expiry harmless.
    void Arm(int seconds) {
        // Cancelling a timer cannot recall a callback that is already queued, so each carries the
        // number it was armed with. If Arm makes it 1 and Disarm makes it 2, a late callback
        // holding 1 sees the mismatch and does nothing.
        const uint64_t armed = ++generation_;
        timedOut_ = false;
        timer_.expires_after(std::chrono::seconds(seconds));
        timer_.async_wait([self = this->shared_from_this(), armed](beast::error_code ec) {
            if (ec || armed != self->generation_) return;
            self->timedOut_ = true;
            beast::error_code ignored;
            // This cancels the pending operation but leaves the socket open: the operation ends
            // with an error, and OnReadError can still send the 408.
            self->Socket().cancel(ignored);
        });
    }
    void Disarm() {
        ++generation_;
        timer_.cancel();
    }

    void Admit() {
        if (!admitted_) return Refuse(429, "connections_per_address");
        WaitForRequest();
    }

    // Idle time runs until the first byte of the next request; from then on the whole request
    // has its own time limit, however slowly its bytes come. The first bytes are read through
    // the stream (not waited for on the socket): over TLS they may already sit decrypted or in
    // the TLS layer's buffer, read along with the handshake.
    void WaitForRequest() {
        // Bytes read beyond the previous request, such as a pipelined one, are used first. Waiting
        // for new bytes here could leave that request unanswered until the client sends more.
        if (buffer_.size() > 0) return ReadHeader();
        Arm(state_.setup.limits.idleSeconds);
        stream_.async_read_some(buffer_.prepare(kFirstRead),
                                [self = this->shared_from_this()](beast::error_code ec, size_t n) {
                                    self->Disarm();
                                    // An expired idle time arrives here as an error too, which is
                                    // why it closes without an answer.
                                    if (ec) return self->Drop();
                                    self->buffer_.commit(n);
                                    self->ReadHeader();
                                });
    }

    void ReadHeader() {
        // A Beast parser handles a single message, so each request gets a fresh one with its
        // limits set again. The deadline armed here also covers the body, as ReadBody arms none.
        parser_.emplace();
        parser_->header_limit(static_cast<uint32_t>(state_.setup.limits.maxHeaderBytes));
        parser_->body_limit(state_.setup.limits.maxBodyBytes);
        Arm(state_.setup.limits.requestSeconds);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                    self->OnHeader(ec);
                                });
    }

    void OnHeader(beast::error_code ec) {
        if (ec) return OnReadError(ec);
        const auto& header = parser_->get();
        // With a limit of 64, a request with 64 header fields passes and one with 65 is refused.
        if (std::distance(header.begin(), header.end()) > state_.setup.limits.maxHeaderLines) {
            return Refuse(431, "header_lines");
        }
        // A request without a body is complete at this point.
        if (parser_->is_done()) return OnRequest();
        // A client that sends this header may hold its body back until told to continue. The
        // callback captures the message because async_write keeps only a reference to it.
        if (beast::iequals(header[http::field::expect], "100-continue")) {
            auto go =
                std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
            return http::async_write(
                stream_, *go, [self = this->shared_from_this(), go](beast::error_code e, size_t) {
                    if (e) return self->OnReadError(e);
                    self->ReadBody();
                });
        }
        ReadBody();
    }

    void ReadBody() {
        http::async_read(stream_, buffer_, *parser_,
                         [self = this->shared_from_this()](beast::error_code ec, size_t) {
                             if (ec) return self->OnReadError(ec);
                             self->OnRequest();
                         });
    }

    // The order matters: an expired deadline shows up as a cancelled operation, which the list
    // below would drop silently, so timedOut_ is tested first. A client that has ended or reset
    // the connection gets no answer; other parse errors get 400.
    void OnReadError(beast::error_code ec) {
        if (timedOut_) return Refuse(408, "request_time");
        if (ec == http::error::header_limit) return Refuse(431, "header_bytes");
        if (ec == http::error::body_limit) return Refuse(413, "body_bytes");
        if (ec == http::error::end_of_stream || ec == http::error::partial_message ||
            ec == asio::error::eof || ec == asio::error::connection_reset ||
            ec == asio::ssl::error::stream_truncated || ec == asio::error::operation_aborted) {
            return Drop();
        }
        Refuse(400, "malformed");
    }

    void OnRequest() {
        // Time spent in the handler does not count against the request's deadline; Send arms a new
        // one for the write. The handler runs inline and holds this pool thread until it returns.
        Disarm();
        auto& message = parser_->get();
        HttpRequest request;
        HttpResponse response;
        std::string route = "malformed";
        const auto started = std::chrono::steady_clock::now();
        const auto target = message.target();
        // A target that does not split is answered without calling the handler. It does not go
        // through Refuse, so the connection may be kept, and it is counted under the route
        // "malformed".
        if (!SplitTarget(std::string_view(target.data(), target.size()), request.path,
                         request.query)) {
            response.status = 400;
            response.body =
                nlohmann::json({{"statusCode", "400"}, {"message", StatusText(400)}}).dump();
        } else {
            request.method = std::string(message.method_string());
            for (const auto& field : message) {
                request.headers.emplace_back(std::string(field.name_string()),
                                             std::string(field.value()));
            }
            request.body = std::move(message.body());
            request.remoteAddress = address_;
            route = state_.handler(request, response);
        }
        // Measured before the answer is written, so a slow client does not lengthen the recorded
        // time.
        state_.metrics.Request(
            route, response.status,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        Send(response, message.keep_alive());
    }

    void Send(const HttpResponse& response, bool keepAlive) {
        // The answer is a member because async_write only refers to it until its callback runs.
        // The reset removes the headers of the previous answer.
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(response.status));
        response_.set(http::field::content_type, response.contentType);
        // Set after the content type, so a Content-Type among the handler's headers replaces it.
        for (const auto& [name, value] : response.headers) response_.set(name, value);
        response_.body() = response.body;
        response_.keep_alive(keepAlive);
        // Derives the Content-Length from the body, so it has to follow the line that sets the
        // body.
        response_.prepare_payload();
        Arm(state_.setup.limits.requestSeconds);
        http::async_write(
            stream_, response_,
            [self = this->shared_from_this(), keepAlive](beast::error_code ec, size_t) {
                self->Disarm();
                if (ec) return self->Drop();
                if (!keepAlive) return self->Close();
                self->WaitForRequest();
            });
    }

    // Counts and logs the refusal, answers it and ends the connection. After a read that stopped
    // midway, the start of the next request is unknown, so the buffered bytes are discarded and
    // the connection is not kept.
    void Refuse(int status, const std::string& reason) {
        state_.Refused(reason, address_, status);
        HttpResponse response;
        response.status = status;
        response.body = nlohmann::json({{"statusCode", std::to_string(status)},
                                        {"message", StatusText(status)}})
                            .dump();
        if (status == 429) response.SetHeader("Retry-After", "10");
        buffer_.clear();
        Send(response, false);
    }

    // Ends the connection so the answer already written arrives: the client's unread bytes are
    // read away (a close with unread data would reset the connection and lose the answer).
    void Close() {
        if constexpr (kTls) {
            Arm(kCloseSeconds);
            stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
                self->Disarm();
                self->Drop();
            });
        } else {
            beast::error_code ignored;
            Socket().shutdown(tcp::socket::shutdown_send, ignored);
            // One deadline covers the whole drain. Drain does not arm a new one per read, so a
            // client that keeps sending does not extend it.
            Arm(kCloseSeconds);
            Drain();
        }
    }
    void Drain() {
        Socket().async_read_some(asio::buffer(scratch_),
                                 [self = this->shared_from_this()](beast::error_code ec, size_t) {
                                     if (ec) return self->Drop();
                                     self->Drain();
                                 });
    }
    // Disarm also ends the timer's wait, whose callback holds the session; without it the session
    // and its slot would stay until the expiry.
    void Drop() {
        Disarm();
        beast::error_code ignored;
        Socket().close(ignored);
    }

    State& state_;
    Stream stream_;
    std::string address_;
    bool admitted_;
    asio::steady_timer timer_;
    uint64_t generation_ = 0;
    bool timedOut_ = false;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::array<char, 4096> scratch_{};
};

// Takes one connection, then calls itself for the next, so one accept is pending at a time. Each
// socket gets a strand of its own.
void Accept(State& state) {
    state.acceptor.async_accept(
        asio::make_strand(state.io), [&state](beast::error_code ec, tcp::socket socket) {
            if (!state.acceptor.is_open()) return;
            if (ec) {
                // Out of file descriptors or a connection reset before it was accepted: try
                // again shortly instead of spinning.
                state.Refused("accept_failed", ec.message(), 0);
                // The callback captures the timer itself, which keeps it alive until it fires.
                auto wait = std::make_shared<asio::steady_timer>(state.io);
                wait->expires_after(std::chrono::milliseconds(50));
                wait->async_wait([&state, wait](beast::error_code) { Accept(state); });
                return;
            }
            beast::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            const tcp::endpoint peer = socket.remote_endpoint(ignored);
            // A client that has already gone may have no readable address; such connections share
            // the limit of "unknown".
            std::string address = ignored ? std::string("unknown") : AddressText(peer);
            // Called before the address is moved into the session. The result is handed on instead
            // of closing here, so that the client receives its 429.
            const bool admitted = state.TakeSlot(address);
            if (state.tls) {
                std::make_shared<Session<TlsStream>>(
                    state, TlsStream(beast::tcp_stream(std::move(socket)), *state.tls),
                    std::move(address), admitted)
                    ->Start();
            } else {
                std::make_shared<Session<PlainStream>>(state, PlainStream(std::move(socket)),
                                                       std::move(address), admitted)
                    ->Start();
            }
            Accept(state);
        });
}

}  // namespace

HttpServer::HttpServer(HttpServerSetup setup, Handler handler, Metrics& metrics, ServerLog& log)
    : state_(std::make_shared<State>(std::move(setup), std::move(handler), metrics, log)) {}

// Serve must have returned before this runs: Stop does not wait for the pool threads, and they use
// the state.
HttpServer::~HttpServer() {
    Stop();
}

bool HttpServer::Tls() const {
    return !state_->setup.tlsCert.empty();
}

int HttpServer::Port() const {
    return state_->port;
}

bool HttpServer::Bind(std::string& error) {
    State& s = *state_;
    beast::error_code ec;
    if (Tls()) {
        s.tls.emplace(asio::ssl::context::tls_server);
        s.tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                           asio::ssl::context::no_tlsv1_1 | asio::ssl::context::single_dh_use);
        // Each step below runs only if the one before succeeded, so the first error is the one
        // reported.
        s.tls->use_certificate_chain_file(s.setup.tlsCert, ec);
        if (!ec) s.tls->use_private_key_file(s.setup.tlsKey, asio::ssl::context::pem, ec);
        if (ec) {
            error = "cannot load the TLS certificate " + s.setup.tlsCert + " or its key";
            return false;
        }
    }
    const std::string where = s.setup.host + ":" + std::to_string(s.setup.port);
    // Takes a numeric address only; a name such as "localhost" is not resolved and makes Bind
    // fail.
    const asio::ip::address address = asio::ip::make_address(s.setup.host, ec);
    if (ec) {
        error = "cannot listen on " + where + ": not an address";
        return false;
    }
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(s.setup.port));
    s.acceptor.open(endpoint.protocol(), ec);
    // Has to be set before bind; it lets a restarted server take its port while old connections
    // still linger.
    if (!ec) s.acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) s.acceptor.bind(endpoint, ec);
    if (!ec) s.acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = "cannot listen on " + where + ": " + ec.message();
        return false;
    }
    // Read back from the socket because a configured port of 0 lets the system choose.
    s.port = s.acceptor.local_endpoint().port();
    return true;
}

void HttpServer::Serve() {
    State& s = *state_;
    if (!s.acceptor.is_open()) return;
    // Queued before a thread calls run(), which returns at once when there is no work.
    Accept(s);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread joins in below: a setting of 4 starts three threads.
    for (int i = 1; i < s.setup.threads; ++i) pool.emplace_back([&s] { s.io.run(); });
    s.serving = true;
    s.io.run();
    for (auto& t : pool) t.join();
}

bool HttpServer::Serving() const {
    return state_->serving;
}

// Makes run() return in each thread without waiting for open connections. Their pending callbacks
// are not run; they are destroyed along with the io_context.
void HttpServer::Stop() {
    state_->io.stop();
}

}  // namespace backend
