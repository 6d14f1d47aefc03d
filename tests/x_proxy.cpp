// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Pelmora developers

#include "tests/x_proxy.h"

#include <QFile>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace testing {

namespace {

// Relays bytes between X clients and a real X server over Unix sockets and cuts a connection off
// once a set number has passed. start() claims a free display number, binds its socket and
// launches one thread; that thread alone polls, accepts and relays, so the links need no lock. The
// limit, the kind of cut and the server's path are set before the thread begins, and the thread
// only reads them. The destructor tells the thread to end through a pipe and must join it before
// closing the descriptors.
bool fillAddress(sockaddr_un &address, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    // The comparison leaves room for the terminating zero: with Linux's 108-byte sun_path, 107
    // bytes fit and 108 are refused.
    if (bytes.size() >= int(sizeof(address.sun_path)))
        return false;
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    return true;
}

// send() may take fewer bytes than offered, so this goes on from where it stopped; a size of 0
// succeeds without sending. MSG_NOSIGNAL turns a write to a closed peer into an error return,
// where SIGPIPE would end the test program.
bool sendAll(int socket, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// One connection's two ends and the bytes that have passed between them.
struct Link
{
    int client = -1;
    int server = -1;
    long passed = 0;
    bool silent = false;
};

// Resets each end to -1, so a second call does nothing and serve() can recognise the link as
// finished.
void closeLink(Link &link)
{
    for (int *end : {&link.client, &link.server}) {
        if (*end >= 0)
            ::close(*end);
        *end = -1;
    }
}

} // namespace

XProxy::~XProxy()
{
    if (m_thread.joinable()) {
        const char stop = 0;
        // Any byte will do: it makes the pipe readable and so ends a poll() that has no timeout.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeUp[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : {m_listener, m_wakeUp[0], m_wakeUp[1]})
        if (fd >= 0)
            ::close(fd);
    // Closing a Unix socket leaves its file in place, and start() skips a number whose file
    // exists.
    if (!m_socketPath.isEmpty())
        QFile::remove(m_socketPath);
}

bool XProxy::start(const QString &serverDisplay, long cutAfterBytes, Cut cut)
{
    m_limit = cutAfterBytes;
    m_cut = cut;
    m_serverPath = QStringLiteral("/tmp/.X11-unix/X") + serverDisplay.mid(1);
    for (int number = 720; number < 870 && m_display.isEmpty(); ++number) {
        const QString path = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (QFile::exists(path) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            continue;
        sockaddr_un address;
        if (!fillAddress(address, path))
            break;
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_listener < 0)
            break;
        // Another process can take the number after the check above; then bind() fails and the
        // next number is tried.
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::listen(m_listener, 8) == 0) {
            m_socketPath = path;
            m_display = QStringLiteral(":%1").arg(number);
        } else {
            ::close(m_listener);
            m_listener = -1;
        }
    }
    if (m_display.isEmpty()) {
        m_error = QStringLiteral("no display number free for the proxy");
        return false;
    }
    if (::pipe2(m_wakeUp, O_CLOEXEC) != 0) {
        m_error = QStringLiteral("no pipe");
        return false;
    }
    m_thread = std::thread([this] { serve(); });
    return true;
}

void XProxy::serve()
{
    std::vector<Link> links;
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> watched{{m_wakeUp[0], POLLIN, 0}, {m_listener, POLLIN, 0}};
        for (const Link &link : links) {
            // A silent link is still read, so that the game's writes never
            // block, but nothing read passes on.
            watched.push_back({link.client, POLLIN, 0});
            watched.push_back({link.server, POLLIN, 0});
        }
        if (::poll(watched.data(), nfds_t(watched.size()), -1) < 0)
            continue;
        if (watched[0].revents)
            break;
        // Only the links that were watched are read below.
        const size_t watchedLinks = links.size();
        if (watched[1].revents & POLLIN) {
            Link link;
            link.client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (link.client >= 0) {
                sockaddr_un address;
                link.server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
                if (m_limit > 0 && fillAddress(address, m_serverPath) &&
                    ::connect(link.server, reinterpret_cast<sockaddr *>(&address),
                              sizeof address) == 0) {
                    links.push_back(link);
                } else {
                    // Nothing behind it: a server that never answers.
                    ::close(link.server);
                    // poll() passes over negative descriptors, so the missing server end never
                    // reports anything.
                    link.server = -1;
                    link.silent = true;
                    links.push_back(link);
                }
            }
        }
        // Entries 0 and 1 are the pipe and the listener, so link i has its client at 2 + 2i and
        // its server one further: link 1 is at 4 and 5. A link accepted in this round lies beyond
        // watchedLinks and has no entry yet.
        for (size_t i = 0; i < watchedLinks; ++i) {
            Link &link = links[i];
            for (int end = 0; end < 2; ++end) {
                const pollfd &ready = watched[2 + 2 * i + size_t(end)];
                if (ready.fd < 0 || !(ready.revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const int from = end == 0 ? link.client : link.server;
                const int to = end == 0 ? link.server : link.client;
                const ssize_t got = ::recv(from, buffer, sizeof buffer, 0);
                if (got <= 0) {
                    // One end left: the other one goes too.
                    closeLink(link);
                    break;
                }
                if (link.silent)
                    continue;
                // Only what the limit still allows goes on: with a limit of 1000 and 900 passed, a
                // read of 300 forwards 100 and drops 200.
                const ssize_t passing =
                    std::min<ssize_t>(got, ssize_t(std::max(0L, m_limit - link.passed)));
                sendAll(to, buffer, passing);
                link.passed += passing;
                if (link.passed < m_limit)
                    continue;
                if (m_cut == Close) {
                    // Read nothing more for a moment first, so that a game in
                    // the middle of sending a picture is left waiting in its
                    // write when the connection goes.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    closeLink(link);
                    break;
                }
                link.silent = true;
            }
        }
        // Removing links any earlier would shift the indices that tie them to their poll entries.
        std::erase_if(links, [](const Link &link) { return link.client < 0; });
    }
    for (Link &link : links)
        closeLink(link);
}

} // namespace testing
