/*
 * Checks what a launch is told when its store is free, already served by a running instance, or
 * held by a bare lock. The same binary plays both sides: main sends it to runAsSecondProcess when
 * it is started with --claim or --hold, and otherwise runs the tests. A --claim child reports its
 * outcome through its exit code, while a --hold child prints a line once it has the lock. init
 * gives each test its own store path and runtime folder, and has to run before start so that
 * children inherit them.
 */
#include "app/OWSingleInstance.h"
#include "model/OWStoreLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

namespace {

// What the test starts as a second process: this same program with one of these arguments.
int runAsSecondProcess(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString store = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("--claim")) {
        OWSingleInstance instance(store);
        // The exit code carries the enumerator's number, which the tests compare with
        // int(Outcome::HandedOver).
        return int(instance.claim());
    }
    // --hold: take the lock only, as a command-line backup does, and wait to be killed.
    OWStoreLock lock(store);
    if (lock.tryLock() != OWStoreLock::Result::Acquired)
        return 99;
    std::printf("held\n");
    // Standard output is a pipe here and so fully buffered; without the flush the parent would
    // wait its ten seconds and see no line.
    std::fflush(stdout);
    // Longer than the ten seconds the parent waits, yet finite, so a child that is not killed
    // still ends by itself.
    QThread::sleep(60);
    return 0;
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondLaunchHandsOverToTheFirst();
    void lockOfAProcessThatDiedIsTakenOver();
    void lockHeldWithoutAWindowIsReported();
    void secondLaunchWaitsForAFirstStillStarting();
    void somethingOnTheSocketPathDoesNotLockLaunchesOut();
    void keyIgnoresHowThePathIsWritten();

private:
    QProcess *start(const QString &mode);
    QTemporaryDir m_dir;
    QString m_store;
};

void TestSingleInstance::init()
{
    static int run = 0;
    // The counter gives folders 1, 2, 3 and so on, which keeps a lock file left by one test away
    // from the next.
    const QString folder = m_dir.filePath(QString::number(++run));
    QDir().mkpath(folder + QStringLiteral("/runtime"));
    QFile::setPermissions(folder + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Set before a child is started, since QProcess hands on this environment and both processes
    // must arrive at the same socket names.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder + QStringLiteral("/runtime")));
    m_store = folder + QStringLiteral("/BelvaneData.sqlite");
}

QProcess *TestSingleInstance::start(const QString &mode)
{
    auto *process = new QProcess(this);
    process->start(QCoreApplication::applicationFilePath(), {mode, m_store});
    return process;
}

void TestSingleInstance::secondLaunchHandsOverToTheFirst()
{
    OWSingleInstance first(m_store);
    QCOMPARE(first.claim(), OWSingleInstance::Outcome::First);
    QSignalSpy activated(&first, &OWSingleInstance::activationRequested);
    QProcess *second = start(QStringLiteral("--claim"));
    // qWaitFor runs the event loop while it waits, so that first can answer the child; a blocking
    // waitForFinished would hold up both.
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(second->exitCode(), int(OWSingleInstance::Outcome::HandedOver));
    QCOMPARE(activated.size(), 1);
}

void TestSingleInstance::lockOfAProcessThatDiedIsTakenOver()
{
    QProcess *holder = start(QStringLiteral("--hold"));
    // The line means that the child has the lock; killing it earlier could test a lock that was
    // not yet taken.
    QVERIFY(holder->waitForReadyRead(10000));
    QCOMPARE(holder->readLine(), QByteArray("held\n"));
    holder->kill(); // as in a crash: the lock file stays behind
    QVERIFY(holder->waitForFinished(10000));
    QVERIFY(QFile::exists(m_store + QStringLiteral(".lock")));
    OWSingleInstance next(m_store);
    QCOMPARE(next.claim(), OWSingleInstance::Outcome::First);
}

void TestSingleInstance::lockHeldWithoutAWindowIsReported()
{
    QProcess *holder = start(QStringLiteral("--hold"));
    QVERIFY(holder->waitForReadyRead(10000));
    OWSingleInstance second(m_store);
    QCOMPARE(second.claim(), OWSingleInstance::Outcome::InUse);
    QCOMPARE(second.holderProcessId(), holder->processId());
    holder->kill();
    QVERIFY(holder->waitForFinished(10000));
}

void TestSingleInstance::secondLaunchWaitsForAFirstStillStarting()
{
    // This process has taken the lock but does not listen yet, as a launch a moment earlier.
    OWStoreLock lock(m_store);
    QCOMPARE(lock.tryLock(), OWStoreLock::Result::Acquired);
    QProcess *second = start(QStringLiteral("--claim"));
    second->setReadChannel(QProcess::StandardError);
    // This message shows that the child has met the taken lock with nobody listening, so the
    // server below really does start after it.
    QVERIFY(QTest::qWaitFor(
        [&] { return second->readAllStandardError().contains("does not answer yet"); }, 10000));
    // Now it listens, as the first launch does once it is under way.
    QLocalServer server;
    QVERIFY(server.listen(OWSingleInstance::serverNames(m_store).constFirst()));
    QVERIFY(server.waitForNewConnection(10000));
    QLocalSocket *socket = server.nextPendingConnection();
    QVERIFY(QTest::qWaitFor([&] { return socket->canReadLine(); }, 10000));
    QCOMPARE(socket->readLine(), QByteArray("activate\n"));
    socket->write("activated\n");
    socket->flush();
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(second->exitCode(), int(OWSingleInstance::Outcome::HandedOver));
}

void TestSingleInstance::somethingOnTheSocketPathDoesNotLockLaunchesOut()
{
    // A folder at the first server name stands in the way of a socket there. claim must still
    // return First, and the child must still reach this instance.
    QVERIFY(QDir().mkpath(OWSingleInstance::serverNames(m_store).constFirst()));
    OWSingleInstance first(m_store);
    QCOMPARE(first.claim(), OWSingleInstance::Outcome::First);
    QSignalSpy activated(&first, &OWSingleInstance::activationRequested);
    QProcess *second = start(QStringLiteral("--claim"));
    QVERIFY(QTest::qWaitFor([&] { return second->state() == QProcess::NotRunning; }, 10000));
    QCOMPARE(second->exitCode(), int(OWSingleInstance::Outcome::HandedOver));
    QCOMPARE(activated.size(), 1);
}

void TestSingleInstance::keyIgnoresHowThePathIsWritten()
{
    // The folder must exist for the path through .. to lead anywhere. The store file itself is not
    // created, so key has to work without it.
    QDir().mkpath(QFileInfo(m_store).absolutePath() + QStringLiteral("/sub"));
    const QString roundabout =
        QFileInfo(m_store).absolutePath() + QStringLiteral("/sub/../BelvaneData.sqlite");
    QCOMPARE(OWStoreLock::key(roundabout), OWStoreLock::key(m_store));
    QVERIFY(OWStoreLock::key(m_store + QStringLiteral("2")) != OWStoreLock::key(m_store));
}

int main(int argc, char *argv[])
{
    // Requiring argc to be 3 guarantees argv[2], the store path; other command lines, such as
    // QTest's own options, go on to the tests.
    if (argc == 3 && std::strncmp(argv[1], "--", 2) == 0 && std::strcmp(argv[1], "--") != 0 &&
        (std::strcmp(argv[1], "--claim") == 0 || std::strcmp(argv[1], "--hold") == 0))
        return runAsSecondProcess(argc, argv);
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
