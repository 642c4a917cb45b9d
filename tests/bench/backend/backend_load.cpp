// Load on pixling-backend over loopback, with the clients as players are: each its own address
// (127.x.y.z), its own device account, one kept-alive connection. Every figure is printed
// beside its goal ("goal ...: met" or "NOT met").
//
//   backend_load [--scenario writes|slow|saturation] [--clients 1000] [--seconds 10]
//                [--rate 5] [--storage sqlite|postgres] [--instances 1|2] [--p99-goal 20]
//                [--slow 300] [--threads N] [--client-threads 8]
//
// writes      each client signs in, then writes its own "stage" row `rate` times a second
//             (naming the version it read) and at the end reads it back: the acknowledged share
//             of the offered writes, the p99, lost or misplaced writes, the process's memory.
// slow        `slow` connections send one header byte a second beside `clients` normal ones:
//             the normal ones' p99, and whether the slow ones are cut by the request time.
// saturation  `clients` players write as fast as they are answered, limits off, against the
//             same HTTP server answering a fixed 200: the ratio of the two throughputs.
//
// The servers run in a process of their own at their default settings (the limits off for
// saturation), with SQLite in a temporary folder or PostgreSQL in a throw-away cluster; with two
// instances every client signs in on one and writes through the other.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>  // before Asio, whose coroutine header needs it and leaves it out

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/core/backend_server.h"
#include "server/core/http_server.h"
#include "server/core/metrics.h"
#include "server/core/postgres_storage.h"
#include "server/core/server_log.h"
#include "server/core/sqlite_storage.h"
#include "server/core/token.h"
#include "tests/server/pg_cluster.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

// Filled by Parse and then only read. Each Player keeps a reference to it, so it has to outlive
// the run.
struct Options {
    std::string scenario = "writes";
    int clients = 1000;
    double seconds = 10;
    double rate = 5;
    std::string storage = "sqlite";
    int instances = 1;
    // In milliseconds, and used by the writes scenario alone; the slow scenario has its own fixed
    // goal of 50 ms.
    double p99Goal = 20;
    int slow = 300;
    int threads = 0;  // 0: the server's default
    int clientThreads = 8;
};

// Client i's own loopback address: the whole of 127.0.0.0/8 reaches this machine.
asio::ip::address_v4 AddressOf(int index) {
    const uint32_t n = static_cast<uint32_t>(index) + 1;
    return asio::ip::address_v4((127u << 24) | (((n / 250 / 250) % 250 + 1) << 16) |
                                (((n / 250) % 250) << 8) | (n % 250 + 1));
}

// The resident memory of the calling process at this moment, from the Linux proc file: the word
// after "VmRSS:" is the number in kB. Returns 0 when the file or the entry is not there.
int64_t ResidentKilobytes() {
    std::ifstream in("/proc/self/status");
    std::string word;
    while (in >> word) {
        if (word == "VmRSS:") {
            int64_t kb = 0;
            in >> kb;
            return kb;
        }
    }
    return 0;
}

// What one player saw. Its player alone writes it, on its own strand, and Run reads it after the
// client threads have been joined, so it needs no lock.
struct Outcome {
    std::vector<double> latenciesMs;
    std::vector<double> sentAt;  // seconds from the window's start, beside each latency
    int64_t offered = 0;         // writes due within the window
    int64_t acknowledged = 0;    // answered 200 within the window
    // Writes answered with something other than 200. A request without an answer is not counted
    // here but clears answeredAll.
    int64_t failed = 0;
    bool signedIn = false;
    int64_t answers = 0;      // every answer, sign-ins and the read-back too
    Clock::time_point ready;  // when the row was made and the writes could start
    bool answeredAll = true;
    // Set by the read-back. A client that gave up earlier keeps false here and shows up through
    // answeredAll instead.
    bool lost = false;
    bool misplaced = false;
};

// One player: sign-in, login, its row, then writes on a schedule (or as fast as answered),
// then the read-back. Everything runs on the client's strand.
class Player : public std::enable_shared_from_this<Player> {
public:
    // Both timers take the socket's strand, so no two handlers of one player run at the same time
    // although several threads run the context.
    Player(asio::io_context& io, int index, std::vector<int> ports, const Options& o,
           Clock::time_point start, Clock::time_point end, bool closedLoop, Outcome& out)
        : socket_(asio::make_strand(io)),
          timer_(socket_.get_executor()),
          deadline_(socket_.get_executor()),
          index_(index),
          ports_(std::move(ports)),
          options_(o),
          start_(start),
          end_(end),
          closedLoop_(closedLoop),
          out_(out) {}

    // The player must already be held by a shared_ptr. From here on, the handlers of its pending
    // operations keep it alive, and it goes away when the last of them ends without starting
    // another.
    void Begin() {
        Connect(ports_[index_ % ports_.size()], [self = shared_from_this()] { self->SignIn(); });
    }

private:
    using Then = std::function<void(const http::response<http::string_body>&)>;

