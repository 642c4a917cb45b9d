// Load on pixling-backend over loopback: many concurrent clients, each a player of its own that
// signs in and then writes its "stage" row at a steady pace (naming the version it read), and at
// the end reads the row back. Prints writes per second, latency percentiles and the lost or
// misplaced writes (a row that does not hold exactly what its own client wrote last).
//
//   backend_load [--clients 1000] [--seconds 10] [--rate 6] [--storage sqlite|postgres]
//                 [--instances 1|2] [--threads 1100]
//
// The servers run in this process with SQLite in a temporary folder, or PostgreSQL in a
// throw-away cluster; with two instances every client signs in on one and writes through the
// other, so nothing may live in one instance's memory.

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/core/backend_server.h"
#include "server/core/postgres_storage.h"
#include "server/core/server_log.h"
#include "server/core/sqlite_storage.h"
#include "server/core/token.h"
#include "tests/server/pg_cluster.h"

namespace {

using Clock = std::chrono::steady_clock;

// Settings of one run. Parse overwrites these defaults with what the command line names.
struct Options {
    int clients = 1000;
    double seconds = 10;
    double rate = 6;  // writes per second of each client
    std::string storage = "sqlite";
    int instances = 1;
    // Given to each server, so two instances have twice this number between them.
    int threads = 1100;
};

// What one client saw. Only that client's thread writes it, and main reads it after joining the
// thread, so it needs no lock.
struct ClientOutcome {
    std::vector<double> latenciesMs;
    int64_t writes = 0;
    int64_t failures = 0;
    // Stays false for a client that never got as far as its row; such clients are counted through
    // signedIn instead.
    bool lost = false;
    bool misplaced = false;
    bool signedIn = false;
};

// The answer's JSON object; an empty one when there was no answer or no object.
nlohmann::json Body(const httplib::Result& r) {
    // With exceptions turned off, broken JSON becomes a discarded value, which is not an object.
    // Callers can therefore ask for a key with a default without checking the request first.
    nlohmann::json json = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    return json.is_object() ? json : nlohmann::json::object();
}

// Plays one client from start to finish: sign in, open a session, create the row, write to it
// until end, then read it back and compare. Setup starts at once, while the writes wait for start,
// so sign-in time stays out of the latencies.
void RunClient(int index, const std::vector<int>& ports, const Options& o, Clock::time_point start,
               Clock::time_point end, ClientOutcome& out) {
    // With two ports, client 0 signs in on the first and writes through the second, and client 1
    // does the reverse. With one port both connections go to the same server.
    const int signPort = ports[index % ports.size()];
    const int writePort = ports[(index + 1) % ports.size()];
    httplib::Client sign("127.0.0.1", signPort);
    httplib::Client client("127.0.0.1", writePort);
    for (httplib::Client* c : {&sign, &client}) {
        // Open connections are reused and small requests are sent without waiting to be merged, so
        // the latencies show the server more than the connection handling.
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        c->set_connection_timeout(10, 0);
        c->set_read_timeout(10, 0);
    }
    // Fresh random values make every client a new player in every run.
    const nlohmann::json device = {{"deviceId", backend::RandomHex(16)},
                                   {"secret", backend::RandomHex(32)}};
    const auto signIn = sign.Post("/v1/device/signin", device.dump(), "application/json");
    const std::string identity = Body(signIn).value("identityToken", "");
    // Only reported here. The way out is the session check below, whose message says whether there
    // was an identity.
    if (identity.empty()) {
        std::fprintf(stderr, "client %d: sign-in: %s\n", index,
                     signIn ? (std::to_string(signIn->status) + " " + signIn->body).c_str()
                            : httplib::to_string(signIn.error()).c_str());
    }
    const nlohmann::json login = {{"federation", "device"}, {"provider", "bench"}};
    const std::string session =
        Body(sign.Post("/v1/federation/login", {{"Authorization", "Bearer " + identity}},
                       login.dump(), "application/json"))
            .value("accessToken", "");
    if (session.empty()) {
        std::fprintf(stderr, "client %d: no session (identity %s)\n", index,
                     identity.empty() ? "missing" : "given");
        return;
    }
    const httplib::Headers auth = {{"Authorization", "Bearer " + session}};
    // bossLevel holds the client's own index and is never written again, so at the end it tells
    // whose row this is.
    const nlohmann::json first = {{"columns", {{"currentWave", 0}, {"bossLevel", index}}}};
    const std::string rowId =
        Body(client.Post("/v1/tables/stage", auth, first.dump(), "application/json"))
            .value("inDate", "");
    // signedIn is still false at this point, so a client without a row counts as not signed in and
    // makes the run fail.
    if (rowId.empty()) return;
    out.signedIn = true;

    std::mt19937 random(static_cast<unsigned>(index));
    const auto gap = std::chrono::duration<double>(1.0 / o.rate);
    // Each client starts at a random point within its first gap, so the clients do not all write
    // at the same instant. At 6 writes per second the gap is about 167 ms. The index as seed gives
    // the same spread in every run.
    auto next = start + std::chrono::duration_cast<Clock::duration>(
                            gap * std::uniform_real_distribution<double>(0, 1)(random));
    int64_t version = 1;
    // The last value the server accepted, which the row must hold at the end.
    int64_t written = 0;
    while (next < end) {
        std::this_thread::sleep_until(next);
        // The next time counts from the plan, not from the answer. After a slow answer it may
        // already be past; sleep_until then returns at once and the client catches up, so the
        // total load is kept.
        next += std::chrono::duration_cast<Clock::duration>(gap);
        const nlohmann::json update = {{"columns", {{"currentWave", written + 1}}},
                                       {"version", version}};
        // Taken at the real sending time, so a wait caused by falling behind the plan is not part
        // of the latency.
        const auto sent = Clock::now();
        const auto r =
            client.Put("/v1/tables/stage/" + rowId, auth, update.dump(), "application/json");
        // Failed requests are recorded too, including those that ran into the timeout.
        out.latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (r && r->status == 200) {
            ++written;
            ++out.writes;
            // The next update must name the version that this one produced; if the answer does not
            // give it, one more than the old is assumed.
            version = Body(r).value("version", version + 1);
        } else {
            // written and version stay as they were, so the next turn sends the same value again.
            ++out.failures;
        }
    }
    // Read through the sign-in connection, which with two instances is the other server, so the
    // row must have reached the shared storage.
    const nlohmann::json rows =
        Body(sign.Get("/v1/tables/stage", auth)).value("rows", nlohmann::json());
    if (!rows.is_array() || rows.size() != 1) {
        out.lost = true;
        return;
    }
    const nlohmann::json& row = rows[0];
    // Numbers come back as text under "N", hence the comparison with strings.
    out.misplaced = row["bossLevel"]["N"] != std::to_string(index) || row["inDate"]["S"] != rowId;
    // Only the last value is compared: after 60 accepted writes the row must say 60. A write that
    // vanished and was then overwritten does not show here.
    out.lost = row["currentWave"]["N"] != std::to_string(written);
}

// Takes the value at place p * (n - 1), cut to a whole number: for 100 values p99 is place 98, the
// second largest, and 1.0 gives the maximum. nth_element puts only that place in order and
// shuffles the rest, so v is changed. An empty list gives 0.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    const size_t at = std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Moves i past the value, so the loop does not take it for an option. A missing value
        // becomes an empty string, which makes the number conversions throw and matches neither
        // storage name.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (word == "--clients")
                o.clients = std::stoi(next());
            else if (word == "--seconds")
                o.seconds = std::stod(next());
            else if (word == "--rate")
                o.rate = std::stod(next());
            else if (word == "--storage")
                o.storage = next();
            else if (word == "--instances")
                o.instances = std::stoi(next());
            else if (word == "--threads")
                o.threads = std::stoi(next());
            else
                return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return o.clients > 0 && o.seconds > 0 && o.rate > 0 && o.instances >= 1 &&
           (o.storage == "sqlite" || o.storage == "postgres");
}

}  // namespace

