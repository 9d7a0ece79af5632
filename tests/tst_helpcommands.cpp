/*
 * Checks that the help commands open the right web page, the PDF guide or the data folder, both
 * when called directly and through the menu, and what they do when nothing can open the target.
 * Handlers registered in initTestCase send URLs opened through QDesktopServices to m_catcher,
 * which records them. init empties that record and the cache folder before every row, so no row
 * depends on the copy of the guide another one left. NoHandler removes one scheme's handler for
 * the length of a test and puts the catcher back afterwards.
 */
#include "ScriptedAlerts.h"
#include "app/OWHelpCommands.h"
#include "config/OWBuildSettings.h"
#include "edit/OWPreviewWindow.h"
#include "widgets/OWUrlOpener.h"

#include <QApplication>
#include <QClipboard>

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Counts the page objects of a PDF (the page tree itself is "/Type /Pages").
int pdfPageCount(const QByteArray &pdf)
{
    // The lookahead turns down a letter after "Page", so "/Type /Page" and "/Type/Page" count
    // while "/Type /Pages" does not. Page objects packed into compressed streams would not be
    // found.
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![A-Za-z]))"));
    // Latin-1 maps each byte to one character, so the PDF's binary parts pass through without
    // decoding errors.
    return int(QString::fromLatin1(pdf).count(page));
}

// A file that cannot be opened reads as empty. Two unreadable files would thus compare equal,
// which is why callers also check for the "%PDF-" start.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The guide is a title page and four to six pages of text; anything shorter is not the guide.
constexpr int MinimumGuidePages = 4;

} // namespace

// Stands in for the desktop: records every URL the commands ask it to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // URLs in the order they were opened; tests compare the whole list, so an extra opening fails
    // too.
    QList<QUrl> opened;

public slots:
    // Has to be a slot taking a QUrl, because QDesktopServices calls it by the name "open" given
    // at registration.
    void open(const QUrl &url) { opened.append(url); }
};

class TestHelpCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void embeddedGuideIsAPdf();
    void eachCommandOpensItsTarget_data();
    void eachCommandOpensItsTarget();
    void guideCopyIsBroughtUpToDate_data();
    void guideCopyIsBroughtUpToDate();
    void whereIsMyDataOpensTheDataFolder();
    void menuHasTheCommands();
    void menuEntriesOpenTheirTargets_data();
    void menuEntriesOpenTheirTargets();
    void guideOpensInThePreviewWithoutAViewer_data();
    void guideOpensInThePreviewWithoutAViewer();
    void webPageAddressIsShownWithoutABrowser_data();
    void webPageAddressIsShownWithoutABrowser();

private:
    // Shared by the direct and the menu test, so both cover the same commands.
    void populateTargets();
    // Checks that the one URL opened is the guide's copy on disk, a PDF of several pages.
    void verifyOpenedGuide();

    UrlCatcher m_catcher;
};

