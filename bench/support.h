// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#pragma once

// What the benchmark launchers share: the monotonic clock, a private X session, children
// started with a time stamp taken just before they execute, and summaries of samples.
// Plain C++ and POSIX, so that a launcher adds no Qt start-up of its own to the machine.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// Nanoseconds on CLOCK_MONOTONIC, one clock for every process of the machine.
std::int64_t nowNs();

// The argument that hands a measured program the moment it was executed.
constexpr const char *kLaunchedAtOption = "--launched-at=";

// Takes --launched-at=NS out of the arguments and returns NS, or the present moment when
// the program was started without it.
std::int64_t takeLaunchTime(int &argc, char **argv);

struct Summary
{
    double median = 0;
    double q1 = 0;
    double q3 = 0;
    std::size_t count = 0;
};
// Median and quartiles (linear interpolation between the closest ranks).
Summary summarize(std::vector<double> values);

// The directory of the running executable, where the measured programs are built.
std::string ownDirectory();

// The number of processors online.
int coreCount();
// The processor's model name, from /proc/cpuinfo.
std::string processorName();
// The load averages over 1, 5 and 15 minutes, from /proc/loadavg.
std::string loadAverage();

// A private X server (Xvfb with -noreset) and a private D-Bus session bus, both ended with
// the object, and a private runtime directory.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const std::string &display() const { return m_display; }
    const std::string &runtimeDirectory() const { return m_runtimeDirectory; }
    // The environment of a measured program on the given Qt platform ("xcb" or "offscreen").
    std::vector<std::string> environment(const std::string &platform) const;

private:
    pid_t m_server = -1;
    pid_t m_bus = -1;
    std::string m_display;
    std::string m_busAddress;
    std::string m_runtimeDirectory;
};

// A child whose standard output comes through a pipe.
class Child
{
public:
    // Forks and executes the program. With passLaunchTime, the child reads the monotonic clock
    // as its very last step before execve and hands the reading over as the first argument.
    // The child's error output goes to /dev/null unless keepErrors.
    Child(const std::string &program, const std::vector<std::string> &arguments,
          const std::vector<std::string> &environment, bool passLaunchTime,
          bool keepErrors = false);
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    pid_t pid() const { return m_pid; }
    // One line of the child's output without its line feed; false at the end of the output
    // or when no line came within the timeout (negative: no limit).
    bool readLine(std::string &line, int timeoutMs = -1);
    // Waits for the end of the child; returns its exit status (-1 when killed by a signal).
    int wait();
    // The child's peak resident set in kibibytes, known after wait().
    long peakRssKb() const { return m_peakRssKb; }
    // The processor time the child spent in its own code and in the kernel, in milliseconds,
    // and the page faults it took that read nothing from disk, over its whole run (to its
    // exit), known after wait().
    double userMs() const { return m_userMs; }
    double systemMs() const { return m_systemMs; }
    long minorFaults() const { return m_minorFaults; }
    // Ends the child with SIGTERM and waits for it.
    void terminate();

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_buffer;
    long m_peakRssKb = 0;
    double m_userMs = 0;
    double m_systemMs = 0;
    long m_minorFaults = 0;
    bool m_waited = false;
};

// Splits a line at blanks.
std::vector<std::string> words(const std::string &line);

} // namespace bench
