/*
 * Runs a server as a child process and watches it from outside, through its process id, /proc and
 * the size of its log file. Start sets the pid and the log path that the other methods work from,
 * and a pid of 0 stands for no child. Stop, which the destructor also calls, ends the child, reaps
 * it and sets the pid back to 0.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace ruckus {

ServerProcess::~ServerProcess() {
    Stop();
}

bool ServerProcess::Start(const std::string& binary, uint16_t port, const std::string& logPath,
                          const std::vector<std::string>& arguments) {
    log = logPath;
    const int output = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0) {
        return false;
    }
    pid = fork();
    if (pid < 0) {
        close(output);
        pid = 0;
        return false;
    }
    if (pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        std::vector<std::string> texts = {binary, "--bind", "127.0.0.1", "--port", std::to_string(port)};
        texts.insert(texts.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv failed, since a successful one never returns. Start has already
        // returned true in the parent by then, so the failure shows as a child that exited with
        // 127 and as this line in the log.
        std::perror("cannot start the server");
        _exit(127);
    }
    close(output);
    return true;
}

void ServerProcess::Stop() {
    if (pid == 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    // Waits up to 50 times 0.1 s, about five seconds, for a clean exit. A child reaped here makes
    // the next waitpid return -1 instead of 0, so SIGKILL goes only to one that is still running.
    for (int wait = 0; wait < 50 && waitpid(pid, &status, WNOHANG) == 0; ++wait) {
        usleep(100000);
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    pid = 0;
}

bool ServerProcess::Running() const {
    if (pid == 0) {
        return false;
    }
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

uint64_t ServerProcess::ResidentBytes() const {
    if (pid == 0) {
        return 0;
    }
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    uint64_t kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtoull(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib * 1024;
}

uint64_t ServerProcess::LogBytes() const {
    struct stat info {};
    return stat(log.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

} // namespace ruckus
