// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The start-up benchmark: runs the game, three Qt floors (an empty QWidget, a QLabel with the
// title's caption, and that QLabel in the title's face, size and colours) and a bare Xlib
// window in shuffled rounds, on a private Xvfb server and on Qt's offscreen platform, and
// prints the medians and interquartile ranges of the time from execution to the first paint,
// the peak resident set, and the ratios of the game to each floor. Then it counts, under
// callgrind on the Xvfb server, the instructions each Qt program executes up to the end of its
// first paint pass, in shuffled rounds too, and prints their ratios.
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
    std::vector<std::string> arguments;
};

struct Samples
{
    std::vector<double> firstPaintMs;
    std::vector<double> paintDoneMs;
    std::vector<double> peakRssMiB;
    std::vector<double> userMs;
    std::vector<double> systemMs;
    std::vector<double> minorFaults;
};

// Against the floor that draws the title's caption in the title's face: the game may take no
// longer to the end of its first paint pass, and hold at most 5 % more memory at its peak.
constexpr double kStartupTarget = 1.00;
constexpr double kRssTarget = 1.05;
constexpr const char *kValgrind = "/usr/bin/valgrind";

bool runOnce(const bench::Session &session, const Program &program, Samples *samples)
{
    bench::Child child(program.executable, program.arguments, session.environment(program.platform),
                       true);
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
        samples->userMs.push_back(child.userMs());
        samples->systemMs.push_back(child.systemMs());
        samples->minorFaults.push_back(double(child.minorFaults()));
    }
    return true;
}

// The instructions one run executes up to the end of its first paint pass, counted by
// callgrind over every thread; 0 when the run failed.
double countInstructions(const bench::Session &session, const Program &program,
                         const std::string &outFile)
{
    std::vector<std::string> arguments{"--tool=callgrind", "--callgrind-out-file=" + outFile,
                                       program.executable};
    arguments.insert(arguments.end(), program.arguments.begin(), program.arguments.end());
    bench::Child child(kValgrind, arguments, session.environment(program.platform), false);
    std::string line;
    while (child.readLine(line)) {
    }
    if (child.wait() != 0)
        return 0;
    FILE *file = std::fopen(outFile.c_str(), "r");
    if (!file)
        return 0;
    double total = 0;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file)) {
        if (std::strncmp(buffer, "totals:", 7) == 0 || std::strncmp(buffer, "summary:", 8) == 0)
            total = std::strtod(buffer + std::strcspn(buffer, " ") + 1, nullptr);
    }
    std::fclose(file);
    std::remove(outFile.c_str());
    return total;
}

// A teacher's set of 99 riddles for each player, each with three options, as a
// spreadsheet saves it (CSV in UTF-8 with a byte-order mark), in a new file of
// its own; the file's name, or an empty one when it could not be written.
std::string writeFullSet()
{
    char name[] = "/tmp/pelmora-bench-set-XXXXXX.csv";
    const int descriptor = mkstemps(name, 4);
    if (descriptor < 0)
        return std::string();
    std::string text = "\xEF\xBB\xBF題目,選項1,選項2,選項3,答案,答對說明,答錯說明,玩家\r\n";
    for (int player = 1; player <= 2; ++player) {
        for (int n = 1; n <= 99; ++n) {
            const std::string number = std::to_string(n);
            text += "第 " + number + " 題：" + number + " 加 " + number + " 等於多少？," +
                    std::to_string(2 * n) + "," + std::to_string(2 * n + 1) + "," +
                    std::to_string(2 * n - 1) + ",1,沒錯，" + number + " 加 " + number + " 等於 " +
                    std::to_string(2 * n) + "。,再算一次看看。," + std::to_string(player) + "\r\n";
        }
    }
    FILE *file = fdopen(descriptor, "wb");
    const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file)
        std::fclose(file);
    if (!written) {
        std::remove(name);
        return std::string();
    }
    return name;
}

// Removes the file it names when it goes, however the run ends.
struct RemovedAtTheEnd
{
    const std::string *path;
    ~RemovedAtTheEnd()
    {
        if (!path->empty())
            std::remove(path->c_str());
    }
};

} // namespace