    // Opens a fresh connection, closing the one before it, and calls `then` once connected. The
    // socket is bound to the client's own address with port 0, so the server sees each client come
    // from a different address while the system picks the port.
    void Connect(int port, std::function<void()> then) {
        beast::error_code ec;
        if (socket_.is_open()) socket_.close(ec);
        socket_.open(tcp::v4(), ec);
        socket_.set_option(tcp::no_delay(true), ec);
        socket_.bind(tcp::endpoint(AddressOf(index_), 0), ec);
        // One check covers opening as well, since a socket that did not open cannot be bound.
        if (ec) return Give();
        socket_.async_connect(
            tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)),
            [self = shared_from_this(), then](beast::error_code e) {
                if (e) return self->Give();
                then();
            });
    }

    // Sends one request and hands its answer to `then`, whatever its status. A player has one
    // request in flight at a time, because the request, response and buffer are members shared by
    // successive calls. The handlers hold the player, which is why the callbacks passed in can
    // capture a bare `this`.
    void Send(http::verb verb, const std::string& target, const std::string& token,
              const nlohmann::json& body, Then then) {
        // 11 stands for HTTP/1.1. The message is a member because the asynchronous write uses it
        // after this function has returned.
        request_ = {verb, target, 11};
        request_.set(http::field::host, "127.0.0.1");
        if (!token.empty()) request_.set(http::field::authorization, "Bearer " + token);
        // A null body, as the read-back passes, sends neither a content type nor content.
        if (!body.is_null()) {
            request_.set(http::field::content_type, "application/json");
            request_.body() = body.dump();
        }
        request_.keep_alive(true);
        // Sets the content length from the body, so it has to come after the body is filled in.
        request_.prepare_payload();
        // A request with no answer in this long counts as unanswered, so the run always ends.
        deadline_.expires_after(std::chrono::seconds(30));
        // Cancelling the socket makes the pending read or write end with an error, which leads to
        // Give. When the timer is cancelled or set anew, this handler gets an error instead and
        // leaves the socket alone.
        deadline_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->socket_.cancel(ec);
        });
        http::async_write(socket_, request_,
                          [self = shared_from_this(), then](beast::error_code ec, size_t) {
                              if (ec) return self->Give();
                              // Begins with an empty message, so no field or body of the previous
                              // answer is left in it.
                              self->response_ = {};
                              http::async_read(self->socket_, self->buffer_, self->response_,
                                               [self, then](beast::error_code e, size_t) {
                                                   self->deadline_.cancel();
                                                   if (e) return self->Give();
                                                   // Counts answers of any status. The CPU time per
                                                   // answer is divided by this number, so sign-ins and
                                                   // read-backs belong in it.
                                                   ++self->out_.answers;
                                                   then(self->response_);
                                               });
                          });
    }

    // Parsing without exceptions turns a malformed body into a discarded value. That, or JSON that
    // is not an object, becomes an empty object, so the callers' value() falls back to its default
    // instead of throwing.
    static nlohmann::json Body(const http::response<http::string_body>& r) {
        nlohmann::json json = nlohmann::json::parse(r.body(), nullptr, false);
        return json.is_object() ? json : nlohmann::json::object();
    }

    // Random credentials make a new device account for each player of each run. Every step needs
    // the token from the one before it, and an answer without it ends the player through Give.
    void SignIn() {
        const nlohmann::json device = {{"deviceId", backend::RandomHex(16)},
                                       {"secret", backend::RandomHex(32)}};
        Send(http::verb::post, "/v1/device/signin", {}, device, [this](const auto& r) {
            identity_ = Body(r).value("identityToken", "");
            if (identity_.empty()) return Give();
            Send(http::verb::post, "/v1/federation/login", identity_,
                 {{"federation", "device"}, {"provider", "bench"}}, [this](const auto& login) {
                     session_ = Body(login).value("accessToken", "");
                     if (session_.empty()) return Give();
                     // Moves on to the next instance. With two ports, player 0 signs in on the
                     // first and writes through the second, and player 1 the other way round; with
                     // one port this is just a new connection to the same server.
                     Connect(ports_[(index_ + 1) % ports_.size()], [this] { MakeRow(); });
                 });
        });
    }

    // Creates the player's only row. bossLevel holds the player's index and is not written again,
    // so the read-back can tell whether the row is really its own.
    void MakeRow() {
        Send(http::verb::post, "/v1/tables/stage", session_,
             {{"columns", {{"currentWave", 0}, {"bossLevel", index_}}}}, [this](const auto& r) {
                 rowId_ = Body(r).value("inDate", "");
                 if (rowId_.empty()) return Give();
                 out_.signedIn = true;
                 out_.ready = Clock::now();
                 // Seeded with the index, so each client gets the same offset in every run. The
                 // offsets spread the first writes over one gap: at 5 writes a second the gap is
                 // 200 ms, and a client starts somewhere within the first 200 ms of the window.
                 std::mt19937 random(static_cast<unsigned>(index_));
                 gap_ = std::chrono::duration_cast<Clock::duration>(
                     std::chrono::duration<double>(1.0 / options_.rate));
                 next_ = start_ + std::chrono::duration_cast<Clock::duration>(
                                      gap_ * std::uniform_real_distribution<double>(0, 1)(random));
                 // As fast as answered needs no spreading, so these clients start right when the
                 // window opens.
                 if (closedLoop_) next_ = start_;
                 Wait();
             });
    }

    // The hub of the write phase: each answered write comes back here, and this either sets the
    // timer for the next write or, once the window is over, for the read-back.
    void Wait() {
        if (next_ >= end_) {
            // Every client reads its row back once the window and its grace second are over,
            // so the checking reads never weigh on the writes still being measured.
            timer_.expires_at(end_ + std::chrono::seconds(2));
            timer_.async_wait([self = shared_from_this()](beast::error_code) { self->ReadBack(); });
            return;
        }
        // A time already past fires at once. A client that was ready late or got a slow answer
        // therefore sends its overdue writes one after another until it has caught up with the
        // schedule.
        timer_.expires_at(next_);
        timer_.async_wait([self = shared_from_this()](beast::error_code) { self->Write(); });
    }

    // On a schedule the next due time grows by one gap whatever the answer takes, so a slow server
    // does not lower the number of writes due: 5 a second for 10 s stay about 50. Latency counts
    // from the actual send; falling behind the schedule shows in the acknowledged share.
    void Write() {
        const Clock::time_point due = next_;
        ++out_.offered;
        // The empty time is only a placeholder for the closed loop; the answer sets the real one
        // before Wait reads it.
        next_ = closedLoop_ ? Clock::time_point() : next_ + gap_;
        const auto sent = Clock::now();
        // Sends the count of acknowledged writes plus one together with the last known version.
        // After a failure neither has moved, so the next write repeats the same value and version.
        Send(http::verb::put, "/v1/tables/stage/" + rowId_, session_,
             {{"columns", {{"currentWave", written_ + 1}}}, {"version", version_}},
             [this, sent, due](const auto& r) {
                 const auto now = Clock::now();
                 out_.latenciesMs.push_back(
                     std::chrono::duration<double, std::milli>(now - sent).count());
                 out_.sentAt.push_back(std::chrono::duration<double>(sent - start_).count());
                 if (r.result_int() == 200) {
                     ++written_;
                     // Takes the version from the answer, or counts one up when the answer carries
                     // none.
                     version_ = Body(r).value("version", version_ + 1);
                     // A write due inside the window still counts when its answer comes up to one
                     // second after the end; later answers only enter the latencies.
                     if (now <= end_ + std::chrono::seconds(1) && due < end_) {
                         ++out_.acknowledged;
                     }
                 } else {
                     ++out_.failed;
                 }
                 if (closedLoop_) next_ = Clock::now();
                 Wait();
             });
    }

    // Compares the stored row with what the player was told. Numbers come back as text under "N",
    // so after 50 acknowledged writes currentWave must read "50". A missing or additional row
    // counts as lost, a foreign index or row id as misplaced.
    void ReadBack() {
        Send(http::verb::get, "/v1/tables/stage", session_, nullptr, [this](const auto& r) {
            const nlohmann::json rows = Body(r).value("rows", nlohmann::json());
            if (!rows.is_array() || rows.size() != 1) {
                out_.lost = true;
            } else {
                const nlohmann::json& row = rows[0];
                out_.misplaced =
                    row["bossLevel"]["N"] != std::to_string(index_) || row["inDate"]["S"] != rowId_;
                out_.lost = row["currentWave"]["N"] != std::to_string(written_);
            }
            beast::error_code ec;
            // Nothing is started after this, so the player's last reference goes and the context
            // runs out of work for it.
            socket_.close(ec);
        });
    }

    // No answer: the connection was refused, reset or closed.
    void Give() {
        // Ends the player for good: the outcome is marked, the deadline is dropped and the socket
        // closed, and no new operation begins.
        out_.answeredAll = false;
        beast::error_code ec;
        deadline_.cancel();
        socket_.close(ec);
    }

    // Declared before the timers, whose construction takes the executor from it.
    tcp::socket socket_;
    asio::steady_timer timer_;
    asio::steady_timer deadline_;
    // A read may fetch more than one answer's bytes; what is left over stays here for the next
    // read, so the buffer lasts as long as the player.
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    int index_;
    std::vector<int> ports_;
    const Options& options_;
    Clock::time_point start_, end_, next_;
    Clock::duration gap_{};
    bool closedLoop_;
    Outcome& out_;
    std::string identity_, session_, rowId_;
    // The version the first write names for the newly made row.
    int64_t version_ = 1;
    // Writes answered with 200, which is also the value the row should hold.
    int64_t written_ = 0;
};

