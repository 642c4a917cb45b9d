/*
 * Collects request, refusal and connection counts and prints them as Prometheus text. Request and
 * ConnectionRefused update the maps and the histogram under one mutex, which Text holds while it
 * prints, so the histogram's buckets, sum and count agree. The atomic counters are read without
 * that guarantee.
 */
#include "server/core/metrics.h"

#include <sstream>

namespace backend {
namespace {
// Label values are route names and fixed reasons of our own, but quote them properly anyway.
std::string Label(const std::string& value) {
    std::string out;
    for (char c : value) {
        // A backslash or quote gets a backslash in front and a line break becomes a backslash and
        // an n; raw, either could end the label value or its line early.
        if (c == '\\' || c == '"') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}
}  // namespace

void Metrics::Request(const std::string& route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{route, status}];
    // Buckets are cumulative, so a request counts in each bucket whose bound it does not exceed:
    // 0.03 seconds raises the seven from 0.05 to 10. One slower than 10 seconds raises none and
    // shows only in the total.
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        if (seconds <= kBuckets[i]) ++bucketCounts_[i];
    }
    ++latencyCount_;
    latencySum_ += seconds;
}

void Metrics::ConnectionRefused(const std::string& reason) {
    std::lock_guard lock(mutex_);
    ++refused_[reason];
}

std::string Metrics::Text() const {
    std::ostringstream out;
    std::lock_guard lock(mutex_);
    out << "# HELP pixling_requests_total Requests answered, by route and status.\n"
           "# TYPE pixling_requests_total counter\n";
    // The map is sorted, so lines come out by route and then status. A pair not seen yet has no
    // line.
    for (const auto& [key, count] : requests_) {
        out << "pixling_requests_total{route=\"" << Label(key.first) << "\",status=\"" << key.second
            << "\"} " << count << "\n";
    }
    out << "# HELP pixling_request_duration_seconds Time from a request read whole to its "
           "answer.\n"
           "# TYPE pixling_request_duration_seconds histogram\n";
    for (size_t i = 0; i < kBuckets.size(); ++i) {
        out << "pixling_request_duration_seconds_bucket{le=\"" << kBuckets[i] << "\"} "
            << bucketCounts_[i] << "\n";
    }
    // The format wants a last bucket that holds every observation, so it repeats the total count.
    out << "pixling_request_duration_seconds_bucket{le=\"+Inf\"} " << latencyCount_ << "\n"
        << "pixling_request_duration_seconds_sum " << latencySum_ << "\n"
        << "pixling_request_duration_seconds_count " << latencyCount_ << "\n";
    out << "# HELP pixling_open_connections Connections open now.\n"
           "# TYPE pixling_open_connections gauge\n"
        << "pixling_open_connections " << openConnections_.load() << "\n";
    out << "# HELP pixling_refused_total Connections and requests refused by a limit, by "
           "reason.\n"
           "# TYPE pixling_refused_total counter\n";
    for (const auto& [reason, count] : refused_) {
        out << "pixling_refused_total{reason=\"" << Label(reason) << "\"} " << count << "\n";
    }
    out << "# HELP pixling_storage_errors_total Requests that failed in the storage.\n"
           "# TYPE pixling_storage_errors_total counter\n"
        << "pixling_storage_errors_total " << storageErrors_.load() << "\n";
    out << "# HELP pixling_signin_backoffs_total Sign-ins refused because their source failed "
           "too often.\n"
           "# TYPE pixling_signin_backoffs_total counter\n"
        << "pixling_signin_backoffs_total " << signInBackoffs_.load() << "\n";
    return out.str();
}

}  // namespace backend
