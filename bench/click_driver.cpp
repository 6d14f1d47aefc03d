// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

// The click benchmark: real clicks, sent through the X server with XTEST, on the enabled answer
// button of the game on a private Xvfb server. For each click it takes the time just before the
// button goes down and compares it with the moment the question dialog's first paint began, as
// the game reports it. Each question is cancelled and its verdict closed with real clicks too.
//
// Several short processes give the first click of a process and the warm clicks after it; one
// long process plays many turns to show whether the cost of a turn or the memory grows with play.
#include "bench/support.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Both targets are in milliseconds and are held against the median, not the worst click. Missing
// one changes the printed verdict but not the exit status.
constexpr double kWarmTarget = 5.0;
constexpr double kFirstTarget = 16.0;
// The limit applies to each line read from the game, so a turn that sends several reports may take
// longer than this in total.
constexpr int kLineTimeoutMs = 10000;

struct Point
{
    int x = 0;
    int y = 0;
};

// One answer turn as the driver saw it.
struct Turn
{
    // Stays false when the turn ends without a question line; the two paint times then keep their
    // zeros and must not be counted as samples.
    bool asked = false;       // a question dialog opened
    double toPaintMs = 0;     // click to the start of the dialog's first paint
    double toPaintDoneMs = 0; // click to the end of that paint pass
    long rssKb = 0;
    // A running total since the process started, so the cost of one turn is the difference between
    // neighbours, as cpuPerTurn takes it.
    long long cpuNs = 0; // the game's CPU time when the turn was over
};

// Owns one X connection, which the destructor closes; copying is deleted so that it is not closed
// twice. Every Game in a run shares the same Pointer.
class Pointer
{
public:
    explicit Pointer(const std::string &display)
    {
        m_display = XOpenDisplay(display.c_str());
        if (!m_display)
            throw std::runtime_error("cannot open the X display " + display);
        int event, error, major, minor;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
            throw std::runtime_error("the X server has no XTEST extension");
    }
    ~Pointer() { XCloseDisplay(m_display); }
    Pointer(const Pointer &) = delete;
    Pointer &operator=(const Pointer &) = delete;

    void moveTo(Point at)
    {
        // Screen -1 means the screen the pointer is already on. The last argument is a delay in
        // milliseconds, and CurrentTime is 0, so the server moves the pointer without waiting.
        XTestFakeMotionEvent(m_display, -1, at.x, at.y, CurrentTime);
        // Waits until the server has handled the motion, so that the pointer is in place before
        // the rest or the click that follows begins.
        XSync(m_display, False);
    }
    // Presses and releases the left button; returns the time just before the press.
    std::int64_t click()
    {
        // Read before the requests are queued, so the latency includes sending them. The game
        // stamps its paints with the same bench::nowNs, which is what lets the two processes'
        // times be subtracted.
        const std::int64_t at = bench::nowNs();
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        // Sends the press and release together without waiting for a reply, as XSync would.
        XFlush(m_display);
        return at;
    }

private:
    Display *m_display = nullptr;
};

class Game
{
public:
    // Returns only once the game is on its board: it waits for the title report, clicks the enter
    // label, then waits for the board report. play relies on the button positions gathered here.
    Game(const bench::Session &session, Pointer &pointer)
        : m_pointer(pointer), m_child(bench::ownDirectory() + "/bench_click_pelmora", {},
                                      session.environment("xcb"), false)
    {
        const std::vector<std::string> title = expect("title");
        m_pointer.moveTo({std::stoi(title[1]), std::stoi(title[2])});
        m_pointer.click();
        const std::vector<std::string> board = expect("board");
        // Kept for the whole process, since the game reports the board only at its first paint.
        m_buttons[0] = {std::stoi(board[1]), std::stoi(board[2])};
        m_buttons[1] = {std::stoi(board[3]), std::stoi(board[4])};
    }

