#pragma once
// A throwaway PostgreSQL cluster of a test executable or a benchmark, in a temporary folder of
// its own (scripts/pg-cluster: Debian's PostgreSQL 15, as the postgres user when run as root),
// stopped and removed with the object. A machine without PostgreSQL is told which package to
// install.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace support {

class PostgresCluster {
public:
    /// Starts the cluster (`durable`: with the disk syncs of a real one; else without, which a
    /// killed client never notices); `port` 0 listens on its socket only. Throws
    /// std::runtime_error with the script's message.
    explicit PostgresCluster(bool durable = false, int port = 0) : dir_("pg") {
        // Stopped by the script too should this process end without its destructor (a crash).
        std::vector<std::string> args = {"start", dir_.path().string(), "--owner",
                                         std::to_string(::getpid())};
        if (!durable) {
            args.emplace_back("--fast");
        }
        if (port > 0) {
            args.insert(args.end(), {"--port", std::to_string(port)});
        }
        address_ = Script(args);
    }
    ~PostgresCluster() {
        try {
            Script({"stop", dir_.path().string()});
        } catch (const std::exception&) {
            // The folder goes with dir_ all the same.
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    /// The address of its "postgres" database.
    [[nodiscard]] const std::string& address() const { return address_; }

    /// The process id of the cluster's postmaster (its backends are its children); 0 if unknown.
    [[nodiscard]] int postmasterPid() const {
        std::ifstream file(dir_.path() / "data" / "postmaster.pid");
        int pid = 0;
        file >> pid;
        return pid;
    }

    /// A new empty database ("t1", "t2", … unless named); its address.
    std::string CreateDatabase(std::string name = {}) {
        if (name.empty()) {
            name = "t" + std::to_string(++databases_);
        }
        return Script({"createdb", dir_.path().string(), name});
    }

private:
    /// Runs scripts/pg-cluster; the first line it prints.
    static std::string Script(std::vector<std::string> args) {
        args.insert(args.begin(), std::string(TWOFOLD_SCRIPTS_DIR) + "/pg-cluster");
        ChildProcess script(args);
        const ChildRun& run = script.Wait(std::chrono::seconds(120));
        if (run.status != 0) {
            throw std::runtime_error(run.err.empty() ? "scripts/pg-cluster failed" : run.err);
        }
        return run.out.substr(0, run.out.find('\n'));
    }

    TempDir dir_;
    std::string address_;
    std::atomic<int> databases_{0};
};

}  // namespace support
