// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/farewells.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#ifdef _WIN32
#include "runtime/player_notices.h"
#else
#include <unistd.h>
#endif

namespace platform {

namespace {

// Picks a pair of texts, Chinese and English, for the reason the program cannot go on, shows both
// and exits the process. endWith gets the pair from word(), then hands it to the message box call
// on Windows or writes it to the descriptor in g_farewellFd elsewhere. sayFarewellsOn only changes
// that descriptor, so it has to run before the farewell it is to redirect.
struct Word
{
    const char *chinese;
    const char *english;
};

// The pair points at string literals, so choosing it allocates nothing, even when memory has run
// out.
Word word(Farewell farewell)
{
    switch (farewell) {
    case Farewell::NoDesktop:
        return {"連不上桌面，遊戲的視窗無處顯示。請在桌面環境中啟動遊戲。",
                "no desktop could be reached, so the game's windows have nowhere to show. "
                "Start the game from a desktop session."};
    case Farewell::DesktopSilent:
        return {"桌面不再回應，遊戲無法繼續，只好結束。",
                "the desktop stopped answering, so the game cannot go on and ends."};
    case Farewell::ShortOfMemory:
        return {"記憶體不足，遊戲無法啟動。請關閉其他程式，或放寬記憶體限制（ulimit -v）後再試。",
                "there is not enough memory for the game to start. Close other programs, or "
                "raise the memory limit (ulimit -v), and try again."};
    case Farewell::ShortOfFiles:
        return {"可開啟的檔案數太少，遊戲無法讀取圖片與字型。請放寬限制（ulimit -n）後再試。",
                "too few files may be open at once for the game to read its pictures and fonts. "
                "Raise the limit (ulimit -n) and try again."};
    case Farewell::TooFewColours:
        return {"顯示器的色彩不足（每像素少於 16 位元），遊戲無法繪出視窗。"
                "請將桌面設為高彩或全彩後再試。",
                "the display has too few colours (less than 16 bits a pixel) for the game to "
                "paint its windows. Set the desktop to high or true colour and try again."};
    }
    // Each enumerator returns above, so only a value from outside the enumeration gets here.
    return {"", ""};
}

// Atomic, as a signal handler may read it while other code is changing it.
std::atomic<int> g_farewellFd{2};

} // namespace

void sayFarewellsOn(int fd)
{
    g_farewellFd = fd;
}

void endWith(Farewell farewell)
{
    const Word said = word(farewell);
#ifdef _WIN32
    // A program of the GUI subsystem has no standard error that anyone sees:
    // the word shows in a message box (no signal handler comes here there).
    rt::tellPlayer(rt::NoticeGravity::Error, said.chinese, said.english);
#else
    // Written piece by piece with write() alone, as a signal handler may.
    for (const char *piece : {"pelmora：", said.chinese, "\n", "pelmora: ", said.english, "\n"}) {
        std::size_t left = std::strlen(piece);
        while (left > 0) {
            const ssize_t written = ::write(g_farewellFd.load(), piece, left);
            // Gives up the rest of this piece only; the outer loop still tries the next one.
            if (written <= 0)
                break;
            // write() may take less than asked: if 4 of the 9 bytes of "pelmora: " go out, the
            // next round sends the other 5.
            piece += written;
            left -= std::size_t(written);
        }
    }
#endif
    // Runs no destructors and no atexit handlers, which a signal handler could not count on.
    std::_Exit(1);
}

} // namespace platform
