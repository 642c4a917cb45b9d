/*
 * Keeps the routes in the order they were added and picks the first whose pattern matches the
 * whole path and whose method fits, so a specific pattern must be added before a broader one.
 */
#include "server/core/router.h"

namespace backend {

void Router::Add(std::string method, const std::string& pattern, std::string name,
                 Handler handler) {
    routes_.push_back(
        {std::move(method), std::regex(pattern), std::move(name), std::move(handler)});
}

Router::Match Router::Find(HttpRequest& request) const {
    Match match;
    for (const Route& route : routes_) {
        std::smatch groups;
        if (!std::regex_match(request.path, groups, route.pattern)) continue;
        if (route.method != request.method) {
            // The search goes on, because a later route may have the same path with the right
            // method. If none does, the 405 stays, with the name of the last route whose path
            // matched.
            match.status = 405;
            match.name = route.name;
            continue;
        }
        // The groups are iterators into request.path, so the path must not change while the
        // matches are in use.
        request.matches = std::move(groups);
        // Points into routes_, so a later Add can leave it dangling; add the routes before
        // serving.
        match.handler = &route.handler;
        match.name = route.name;
        return match;
    }
    return match;
}

}  // namespace backend
