#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

// SIGTERM (a logout, a shutdown, `kill`) taken up by the event loop, where `requested` is sent:
// the application then goes the way of Quit. A signal handler can do no more than write a
// byte, which the loop reads. One at a time in a process; the handler that was there before
// comes back when this goes.
class OWTerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit OWTerminationSignal(QObject *parent = nullptr);
    ~OWTerminationSignal() override;

    // Whether the handler could be installed.
    bool isListening() const { return m_notifier != nullptr; }

signals:
    void requested();

private:
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous = {};
};
