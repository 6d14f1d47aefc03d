// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "platform/once_each_line.h"

#include "platform/farewells.h"

#include <QtGlobal>

#if defined(Q_OS_LINUX)

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>

namespace platform {

// Puts a memory file in place of descriptor 2 while an object lives, then replays its text without
// the repeated lines. The constructor keeps a duplicate of the real descriptor and points the
// farewells at it; the destructor undoes both before reading the file back. If the swap fails,
// m_held is -1 and the destructor does nothing.
OnceEachLine::OnceEachLine()
{
    std::fflush(stderr);
    m_held = memfd_create("pelmora-standard-error", MFD_CLOEXEC);
    if (m_held < 0)
        return;
    m_standard = dup(2);
    if (m_standard < 0 || dup2(m_held, 2) < 0) {
        if (m_standard >= 0)
            close(m_standard);
        close(m_held);
        m_held = m_standard = -1;
        return;
    }
    sayFarewellsOn(m_standard);
}

OnceEachLine::~OnceEachLine()
{
    if (m_held < 0)
        return;
    // Text still buffered in stderr must reach the memory file before descriptor 2 is switched
    // back.
    std::fflush(stderr);
    dup2(m_standard, 2);
    sayFarewellsOn(2);
    close(m_standard);

    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    // Writing left the shared file offset at the end, so reading has to start over.
    lseek(m_held, 0, SEEK_SET);
    while ((got = read(m_held, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(got));
    close(m_held);

    std::set<std::string> said;
    std::string out;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The newline counts as part of the line: "a\na\nb" splits into "a\n", "a\n" and "b", and
        // "a\nb" is written.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        if (said.insert(line).second)
            out += line;
        start = end;
    }
    for (size_t written = 0; written < out.size();) {
        const ssize_t now = write(2, out.data() + written, out.size() - written);
        if (now <= 0)
            break;
        written += size_t(now);
    }
}

} // namespace platform

#else

namespace platform {

OnceEachLine::OnceEachLine() = default;
OnceEachLine::~OnceEachLine() = default;

} // namespace platform

#endif
