/*
 * Drives the whole application from a test by clicking its real widgets and running the event loop
 * until a state is reached. The welcome answers are queued, so they run during a later turn of
 * that loop, such as the waits in launchUntilLoaded.
 */
#include "AppFixtures.h"

#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "edit/OWWelcomeWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

QString storePath(const OWAppDelegate &delegate)
{
    return QDir(delegate.applicationFilesDirectory())
        .filePath(QStringLiteral("BelvaneData.sqlite"));
}

void answerWelcomeWindow(OWAppDelegate &delegate, const QString &name)
{
    QTimer::singleShot(0, &delegate, [&delegate, name] {
        OWWelcomeWindow *welcome = delegate.welcomeWindow();
        // There is one attempt: if the window is not showing when the timer fires, nothing is
        // answered.
        if (!welcome->isVisible())
            return;
        QTest::mouseClick(welcome->showScreenTwoButton(), Qt::LeftButton);
        if (!name.isNull())
            welcome->buildingName()->setText(name);
        QTest::mouseClick(welcome->saveBuildingButton(), Qt::LeftButton);
        QTest::mouseClick(welcome->finishButton(), Qt::LeftButton);
    });
}

bool launchUntilLoaded(OWAppDelegate &delegate, int timeoutMs)
{
    delegate.applicationDidFinishLaunching();
    // Each wait has its own limit, so 3000 ms can become about 6000 in all. The second is skipped
    // when the first fails.
    const bool shown = QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, timeoutMs) &&
                       QTest::qWaitFor([&] { return !delegate.isLoadingWindow(); }, timeoutMs);
    QApplication::processEvents();
    return shown;
}
