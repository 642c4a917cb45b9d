#pragma once
// A throw-away PostgreSQL cluster for the tests: initdb into a temporary folder, started with
// pg_ctl on a Unix socket in that folder only (no TCP port, nothing shared with the machine),
// stopped and removed when the test program ends. PostgreSQL refuses to run as root, so under
// root (as in CI containers) the cluster runs as the "postgres" system user of the Debian
// package. When the binaries or that user are missing, Reason() says why and tests skip.

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <glob.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace backend::testing {

class PgCluster {
public:
    // The cluster of this test program, started on first use; nullptr when it cannot run.
    static PgCluster* Shared() {
        static std::unique_ptr<PgCluster> cluster = [] {
            auto c = std::unique_ptr<PgCluster>(new PgCluster());
            return c;
        }();
        return cluster->ok_ ? cluster.get() : nullptr;
    }
    static std::string Reason() {
        Shared();
        return reason_;
    }

    // A fresh, empty database of its own in the cluster, as a connection string.
    std::string NewDatabase() {
        const std::string name =
            "pixling_test_" + std::to_string(::getpid()) + "_" + std::to_string(databases_++);
        Run(Tool("createdb") + " -h " + dir_ + " -p 5432 -U pixling " + name);
        return "host=" + dir_ + " port=5432 user=pixling dbname=" + name;
    }

    ~PgCluster() {
        if (ok_) Run(Tool("pg_ctl") + " -D " + dir_ + "/data -m immediate -w stop >/dev/null 2>&1");
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    PgCluster() {
        bin_ = FindBin();
        if (bin_.empty()) {
            reason_ = "no PostgreSQL server binaries (initdb, pg_ctl) are installed";
            return;
        }
        if (::geteuid() == 0) {
            const passwd* user = ::getpwnam("postgres");
            if (!user) {
                reason_ = "running as root and there is no \"postgres\" user to run the cluster";
                return;
            }
            runAs_ = "runuser -u postgres -- ";
            uid_ = user->pw_uid;
            gid_ = user->pw_gid;
        }
        char pattern[] = "/tmp/pixling-pg-XXXXXX";
        if (!::mkdtemp(pattern)) {
            reason_ = "cannot make a temporary folder";
            return;
        }
        dir_ = pattern;
        if (::geteuid() == 0 && ::chown(dir_.c_str(), uid_, gid_) != 0) {
            reason_ = "cannot hand the temporary folder to the postgres user";
            return;
        }
        const std::string log = dir_ + "/log";
        if (Run(Tool("initdb") + " -D " + dir_ + "/data -U pixling -A trust -N >" + log +
                " 2>&1") != 0) {
            reason_ = "initdb failed (see " + log + ")";
            return;
        }
        if (Run(Tool("pg_ctl") + " -D " + dir_ + "/data -l " + dir_ + "/server.log -w -o \"-k " +
                dir_ +
                " -p 5432 -c listen_addresses='' -c fsync=off -c synchronous_commit=off "
                "-c max_connections=200\" start >>" +
                log + " 2>&1") != 0) {
            reason_ = "pg_ctl could not start the cluster (see " + dir_ + "/server.log)";
            return;
        }
        ok_ = true;
    }

    static std::string FindBin() {
        glob_t found{};
        std::string bin;
        if (::glob("/usr/lib/postgresql/*/bin/pg_ctl", 0, nullptr, &found) == 0 &&
            found.gl_pathc > 0) {
            bin = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path();
        }
        ::globfree(&found);
        return bin;
    }
    std::string Tool(const std::string& name) const { return runAs_ + bin_ + "/" + name; }
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    static inline std::string reason_;
    bool ok_ = false;
    std::string bin_;
    std::string runAs_;
    std::string dir_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
    int databases_ = 0;
};

}  // namespace backend::testing