void TestHelpCommands::initTestCase()
{
    // Must come before anything touches the standard paths: init deletes the cache folder
    // recursively, and test mode is what keeps that away from the user's real one.
    QStandardPaths::setTestModeEnabled(true);
    for (const char *scheme : {"https", "http", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_catcher, "open");

    // The web addresses must differ, or a command opening another's page would go unnoticed.
    const QSet<QString> addresses{
        QStringLiteral(BELVANE_MAILING_LIST_URL), QStringLiteral(BELVANE_HELP_URL),
        QStringLiteral(BELVANE_CONTACT_URL), QStringLiteral(BELVANE_WHERE_IS_STUFF_URL)};
    // A set drops duplicates, so two equal addresses would leave three or fewer.
    QCOMPARE(addresses.size(), 4);
}

// Qt Test calls this before each data row, not just before each test function.
void TestHelpCommands::init()
{
    m_catcher.opened.clear();
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
}

void TestHelpCommands::cleanupTestCase()
{
    // The same schemes as in initTestCase; a handler left behind would refer to the catcher after
    // it is gone.
    for (const char *scheme : {"https", "http", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
}

void TestHelpCommands::embeddedGuideIsAPdf()
{
    QCOMPARE(OWHelpCommands::quickStartResource(), QStringLiteral(":/QuickStart.pdf"));
    QVERIFY2(QFileInfo::exists(OWHelpCommands::quickStartResource()),
             "the guide is not among the application's resources");
    const QByteArray guide = readAll(OWHelpCommands::quickStartResource());
    // More than 20480 bytes, which an empty or stub file would not reach.
    QVERIFY2(guide.size() > 20 * 1024, QByteArray::number(guide.size()));
    QVERIFY(guide.startsWith("%PDF-"));
    // Trimmed first, since a PDF may end with a line break after its end marker.
    QVERIFY(guide.trimmed().endsWith("%%EOF"));
    QVERIFY2(pdfPageCount(guide) >= MinimumGuidePages, QByteArray::number(pdfPageCount(guide)));
}

// The command is the name of a slot, and with "Action" appended it is also the object name of the
// menu entry. Renaming either one breaks a lookup that the compiler does not check.
void TestHelpCommands::populateTargets()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected"); // the address; empty for the guide

    QTest::newRow("mailing list") << "signUpForMailingList" << BELVANE_MAILING_LIST_URL;
    QTest::newRow("help") << "getHelp" << BELVANE_HELP_URL;
    QTest::newRow("quick start guide") << "quickStartGuide" << QString();
    QTest::newRow("contact support") << "contactSupport" << BELVANE_CONTACT_URL;
    QTest::newRow("where is stuff") << "whereIsStuff" << BELVANE_WHERE_IS_STUFF_URL;
}

// A failed check in here returns from this helper only. A caller with more to do afterwards has to
// ask QTest::currentTestFailed() itself.
void TestHelpCommands::verifyOpenedGuide()
{
    // Exactly one URL, which also guarantees that constFirst() has an element to return.
    QCOMPARE(m_catcher.opened.size(), 1);
    const QUrl url = m_catcher.opened.constFirst();
    QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
    QCOMPARE(url.toLocalFile(), OWHelpCommands::quickStartGuidePath());
    QVERIFY(url.toLocalFile().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    const QByteArray copy = readAll(url.toLocalFile());
    QVERIFY(copy.startsWith("%PDF-"));
    QVERIFY(pdfPageCount(copy) >= MinimumGuidePages);
    // Byte for byte the embedded guide. The checks above rule out that both sides are merely
    // empty.
    QCOMPARE(copy, readAll(OWHelpCommands::quickStartResource()));
}

void TestHelpCommands::eachCommandOpensItsTarget_data()
{
    populateTargets();
}

void TestHelpCommands::eachCommandOpensItsTarget()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);

    OWHelpCommands commands;
    // The call goes by name, so each command must be invokable with a single QObject * argument. A
    // missing name or another signature makes invokeMethod return false and fails the row.
    QVERIFY(QMetaObject::invokeMethod(&commands, command.toLatin1().constData(),
                                      Q_ARG(QObject *, nullptr)));
    if (expected.isEmpty()) {
        verifyOpenedGuide();
    } else {
        QCOMPARE(m_catcher.opened, QList<QUrl>{QUrl(expected)});
    }
}

void TestHelpCommands::whereIsMyDataOpensTheDataFolder()
{
    QTemporaryDir home;
    // Neither "data" nor "Belvane" exists yet, so the command has to create both levels.
    const QString folder = home.filePath(QStringLiteral("data/Belvane"));
    OWHelpCommands commands;
    // With a data folder set, whereIsStuff opens that folder; without one, as in the table of
    // targets, it opens the web page.
    commands.setDataFolder(folder);
    commands.whereIsStuff();
    // The folder is made first, so that the file manager has something to show.
    QCOMPARE(m_catcher.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QVERIFY(QFileInfo(folder).isDir());
}

void TestHelpCommands::guideCopyIsBroughtUpToDate_data()
{
    // Null and empty are different here: QByteArray() means no file at all, QByteArray("") a file
    // of zero bytes.
    QTest::addColumn<QByteArray>("previousCopy"); // what the copy held before; null: no copy

    const QByteArray guide = readAll(OWHelpCommands::quickStartResource());
    QTest::newRow("no copy yet") << QByteArray();
    QTest::newRow("empty copy") << QByteArray("");
    QTest::newRow("truncated copy") << guide.left(guide.size() / 2);
    QTest::newRow("longer copy") << guide + QByteArray(100, 'x');
    QByteArray damaged = guide;
    // XOR with a nonzero value is certain to change the byte. The size stays the same, so a
    // comparison of sizes alone would take this copy for current. Writing to the array detaches
    // it, which leaves the guide itself unchanged.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x55);
    QTest::newRow("same size, other content") << damaged;
}

void TestHelpCommands::guideCopyIsBroughtUpToDate()
{
    QFETCH(QByteArray, previousCopy);

    const QString path = OWHelpCommands::quickStartGuidePath();
    if (!previousCopy.isNull()) {
        // init has removed the cache folder, so the path must be made before a copy can be
        // planted.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file closes at the end of this block, which puts its content on disk before the
        // command looks at it.
        QCOMPARE(file.write(previousCopy), previousCopy.size());
    } else {
        // Confirms the starting point: even the folder is missing, so the command must create it.
        QVERIFY(!QFileInfo::exists(QFileInfo(path).absolutePath()));
    }

    OWHelpCommands().quickStartGuide();
    verifyOpenedGuide();
    if (QTest::currentTestFailed())
        return;

    // Opening it again uses the copy as it is and still opens it.
    m_catcher.opened.clear();
    OWHelpCommands().quickStartGuide();
    verifyOpenedGuide();
}

void TestHelpCommands::menuHasTheCommands()
{
    QMenu menu;
    // Added beforehand to show that addToMenu appends and leaves existing entries in place.
    QAction *before = menu.addAction(QStringLiteral("Already There"));
    OWHelpCommands commands;
    commands.addToMenu(&menu);

    const QList<QAction *> actions = menu.actions();
    QStringList entries;
    for (QAction *action : actions)
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // An ampersand marks the letter that selects the entry from the keyboard; "-" is this test's
    // own sign for a separator.
    QCOMPARE(entries, (QStringList{"Already There", "Belvane &Help", "&Quick Start Guide",
                                   "&Contact Support", "&Where Is My Data?", "-",
                                   "Sign Up for the &Mailing List"}));
    QCOMPARE(actions.constFirst(), before);

    auto *help = menu.findChild<QAction *>(QStringLiteral("getHelpAction"));
    QVERIFY(help);
    // Asks for the platform's standard help key instead of naming one. The loop below makes sure
    // that no other added entry has a shortcut.
    QCOMPARE(help->shortcut(), QKeySequence(QKeySequence::HelpContents));
    for (QAction *action : actions) {
        if (action != help && action != before)
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->text()));
    }
}

