// twofold-server: serves the game's cash protocol, configuration documents and report
// endpoints, and the operator's dashboard, until SIGINT or SIGTERM.

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "server/Settings.h"
#include "server/TwofoldServer.h"

namespace {

/// Writes the port through a temporary file, so a reader never sees half of it.
bool WritePortFile(const std::filesystem::path& file, int port) {
    // The temporary file lies in the target's own folder, so the rename stays within one file
    // system and replaces an older port file in one step.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush brings out a write error,
        // such as a full disk, while the old port file is still in place.
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

// Exits with 2 when the settings cannot be used, 1 when the server or its port file cannot be set
// up, and 0 after the help text or a normal stop.
int main(int argc, char** argv) {
    std::string error;
    std::optional<server::Settings> settings =
        server::ParseSettings(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!settings) {
        std::cerr << "twofold-server: " << error << "\n";
        return 2;
    }
    if (settings->help) {
        std::cout << server::UsageText();
        return 0;
    }
    if (settings->database.empty()) {
        settings->database = server::DefaultDatabasePath();
        if (settings->database.empty()) {
            std::cerr << "twofold-server: neither XDG_DATA_HOME nor HOME names a folder; use --db FILE.\n";
            return 2;
        }
    }
    if (settings->configDocument.empty()) {
        settings->configDocument = server::DefaultConfigDocument();
    }
    // A PostgreSQL address is no file path, so only a database file gets its folder made. A bare
    // file name has an empty parent and needs none.
    if (!server::IsPostgresAddress(settings->database)) {
        std::error_code ec;
        if (const auto folder = std::filesystem::path(settings->database).parent_path(); !folder.empty()) {
            std::filesystem::create_directories(folder, ec);
        }
    }
    server::RaiseOpenFileLimit();

    // The signals are taken by one thread, before any other thread exists.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit this mask, so it must be set before the server is built. A blocked
    // signal stays pending until sigwait takes it, instead of ending the process, even when it
    // comes during start-up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::unique_ptr<server::TwofoldServer> instance;
    try {
        instance = std::make_unique<server::TwofoldServer>(*settings, server::SystemMillis, &std::clog);
    } catch (const std::exception& failure) {
        std::cerr << "twofold-server: " << failure.what() << "\n";
        return 1;
    }
    // Written once the server exists, because only then is the port known when the settings leave
    // its choice to the system.
    if (!settings->portFile.empty() && !WritePortFile(settings->portFile, instance->port())) {
        std::cerr << "twofold-server: cannot write the port file " << settings->portFile << "\n";
        return 1;
    }
    std::cout << "twofold-server: listening on " << instance->publicUrl() << " ("
              << instance->store().engine() << " database " << server::DescribeLocation(settings->database)
              << ")\n"
              << "twofold-server: operator's console at http://127.0.0.1:" << instance->port() << "/dashboard"
              << "\n"
              << "twofold-server: operator's token "
              << (settings->adminToken.empty() ? instance->operatorToken() : "as given by --admin-token")
              << std::endl;

    server::TwofoldServer* running = instance.get();
    // Detached because it sleeps in sigwait until a signal comes; joining it would hang if Run
    // ended for another reason. Its call of Stop is what lets Run return on the main thread.
    std::thread([stopSignals, running] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        running->Stop();
    }).detach();
    instance->Run();
    instance.reset();
    std::cout << "twofold-server: stopped" << std::endl;
    return 0;
}
