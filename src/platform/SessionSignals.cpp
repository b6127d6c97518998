#include "platform/SessionSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>

namespace murvo {

namespace {

int g_pipe[2] = {-1, -1};
QPointer<QWidget> g_window;
bool g_ended = false;

extern "C" void OnSessionSignal(int signo) {
    const int saved = errno;
    const char byte = static_cast<char>(signo);
    // A full pipe already holds a pending close; dropping the byte is fine.
    [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

bool SessionEnded() { return g_ended; }

bool InstallSessionSignals(QWidget* window) {
    g_window = window;
    if (g_pipe[0] >= 0) return true;

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return false;

    auto* notifier =
        new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buf[64];
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        // A question box open now gets its cancelling answer, so that its
        // caller finishes before the window goes.
        for (int i = 0; i < 8; ++i) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == g_window) break;
            modal->close();
        }
        // A window hidden behind a side tool closes without ending the
        // program by itself.
        const bool hidden = g_window && !g_window->isVisible();
        g_ended = g_window && g_window->close();
        if (g_ended && hidden) QCoreApplication::quit();
    });

    struct sigaction sa = {};
    sa.sa_handler = OnSessionSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Ctrl+C in the terminal that started the program ends it as a logout does.
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        if (::sigaction(sig, &sa, nullptr) != 0) return false;
    return true;
}

}  // namespace murvo