// Returns 2 for bad arguments and 1 when the setup fails, a write was lost or misplaced, or a
// client could not sign in. Missing the speed goal is printed but does not change the status.
int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::cerr << "usage: backend_load [--clients N] [--seconds S] [--rate R] "
                     "[--storage sqlite|postgres] [--instances 1|2] [--threads T]\n";
        return 2;
    }
    // The process id keeps runs that go on at the same time in separate folders.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pixling-bench-backend-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Drops every log line, so that output does not slow the servers down during the measurement.
    backend::ServerLog quiet([](const std::string&) {});
    backend::ServerConfig config;
    config.dataDir = dir;
    // Port 0 lets the system choose a free one; the real number is asked for after Bind.
    config.port = 0;
    // Both servers get this same config and so the same key, which a session opened on one needs
    // in order to count on the other.
    config.key = *backend::ParseKey(backend::RandomHex(32));
    config.threads = o.threads;
    config.addressPerMinute = 0;  // every client comes from 127.0.0.1
    config.accountPerMinute = 0;
    config.keepAliveSeconds = 5;

    std::vector<std::shared_ptr<backend::Storage>> storages;
    std::string url;
    for (int i = 0; i < o.instances; ++i) {
        if (o.storage == "sqlite") {
            // Each instance has its own storage object, but all of them open the same file.
            storages.push_back(std::make_shared<backend::SqliteStorage>(dir / "backend.db"));
        } else {
            auto* cluster = backend::testing::PgCluster::Shared();
            if (!cluster) {
                std::cerr << "backend_load: PostgreSQL: " << backend::testing::PgCluster::Reason()
                          << "\n";
                return 1;
            }
            // The database is created once and its address kept, so a second instance joins the
            // first one's data.
            if (url.empty()) url = cluster->NewDatabase();
            storages.push_back(std::make_shared<backend::PostgresStorage>(url, 32));
        }
    }
    std::vector<std::unique_ptr<backend::BackendServer>> servers;
    std::vector<std::thread> serving;
    std::vector<int> ports;
    for (int i = 0; i < o.instances; ++i) {
        servers.push_back(std::make_unique<backend::BackendServer>(config, storages[i], quiet));
        std::string error;
        if (!servers.back()->Bind(error)) {
            std::cerr << "backend_load: " << error << "\n";
            return 1;
        }
        ports.push_back(servers.back()->Port());
        // The thread takes the plain pointer, which stays valid when the vector grows, because
        // only the unique_ptr moves.
        serving.emplace_back([s = servers.back().get()] { s->Serve(); });
    }
    for (auto& s : servers) {
        while (!s->Serving()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Sized before any thread starts and never resized, since each client holds a reference to its
    // element.
    std::vector<ClientOutcome> outcomes(o.clients);
    std::vector<std::thread> clients;
    // Sign-ins happen before the measured window opens.
    const auto start = Clock::now() + std::chrono::seconds(5);
    // Clients have five seconds to sign in before start. One that needs longer begins late and
    // sends the writes it missed back to back.
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(o.seconds));
    for (int i = 0; i < o.clients; ++i) {
        clients.emplace_back(RunClient, i, std::cref(ports), std::cref(o), start, end,
                             std::ref(outcomes[i]));
    }
    for (auto& t : clients) t.join();

    std::vector<double> latencies;
    int64_t writes = 0, failures = 0, lost = 0, misplaced = 0, unsigned_ = 0;
    for (ClientOutcome& c : outcomes) {
        latencies.insert(latencies.end(), c.latenciesMs.begin(), c.latenciesMs.end());
        writes += c.writes;
        failures += c.failures;
        // Adds 0 or 1, so these sums count clients, not single writes.
        lost += c.lost;
        misplaced += c.misplaced;
        unsigned_ += !c.signedIn;
    }
    // Serve has to return before its thread can be joined. Servers and storages go next, and the
    // folder last, when the database is no longer in use.
    for (auto& s : servers) s->Stop();
    for (auto& t : serving) t.join();
    servers.clear();
    storages.clear();
    std::error_code ignored;
    // With an error code the call does not throw, so a folder that cannot be removed does not
    // spoil the results.
    std::filesystem::remove_all(dir, ignored);

    std::printf("storage %s, %d instance(s), %d clients at %.1f writes/s each for %.1f s\n",
                o.storage.c_str(), o.instances, o.clients, o.rate, o.seconds);
    std::printf(
        "writes: %lld (%.0f per second), failed requests: %lld, clients not signed in: %lld\n",
        static_cast<long long>(writes), writes / o.seconds, static_cast<long long>(failures),
        static_cast<long long>(unsigned_));
    std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", Percentile(latencies, 0.5),
                Percentile(latencies, 0.99), Percentile(latencies, 1.0));
    std::printf("lost writes: %lld, misplaced writes: %lld\n", static_cast<long long>(lost),
                static_cast<long long>(misplaced));
    // Only accepted writes count, over the planned length of the window: 60000 in 10 s are 6000
    // per second.
    const double perSecond = writes / o.seconds;
    const double p99 = Percentile(latencies, 0.99);
    // Failed requests also miss the goal, though the printed goal does not name them. The defaults
    // ask for 1000 * 6 = 6000 writes per second, a little above the 5000 needed; 500 clients at
    // the same rate ask for 3000 and cannot meet it.
    const bool met = perSecond >= 5000 && p99 <= 20 && lost == 0 && misplaced == 0 && failures == 0;
    std::printf(
        "goal backend on %s with %d instance(s), %d clients: >= 5000 writes/s, p99 <= 20 ms, "
        "0 lost or misplaced: %.0f/s, p99 %.1f ms, %lld lost, %lld misplaced: %s\n",
        o.storage.c_str(), o.instances, o.clients, perSecond, p99, static_cast<long long>(lost),
        static_cast<long long>(misplaced), met ? "met" : "NOT met");
    return lost == 0 && misplaced == 0 && unsigned_ == 0 ? 0 : 1;
}