    // One turn: a click on the enabled answer button after the pointer has rested on it,
    // then the dialogs closed.
    Turn play(int restMs)
    {
        // m_enabled counts from 1 and the array from 0. The value comes from the previous turn's
        // report.
        m_pointer.moveTo(m_buttons[m_enabled - 1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(restMs));
        const std::int64_t clicked = m_pointer.click();
        Turn turn;
        // Closes each dialog as it is reported, until the turn line arrives. The game prints that
        // line after the board's own click handlers have run, so the figures in it cover the whole
        // turn.
        for (;;) {
            const std::vector<std::string> w = next();
            if (w[0] == "question" && w.size() == 5) {
                turn.asked = true;
                // Nanoseconds to milliseconds: a click at 1,000,000,000 and a paint begun at
                // 1,003,500,000 give 3.5 ms.
                turn.toPaintMs = double(std::stoll(w[1]) - clicked) / 1e6;
                turn.toPaintDoneMs = double(std::stoll(w[2]) - clicked) / 1e6;
                closeWith({std::stoi(w[3]), std::stoi(w[4])});
            } else if (w[0] == "message" && w.size() == 5) {
                closeWith({std::stoi(w[3]), std::stoi(w[4])});
            } else if (w[0] == "turn" && w.size() == 4) {
                m_enabled = std::stoi(w[1]);
                turn.rssKb = std::stol(w[2]);
                turn.cpuNs = std::stoll(w[3]);
                return turn;
            } else if (w[0] == "title") {
                throw std::runtime_error("the race was won; the benchmark answers every "
                                         "question wrong and cannot win");
            }
        }
    }

private:
    std::vector<std::string> next()
    {
        std::string line;
        if (!m_child.readLine(line, kLineTimeoutMs))
            throw std::runtime_error("the game stopped talking");
        std::vector<std::string> w = bench::words(line);
        // Blank lines are skipped so that callers can read w[0] without checking for an empty
        // list.
        if (w.empty())
            return next();
        return w;
    }
    std::vector<std::string> expect(const std::string &kind)
    {
        // Reports of other kinds are read and dropped until the wanted one comes; silence ends the
        // wait through the exception in next.
        for (;;) {
            std::vector<std::string> w = next();
            if (w[0] == kind)
                return w;
        }
    }
    void closeWith(Point button)
    {
        // The time click returns is ignored here, because only the click on an answer button is
        // measured.
        m_pointer.moveTo(button);
        m_pointer.click();
    }

    // Held by reference, so the Pointer must outlive the Game; main declares it first.
    Pointer &m_pointer;
    bench::Child m_child;
    Point m_buttons[2];
    // No turn has been reported when a process starts, so its first click goes to button 1.
    int m_enabled = 1;
};

struct Options
{
    int processes = 10;
    // Warm clicks wanted from each process, beyond the first one and not counting turns that asked
    // nothing.
    int clicks = 100;
    // Zero skips the long run; below 400 turns it is played but prints no growth figures.
    int longTurns = 10000;
    int restMs = 30;
    int longRestMs = 2;
};

void printLatency(const char *what, const std::vector<double> &ms, double target)
{
    if (ms.empty())
        return;
    const bench::Summary s = bench::summarize(ms);
    const double worst = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    // A median equal to the target counts as met: 4 ms against 5 prints a ratio of 0.80 and "met".
    std::printf("%-34s median %6.2f ms [IQR %5.2f-%5.2f], worst %6.2f, n=%zu; median / target "
                "%.2f (target <= %.0f ms: %s)\n",
                what, s.median, s.q1, s.q3, worst, s.count, s.median / target, target,
                s.median <= target ? "met" : "NOT met");
}

// Takes turns from up to but not including to, counted from 0. Turns without a question are left
// out, so the result can be shorter than the range.
std::vector<double> toPaint(const std::vector<Turn> &turns, std::size_t from, std::size_t to,
                            bool done = false)
{
    std::vector<double> ms;
    for (std::size_t i = from; i < std::min(to, turns.size()); ++i) {
        if (turns[i].asked)
            ms.push_back(done ? turns[i].toPaintDoneMs : turns[i].toPaintMs);
    }
    return ms;
}

std::vector<double> cpuPerTurn(const std::vector<Turn> &turns, std::size_t from, std::size_t to)
{
    std::vector<double> ms;
    // Turn 0 has no predecessor to subtract, so the range starts at 1 at the earliest. Totals of
    // 40,000,000 and then 43,000,000 ns give 3 ms for the later turn. Turns that asked nothing are
    // included.
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, turns.size()); ++i)
        ms.push_back(double(turns[i].cpuNs - turns[i - 1].cpuNs) / 1e6);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        // Captures i by reference, so reading a value also steps the loop past it. A missing value
        // throws, and the handler below prints the usage.
        auto value = [&](int &field) {
            if (i + 1 >= argc)
                throw std::invalid_argument(argv[i]);
            field = std::atoi(argv[++i]);
        };
        try {
            if (std::strcmp(argv[i], "--processes") == 0)
                value(options.processes);
            else if (std::strcmp(argv[i], "--clicks") == 0)
                value(options.clicks);
            else if (std::strcmp(argv[i], "--long-turns") == 0)
                value(options.longTurns);
            else if (std::strcmp(argv[i], "--rest-ms") == 0)
                value(options.restMs);
            else
                throw std::invalid_argument(argv[i]);
        } catch (const std::exception &) {
            std::fprintf(stderr,
                         "usage: %s [--processes N] [--clicks N] [--long-turns N] [--rest-ms N]\n",
                         argv[0]);
            return 2;
        }
    }

    try {
        bench::Session session;
        // Declared after the session, so it is destroyed first and its connection closes before
        // the session ends.
        Pointer pointer(session.display());

        std::vector<double> first;
        std::vector<double> firstDone;
        std::vector<double> warm;
        std::vector<double> warmDone;
        int unasked = 0;
        for (int p = 0; p < options.processes; ++p) {
            // Built inside the loop so that each pass starts a new process, which supplies one
            // first-click sample.
            Game game(session, pointer);
            bool firstSeen = false;
            int warmSeen = 0;
            // With 100 clicks this runs until 101 questions have been asked, one first and 100
            // warm, however many turns that takes.
            while (warmSeen < options.clicks) {
                const Turn turn = game.play(options.restMs);
                // Skipped before the first-click test, so the first sample is the first click that
                // opened a question, even if earlier turns opened none.
                if (!turn.asked) {
                    ++unasked;
                    continue;
                }
                if (!firstSeen) {
                    firstSeen = true;
                    first.push_back(turn.toPaintMs);
                    firstDone.push_back(turn.toPaintDoneMs);
                } else {
                    ++warmSeen;
                    warm.push_back(turn.toPaintMs);
                    warmDone.push_back(turn.toPaintDoneMs);
                }
            }
        }

        std::vector<Turn> played;
        if (options.longTurns > 0) {
            Game game(session, pointer);
            // Every turn is kept, asked or not, because the positions serve as turn numbers and
            // cpuPerTurn needs true neighbours.
            for (int t = 0; t < options.longTurns; ++t)
                played.push_back(game.play(options.longRestMs));
        }

        std::printf("Clicks: XTEST click on the enabled answer button to the question dialog's "
                    "first paint\n");
        std::printf("%d cores (%s); %d processes of 1 first + %d warm clicks (pointer resting "
                    "%d ms before each); %d draws that asked nothing were skipped\n\n",
                    bench::coreCount(), bench::processorName().c_str(), options.processes,
                    options.clicks, options.restMs, unasked);
        printLatency("first click of a process", first, kFirstTarget);
        printLatency("  ... to the end of that paint", firstDone, kFirstTarget);
        printLatency("warm clicks", warm, kWarmTarget);
        printLatency("  ... to the end of that paint", warmDone, kWarmTarget);

        // At 400 turns the early window is 100 to 199 and the late one 300 to 399, counted from 0,
        // so the two stay well apart.
        if (played.size() >= 400) {
            const std::size_t n = played.size();
            const bench::Summary earlyPaint = bench::summarize(toPaint(played, 100, 200));
            // The last hundred turns: for n = 10000, positions 9900 to 9999, printed as turns
            // 9901-10000.
            const bench::Summary latePaint = bench::summarize(toPaint(played, n - 100, n));
            const bench::Summary earlyCpu = bench::summarize(cpuPerTurn(played, 100, 200));
            const bench::Summary lateCpu = bench::summarize(cpuPerTurn(played, n - 100, n));
            // Position 99 is the hundredth turn; kibibytes divided by 1024 give MiB.
            const double rssEarly = double(played[99].rssKb) / 1024.0;
            const double rssLate = double(played[n - 1].rssKb) / 1024.0;
            std::printf("\nGrowth with play: one process, %zu turns (pointer resting %d ms)\n", n,
                        options.longRestMs);
            std::printf("click to dialog paint, median: turns 101-200 %.2f ms, turns %zu-%zu "
                        "%.2f ms, ratio %.2f\n",
                        earlyPaint.median, n - 99, n, latePaint.median,
                        latePaint.median / earlyPaint.median);
            std::printf("game CPU per turn, median:     turns 101-200 %.2f ms, turns %zu-%zu "
                        "%.2f ms, ratio %.2f\n",
                        earlyCpu.median, n - 99, n, lateCpu.median,
                        lateCpu.median / earlyCpu.median);
            std::printf("resident set: after turn 100 %.1f MiB, after turn %zu %.1f MiB, ratio "
                        "%.3f\n",
                        rssEarly, n, rssLate, rssLate / rssEarly);
            std::printf("resident set along the way (MiB):");
            // Ten evenly spaced turns, multiplied before dividing so that the last is exactly n.
            // For n = 10000 and k = 3 this is turn 3000, at position 2999.
            for (std::size_t k = 1; k <= 10; ++k)
                std::printf(" %zu: %.1f", n * k / 10,
                            double(played[n * k / 10 - 1].rssKb) / 1024.0);
            std::printf("\n");
        }
    } catch (const std::exception &error) {
        // Results are printed only after all the turns have been played, so a game that stops
        // answering leaves this message and no partial figures.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