void TestHelpCommands::menuEntriesOpenTheirTargets_data()
{
    populateTargets();
}

void TestHelpCommands::menuEntriesOpenTheirTargets()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);

    QMenu menu;
    OWHelpCommands commands;
    commands.addToMenu(&menu);
    auto *action = menu.findChild<QAction *>(command + QStringLiteral("Action"));
    QVERIFY2(action, qPrintable(command));
    // findChild only proves that the menu is the action's parent; this proves that the action is
    // listed in it.
    QVERIFY(menu.actions().contains(action));

    action->trigger();
    if (expected.isEmpty()) {
        verifyOpenedGuide();
    } else {
        QCOMPARE(m_catcher.opened, QList<QUrl>{QUrl(expected)});
    }
}

namespace {

// Takes the scheme's handler away (so the desktop has no application for it) for one test, and
// points the launcher at a script that exits with `launcherExit` (none: no launcher at all).
class NoHandler
{
public:
    // launcherExit is the script's exit status, and a negative value means no launcher. The
    // catcher is not owned and has to outlive this object, because the destructor registers it
    // again.
    NoHandler(const char *scheme, QObject *catcher, int launcherExit)
        : m_scheme(QString::fromLatin1(scheme)), m_catcher(catcher)
    {
        QDesktopServices::unsetUrlHandler(m_scheme);
        if (launcherExit >= 0) {
            const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
            QFile file(script);
            if (file.open(QIODevice::WriteOnly))
                file.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(launcherExit).toLatin1());
            // Closing writes the script out before it is made executable and run.
            file.close();
            file.setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
            OWUrlOpener::setLauncher(script);
        } else {
            OWUrlOpener::setLauncher(QString());
        }
    }
    // The launcher is reset in the body, before m_dir is destroyed and deletes the script, so the
    // opener is not left with the path of a deleted file.
    ~NoHandler()
    {
        OWUrlOpener::setLauncher(QString());
        QDesktopServices::setUrlHandler(m_scheme, m_catcher, "open");
    }

private:
    QString m_scheme;
    QObject *m_catcher;
    QTemporaryDir m_dir;
};

} // namespace

