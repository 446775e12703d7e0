// `offline COMMAND ARGS…`: runs the game's command with "--server http://127.0.0.1:PORT"
// added, PORT a loopback port this process holds bound and never listens on, and exits with
// the command's status. A test of the executable that wants no network thus reaches nothing,
// whatever listens on the machine (the player's own server on the packaged address included).

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/DeadAddress.h"

extern char** environ;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: offline COMMAND ARGS...\n");
        return 2;
    }
    const support::DeadPort dead;
    if (dead.port() == 0) {
        std::fprintf(stderr, "offline: no loopback port could be bound\n");
        return 2;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    args.emplace_back("--server");
    args.push_back(dead.BaseUrl());
    std::vector<char*> command;
    for (std::string& arg : args) {
        command.push_back(arg.data());
    }
    command.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawn(&child, command.front(), nullptr, nullptr, command.data(), environ) != 0) {
        std::perror("offline: the command cannot be started");
        return 2;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return 2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