// A connection that sends a request's head one byte a second and never ends it.
class Trickler : public std::enable_shared_from_this<Trickler> {
public:
    Trickler(asio::io_context& io, int index, int port)
        : socket_(asio::make_strand(io)),
          timer_(socket_.get_executor()),
          index_(index),
          port_(port) {}

    void Begin(Clock::time_point started) {
        started_ = started;
        beast::error_code ec;
        socket_.open(tcp::v4(), ec);
        socket_.bind(tcp::endpoint(AddressOf(1000000 + index_), 0), ec);
        socket_.async_connect(
            tcp::endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port_)),
            [self = shared_from_this()](beast::error_code e) {
                // A failed connection leaves closedAfter negative, so it is not counted as cut by
                // the server.
                if (e) return;
                // The request line is complete, but the header line begun after it only ever gets
                // further X bytes, so the head has no end.
                self->Drip("GET /health HTTP/1.1\r\n");
                self->Listen();
            });
    }
    // Seconds from the start to the server's close; negative while open.
    double closedAfter = -1;
    // Set when the bytes received begin with a 408 status line.
    bool answered408 = false;

private:
    // Writes the given bytes, waits a second and calls itself with one more byte, until the
    // connection is closed or a write fails.
    void Drip(std::string bytes) {
        if (closedAfter >= 0) return;
        // Shared with the handler, because the bytes must stay in place until the asynchronous
        // write is done.
        auto text = std::make_shared<std::string>(std::move(bytes));
        asio::async_write(socket_, asio::buffer(*text),
                          [self = shared_from_this(), text](beast::error_code ec, size_t) {
                              if (ec) return;
                              self->timer_.expires_after(std::chrono::seconds(1));
                              self->timer_.async_wait([self](beast::error_code e) {
                                  if (!e) self->Drip("X");
                              });
                          });
    }
    // Reads on until the connection ends, which is how the server's close is noticed while the
    // other side keeps writing.
    void Listen() {
        socket_.async_read_some(
            asio::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, size_t n) {
                if (!ec) {
                    // Collected across reads, as the status line may arrive in pieces. rfind with
                    // position 0 matches at the very beginning only.
                    self->seen_.append(self->scratch_.data(), n);
                    if (self->seen_.rfind("HTTP/1.1 408", 0) == 0) self->answered408 = true;
                    return self->Listen();
                }
                // Any read error counts as the end of the connection. Cancelling the timer stops
                // the next drip, so nothing keeps this object busy and the context can finish.
                self->closedAfter =
                    std::chrono::duration<double>(Clock::now() - self->started_).count();
                self->timer_.cancel();
            });
    }

    tcp::socket socket_;
    asio::steady_timer timer_;
    int index_;
    int port_;
    Clock::time_point started_;
    std::array<char, 512> scratch_{};
    std::string seen_;
};

