#pragma once
// One HTTP request as the handlers see it (already read whole, within the limits) and the
// answer they fill in. Header names are compared without regard to case.

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace backend {

struct HttpRequest {
    std::string method;
    std::string path;  // without the query
    std::map<std::string, std::string> query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;
    std::smatch matches;  // the route's groups, over `path`

    // The first header of that name; empty when there is none.
    std::string Header(std::string_view name) const;
    bool HasParam(const std::string& name) const { return query.count(name) != 0; }
    std::string Param(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType = "application/json";

    void SetHeader(std::string name, std::string value);
    void SetContent(std::string text, std::string type);
};

// "a%20b" -> "a b"; false on a broken escape.
bool DecodePercent(std::string_view text, std::string& out);
// Splits "path?a=1&b=2" into the path and its decoded parameters; false when malformed.
bool SplitTarget(std::string_view target, std::string& path,
                 std::map<std::string, std::string>& query);

}  // namespace backend