void TestHelpCommands::guideOpensInThePreviewWithoutAViewer_data()
{
    // Status 0 means the launcher opened the guide, so no preview is wanted; 3 stands for a
    // launcher that ran and failed.
    QTest::addColumn<int>("launcherExit"); // -1: no launcher, Qt itself reports the failure
    QTest::addColumn<bool>("opensPreview");
    QTest::newRow("no viewer registered") << -1 << true;
    QTest::newRow("launcher finds no method") << 3 << true;
    QTest::newRow("launcher opens it") << 0 << false;
}

void TestHelpCommands::guideOpensInThePreviewWithoutAViewer()
{
    QFETCH(int, launcherExit);
    QFETCH(bool, opensPreview);
    // Declared before the commands, so it is destroyed after them and the launcher stays in place
    // while they exist.
    NoHandler noViewer("file", &m_catcher, launcherExit);
    QWidget window;
    OWHelpCommands commands;
    commands.setWindow(&window);

    commands.quickStartGuide();
    if (!opensPreview) {
        // An absence can only be checked after giving the launcher time to finish; an immediate
        // check would pass even if a preview came up a moment later.
        QTest::qWait(300);
        QVERIFY(!commands.guideWindow());
        return;
    }
    // The failure may arrive only after the launcher has exited, so this polls while events are
    // processed.
    QTRY_VERIFY(commands.guideWindow());
    OWPreviewWindow *preview = commands.guideWindow();
    QCOMPARE(preview->windowTitle(), QStringLiteral("Quick Start Guide"));
    QCOMPARE(preview->kind(), OWPreviewWindow::Kind::Pdf);
    QCOMPARE(preview->filePath(), OWHelpCommands::quickStartGuidePath());
    // A reader pages through it: keys other than Escape leave it open.
    QTest::keyClick(preview, Qt::Key_PageDown);
    QVERIFY(preview->isVisible());
    QTest::keyClick(preview, Qt::Key_Escape);
    // Escape closes the preview, and the commands must then report no window instead of a stale
    // pointer.
    QVERIFY(!commands.guideWindow());
}

void TestHelpCommands::webPageAddressIsShownWithoutABrowser_data()
{
    QTest::addColumn<int>("launcherExit");
    QTest::addColumn<int>("answer"); // the alert's button: 0 copies the address
    QTest::newRow("no browser registered, copied") << -1 << 0;
    QTest::newRow("launcher finds no method, copied") << 3 << 0;
    QTest::newRow("launcher finds no method, dismissed") << 3 << 1;
}

void TestHelpCommands::webPageAddressIsShownWithoutABrowser()
{
    QFETCH(int, launcherExit);
    QFETCH(int, answer);
    NoHandler noBrowser("https", &m_catcher, launcherExit);
    ScriptedAlerts alerts;
    // Queued before the command runs, so that the answer is ready when the alert comes up.
    alerts.answers.enqueue(answer);
    // A known text tells "left alone" from "copied": after dismissal the clipboard must still hold
    // it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    OWHelpCommands commands;

    commands.getHelp();
    QTRY_COMPARE(alerts.alerts.size(), 1);
    const OWAlertRequest &alert = alerts.alerts.first();
    QCOMPARE(alert.message, QStringLiteral("No web browser could open the page."));
    QVERIFY(alert.informativeText.contains(QStringLiteral(BELVANE_HELP_URL)));
    QCOMPARE(alert.buttons, (QStringList{"&Copy Address", "OK"}));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             answer == 0 ? QStringLiteral(BELVANE_HELP_URL) : QStringLiteral("before"));
}

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