// Takes p from 0 to 1 and returns a value that is really in v, without interpolating. For 1000
// values and 0.99 the position is 989.01, cut to 989, so the 990th smallest; 1.0 gives the
// largest. An empty v gives 0. The order of v changes, so anything that pairs its entries by index
// with other data must be done first.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

// Reads pairs of option and value into o, and returns false for an unknown word, a number that
// cannot be read or a value outside the checks at the end.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Steps i past the value it returns. At the end of the line it gives an empty string,
        // which the number conversions reject by throwing and the final checks refuse as a storage
        // or scenario name.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (word == "--scenario")
                o.scenario = next();
            else if (word == "--clients")
                o.clients = std::stoi(next());
            else if (word == "--seconds")
                o.seconds = std::stod(next());
            else if (word == "--rate")
                o.rate = std::stod(next());
            else if (word == "--storage")
                o.storage = next();
            else if (word == "--instances")
                o.instances = std::stoi(next());
            else if (word == "--p99-goal")
                o.p99Goal = std::stod(next());
            else if (word == "--slow")
                o.slow = std::stoi(next());
            else if (word == "--threads")
                o.threads = std::stoi(next());
            else if (word == "--client-threads")
                o.clientThreads = std::stoi(next());
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    // The rate must be above 0 because the gap between writes is its inverse, and without a client
    // thread nothing would run the context.
    return o.clients > 0 && o.seconds > 0 && o.clientThreads > 0 && o.rate > 0 &&
           o.instances >= 1 && (o.storage == "sqlite" || o.storage == "postgres") &&
           (o.scenario == "writes" || o.scenario == "slow" || o.scenario == "saturation");
}

// The figures depend on what else the machine runs; each report says how loaded it was.
void PrintLoad(const char* when) {
    double load[3] = {0, 0, 0};
    // Where the system gives no load figures, nothing is printed.
    if (::getloadavg(load, 3) < 0) return;
    std::printf("machine %s: %u cores, load average %.1f %.1f %.1f\n", when,
                std::thread::hardware_concurrency(), load[0], load[1], load[2]);
    std::fflush(stdout);  // before the server process forks off a copy of the buffer
}

const char* Verdict(bool met) {
    return met ? "met" : "NOT met";
}

