// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "bench/support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

// Builds the null-terminated pointer array that the exec calls require. The pointers lead into the
// strings' own buffers, so the vector must outlive the result and must not be changed while it is
// in use.
std::vector<char *> pointers(std::vector<std::string> &strings)
{
    std::vector<char *> result;
    for (std::string &s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Starts a helper with its standard streams on /dev/null and one pipe's write end kept open
// under the number the helper is told; returns the pid and the read end.
pid_t startHelper(std::vector<std::string> arguments, const std::string &fdPlaceholder,
                  int &readEnd)
{
    int fds[2];
    // Close-on-exec keeps both ends out of every program started later, unless a child clears the
    // flag or duplicates the descriptor.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Done before the fork, since the child keeps the parent's descriptor numbers: with the write
    // end at 5, "--print-address=@FD@" becomes "--print-address=5".
    for (std::string &argument : arguments) {
        const auto at = argument.find(fdPlaceholder);
        if (at != std::string::npos)
            argument.replace(at, fdPlaceholder.size(), std::to_string(fds[1]));
    }
    std::vector<char *> argv = pointers(arguments);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        fcntl(fds[1], F_SETFD, 0); // the helper keeps this one
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit leaves without running the exit handlers and
        // stream flushes copied from the parent.
        _exit(127);
    }
    // With the parent's copy closed, a helper that dies early shows up as end of file instead of
    // using up the whole timeout.
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// Reads one byte at a time, so nothing after the line feed is consumed. The timeout covers the
// whole line rather than each byte. Session takes an empty result as a failed start.
std::string readFirstLine(int fd, int timeoutMs)
{
    std::string line;
    const std::int64_t deadline = nowNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        const std::int64_t left = (deadline - nowNs()) / 1000000;
        pollfd ready{fd, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, int(left)) <= 0)
            return line;
        char c;
        const ssize_t n = read(fd, &c, 1);
        if (n == 1) {
            if (c == '\n')
                return line;
            line.push_back(c);
        } else if (n == 0 || errno != EINTR) {
            return line;
        }
    }
}

void endHelper(pid_t pid)
{
    // kill gives zero and negative numbers a wider meaning, a process group or every process it
    // may signal, so the initial -1 must not get through.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

} // namespace

std::int64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::int64_t takeLaunchTime(int &argc, char **argv)
{
    const std::size_t length = std::strlen(kLaunchedAtOption);
    if (argc > 1 && std::strncmp(argv[1], kLaunchedAtOption, length) == 0) {
        const std::int64_t at = std::strtoll(argv[1] + length, nullptr, 10);
        // Runs up to argv[argc], so the closing null pointer moves down too: {program, option, x,
        // null} becomes {program, x, null} and argc goes from 3 to 2. Only the first argument is
        // examined, which is where Child puts the option.
        for (int i = 1; i < argc; ++i)
            argv[i] = argv[i + 1];
        --argc;
        return at;
    }
    return nowNs();
}

Summary summarize(std::vector<double> values)
{
    Summary s;
    s.count = values.size();
    // Without this return, size() - 1 would wrap around for an empty set.
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    // For 10, 20, 30, 40 and q = 0.25 the rank is 0.75, between the first two values, which gives
    // 10 + 10 * 0.75 = 17.5. The median of the same set is 25.
    auto quantile = [&values](double q) {
        const double rank = q * double(values.size() - 1);
        const std::size_t below = std::size_t(std::floor(rank));
        // Keeps the upper neighbour inside the vector when the rank falls on the last value, as it
        // does with a single sample.
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (rank - double(below));
    };
    s.median = quantile(0.5);
    s.q1 = quantile(0.25);
    s.q3 = quantile(0.75);
    return s;
}

std::string ownDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

int coreCount()
{
    return int(sysconf(_SC_NPROCESSORS_ONLN));
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string processorName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) == 0) {
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                return line.substr(colon + 2);
        }
    }
    return "unknown processor";
}

Session::Session()
{
    // A writable array, because mkdtemp replaces the X's in place with the name it chose.
    char pattern[] = "/tmp/pelmora-bench-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot make a runtime directory");
    m_runtimeDirectory = pattern;
    chmod(pattern, 0700);

    int serverOut = -1;
    // With -displayfd the server picks a free display number itself and writes it to the pipe.
    // With -noreset it stays as it is when its last client leaves, so programs can be run one
    // after another.
    m_server = startHelper({"Xvfb", "-displayfd", "@FD@", "-screen", "0", "1024x768x24",
                            "-nolisten", "tcp", "-noreset"},
                           "@FD@", serverOut);
    const std::string number = readFirstLine(serverOut, 10000);
    close(serverOut);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start (package xvfb)");
    m_display = ":" + number;

    int busOut = -1;
    // --nofork keeps the daemon in the process that was forked, so m_bus is the pid the destructor
    // has to end.
    m_bus = startHelper({"dbus-daemon", "--session", "--nofork", "--print-address=@FD@"}, "@FD@",
                        busOut);
    m_busAddress = readFirstLine(busOut, 10000);
    close(busOut);
    if (m_busAddress.empty())
        throw std::runtime_error("dbus-daemon did not start (package dbus-daemon)");
}

