// Everything a signed-in player reaches with the session token: the tables, push registration,
// achievements, leaderboards and analytics. Each call works on the token's player only.

#include <algorithm>

#include "server/core/server_context.h"
#include "server/core/tables.h"

namespace backend {
namespace {

// The refusal texts in Analytics and Leaderboard spell out 100 as well, so a change to either
// limit needs its text changed too.
constexpr size_t kMaxEvents = 100;
constexpr int kMaxTop = 100;

bool Known(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The route takes any text between slashes as a row id. What is not 32 lowercase hex digits is
// turned away here before storage is asked, with the same 404 as a row that does not exist.
bool IsRowId(const std::string& text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The body's "columns", checked against the table; null, with the 400 answered, when they are
// missing or do not fit it.
const nlohmann::json* CheckedColumns(const std::string& table, const nlohmann::json& body,
                                     HttpResponse& res) {
    const auto columns = body.find("columns");
    const std::string fault =
        columns == body.end() ? "\"columns\" is missing" : ValidateColumns(table, *columns);
    if (!fault.empty()) {
        Fail(res, 400, fault);
        return nullptr;
    }
    // Points into `body`, so the caller has to keep its body alive for as long as it uses the
    // columns.
    return &*columns;
}

void InsertRow(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string table = req.matches[1];
    if (!IsKnownTable(table)) return Fail(res, 404, "no such table");
    const auto body = ReadObject(req, res);
    if (!body) return;
    const nlohmann::json* columns = CheckedColumns(table, *body, res);
    if (!columns) return;
    const std::string rowId =
        ctx.storage->InsertRow(player, table, *columns, ctx.clock.NowSeconds());
    // A new row starts at version 1, the literal that the insert_row statement writes; the two
    // must agree, since the client may send this number back with its first update.
    Reply(res, 200, {{"statusCode", "200"}, {"inDate", rowId}, {"version", 1}});
}

// The version makes the update conditional. When two devices have both read version 3 and both
// send it, the first write makes the row version 4 and the second is answered 412. Without a
// version the write goes through whatever the row's version is.
void UpdateRow(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string table = req.matches[1];
    const std::string rowId = req.matches[2];
    if (!IsKnownTable(table) || !IsRowId(rowId)) return Fail(res, 404, "no such row");
    const auto body = ReadObject(req, res);
    if (!body) return;
    const nlohmann::json* columns = CheckedColumns(table, *body, res);
    if (!columns) return;
    std::optional<int64_t> expected;
    // A "version" that is present but not an integer, null included, is refused rather than
    // treated as absent.
    if (const auto v = body->find("version"); v != body->end()) {
        if (!v->is_number_integer()) return Fail(res, 400, "\"version\" must be a whole number");
        expected = v->get<int64_t>();
    }
    // Holds the new version only when the result is Updated. The PostgreSQL storage matches the
    // player and table as well as the id, so another player's row comes back as NotFound.
    int64_t version = 0;
    switch (ctx.storage->UpdateRow(player, table, rowId, *columns, expected, ctx.clock.NowSeconds(),
                                   version)) {
        case UpdateResult::NotFound:
            return Fail(res, 404, "no such row");
        case UpdateResult::Stale:
            return Fail(res, 412, "the row changed since that version was read");
        case UpdateResult::Updated:
            return Reply(res, 200, {{"statusCode", "200"}, {"version", version}});
    }
}

void ReadRows(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string table = req.matches[1];
    if (!IsKnownTable(table)) return Fail(res, 404, "no such table");
    // Made an array up front: a default json value is null, and a table without rows would be sent
    // as null instead of [].
    nlohmann::json rows = nlohmann::json::array();
    for (const TableRow& row : ctx.storage->ReadRows(player, table)) {
        rows.push_back(ReadBackRow(row.rowId, row.version, row.columns, row.savedAt));
    }
    Reply(res, 200, {{"statusCode", "200"}, {"rows", rows}});
}

void PutPush(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const auto body = ReadObject(req, res);
    if (!body) return;
    const auto token = body->find("token");
    // The tests run left to right, so the text is read only once it is known to be a string. Bytes
    // 0x21 to 0x7e pass; space is refused, and a byte from 0x80 up fails whether char is signed
    // (negative) or unsigned (too large).
    const bool fits = token != body->end() && token->is_string() &&
                      !token->get_ref<const std::string&>().empty() &&
                      token->get_ref<const std::string&>().size() <= 4096 &&
                      std::all_of(token->get_ref<const std::string&>().begin(),
                                  token->get_ref<const std::string&>().end(),
                                  [](char c) { return c > 0x20 && c < 0x7f; });
    if (!fits) return Fail(res, 400, "\"token\" must be printable text of up to 4096 bytes");
    ctx.storage->PutPushToken(player, *token, ctx.clock.NowSeconds());
    Reply(res, 200, {{"statusCode", "200"}});
}

void DeletePush(ServerContext& ctx, int64_t player, const HttpRequest&, HttpResponse& res) {
    ctx.storage->DeletePushToken(player);
    Reply(res, 200, {{"statusCode", "200"}});
}

void Unlock(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string id = req.matches[1];
    if (!Known(ctx.config.achievementIds, id)) return Fail(res, 404, "no such achievement");
    // `fresh` is false when the player had it already; the repeat is still answered 200, and the
    // first unlock time stays.
    const bool fresh = ctx.storage->UnlockAchievement(player, id, ctx.clock.NowSeconds());
    Reply(res, 200, {{"statusCode", "200"}, {"unlocked", fresh}});
}

void ListAchievements(ServerContext& ctx, int64_t player, const HttpRequest&, HttpResponse& res) {
    Reply(res, 200, {{"statusCode", "200"}, {"achievements", ctx.storage->Achievements(player)}});
}

nlohmann::json Entry(const LeaderboardEntry& e) {
    return {{"rank", e.rank}, {"player", e.player}, {"score", e.score}};
}

// Why a wave score cannot be one the game reached; empty when it can. The game clears at most
// a few waves a minute, so a gain beyond `wavesPerHour` for each hour since the player's best
// (with one hour's grace) is a forged score, as is any wave past the content's last.
std::string ImplausibleScore(ServerContext& ctx, int64_t player, const std::string& board,
                             int64_t score, int64_t now) {
    const ServerConfig& c = ctx.config;
    // A lastWave of 0 or less turns this ceiling off.
    if (c.lastWave > 0 && score > c.lastWave) {
        return "the score is above the game's last wave (" + std::to_string(c.lastWave) + ")";
    }
    const auto best = ctx.storage->BestScore(board, player);
    // A best stamped later than `now` counts as zero seconds old, so a clock that is behind cannot
    // shrink the allowance below one hour's worth. A player with no best starts from 0 with that
    // same hour.
    const int64_t since = best ? std::max<int64_t>(0, now - best->second) : 0;
    const int64_t from = best ? best->first : 0;
    // Whole hours only. With wavesPerHour 60 and a best of 50 set 7200 s ago, 50 + 60 * (1 + 2) =
    // 230 is the highest score taken; at 3599 s it would still be 50 + 60 = 110.
    const int64_t reachable = from + c.wavesPerHour * (1 + since / 3600);
    if (score > reachable) return "the score jumps further than the game can since the last one";
    return {};
}

void SubmitScore(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string board = req.matches[1];
    if (!Known(ctx.config.leaderboardIds, board)) return Fail(res, 404, "no such leaderboard");
    const auto body = ReadObject(req, res);
    if (!body) return;
    const auto score = body->find("score");
    if (score == body->end() || !score->is_number_integer() || score->get<int64_t>() < 0) {
        return Fail(res, 400, "\"score\" must be a whole number of at least 0");
    }
    // Read once, so the time the score is judged by is also the time handed to storage with it,
    // from which the next score's allowance grows.
    const int64_t now = ctx.clock.NowSeconds();
    const std::string doubt = ImplausibleScore(ctx, player, board, score->get<int64_t>(), now);
    if (!doubt.empty()) {
        ctx.log.Warn("score_refused", {{"player", player},
                                       {"board", board},
                                       {"score", score->get<int64_t>()},
                                       {"reason", doubt}});
        return Fail(res, 422, doubt);
    }
    // Storage keeps the higher of the old and the new score, so `best` can be above the score just
    // sent.
    const int64_t best = ctx.storage->SubmitScore(player, board, score->get<int64_t>(), now);
    Reply(res, 200, {{"statusCode", "200"}, {"best", best}});
}

void Leaderboard(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const std::string board = req.matches[1];
    if (!Known(ctx.config.leaderboardIds, board)) return Fail(res, 404, "no such leaderboard");
    int top = 10;
    if (req.HasParam("top")) {
        try {
            top = std::stoi(req.Param("top"));
        } catch (const std::exception&) {
            // Text that is no number, or one too large for int, becomes 0 so that the range check
            // below refuses it too.
            top = 0;
        }
        if (top < 1 || top > kMaxTop) return Fail(res, 400, "\"top\" must be from 1 to 100");
    }
    nlohmann::json entries = nlohmann::json::array();
    for (const LeaderboardEntry& e : ctx.storage->TopScores(board, top))
        entries.push_back(Entry(e));
    // Looked up apart from the list, so a player below the top entries still gets a rank; one
    // without a score gets a null "own".
    const auto own = ctx.storage->PlayerScore(board, player);
    Reply(res, 200,
          {{"statusCode", "200"}, {"entries", entries}, {"own", own ? Entry(*own) : nullptr}});
}

// Sizes count bytes, not characters. Nested objects, lists and null are refused, so each value is
// a plain one; an empty object passes.
bool IsFlatParameters(const nlohmann::json& p) {
    if (!p.is_object() || p.size() > 32) return false;
    for (const auto& [key, value] : p.items()) {
        if (key.size() > 64) return false;
        if (!(value.is_string() || value.is_number() || value.is_boolean())) return false;
        if (value.is_string() && value.get_ref<const std::string&>().size() > 256) return false;
    }
    return true;
}

// An empty id is refused because storage reads an empty string as no id at all and would then not
// catch a resend.
bool IsEventId(const nlohmann::json& id) {
    if (!id.is_string()) return false;
    const auto& text = id.get_ref<const std::string&>();
    return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

// Checks the whole batch before storing any of it: one bad event refuses all, so no part is left
// behind when the list is sent again. An empty list passes.
void Analytics(ServerContext& ctx, int64_t player, const HttpRequest& req, HttpResponse& res) {
    const auto body = ReadObject(req, res);
    if (!body) return;
    const auto events = body->find("events");
    if (events == body->end() || !events->is_array() || events->size() > kMaxEvents) {
        return Fail(res, 400, "\"events\" must be a list of up to 100 events");
    }
    std::vector<AnalyticsRecord> records;
    for (const auto& e : *events) {
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto time = e.is_object() ? e.find("time") : e.end();
        const auto parameters = e.is_object() ? e.find("parameters") : e.end();
        if (!e.is_object() || name == e.end() || !name->is_string() ||
            name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().size() > 64 || time == e.end() ||
            !time->is_number_integer() ||
            (parameters != e.end() && !IsFlatParameters(*parameters))) {
            return Fail(res, 400, "an event needs a name, a whole-number time and flat parameters");
        }
        const auto id = e.find("id");
        if (id != e.end() && !IsEventId(*id)) {
            return Fail(res, 400, "an event's \"id\" must be 1 to 64 letters, digits, - or _");
        }
        records.push_back({*name, parameters == e.end() ? nlohmann::json::object() : *parameters,
                           time->get<int64_t>(),
                           id == e.end() ? std::string() : id->get<std::string>()});
    }
    // Of 5 events where 2 were stored by an earlier call, 3 are added, and the reply says 5 stored
    // and 2 duplicates.
    const size_t added = ctx.storage->AddAnalytics(player, records);
    // "stored" counts every event taken, a resent one too: the client may forget them all.
    Reply(res, 200,
          {{"statusCode", "200"},
           {"stored", records.size()},
           {"duplicates", records.size() - added}});
}

// The game is closing: the time away starts now.
void Leaving(ServerContext& ctx, int64_t player, const HttpRequest&, HttpResponse& res) {
    // The PostgreSQL storage moves this time forward only, so a late or repeated call cannot set
    // it back.
    ctx.storage->Seen(player, ctx.clock.NowSeconds());
    Reply(res, 200, {{"statusCode", "200"}});
}

using PlayerHandler = void (*)(ServerContext&, int64_t, const HttpRequest&, HttpResponse&);

}  // namespace

void AddPlayerRoutes(ServerContext& ctx) {
    Router& http = ctx.router;
    // Wraps a handler so that it runs only once AuthorizePlayer has returned a player. `handler`
    // is captured by value because the parameter is gone when the route runs; `ctx` is held by
    // reference and must outlive the routes.
    auto bind = [&ctx](PlayerHandler handler) {
        return [&ctx, handler](HttpRequest& req, HttpResponse& res) {
            const auto player = AuthorizePlayer(ctx, req, res);
            if (player) handler(ctx, *player, req, res);
        };
    };
    // The groups in a pattern are what the handlers read as req.matches[1] and [2], so a group
    // added in front of them shifts the numbers.
    http.Add("POST", R"(/v1/tables/([A-Za-z]+))", "/v1/tables/{table}", bind(InsertRow));
    http.Add("PUT", R"(/v1/tables/([A-Za-z]+)/([^/]+))", "/v1/tables/{table}/{row}",
             bind(UpdateRow));
    http.Add("GET", R"(/v1/tables/([A-Za-z]+))", "/v1/tables/{table}", bind(ReadRows));
    http.Put("/v1/push", bind(PutPush));
    http.Delete("/v1/push", bind(DeletePush));
    http.Add("POST", R"(/v1/achievements/([A-Za-z0-9_]+))", "/v1/achievements/{id}", bind(Unlock));
    http.Get("/v1/achievements", bind(ListAchievements));
    http.Add("POST", R"(/v1/leaderboards/([A-Za-z0-9_]+)/scores)",
             "/v1/leaderboards/{board}/scores", bind(SubmitScore));
    http.Add("GET", R"(/v1/leaderboards/([A-Za-z0-9_]+))", "/v1/leaderboards/{board}",
             bind(Leaderboard));
    http.Post("/v1/analytics", bind(Analytics));
    http.Post("/v1/leaving", bind(Leaving));
}

}  // namespace backend