// Servers of this process, on their own threads.
class Servers {
public:
    // Starts o.instances servers in this process and returns when each of them is serving. Throws
    // when PostgreSQL is not available or a port cannot be bound.
    Servers(const Options& o, const std::filesystem::path& dir, bool limitsOff)
        : quiet_([](const std::string&) {}) {
        backend::ServerConfig config;
        config.dataDir = dir;
        // Port 0 lets the system choose a free one, which is read back after Bind, so runs side by
        // side do not compete for a port.
        config.port = 0;
        // One random key for the whole set: the instances share this config, as a client signs in
        // on one and writes through another.
        config.key = *backend::ParseKey(backend::RandomHex(32));
        if (o.threads > 0) config.threads = o.threads;
        // The saturation clients write as fast as they can, so the three limits are set to 0 for
        // that scenario.
        if (limitsOff) {
            config.addressPerMinute = 0;
            config.accountPerMinute = 0;
            config.connectionsPerAddress = 0;
        }
        std::string url;
        // Each instance gets a storage object of its own over the same data: the one SQLite file,
        // or the one database made on the first pass and reused through url.
        for (int i = 0; i < o.instances; ++i) {
            std::shared_ptr<backend::Storage> storage;
            if (o.storage == "sqlite") {
                storage = std::make_shared<backend::SqliteStorage>(dir / "backend.db");
            } else {
                auto* cluster = backend::testing::PgCluster::Shared();
                if (!cluster) throw std::runtime_error(backend::testing::PgCluster::Reason());
                if (url.empty()) url = cluster->NewDatabase();
                storage = std::make_shared<backend::PostgresStorage>(
                    url, std::clamp(config.threads, 2, 64));
            }
            servers_.push_back(std::make_unique<backend::BackendServer>(config, storage, quiet_));
            std::string error;
            if (!servers_.back()->Bind(error)) throw std::runtime_error(error);
            ports.push_back(servers_.back()->Port());
            // The thread keeps a plain pointer, which stays valid when the vector grows because
            // the server itself sits behind a unique_ptr.
            threads_.emplace_back([s = servers_.back().get()] { s->Serve(); });
        }
        // Waits for all of them, so a client cannot connect to an instance that is not yet
        // answering.
        for (auto& s : servers_) {
            while (!s->Serving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~Servers() {
        // All are told to stop before any thread is joined; a thread returns only when its Serve
        // does.
        for (auto& s : servers_) s->Stop();
        for (auto& t : threads_) t.join();
    }
    std::vector<int> ports;

private:
    // Declared before the servers it is handed to, so it is destroyed after them.
    backend::ServerLog quiet_;
    std::vector<std::unique_ptr<backend::BackendServer>> servers_;
    std::vector<std::thread> threads_;
};

// The bare server: the same HTTP server answering a fixed 200.
class BareServer {
public:
    BareServer()
        : quiet_([](const std::string&) {}),
          http_(
              Setup(),
              [](backend::HttpRequest&, backend::HttpResponse& res) {
                  // Every request gets this one body. It has the fields Player reads at each step,
                  // so a player goes through sign-in, login, row and writes as with the real
                  // backend. The empty rows make its read-back count as lost, which the saturation
                  // scenario does not look at for this server.
                  res.body = R"({"statusCode":"200","inDate":"00000000000000000000000000000000",)"
                             R"("identityToken":"x","accessToken":"x","version":2,"rows":[]})";
                  return std::string("bare");
              },
              metrics_, quiet_) {
        std::string error;
        if (!http_.Bind(error)) throw std::runtime_error(error);
        ports.push_back(http_.Port());
        thread_ = std::thread([this] { http_.Serve(); });
        while (!http_.Serving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The thread uses http_, so it has to end before the members are destroyed.
    ~BareServer() {
        http_.Stop();
        thread_.join();
    }
    std::vector<int> ports;

private:
    // Static, because it is called while the members are still being constructed.
    static backend::HttpServerSetup Setup() {
        backend::HttpServerSetup setup;
        setup.threads = backend::DefaultThreads();
        setup.limits.connectionsPerAddress = 0;
        return setup;
    }
    // This and the log come before http_, whose constructor receives both.
    backend::Metrics metrics_;
    backend::ServerLog quiet_;
    backend::HttpServer http_;
    std::thread thread_;
};

// The servers in a process of their own, as in production: the clients' descriptors and
// memory are not theirs, and their peak memory is read on its own.
class ServerProcess {
public:
    // Starts the servers in a child process and returns once their ports are known. One pipe
    // brings the ports from the child as a line of text; the other carries no data, and its
    // closing is the signal to stop.
    ServerProcess(const Options& o, const std::filesystem::path& dir, bool limitsOff, bool bare) {
        int portsPipe[2], controlPipe[2];
        if (::pipe(portsPipe) != 0 || ::pipe(controlPipe) != 0) throw std::runtime_error("pipe");
        // A fork copies only the calling thread, so it happens while no client threads exist:
        // before Run starts them or after Run has joined them.
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::close(portsPipe[0]);
            ::close(controlPipe[1]);
            int code = 0;
            try {
                std::vector<int> ports;
                // Owned inside the try block, so the servers are stopped and their threads joined
                // at its end. std::exit does not unwind the stack and would skip that.
                std::unique_ptr<Servers> servers;
                std::unique_ptr<BareServer> bareServer;
                if (bare) {
                    bareServer = std::make_unique<BareServer>();
                    ports = bareServer->ports;
                } else {
                    servers = std::make_unique<Servers>(o, dir, limitsOff);
                    ports = servers->ports;
                }
                // One line such as "40001 40002 " with a newline, which tells the parent that the
                // list is complete.
                std::string line;
                for (int port : ports) line += std::to_string(port) + " ";
                line += "\n";
                if (::write(portsPipe[1], line.data(), line.size()) < 0) code = 1;
                char byte;
                // Blocks until the parent closes its end, which also happens when the parent dies,
                // so the servers do not outlive the bench. This works because the child closed its
                // own copy of the writing end.
                while (::read(controlPipe[0], &byte, 1) > 0) {
                }
            } catch (const std::exception& e) {
                std::cerr << "backend_load: " << e.what() << "\n";
                code = 1;
            }
            std::exit(code);  // statics too: a PostgreSQL cluster of this process stops
        }
        ::close(portsPipe[1]);
        ::close(controlPipe[0]);
        control_ = controlPipe[1];
        // Read one character at a time up to the newline. When the child fails before writing, its
        // end of the pipe closes, the text stays empty and no port is found.
        std::string text;
        char c;
        while (::read(portsPipe[0], &c, 1) == 1 && c != '\n') text += c;
        ::close(portsPipe[0]);
        std::istringstream in(text);
        int port;
        while (in >> port) ports.push_back(port);
        if (ports.empty()) throw std::runtime_error("the servers did not start");
    }
    // Closing the pipe comes first: the child leaves its wait only then, so waiting for it earlier
    // would never end. Afterwards the servers are gone and their files no longer in use.
    ~ServerProcess() {
        ::close(control_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    // The CPU time the server process used so far, its every thread.
    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
        // The command name in the line may itself hold spaces or parentheses, so the fields are
        // counted from the last closing parenthesis.
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // The fields after the command's closing parenthesis: utime and stime are the 12th
        // and 13th of them.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int i = 1; i <= 13 && fields >> field; ++i) {
            if (i >= 12) ticks += std::stod(field);
        }
        // Clock ticks to seconds: at 100 ticks a second, 250 ticks are 2.5 s. Callers take the
        // difference of two readings to leave the start-up out.
        return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    // The server process's peak resident memory so far.
    int64_t PeakKilobytes() const {
        // The kernel keeps this peak itself, so one reading at the end is enough, taken while the
        // process still exists.
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string word;
        while (in >> word) {
            if (word == "VmHWM:") {
                int64_t kb = 0;
                in >> kb;
                return kb;
            }
        }
        return 0;
    }
    std::vector<int> ports;

private:
    pid_t pid_ = -1;
    // The writing end of the control pipe; open for as long as the servers should run.
    int control_ = -1;
};

// The outcomes of all players added up. lost, misplaced, unanswered and unsigned_ count clients;
// offered, acknowledged and failed count writes.
struct Totals {
    std::vector<double> latencies;
    std::vector<std::vector<double>> bySecond;  // the latencies of the writes sent in each second
    int64_t offered = 0, acknowledged = 0, failed = 0, lost = 0, misplaced = 0, unanswered = 0,
            unsigned_ = 0, answers = 0;
    // Not filled by Run: the caller sets it from CPU readings taken before and after the run.
    double serverCpuSeconds = 0;
    double lastReadyBeforeStart = 0;  // seconds; negative: some clients began late
};

// How one slow connection ended.
struct SlowOutcome {
    double closedAfter = -1;
    bool answered408 = false;
};

// Runs one load to its end and adds up the results. slow is touched only when there are tricklers,
// so it may be null without them. peakKb is required and is only ever raised, so one variable can
// serve several runs.
Totals Run(const Options& o, const std::vector<int>& ports, int clients, bool closedLoop,
           int tricklers, std::vector<SlowOutcome>* slow, int64_t* peakKb) {
    asio::io_context io;
    // Declared after the context, so their sockets and timers go before it does.
    std::vector<std::shared_ptr<Trickler>> slowOnes;
    // Sized once and not resized afterwards, since each player holds a reference to its element.
    std::vector<Outcome> outcomes(static_cast<size_t>(clients));
    // Sign-ins happen before the measured window opens.
    const auto start = Clock::now() + std::chrono::seconds(5 + clients / 2000);
    // The window opens after 5 s plus one for each full 2000 clients, so 1000 clients get 5 s to
    // sign in and 10000 get 10 s.
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(o.seconds));
    for (int i = 0; i < clients; ++i) {
        // Begun before any thread runs the context: the pending connections give run() work,
        // without which it would return at once. The pointer is not kept, as the player's own
        // handlers hold it.
        std::make_shared<Player>(io, i, ports, o, start, end, closedLoop, outcomes[i])->Begin();
    }
    for (int i = 0; i < tricklers; ++i) {
        // Kept here, unlike the players, because the results are read from the objects themselves
        // after the run. All of them go to the first instance.
        slowOnes.push_back(std::make_shared<Trickler>(io, i, ports[0]));
        slowOnes.back()->Begin(Clock::now());
    }
    std::atomic<bool> done{false};
    // Samples the memory of the clients' process, this one, five times a second. The peak is read
    // only after the thread has been joined.
    std::thread sampler([&] {
        while (!done) {
            *peakKb = std::max(*peakKb, ResidentKilobytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::vector<std::thread> pool;
    // run() returns when no operation is left, so the run is over once the players are through and
    // the slow connections have ended.
    for (int i = 0; i < o.clientThreads; ++i) pool.emplace_back([&] { io.run(); });
    for (auto& t : pool) t.join();
    done = true;
    sampler.join();
    for (const auto& s : slowOnes) slow->push_back({s->closedAfter, s->answered408});

    Totals t;
    for (Outcome& c : outcomes) {
        t.latencies.insert(t.latencies.end(), c.latenciesMs.begin(), c.latenciesMs.end());
        for (size_t i = 0; i < c.sentAt.size(); ++i) {
            // A write sent 3.7 s into the window goes to entry 3. Writes sent after the end get
            // entries of their own, so the list can be longer than the window.
            const auto second = static_cast<size_t>(std::max(0.0, c.sentAt[i]));
            if (t.bySecond.size() <= second) t.bySecond.resize(second + 1);
            t.bySecond[second].push_back(c.latenciesMs[i]);
        }
        t.offered += c.offered;
        t.acknowledged += c.acknowledged;
        t.failed += c.failed;
        // A client without a row has nothing to lose, so it counts as not signed in and not as
        // lost.
        t.lost += c.signedIn && c.lost;
        t.misplaced += c.misplaced;
        t.unanswered += !c.answeredAll;
        t.unsigned_ += !c.signedIn;
        t.answers += c.answers;
    }
    // Starts at the earliest possible time so that the first ready time replaces it. Clients that
    // did not sign in have no ready time and are passed over.
    Clock::time_point lastReady = Clock::time_point::min();
    for (const Outcome& c : outcomes) {
        if (c.signedIn) lastReady = std::max(lastReady, c.ready);
    }
    t.lastReadyBeforeStart = std::chrono::duration<double>(start - lastReady).count();
    return t;
}

// Runs the scheduled writes against the real backend and prints each figure beside its goal. The
// exit code depends on lost and misplaced writes only; a missed latency, share or memory goal
// shows in the text.
int Writes(const Options& o, const std::filesystem::path& dir) {
    int64_t clientsPeak = 0;
    Totals t;
    double megabytes = 0;
    {
        ServerProcess servers(o, dir, false, false);
        // Taken before the clients start, so the difference covers sign-ins, writes and
        // read-backs, the same span as the answers it is divided by.
        const double cpu = servers.CpuSeconds();
        t = Run(o, servers.ports, o.clients, false, 0, nullptr, &clientsPeak);
        t.serverCpuSeconds = servers.CpuSeconds() - cpu;
        // Read inside the block, because the server process and its proc files are gone after it.
        megabytes = servers.PeakKilobytes() / 1024.0;
    }
    const double offeredPerSecond = o.clients * o.rate;
    // Measured against the plan and not against the writes actually sent: 1000 clients at 5 a
    // second for 10 s make 50000, and 49500 acknowledged are 99 %. A client that never got started
    // lowers the share.
    const double share = t.offered ? 100.0 * t.acknowledged / (offeredPerSecond * o.seconds) : 0;
    const double p99 = Percentile(t.latencies, 0.99);
    std::printf("storage %s, %d instance(s), %d clients at %.1f writes/s each for %.1f s\n",
                o.storage.c_str(), o.instances, o.clients, o.rate, o.seconds);
    std::printf("writes acknowledged in the window: %lld of %.0f offered (%.2f %%), failed: %lld\n",
                static_cast<long long>(t.acknowledged), offeredPerSecond * o.seconds, share,
                static_cast<long long>(t.failed));
    std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", Percentile(t.latencies, 0.5), p99,
                Percentile(t.latencies, 1.0));
    std::printf("p99 ms by second of the window:");
    // These lists hold copies of the latencies, so the reordering done by the percentiles above
    // does not disturb them.
    for (auto& second : t.bySecond) std::printf(" %.0f", Percentile(second, 0.99));
    std::printf("\n");
    std::printf("clients not signed in: %lld, without an answer: %lld\n",
                static_cast<long long>(t.unsigned_), static_cast<long long>(t.unanswered));
    std::printf("the last client was ready %.1f s before the window opened%s\n",
                t.lastReadyBeforeStart,
                t.lastReadyBeforeStart < 0 ? " (sign-ins ran into the window)" : "");
    std::printf("server memory at peak: %.0f MB (the clients' process: %.0f MB)\n", megabytes,
                clientsPeak / 1024.0);
    std::printf("server CPU: %.1f s for %lld answers, %.0f us each\n", t.serverCpuSeconds,
                static_cast<long long>(t.answers),
                t.answers ? 1e6 * t.serverCpuSeconds / static_cast<double>(t.answers) : 0.0);
    const std::string what = o.storage + ", " + std::to_string(o.instances) + " instance(s), " +
                             std::to_string(o.clients) + " clients at " +
                             std::to_string(static_cast<int>(offeredPerSecond)) + " writes/s";
    std::printf("goal backend %s: every client answered: %lld without: %s\n", what.c_str(),
                static_cast<long long>(t.unanswered + t.unsigned_),
                Verdict(t.unanswered + t.unsigned_ == 0));
    std::printf("goal backend %s: >= 99 %% acknowledged: %.2f %%: %s\n", what.c_str(), share,
                Verdict(share >= 99));
    std::printf("goal backend %s: p99 <= %.0f ms: %.1f ms: %s\n", what.c_str(), o.p99Goal, p99,
                Verdict(p99 <= o.p99Goal));
    std::printf("goal backend %s: 0 lost or misplaced: %lld lost, %lld misplaced: %s\n",
                what.c_str(), static_cast<long long>(t.lost), static_cast<long long>(t.misplaced),
                Verdict(t.lost == 0 && t.misplaced == 0));
    // The memory goal is set for large runs, so smaller ones print the figure without a verdict.
    if (o.clients >= 10000) {
        std::printf("goal backend %s: memory < 300 MB: %.0f MB: %s\n", what.c_str(), megabytes,
                    Verdict(megabytes < 300));
    }
    return t.lost == 0 && t.misplaced == 0 ? 0 : 1;
}

// Runs the normal clients and the slow connections together, then reports on both. The goals are
// judged in the printed text alone and do not change the exit code.
int Slow(const Options& o, const std::filesystem::path& dir) {
    int64_t peak = 0;
    std::vector<SlowOutcome> slow;
    Totals t;
    {
        ServerProcess servers(o, dir, false, false);
        t = Run(o, servers.ports, o.clients, false, o.slow, &slow, &peak);
    }
    const double p99 = Percentile(t.latencies, 0.99);
    int cut = 0, cutWith408 = 0;
    double latest = 0;
    for (const SlowOutcome& s : slow) {
        // Negative means the connection never ended or was never made. One that ended without a
        // 408 counts as closed here but not towards the goal.
        if (s.closedAfter >= 0) {
            ++cut;
            latest = std::max(latest, s.closedAfter);
        }
        cutWith408 += s.answered408;
    }
    std::printf(
        "%d slow connections beside %d clients at %.1f writes/s: p99 %.2f ms; "
        "%d slow ones closed (%d with 408), the last after %.1f s\n",
        o.slow, o.clients, o.rate, p99, cut, cutWith408, latest);
    // The latencies hold answered requests only, so a good p99 passes only if every client also
    // got its answers.
    std::printf("goal backend slow connections: normal clients' p99 <= 50 ms: %.1f ms: %s\n", p99,
                Verdict(p99 <= 50 && t.unanswered == 0));
    std::printf("goal backend slow connections: all %d closed by the request time (408): %d: %s\n",
                o.slow, cutWith408, Verdict(cutWith408 == o.slow));
    return 0;
}

// Runs the same closed-loop load twice, one server after the other so they do not share the
// machine, and compares the throughputs. Both have the connection limit off. Only rows lost on the
// real backend make the result fail.
int Saturation(const Options& o, const std::filesystem::path& dir) {
    int64_t peak = 0;
    Totals t;
    {
        ServerProcess servers(o, dir, true, false);
        const double cpu = servers.CpuSeconds();
        t = Run(o, servers.ports, o.clients, true, 0, nullptr, &peak);
        t.serverCpuSeconds = servers.CpuSeconds() - cpu;
    }
    const double ours = t.acknowledged / o.seconds;
    Totals b;
    {
        ServerProcess bareServer(o, dir, true, true);
        const double cpu = bareServer.CpuSeconds();
        b = Run(o, bareServer.ports, o.clients, true, 0, nullptr, &peak);
        b.serverCpuSeconds = bareServer.CpuSeconds() - cpu;
    }
    const double bare = b.acknowledged / o.seconds;
    // 9000 writes a second against 10000 bare answers give 0.9, which just meets the goal. A bare
    // server without any answers gives 0 instead of a division by zero.
    const double ratio = bare > 0 ? ours / bare : 0;
    std::printf(
        "saturation, %d clients as fast as answered: %.0f writes/s on %s; the bare "
        "server %.0f answers/s\n",
        o.clients, ours, o.storage.c_str(), bare);
    // What each answer cost the server in CPU time does not depend on how busy the machine
    // is; the throughputs do.
    auto perAnswer = [](const Totals& x) {
        // In microseconds: 2 s of CPU for 50000 answers are 40 us each.
        return x.answers ? 1e6 * x.serverCpuSeconds / static_cast<double>(x.answers) : 0.0;
    };
    std::printf("server CPU per answer: %.0f us (the bare server: %.0f us)\n", perAnswer(t),
                perAnswer(b));
    std::printf("goal backend saturation on %s: >= 0.9 x the bare server: %.2f x: %s\n",
                o.storage.c_str(), ratio, Verdict(ratio >= 0.9));
    return t.lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: backend_load [--scenario writes|slow|saturation] [--clients N] "
                     "[--seconds S] [--rate R] [--storage sqlite|postgres] [--instances 1|2] "
                     "[--p99-goal MS] [--slow N] [--threads N] [--client-threads N]\n";
        // A wrong command line ends with 2, apart from the 1 of a failed run.
        return 2;
    }
    // Every open connection is a descriptor: allow as many as the system lets this process.
    rlimit files{};
    // Raises the soft limit to the hard one, which needs no privileges. It comes before the fork,
    // so the server process inherits it.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    // The process id keeps the folders of runs side by side apart.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pixling-bench-backend-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Stays 1 when an exception ends the scenario before it returns a result.
    int result = 1;
    PrintLoad("before");
    try {
        result = o.scenario == "writes" ? Writes(o, dir)
                 : o.scenario == "slow" ? Slow(o, dir)
                                        : Saturation(o, dir);
    } catch (const std::exception& e) {
        std::cerr << "backend_load: " << e.what() << "\n";
    }
    PrintLoad("after");
    std::error_code ignored;
    // The server processes have been waited for by now, so nothing writes here any more. With the
    // error code, a failed removal neither throws nor changes the result.
    std::filesystem::remove_all(dir, ignored);
    return result;
}
