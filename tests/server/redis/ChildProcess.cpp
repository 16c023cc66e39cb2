#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ruckus::test {

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::filesystem::path& logPath) {
    log = logPath;
    const int output = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (output < 0) {
        return false;
    }
    std::vector<char*> pointers;
    for (const std::string& arg : argv) {
        pointers.push_back(const_cast<char*>(arg.c_str()));
    }
    pointers.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execv(pointers[0], pointers.data());
        std::perror("cannot start the program");
        _exit(127);
    }
    close(output);
    if (pid < 0) {
        pid = 0;
        return false;
    }
    return true;
}

void ChildProcess::Reap(int signal, int waitRounds) {
    kill(pid, signal);
    int status = 0;
    for (int round = 0; round < waitRounds; ++round) {
        if (waitpid(pid, &status, WNOHANG) != 0) {
            pid = 0;
            return;
        }
        usleep(20000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    pid = 0;
}

void ChildProcess::Stop() {
    if (pid != 0) {
        Reap(SIGTERM, 250);
    }
}

void ChildProcess::Kill() {
    if (pid != 0) {
        Reap(SIGKILL, 250);
    }
}

bool ChildProcess::Running() {
    int status = 0;
    if (pid != 0 && waitpid(pid, &status, WNOHANG) != 0) {
        pid = 0;
    }
    return pid != 0;
}

std::optional<int> ChildProcess::ExitStatus(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid != 0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        usleep(10000);
    }
    return std::nullopt;
}

std::string ChildProcess::Output() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace ruckus::test