int main(int argc, char **argv)
{
    int rounds = 40;
    int warmUp = 3;
    unsigned seed = std::random_device{}();
    int counted = 3;
    std::string baseline;
    bool withSet = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--warm-up") == 0 && i + 1 < argc)
            warmUp = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--callgrind") == 0 && i + 1 < argc)
            counted = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--baseline") == 0 && i + 1 < argc)
            baseline = argv[++i];
        else if (std::strcmp(argv[i], "--with-set") == 0)
            withSet = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--rounds N] [--warm-up N] [--seed N] [--callgrind N] "
                         "[--baseline BUILD-DIR] [--with-set]\n",
                         argv[0]);
            return 2;
        }
    }

    const std::string dir = bench::ownDirectory();
    const std::string floor = dir + "/bench_start_qt";
    // The game first on each platform, then its floors, from the least to the fairest.
    std::vector<Program> programs;
    for (const char *platform : {"xcb", "offscreen"}) {
        programs.push_back({"Pelmora", dir + "/bench_start_pelmora", platform, {}});
        programs.push_back({"QWidget", floor, platform, {"widget"}});
        programs.push_back({"QLabel", floor, platform, {"label"}});
        programs.push_back({"CJK QLabel", floor, platform, {"caption"}});
    }
    programs.push_back({"bare Xlib", dir + "/bench_start_xlib", "xcb", {}});
    const std::size_t xlib = programs.size() - 1;
    // Another build's game, shuffled into the same rounds, so that two builds
    // are compared under the same load.
    std::vector<std::size_t> games{0, 4};
    if (!baseline.empty()) {
        for (const char *platform : {"xcb", "offscreen"}) {
            games.push_back(programs.size());
            programs.push_back({"baseline", baseline + "/bench/bench_start_pelmora", platform, {}});
        }
    }
    // The game started with a set of 99 riddles for each player, beside the
    // game started without one.
    std::string setFile;
    const RemovedAtTheEnd removeSet{&setFile};
    std::vector<std::size_t> withSets;
    if (withSet) {
        setFile = writeFullSet();
        if (setFile.empty()) {
            std::fprintf(stderr, "the set of 99 + 99 riddles could not be written\n");
            return 1;
        }
        for (const char *platform : {"xcb", "offscreen"}) {
            games.push_back(programs.size());
            withSets.push_back(programs.size());
            programs.push_back({"with set", dir + "/bench_start_pelmora", platform, {setFile}});
        }
    }
    // The floor of each platform's game is in the three places after that platform's game.
    const auto floorsOf = [&](std::size_t game) {
        return std::size_t(programs[game].platform == "xcb" ? 1 : 5);
    };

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
        std::printf("%d cores (%s), load average %s; %d shuffled rounds after %d warm-up rounds, "
                    "seed %u\n\n",
                    bench::coreCount(), bench::processorName().c_str(),
                    bench::loadAverage().c_str(), rounds, warmUp, seed);
        // One line a program: the median and interquartile range of three of its samples, the
        // last one to the precision given.
        using Series = std::vector<double> Samples::*;
        const auto table = [&](const char *a, const char *b, const char *c, Series x, Series y,
                               Series z, int lastDecimals) {
            std::printf("%-10s %-11s %-24s %-24s %s\n", "platform", "program", a, b, c);
            for (std::size_t i = 0; i < programs.size(); ++i) {
                const bench::Summary p = bench::summarize(samples[i].*x);
                const bench::Summary q = bench::summarize(samples[i].*y);
                const bench::Summary r = bench::summarize(samples[i].*z);
                std::printf("%-10s %-11s %6.2f [%6.2f-%6.2f]   %6.2f [%6.2f-%6.2f]   %6.*f "
                            "[%5.*f-%5.*f]\n",
                            programs[i].platform.c_str(), programs[i].label.c_str(), p.median, p.q1,
                            p.q3, q.median, q.q1, q.q3, lastDecimals, r.median, lastDecimals, r.q1,
                            lastDecimals, r.q3);
            }
        };
        table("first paint ms [IQR]", "paint done ms [IQR]", "peak RSS MiB [IQR]",
              &Samples::firstPaintMs, &Samples::paintDoneMs, &Samples::peakRssMiB, 1);
        // Where the time goes that instructions do not count: the kernel's share (system
        // calls, and page faults, each a fresh page the kernel clears and maps). Over the whole
        // run, the exit included, which each program takes right after its first paint pass.
        std::printf("\n");
        table("user CPU ms [IQR]", "system CPU ms [IQR]", "minor page faults [IQR]",
              &Samples::userMs, &Samples::systemMs, &Samples::minorFaults, 0);

        // A floor lays out and draws its text inside its first paint event, the game before
        // it: the start-up that counts is to the end of the first paint pass, when the text is
        // on screen.
        std::printf("\nGame / each floor, ratio of the medians (targets against the CJK QLabel: "
                    "paint done <= %.2f, peak RSS <= %.2f):\n",
                    kStartupTarget, kRssTarget);
        const auto median = [](const std::vector<double> &values) {
            return bench::summarize(values).median;
        };
        for (std::size_t game : games) {
            for (std::size_t f = floorsOf(game); f < floorsOf(game) + 3; ++f) {
                const double first =
                    median(samples[game].firstPaintMs) / median(samples[f].firstPaintMs);
                const double done =
                    median(samples[game].paintDoneMs) / median(samples[f].paintDoneMs);
                const double rss = median(samples[game].peakRssMiB) / median(samples[f].peakRssMiB);
                const bool fair = f == floorsOf(game) + 2;
                std::printf("%-10s %-8s / %-10s first paint %.2f, paint done %.2f%s, peak RSS "
                            "%.2f%s\n",
                            programs[game].platform.c_str(), programs[game].label.c_str(),
                            programs[f].label.c_str(), first, done,
                            fair ? (done <= kStartupTarget ? " (met)" : " (NOT met)") : "", rss,
                            fair ? (rss <= kRssTarget ? " (met)" : " (NOT met)") : "");
            }
        }
        std::printf("xcb        bare Xlib / QWidget, first paint %.2f\n",
                    median(samples[xlib].firstPaintMs) / median(samples[1].firstPaintMs));
        // The game with the set against the same game without it, on the same platform.
        for (std::size_t game : withSets) {
            const std::size_t plain = programs[game].platform == "xcb" ? 0 : 4;
            std::printf("%-10s with set - without: first paint %+.2f ms, paint done %+.2f ms, "
                        "peak RSS %+.2f MiB\n",
                        programs[game].platform.c_str(),
                        median(samples[game].firstPaintMs) - median(samples[plain].firstPaintMs),
                        median(samples[game].paintDoneMs) - median(samples[plain].paintDoneMs),
                        median(samples[game].peakRssMiB) - median(samples[plain].peakRssMiB));
        }

        if (counted > 0) {
            // Instructions do not depend on the machine's load, times do: counted on the Xvfb
            // server, the Qt programs shuffled in every round.
            std::vector<std::size_t> counting;
            for (std::size_t i = 0; i < programs.size(); ++i)
                if (programs[i].platform == "xcb" && i != xlib)
                    counting.push_back(i);
            std::vector<std::vector<double>> instructions(programs.size());
            const std::string outFile = session.runtimeDirectory() + "/callgrind.out";
            for (int round = 0; round < counted; ++round) {
                std::shuffle(counting.begin(), counting.end(), shuffle);
                for (std::size_t i : counting) {
                    const double count = countInstructions(session, programs[i], outFile);
                    if (count <= 0) {
                        std::fprintf(stderr, "%s under callgrind failed (package valgrind)\n",
                                     programs[i].label.c_str());
                        return 1;
                    }
                    instructions[i].push_back(count / 1e6);
                }
            }
            std::sort(counting.begin(), counting.end());
            std::printf("\nInstructions up to the end of the first paint pass, under callgrind on "
                        "Xvfb, %d rounds:\n",
                        counted);
            for (std::size_t i : counting) {
                const bench::Summary count = bench::summarize(instructions[i]);
                std::printf("xcb        %-11s %7.2f M [%7.2f-%7.2f]\n", programs[i].label.c_str(),
                            count.median, count.q1, count.q3);
            }
            for (std::size_t game : games) {
                if (programs[game].platform != "xcb")
                    continue;
                std::printf("xcb        %-8s instructions", programs[game].label.c_str());
                for (std::size_t f = 1; f < 4; ++f) {
                    const double ratio = median(instructions[game]) / median(instructions[f]);
                    std::printf(" / %s %.3f%s", programs[f].label.c_str(), ratio,
                                f == 3 ? (ratio <= kStartupTarget ? " (met)" : " (NOT met)") : "");
                }
                std::printf("\n");
            }
            for (std::size_t game : withSets)
                if (programs[game].platform == "xcb")
                    std::printf("xcb        with set - without: %+.2f M instructions\n",
                                median(instructions[game]) - median(instructions[0]));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
