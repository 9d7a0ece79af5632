/*
 * Carries SIGTERM into the event loop over a socket pair: the handler writes to end 0, and a
 * notifier on end 1 reads the byte and emits the signal. The descriptors are global because a
 * signal handler receives no object.
 */
#include "app/OWTerminationSignal.h"

#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int terminationSocket[2] = {-1, -1};

void terminationRequested(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(terminationSocket[0], &byte, 1);
}

} // namespace

OWTerminationSignal::OWTerminationSignal(QObject *parent) : QObject(parent)
{
    // A descriptor of 0 or more means another instance is listening; this one then stays without a
    // notifier, and its destructor leaves the shared state alone.
    if (terminationSocket[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationSocket) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = terminationRequested;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &m_previous) != 0) {
        ::close(terminationSocket[0]);
        ::close(terminationSocket[1]);
        terminationSocket[0] = terminationSocket[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(terminationSocket[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(terminationSocket[1], &byte, 1);
        emit requested();
    });
}

OWTerminationSignal::~OWTerminationSignal()
{
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &m_previous, nullptr);
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    ::close(terminationSocket[0]);
    ::close(terminationSocket[1]);
    terminationSocket[0] = terminationSocket[1] = -1;
}
