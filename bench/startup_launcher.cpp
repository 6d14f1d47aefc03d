// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The start-up benchmark: runs the game, a minimal Qt Widgets window and a bare Xlib window
// in shuffled rounds, on a private Xvfb server and on Qt's offscreen platform, and prints the
// medians and interquartile ranges of the time from execution to the first paint, the peak
// resident set, and the ratios of the game to the minimal Qt window.
#include "bench/support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Program
{
    std::string label;
    std::string executable;
    std::string platform;
};

struct Samples
{
    std::vector<double> firstPaintMs;
    std::vector<double> paintDoneMs;
    std::vector<double> peakRssMiB;
};

constexpr double kStartupTarget = 1.3;
constexpr double kRssTarget = 1.5;

bool runOnce(const bench::Session &session, const Program &program, Samples *samples)
{
    bench::Child child(program.executable, {}, session.environment(program.platform), true);
    std::string line;
    std::vector<std::string> fields;
    while (child.readLine(line)) {
        const std::vector<std::string> w = bench::words(line);
        if (w.size() == 3 && w[0] == "paint")
            fields = w;
    }
    const int status = child.wait();
    if (status != 0 || fields.empty()) {
        std::fprintf(stderr, "%s on %s ended with status %d and no paint\n", program.label.c_str(),
                     program.platform.c_str(), status);
        return false;
    }
    if (samples) {
        samples->firstPaintMs.push_back(std::strtod(fields[1].c_str(), nullptr) / 1e6);
        samples->paintDoneMs.push_back(std::strtod(fields[2].c_str(), nullptr) / 1e6);
        samples->peakRssMiB.push_back(double(child.peakRssKb()) / 1024.0);
    }
    return true;
}

const char *verdict(double ratio, double target)
{
    return ratio <= target ? "met" : "NOT met";
}

} // namespace

int main(int argc, char **argv)
{
    int rounds = 40;
    int warmUp = 3;
    unsigned seed = std::random_device{}();
    std::string baseline;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc)
            warmUp = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc)
            baseline = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--warm-up N] [--seed N] [--baseline BUILD-DIR]\n",
                         argv[0]);
            return 2;
        }
    }

    const std::string dir = bench::ownDirectory();
    std::vector<Program> programs{
        {"Pelmora", dir + "/bench_start_pelmora", "xcb"},
        {"minimal Qt", dir + "/bench_start_qt", "xcb"},
        {"bare Xlib", dir + "/bench_start_xlib", "xcb"},
        {"Pelmora", dir + "/bench_start_pelmora", "offscreen"},
        {"minimal Qt", dir + "/bench_start_qt", "offscreen"},
    };
    // Another build's game, shuffled into the same rounds, so that two builds
    // are compared under the same load.
    if (!baseline.empty()) {
        programs.push_back({"baseline", baseline + "/bench/bench_start_pelmora", "xcb"});
        programs.push_back({"baseline", baseline + "/bench/bench_start_pelmora", "offscreen"});
    }

    try {
        bench::Session session;
        std::mt19937 shuffle(seed);
        std::vector<std::size_t> order(programs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::vector<Samples> samples(programs.size());
        for (int round = 0; round < warmUp + rounds; ++round) {
            std::shuffle(order.begin(), order.end(), shuffle);
            for (std::size_t i : order) {
                if (!runOnce(session, programs[i], round < warmUp ? nullptr : &samples[i]))
                    return 1;
            }
        }

        std::printf("Start-up: execution to the first paint of the title window\n");
        std::printf("%d cores (%s); %d shuffled rounds after %d warm-up rounds, seed %u\n\n",
                    bench::coreCount(), bench::processorName().c_str(), rounds, warmUp, seed);
        std::printf("%-10s %-11s %-24s %-24s %s\n", "platform", "program", "first paint ms [IQR]",
                    "paint done ms [IQR]", "peak RSS MiB [IQR]");
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const bench::Summary first = bench::summarize(samples[i].firstPaintMs);
            const bench::Summary done = bench::summarize(samples[i].paintDoneMs);
            const bench::Summary rss = bench::summarize(samples[i].peakRssMiB);
            std::printf(
                "%-10s %-11s %6.2f [%6.2f-%6.2f]   %6.2f [%6.2f-%6.2f]   %6.1f [%5.1f-%5.1f]\n",
                programs[i].platform.c_str(), programs[i].label.c_str(), first.median, first.q1,
                first.q3, done.median, done.q1, done.q3, rss.median, rss.q1, rss.q3);
        }

        std::printf("\nGame / minimal Qt, ratio of the medians:\n");
        std::vector<std::pair<std::size_t, std::size_t>> pairs{{0, 1}, {3, 4}};
        if (!baseline.empty())
            pairs.insert(pairs.end(), {{5, 1}, {6, 4}});
        for (const auto &[game, minimal] : pairs) {
            const double first = bench::summarize(samples[game].firstPaintMs).median /
                                 bench::summarize(samples[minimal].firstPaintMs).median;
            const double done = bench::summarize(samples[game].paintDoneMs).median /
                                bench::summarize(samples[minimal].paintDoneMs).median;
            const double rss = bench::summarize(samples[game].peakRssMiB).median /
                               bench::summarize(samples[minimal].peakRssMiB).median;
            std::printf("%-10s %-8s first paint %.2f (target <= %.1f: %s), paint done %.2f, "
                        "peak RSS %.2f (target <= %.1f: %s)\n",
                        programs[game].platform.c_str(), programs[game].label.c_str(), first,
                        kStartupTarget, verdict(first, kStartupTarget), done, rss, kRssTarget,
                        verdict(rss, kRssTarget));
        }
        const double xlib = bench::summarize(samples[2].firstPaintMs).median;
        std::printf("xcb        bare Xlib / minimal Qt, first paint %.2f\n",
                    xlib / bench::summarize(samples[1].firstPaintMs).median);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