Session::~Session()
{
    endHelper(m_bus);
    endHelper(m_server);
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_runtimeDirectory, ignored);
}

std::vector<std::string> Session::environment(const std::string &platform) const
{
    const char *home = std::getenv("HOME");
    // This is the whole environment, as Child hands it to execve in place of the caller's. Only
    // HOME is taken over from there.
    return {
        "PATH=/usr/local/bin:/usr/bin:/bin",
        std::string("HOME=") + (home ? home : "/tmp"),
        "LANG=zh_TW.UTF-8",
        "LC_ALL=C.UTF-8",
        "DISPLAY=" + m_display,
        "DBUS_SESSION_BUS_ADDRESS=" + m_busAddress,
        "XDG_RUNTIME_DIR=" + m_runtimeDirectory,
        "QT_QPA_PLATFORM=" + platform,
    };
}

Child::Child(const std::string &program, const std::vector<std::string> &arguments,
             const std::vector<std::string> &environment, bool passLaunchTime, bool keepErrors)
{
    std::vector<std::string> argvStrings{program};
    // Room for the digits, filled in by the child without allocating.
    if (passLaunchTime)
        argvStrings.push_back(std::string(kLaunchedAtOption) + std::string(20, '0'));
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envStrings = environment;
    std::vector<char *> argv = pointers(argvStrings);
    std::vector<char *> envp = pointers(envStrings);
    // Points at the twenty digits inside argvStrings, which must not be changed from here on.
    char *stamp = passLaunchTime ? argv[1] + std::strlen(kLaunchedAtOption) : nullptr;

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        dup2(fds[1], 1);
        if (!keepErrors) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);
        }
        if (stamp) {
            timespec t;
            clock_gettime(CLOCK_MONOTONIC, &t);
            std::uint64_t ns = std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
            // Writes the digits from the last to the first, leaving zeros in front. Twenty places
            // hold any 64-bit value, and takeLaunchTime reads them in base ten, so the zeros do no
            // harm.
            for (int i = 19; i >= 0; --i, ns /= 10)
                stamp[i] = char('0' + ns % 10);
        }
        // execve does not search PATH, so the program must be given as a path.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(fds[1]);
    m_output = fds[0];
}

Child::~Child()
{
    // A child not yet waited for is ended and reaped here, so it leaves no zombie behind.
    if (!m_waited)
        terminate();
    if (m_output >= 0)
        close(m_output);
}

// Input is read in chunks and what follows a line feed stays in m_buffer: after "a\nb\nc" arrives,
// "a" and then "b" are returned, the second without another read, while "c" waits for its line
// feed. An unfinished last line is not handed out at the end of the output, and line is left
// untouched whenever the result is false.
bool Child::readLine(std::string &line, int timeoutMs)
{
    const std::int64_t deadline = nowNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        // Looked at before the clock, so a line already buffered is returned even with a timeout
        // of 0.
        const auto end = m_buffer.find('\n');
        if (end != std::string::npos) {
            line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return true;
        }
        if (timeoutMs >= 0) {
            const std::int64_t left = (deadline - nowNs()) / 1000000;
            pollfd ready{m_output, POLLIN, 0};
            if (left <= 0 || poll(&ready, 1, int(left)) <= 0)
                return false;
        }
        char chunk[4096];
        const ssize_t n = read(m_output, chunk, sizeof chunk);
        if (n > 0) {
            m_buffer.append(chunk, std::size_t(n));
        } else if (n == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Reads nothing from the pipe: a child that writes more than the pipe holds blocks until readLine
// takes it, so long output must be read first.
int Child::wait()
{
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and reports its resource usage in one call, apart from that of other
    // children. A signal that interrupts it only starts it again.
    while (wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // From here on the pid may be given to another process, so terminate() must no longer signal
    // it.
    m_waited = true;
    m_peakRssKb = usage.ru_maxrss;
    const auto ms = [](const timeval &t) {
        return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3;
    };
    m_userMs = ms(usage.ru_utime);
    m_systemMs = ms(usage.ru_stime);
    m_minorFaults = usage.ru_minflt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Child::terminate()
{
    if (m_waited)
        return;
    kill(m_pid, SIGTERM);
    wait();
}

// Runs of blanks count as one separator, and blanks at either end add no empty words; a blank line
// gives an empty vector.
std::vector<std::string> words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> result;
    std::string word;
    while (in >> word)
        result.push_back(word);
    return result;
}

} // namespace bench
