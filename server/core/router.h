#pragma once
// Which handler answers a request: routes by method and a path pattern whose groups land in
// HttpRequest::matches. A path no route knows is 404; a known path with another method is 405.

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "server/core/http_message.h"

namespace backend {

class Router {
public:
    using Handler = std::function<void(HttpRequest&, HttpResponse&)>;

    // `name` labels the route in metrics and logs ("/v1/tables/{table}").
    void Add(std::string method, const std::string& pattern, std::string name, Handler handler);
    void Get(const std::string& pattern, Handler h) { Add("GET", pattern, pattern, std::move(h)); }
    void Post(const std::string& pattern, Handler h) {
        Add("POST", pattern, pattern, std::move(h));
    }
    void Put(const std::string& pattern, Handler h) { Add("PUT", pattern, pattern, std::move(h)); }
    void Delete(const std::string& pattern, Handler h) {
        Add("DELETE", pattern, pattern, std::move(h));
    }

    struct Match {
        const Handler* handler = nullptr;  // null: answer `status`
        int status = 404;
        std::string name = "unknown";
    };
    // Finds the route and fills `request.matches`.
    Match Find(HttpRequest& request) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        std::string name;
        Handler handler;
    };
    std::vector<Route> routes_;
};

}  // namespace backend
