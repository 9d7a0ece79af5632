/*
 * Checks the photo well and the picture dialog by sending them events made by hand and comparing
 * the resulting pictures pixel by pixel. For the well, a RecordingDelegate notes each request, so
 * tests can see both what it was asked and that it was left alone. For the dialog, each edit is
 * repeated on a plain QImage and compared with outputImage. initTestCase writes the sample files
 * that the drop, paste and open tests share, and cleanup empties the clipboard after every row.
 * Menus and modal dialogs block their caller, so timers set up beforehand answer them.
 */
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "edit/CBEditableImageView.h"
#include "edit/CBEditableImageViewDelegate.h"
#include "edit/OWPictureDialog.h"

#include <QAction>
#include <QApplication>
#include <QCameraDevice>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMediaDevices>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The five characters the item editor's delegate takes: enter, line feed, return, space, delete.
const QList<char16_t> EditorKeys = {3, 10, 13, 32, 127};

// Stands in for the item editor: hands out a fresh two-item menu and takes the editor's keys,
// recording every question.
class RecordingDelegate : public CBEditableImageViewDelegate
{
public:
    // The request is recorded before giveMenu is looked at, so a refusal still counts as a
    // question asked.
    QMenu *imageViewMenuForEvent(CBEditableImageView *view, QMouseEvent *event) override
    {
        menuViews.append(view);
        menuButtons.append(event->button());
        menuPositions.append(event->position().toPoint());
        if (!giveMenu)
            return nullptr;
        // Created without a parent: the caller has to delete it, and clickOpensTheDelegatesMenu
        // checks that the well does.
        auto *menu = new QMenu;
        menu->addAction(QStringLiteral("Edit Image…"));
        menu->addAction(QStringLiteral("Clear Image"));
        // A QPointer becomes null when the menu is destroyed, which is how the test notices the
        // deletion.
        lastMenu = menu;
        return menu;
    }
    void imageViewRecievedKeyDownEvent(CBEditableImageView *view, QKeyEvent *event) override
    {
        keyViews.append(view);
        // Stores the character as the well's own keyCharacter maps it, not the event's raw text;
        // for the keypad's Enter the two differ.
        received.append(CBEditableImageView::keyCharacter(event));
        repeats.append(event->isAutoRepeat());
    }
    // The same character may be asked about more than once for one key press, as Qt also checks
    // for shortcuts, so tests compare the set of characters and not their number.
    bool sendAndSwallowKeyDownEventsForKey(char16_t character) override
    {
        asked.append(character);
        return EditorKeys.contains(character);
    }

    bool giveMenu = true;
    QList<CBEditableImageView *> menuViews;
    QList<Qt::MouseButton> menuButtons;
    QList<QPoint> menuPositions;
    QPointer<QMenu> lastMenu;
    QList<char16_t> asked;
    QList<CBEditableImageView *> keyViews;
    QList<char16_t> received;
    QList<bool> repeats;
};

QImage filled(const QSize &size, QColor color)
{
    // A QImage starts with undefined pixels, so it has to be filled before use.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A picture whose every pixel differs from its neighbours, so that a turn or a crop in the
// wrong place shows.
QImage patterned(int width, int height)
{
    // The pixel at (0, 0) is (0, 0, 0), its right neighbour (1, 0, 7) and the one below (0, 1,
    // 13). Colours repeat after 256 pixels, but a shift by one shows everywhere.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    }
    return image;
}

// QImage compares as unequal when the formats differ, even with the same colours. Loading or
// editing may change the format, so both sides are converted before a comparison.
QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Quarter turns done pixel by pixel, independently of the dialog's own.
QImage turnedClockwise(const QImage &image)
{
    // Width and height swap. In a 300 × 200 picture the top left pixel (0, 0) goes to (199, 0),
    // the top right corner.
    QImage turned(image.height(), image.width(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            turned.setPixel(image.height() - 1 - y, x, image.pixel(x, y));
    }
    return turned;
}

QImage turnedAnticlockwise(const QImage &image)
{
    // Here (0, 0) of a 300 × 200 picture goes to (0, 299), the bottom left corner.
    QImage turned(image.height(), image.width(), QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            turned.setPixel(y, image.width() - 1 - x, image.pixel(x, y));
    }
    return turned;
}

// The events are sent straight to the widget, so the result does not depend on where the real
// pointer is.
void hover(QWidget *widget, bool inside)
{
    if (inside) {
        const QPointF centre = QRectF(widget->rect()).center();
        QEnterEvent enter(centre, centre, widget->mapToGlobal(centre));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

bool sendMouse(QWidget *widget, QEvent::Type type, const QPointF &position,
               Qt::MouseButton button = Qt::LeftButton)
{
    // The held buttons are those after the event, so a release has none left. A move reports the
    // button as held but not as its cause, which is how Qt describes a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, position, widget->mapToGlobal(position),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    // Tells whether the widget took the event; a widget that ignores it leaves it for its parent.
    return event.isAccepted();
}

// Answers a modal dialog from inside its event loop; cancelled with the test.
template <typename Answer> void answerModal(QObject *guard, Answer answer)
{
    // Call this before opening the dialog: the timer fires once an event loop runs, which is the
    // dialog's own. The guard is the timer's context, so if the test returns early its destruction
    // cancels the call. That matters because the answer usually refers to local variables of the
    // test.
    QTimer::singleShot(0, guard, [answer] {
        // Null both when no dialog is open and when the modal window is of another type. The check
        // below then leaves the lambda only, not the test.
        auto *dialog = qobject_cast<OWPictureDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        answer(dialog);
    });
}

} // namespace

class TestImageWell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fileDialogStartsInAFolderThatExists();

    // The photo well.
    void hoverFollowsThePointer();
    void hoverDarkensAnEnabledWellOnly_data();
    void hoverDarkensAnEnabledWellOnly();
    void badgeSitsInTheLowerRightCorner_data();
    void badgeSitsInTheLowerRightCorner();
    void clickOpensTheDelegatesMenu_data();
    void clickOpensTheDelegatesMenu();
    void chosenKeysGoToTheDelegate_data();
    void chosenKeysGoToTheDelegate();
    void chosenKeysWinOverWindowShortcuts();
    void dropReplacesTheImage_data();
    void dropReplacesTheImage();
    void pasteTakesTheClipboardPicture_data();
    void pasteTakesTheClipboardPicture();

    // The picture dialog.
    void dialogResult_data();
    void dialogResult();
    void editsShapeTheOutput_data();
    void editsShapeTheOutput();
    void draggingOnThePreviewCrops();
    void outputFitsIn512_data();
    void outputFitsIn512();
    void chosenFileReplacesThePicture_data();
    void chosenFileReplacesThePicture();
    void cameraButtonOnlyWithACamera();

private:
    // The sample files live here, and the folder goes away with the test object.
    QTemporaryDir m_dir;
    QString m_pngPath;
    // The picture as written to photo.png, kept for comparison with what the widgets load.
    QImage m_png;
};

void TestImageWell::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Small enough to pass through the dialog without being scaled down, so it can be compared
    // exactly.
    m_png = patterned(40, 30);
    m_pngPath = m_dir.filePath(QStringLiteral("photo.png"));
    // PNG is lossless, so the loaded picture equals m_png in every pixel.
    QVERIFY(m_png.save(m_pngPath));
    QFile text(m_dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    // The name says picture and the content does not, so only trying to decode the file can tell.
    QFile fake(m_dir.filePath(QStringLiteral("broken.png")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture either");
}

void TestImageWell::cleanup()
{
    // The clipboard is shared by the whole application, and a picture left on it could reach a
    // later test. This runs after failed rows too.
    QGuiApplication::clipboard()->clear();
}

void TestImageWell::hoverFollowsThePointer()
{
    // The well is not shown; sent events and grab() work on a hidden widget as well.
    CBEditableImageView well;
    well.resize(120, 90);
    QVERIFY(!well.isHovering());
    hover(&well, true);
    QVERIFY(well.isHovering());
    hover(&well, false);
    QVERIFY(!well.isHovering());
    // A resized well keeps following the pointer.
    well.resize(300, 200);
    hover(&well, true);
    QVERIFY(well.isHovering());
    hover(&well, false);
    QVERIFY(!well.isHovering());
}

void TestImageWell::hoverDarkensAnEnabledWellOnly_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("expectedEffect");

    QTest::newRow("enabled, with a picture") << true << true << true;
    QTest::newRow("enabled, empty") << true << false << true;
    QTest::newRow("disabled, with a picture") << false << true << false;
    QTest::newRow("disabled, empty") << false << false << false;
}

void TestImageWell::hoverDarkensAnEnabledWellOnly()
{
    QFETCH(bool, enabled);
    QFETCH(bool, withPicture);
    QFETCH(bool, expectedEffect);

    CBEditableImageView well;
    well.resize(200, 160);
    if (withPicture)
        well.setImage(filled({200, 160}, Qt::white));
    // Set before the first capture, so that both captures show the same state and differ by the
    // hovering alone.
    well.setEnabled(enabled);

    // grab() renders the widget into a pixmap without the screen, which makes the comparison
    // exact.
    const QImage plain = well.grab().toImage();
    hover(&well, true);
    // A disabled well still tracks the pointer; it is just the darkening that it leaves out.
    QVERIFY(well.isHovering());
    const QImage hovered = well.grab().toImage();
    hover(&well, false);
    QCOMPARE(well.grab().toImage(), plain); // pointer out: the plain well again

    if (!expectedEffect) {
        QCOMPARE(hovered, plain);
        return;
    }
    // Everything, frame included, lies under 40 % black: each channel keeps 60 %.
    const QPoint samples[] = {{100, 80}, {1, 1}, {20, 140}};
    // The three points lie in the middle, on the frame and near the lower left, all clear of the
    // badge, whose colours would break the 60 % rule.
    for (const QPoint &at : samples) {
        const QRgb before = plain.pixel(at);
        const QRgb after = hovered.pixel(at);
        // The tolerance of 2 allows for rounding when colours are blended.
        QVERIFY2(qAbs(qRed(after) - qRed(before) * 0.6) <= 2 &&
                     qAbs(qGreen(after) - qGreen(before) * 0.6) <= 2 &&
                     qAbs(qBlue(after) - qBlue(before) * 0.6) <= 2,
                 qPrintable(QColor(before).name() + QStringLiteral(" → ") + QColor(after).name()));
    }
    if (withPicture) {
        QCOMPARE(QColor(plain.pixel(100, 80)), QColor(Qt::white));
        // 255 × 0.6 = 153.
        QCOMPARE(qRed(hovered.pixel(100, 80)), 153);
    }
    // The badge shows with the darkening: its blue edge, left of the arrow.
    const QRect badge = well.badgeRect();
    QVERIFY(!badge.isEmpty());
    // Row 8 of 16 is the middle of the badge, and three pixels in is past its outline.
    const QRgb edge = hovered.pixel(badge.left() + 3, badge.top() + 8);
    QVERIFY2(qBlue(edge) > qRed(edge) + 100, qPrintable(QColor(edge).name()));
}

void TestImageWell::badgeSitsInTheLowerRightCorner_data()
{
    QTest::addColumn<QSize>("wellSize");
    QTest::addColumn<QRect>("expected");

    // 200 - 16 - 5 = 179 and 150 - 16 - 5 = 129: the badge is 16 pixels square and sits 5 pixels
    // from both edges. For the 64 pixel square it is 64 - 21 = 43.
    QTest::newRow("200 wide") << QSize(200, 150) << QRect(179, 129, 16, 16);
    QTest::newRow("small square") << QSize(64, 64) << QRect(43, 43, 16, 16);
}

void TestImageWell::badgeSitsInTheLowerRightCorner()
{
    QFETCH(QSize, wellSize);
    QFETCH(QRect, expected);

    CBEditableImageView well;
    well.resize(wellSize);
    QCOMPARE(well.badgeRect(), expected);
    // QRect::right() is the last pixel inside, here 194 for a left edge of 179, so one is added
    // before measuring the gap: 200 - 195 = 5.
    QCOMPARE(well.width() - (well.badgeRect().right() + 1), CBEditableImageView::BadgeMargin);
    QCOMPARE(well.height() - (well.badgeRect().bottom() + 1), CBEditableImageView::BadgeMargin);
}

void TestImageWell::clickOpensTheDelegatesMenu_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("withDelegate");
    QTest::addColumn<bool>("delegateGivesMenu");
    // How often the delegate must be asked for a menu, kept apart from whether one appears: a
    // delegate without a menu is asked once and nothing opens.
    QTest::addColumn<int>("expectedRequests");
    QTest::addColumn<bool>("expectedShown");

    QTest::newRow("left click") << Qt::LeftButton << true << true << true << 1 << true;
    QTest::newRow("right click") << Qt::RightButton << true << true << true << 1 << true;
    QTest::newRow("delegate has no menu") << Qt::LeftButton << true << true << false << 1 << false;
    QTest::newRow("disabled, left") << Qt::LeftButton << false << true << true << 0 << false;
    QTest::newRow("disabled, right") << Qt::RightButton << false << true << true << 0 << false;
    QTest::newRow("no delegate") << Qt::LeftButton << true << false << true << 0 << false;
}

void TestImageWell::clickOpensTheDelegatesMenu()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, enabled);
    QFETCH(bool, withDelegate);
    QFETCH(bool, delegateGivesMenu);
    QFETCH(int, expectedRequests);
    QFETCH(bool, expectedShown);

    RecordingDelegate delegate;
    delegate.giveMenu = delegateGivesMenu;
    CBEditableImageView well;
    // An explicit position makes the global click point differ from the local one, so mixing up
    // the two coordinates would show.
    well.setGeometry(100, 100, 160, 120);
    well.setEnabled(enabled);
    if (withDelegate)
        well.setDelegate(&delegate);

    const QPoint click(50, 40);
    const QPoint globalClick = well.mapToGlobal(click);
    // Closes every menu that opens, from inside its event loop, noting where it opened.
    QList<QPoint> shownAt;
    // The menu runs its own event loop, and the timer fires inside it. Without this the test would
    // wait for a user. It repeats instead of firing once, so a second, unwanted menu would be
    // closed and counted as well.
    QTimer closer;
    closer.setInterval(0);
    connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget *menu = QApplication::activePopupWidget()) {
            // The position is read before closing, while the menu is certain to exist.
            shownAt.append(menu->pos());
            menu->close();
        }
    });
    closer.start();

    // Qt delivers a right click as a press and then a context-menu event.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(click), QPointF(globalClick), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(&well, &press);
    // The well sees both events, yet the table expects a single request, so just one of the two
    // may open the menu.
    if (button == Qt::RightButton) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, click, globalClick);
        QApplication::sendEvent(&well, &menuEvent);
    }

    QCOMPARE(delegate.menuViews.size(), expectedRequests);
    if (expectedRequests > 0) {
        QCOMPARE(delegate.menuViews.first(), &well);
        QCOMPARE(delegate.menuPositions.first(), click);
        QCOMPARE(delegate.menuButtons.first(), button);
    }
    closer.stop();
    // The menu must open exactly at the click, and once; with none expected the list has to be
    // empty.
    QCOMPARE(shownAt, expectedShown ? QList<QPoint>{globalClick} : QList<QPoint>());
    if (expectedShown)
        QVERIFY(!delegate.lastMenu); // the well deleted the menu it was given
    // Whatever the click, a disabled well or one without a delegate has no menu to give.
    if (!enabled || !withDelegate)
        QVERIFY(!well.menuForEvent(&press));
    // Counted again, because the direct call above must come back empty without asking the
    // delegate.
    QCOMPARE(delegate.menuViews.size(), expectedRequests);
}

void TestImageWell::chosenKeysGoToTheDelegate_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("enabled");
    // The character is what the well derives from key, text and modifiers together, so it can
    // differ from the text column.
    QTest::addColumn<int>("expectedCharacter"); // asked about; 0 when the delegate is not asked
    QTest::addColumn<bool>("expectedSwallowed");

    const int none = Qt::NoModifier;
    QTest::newRow("space") << int(Qt::Key_Space) << none << " " << false << true << 32 << true;
    QTest::newRow("return") << int(Qt::Key_Return) << none << "\r" << false << true << 13 << true;
    // The keypad's Enter sends the same text as Return, "\r", but has to arrive as 3 and not as
    // 13, so the key code decides here.
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << false << true
                           << 3 << true;
    QTest::newRow("delete") << int(Qt::Key_Delete) << none << "\x7f" << false << true << 127
                            << true;
    // Backspace has the text "\b" yet counts as delete, 127.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << none << "\b" << false << true << 127
                               << true;
    // No usable key code, so the character has to come from the text.
    QTest::newRow("line feed") << int(Qt::Key_unknown) << none << "\n"
                               << false << true << 10 << true;
    QTest::newRow("held space") << int(Qt::Key_Space) << none << " " << true << true << 32 << true;
    QTest::newRow("letter") << int(Qt::Key_X) << none << "x" << false << true << int('x') << false;
    // Control+J produces the text "\n", which the delegate would take as a line feed. The well
    // must ask about the letter instead, and so the key is not swallowed.
    QTest::newRow("control letter") << int(Qt::Key_J) << int(Qt::ControlModifier) << "\n"
                                    << false << true << int('j') << false;
    // An arrow key carries no text and gives no character, so there is nothing to ask.
    QTest::newRow("left arrow") << int(Qt::Key_Left) << none << "" << false << true << 0 << false;
    QTest::newRow("disabled, space")
        << int(Qt::Key_Space) << none << " " << false << false << 0 << false;
}

void TestImageWell::chosenKeysGoToTheDelegate()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, enabled);
    QFETCH(int, expectedCharacter);
    QFETCH(bool, expectedSwallowed);

    RecordingDelegate delegate;
    CBEditableImageView well;
    well.setDelegate(&delegate);
    well.setEnabled(enabled);
    well.setImage(filled({20, 20}, Qt::red));

    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text, autoRepeat);
    // sendEvent can report delivery for an event that was then ignored, so a key counts as handled
    // only if both are true.
    const bool handled = QApplication::sendEvent(&well, &event) && event.isAccepted();

    // The delegate is asked about that character only (also when Qt checks for shortcuts).
    if (expectedCharacter == 0)
        QVERIFY(delegate.asked.isEmpty());
    else
        QCOMPARE(QSet<char16_t>(delegate.asked.begin(), delegate.asked.end()),
                 QSet<char16_t>{char16_t(expectedCharacter)});
    // A key the delegate takes never reaches the well's own handling, which ignores these keys.
    QCOMPARE(handled, expectedSwallowed);
    if (expectedSwallowed) {
        QCOMPARE(delegate.received, QList<char16_t>{char16_t(expectedCharacter)});
        QCOMPARE(delegate.keyViews, QList<CBEditableImageView *>{&well});
        // A held key must still be recognisable as a repeat when it reaches the delegate.
        QCOMPARE(delegate.repeats, QList<bool>{autoRepeat});
    } else {
        QVERIFY(delegate.received.isEmpty());
    }
    QVERIFY(!well.image().isNull()); // the well itself never clears on a key
}

void TestImageWell::chosenKeysWinOverWindowShortcuts()
{
    RecordingDelegate delegate;
    QMainWindow window;
    // setCentralWidget hands the well to the window, which deletes it. The delegate is declared
    // first and so outlives both.
    auto *well = new CBEditableImageView;
    well->setDelegate(&delegate);
    window.setCentralWidget(well);
    QAction deleteCommand(QStringLiteral("Delete Item"));
    deleteCommand.setShortcut(QKeySequence(Qt::Key_Delete));
    QAction nextCommand(QStringLiteral("Next"));
    nextCommand.setShortcut(QKeySequence(Qt::Key_Right));
    // Adding an action to the window makes its shortcut work there without a menu; ownership stays
    // with this function.
    window.addAction(&deleteCommand);
    window.addAction(&nextCommand);
    QSignalSpy deleted(&deleteCommand, &QAction::triggered);
    QSignalSpy next(&nextCommand, &QAction::triggered);
    window.show();
    window.activateWindow();
    // Shortcuts are matched in the active window, so without waiting for activation the second
    // half could fail for no fault of the well.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    well->setFocus();
    QVERIFY(well->hasFocus());

    QTest::keyClick(well, Qt::Key_Delete);
    QCOMPARE(delegate.received, QList<char16_t>{127});
    // Delete is a window shortcut as well, and it would normally trigger the action before the
    // well saw the key. Zero triggers show that the well claimed it first.
    QCOMPARE(deleted.size(), 0);
    // Keys the delegate leaves alone still reach the window's commands.
    QTest::keyClick(well, Qt::Key_Right);
    QCOMPARE(next.size(), 1);
    // Still the one Delete from before: the arrow key was not passed on.
    QCOMPARE(delegate.received.size(), 1);
}

void TestImageWell::dropReplacesTheImage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("expectedAccepted");

    QTest::newRow("picture file") << "file" << true << true;
    QTest::newRow("picture data") << "data" << true << true;
    QTest::newRow("other file") << "text" << true << false;
    QTest::newRow("disabled, picture file") << "file" << false << false;
    QTest::newRow("disabled, picture data") << "data" << false << false;
}

void TestImageWell::dropReplacesTheImage()
{
    QFETCH(QString, kind);
    QFETCH(bool, enabled);
    QFETCH(bool, expectedAccepted);

    RecordingDelegate delegate;
    CBEditableImageView well;
    well.resize(160, 120);
    well.setDelegate(&delegate);
    well.setEnabled(enabled);
    // Attached before setImage, so a signal sent for a picture set by code would be counted too
    // and fail the test.
    QSignalSpy changed(&well, &CBEditableImageView::imageChanged);
    const QImage previous = filled({10, 10}, Qt::blue);
    well.setImage(previous); // set by code: not reported

    QMimeData mime;
    if (kind == QLatin1String("file"))
        mime.setUrls({QUrl::fromLocalFile(m_pngPath)});
    else if (kind == QLatin1String("data"))
        mime.setImageData(m_png);
    else
        mime.setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("notes.txt")))});

    // The source offers both copy and move. The well must choose copy, because a move would allow
    // the source to remove its original.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&well, &enter);
    QCOMPARE(enter.isAccepted(), expectedAccepted);
    if (expectedAccepted)
        QCOMPARE(enter.dropAction(), Qt::CopyAction);

    // Sent even when the enter event was refused, which Qt would not do in a real drag. The well
    // has to turn down the drop on its own account too.
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&well, &drop);
    QCOMPARE(drop.isAccepted(), expectedAccepted);

    // After a refused drop the blue picture from before must still be there.
    const QImage expected = expectedAccepted ? m_png : previous;
    QCOMPARE(argb(well.image()), argb(expected));
    QCOMPARE(changed.size(), expectedAccepted ? 1 : 0);
    if (expectedAccepted)
        QCOMPARE(argb(changed.first().first().value<QImage>()), argb(m_png));
}

void TestImageWell::pasteTakesTheClipboardPicture_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("expectedTaken");

    QTest::newRow("picture") << "image" << true << true;
    QTest::newRow("copied picture file") << "file" << true << true;
    QTest::newRow("text") << "text" << true << false;
    QTest::newRow("copied file that is no picture") << "broken" << true << false;
    QTest::newRow("disabled") << "image" << false << false;
}

void TestImageWell::pasteTakesTheClipboardPicture()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, enabled);
    QFETCH(bool, expectedTaken);

    // Created on the heap because the clipboard takes ownership of it in setMimeData.
    auto *mime = new QMimeData;
    if (clipboard == QLatin1String("image"))
        mime->setImageData(m_png);
    else if (clipboard == QLatin1String("file"))
        mime->setUrls({QUrl::fromLocalFile(m_pngPath)});
    else if (clipboard == QLatin1String("broken"))
        mime->setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("broken.png")))});
    else
        mime->setText(QStringLiteral("a photo of the sofa"));
    QGuiApplication::clipboard()->setMimeData(mime);

    RecordingDelegate delegate;
    CBEditableImageView well;
    well.setDelegate(&delegate);
    well.setEnabled(enabled);
    QSignalSpy changed(&well, &CBEditableImageView::imageChanged);

    // The text "\x16" is the control character that Control+V yields on a real keyboard.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    const bool handled = QApplication::sendEvent(&well, &paste) && paste.isAccepted();

    // With nothing usable on the clipboard the key must stay unhandled, not be swallowed without
    // effect.
    QCOMPARE(handled, expectedTaken);
    QCOMPARE(changed.size(), expectedTaken ? 1 : 0);
    if (expectedTaken)
        QCOMPARE(argb(well.image()), argb(m_png));
    else
        QVERIFY(well.image().isNull());
    // Pasting is the well's own affair, so the delegate does not receive the key.
    QVERIFY(delegate.received.isEmpty());
}

void TestImageWell::dialogResult_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("expectedAccepted");

    QTest::newRow("OK button") << "ok" << true;
    QTest::newRow("Return key") << "return" << true;
    QTest::newRow("Cancel button") << "cancel" << false;
    QTest::newRow("Escape key") << "escape" << false;
}

void TestImageWell::dialogResult()
{
    QFETCH(QString, answer);
    QFETCH(bool, expectedAccepted);

    // Within 512 pixels on both sides, so an accepted picture comes back at its original size.
    const QImage input = patterned(300, 200);
    QObject guard;
    bool answered = false;
    // Set up before takePicture, which does not return until the dialog is closed.
    answerModal(&guard, [&](OWPictureDialog *dialog) {
        answered = true;
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(box);
        if (answer == QLatin1String("ok"))
            box->button(QDialogButtonBox::Ok)->click();
        else if (answer == QLatin1String("cancel"))
            box->button(QDialogButtonBox::Cancel)->click();
        else
            QTest::keyClick(dialog,
                            answer == QLatin1String("return") ? Qt::Key_Return : Qt::Key_Escape);
    });

    // Starts with the opposite of the expected value, so the check below passes only if
    // takePicture really writes its result.
    bool accepted = !expectedAccepted;
    const QImage output = OWPictureDialog::takePicture(nullptr, input, &accepted);
    // Makes sure that the answer ran; otherwise the dialog might have returned without being
    // shown.
    QVERIFY(answered);
    QCOMPARE(accepted, expectedAccepted);
    if (expectedAccepted)
        QCOMPARE(argb(output), argb(input)); // small enough to pass through untouched
    else
        QVERIFY(output.isNull());
}

void TestImageWell::editsShapeTheOutput_data()
{
    QTest::addColumn<QString>("steps"); // R right, L left, X reset, C<x,y,w,h> crop

    QTest::newRow("untouched") << "";
    QTest::newRow("rotate right") << "R";
    QTest::newRow("rotate left") << "L";
    QTest::newRow("right then left") << "R L";
    QTest::newRow("four turns right") << "R R R R";
    QTest::newRow("crop") << "C10,20,100,50";
    // A turn after a crop must turn the cropped part: 100 × 50 becomes 50 × 100.
    QTest::newRow("crop, then rotate right") << "C10,20,100,50 R";
    QTest::newRow("crop, then rotate left twice") << "C10,20,100,50 L L";
    // The crop is given in the coordinates of the picture as turned, which is 200 × 300 at that
    // point.
    QTest::newRow("rotate right, then crop") << "R C5,40,60,120";
    // Only 50 × 50 of this rectangle lies inside the 300 × 200 picture, and just that part may
    // remain.
    QTest::newRow("crop past the edge") << "C250,150,100,100";
    // Reset undoes the crop and the turns together.
    QTest::newRow("reset after crop and turn") << "C10,20,100,50 R X";
}

void TestImageWell::editsShapeTheOutput()
{
    QFETCH(QString, steps);

    const QImage input = patterned(300, 200);
    OWPictureDialog dialog;
    dialog.setInputImage(input);
    QImage expected = input;
    // Skipping empty parts turns the "untouched" row into no steps at all, instead of one empty
    // step that would be read as a crop.
    for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("R")) {
            dialog.rotateRight();
            expected = turnedClockwise(expected);
        } else if (step == QLatin1String("L")) {
            dialog.rotateLeft();
            expected = turnedAnticlockwise(expected);
        } else if (step == QLatin1String("X")) {
            dialog.reset();
            expected = input;
        } else {
            // Dropping the letter leaves the four numbers: "C10,20,100,50" gives x 10, y 20, width
            // 100 and height 50.
            const QStringList n = step.mid(1).split(QLatin1Char(','));
            const QRect crop(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt());
            dialog.setCropRect(crop);
            // Clipped first, because QImage::copy fills the area outside the picture with blank
            // pixels instead of leaving it out.
            expected = expected.copy(crop.intersected(expected.rect()));
        }
    }
    // Compared ahead of the pixels, since a wrong size makes for a clearer message than two
    // unequal pictures.
    QCOMPARE(dialog.outputImage().size(), expected.size());
    QCOMPARE(argb(dialog.outputImage()), argb(expected));
    // Edits work on the output; the picture that was handed in must stay as it was.
    QCOMPARE(dialog.inputImage(), input);
}

void TestImageWell::draggingOnThePreviewCrops()
{
    OWPictureDialog dialog;
    dialog.setInputImage(patterned(300, 200));
    // Shown so that the layout gives the preview its real size; the picture's rectangle depends on
    // it.
    dialog.show();
    auto *preview = dialog.findChild<QWidget *>(QStringLiteral("picturePreview"));
    QVERIFY(preview);
    const QRectF picture = dialog.previewPictureRect();
    QVERIFY(picture.width() > 100);
    // Widget pixels per picture pixel. The helper at() uses it to turn picture coordinates into
    // preview positions, so the test holds for any size of preview.
    const qreal scale = picture.width() / 300;
    const auto at = [&](qreal x, qreal y) { return picture.topLeft() + QPointF(x, y) * scale; };
    // Mouse positions are rounded when mapped back to picture pixels, so each edge may be off by
    // one.
    const auto near = [](const QRect &a, const QRect &b) {
        return qAbs(a.left() - b.left()) <= 1 && qAbs(a.top() - b.top()) <= 1 &&
               qAbs(a.right() - b.right()) <= 1 && qAbs(a.bottom() - b.bottom()) <= 1;
    };

    // A drag from (130, 120) back up to (30, 20) draws a 100 × 100 crop.
    QVERIFY(sendMouse(preview, QEvent::MouseButtonPress, at(130, 120)));
    // An intermediate move, as in a real drag, so the crop has to follow the pointer and not just
    // the end point.
    sendMouse(preview, QEvent::MouseMove, at(80, 70));
    sendMouse(preview, QEvent::MouseMove, at(30, 20));
    sendMouse(preview, QEvent::MouseButtonRelease, at(30, 20));
    QVERIFY2(near(dialog.cropRect(), QRect(30, 20, 100, 100)),
             qPrintable(QStringLiteral("%1,%2 %3×%4")
                            .arg(dialog.cropRect().x())
                            .arg(dialog.cropRect().y())
                            .arg(dialog.cropRect().width())
                            .arg(dialog.cropRect().height())));
    // Holds as 100 × 100 is below the 512 limit, so nothing is scaled.
    QCOMPARE(dialog.outputImage().size(), dialog.cropRect().size());

    // Dragging the crop moves it, keeping its size; it stops at the picture's edge.
    const QRect drawn = dialog.cropRect();
    // (80, 70) lies inside the crop, so this press takes hold of it instead of starting a new one.
    // The move by (20, 10) shifts the crop by the same amount.
    sendMouse(preview, QEvent::MouseButtonPress, at(80, 70));
    sendMouse(preview, QEvent::MouseMove, at(100, 80));
    sendMouse(preview, QEvent::MouseButtonRelease, at(100, 80));
    QVERIFY(near(dialog.cropRect(), drawn.translated(20, 10)));
    // Moving by 300 would push the crop far outside. It has to stop with its last column at 299,
    // the right edge of a picture 300 wide, and must not be narrowed.
    sendMouse(preview, QEvent::MouseButtonPress, at(100, 80));
    sendMouse(preview, QEvent::MouseMove, at(400, 80));
    sendMouse(preview, QEvent::MouseButtonRelease, at(400, 80));
    QCOMPARE(dialog.cropRect().right(), 299);
    QCOMPARE(dialog.cropRect().size(), drawn.size());

    // A click outside the crop removes it.
    sendMouse(preview, QEvent::MouseButtonPress, at(10, 190));
    sendMouse(preview, QEvent::MouseButtonRelease, at(10, 190));
    // A press and release without a move must not leave an empty crop behind; the output is the
    // full picture again.
    QVERIFY(dialog.cropRect().isNull());
    QCOMPARE(dialog.outputImage().size(), QSize(300, 200));
}

void TestImageWell::outputFitsIn512_data()
{
    QTest::addColumn<QSize>("input");
    QTest::addColumn<QSize>("expected");

    // The longer side is brought to 512 and the other follows: 1000 × 512 / 2000 = 256.
    QTest::newRow("wide") << QSize(2000, 1000) << QSize(512, 256);
    QTest::newRow("tall") << QSize(600, 1200) << QSize(256, 512);
    QTest::newRow("large square") << QSize(1024, 1024) << QSize(512, 512);
    // 512 itself is within the limit, so nothing is scaled.
    QTest::newRow("exactly 512") << QSize(512, 300) << QSize(512, 300);
    // Smaller pictures are not enlarged.
    QTest::newRow("small, kept") << QSize(300, 200) << QSize(300, 200);
}

void TestImageWell::outputFitsIn512()
{
    QFETCH(QSize, input);
    QFETCH(QSize, expected);

    OWPictureDialog dialog;
    dialog.setInputImage(filled(input, Qt::darkGreen));
    QCOMPARE(dialog.outputImage().size(), expected);
    // A crop is fitted too: 1600 × 400 of a large picture is kept at 512 × 128.
    if (input.width() >= 1600 && input.height() >= 400) {
        // Scaled after cropping: 512 / 1600 = 0.32 and 400 × 0.32 = 128. Of the rows in the table,
        // just the 2000 × 1000 one is large enough to get here.
        dialog.setCropRect(QRect(0, 0, 1600, 400));
        QCOMPARE(dialog.outputImage().size(), QSize(512, 128));
    }
}

void TestImageWell::chosenFileReplacesThePicture_data()
{
    QTest::addColumn<QString>("fileName"); // empty: the user cancelled the open panel
    QTest::addColumn<bool>("expectedReplaced");
    QTest::addColumn<int>("expectedAlerts");

    QTest::newRow("picture file") << "photo.png" << true << 0;
    QTest::newRow("file that is no picture") << "broken.png" << false << 1;
    QTest::newRow("cancelled") << "" << false << 0;
}

void TestImageWell::chosenFileReplacesThePicture()
{
    QFETCH(QString, fileName);
    QFETCH(bool, expectedReplaced);
    QFETCH(int, expectedAlerts);

    // In place before the file is chosen, so that an alert about an unreadable file is recorded
    // and answered without a user.
    ScriptedAlerts alerts;
    const QImage input = patterned(300, 200);
    OWPictureDialog dialog;
    dialog.setInputImage(input);
    // A turn and a crop beforehand make the difference visible: a chosen picture has to drop them,
    // and a failed or cancelled choice has to keep them.
    dialog.rotateRight();
    dialog.setCropRect(QRect(0, 0, 50, 50));
    int asked = 0;
    ScriptedFileDialogs files;
    // Answers in place of the open panel. An empty path stands for a cancelled one.
    files.answer = [&](const OWFileRequest &) {
        ++asked;
        return OWFileAnswer{fileName.isEmpty() ? QString() : m_dir.filePath(fileName)};
    };

    dialog.chooseFile();
    // Asked exactly once, so an unreadable file does not bring the panel up again.
    QCOMPARE(asked, 1);
    QCOMPARE(alerts.alerts.size(), expectedAlerts);
    if (expectedAlerts)
        QVERIFY(alerts.alerts.first().message.contains(fileName));
    if (expectedReplaced) {
        // The chosen picture starts over: no turn, no crop.
        QCOMPARE(argb(dialog.outputImage()), argb(m_png));
        QCOMPARE(dialog.quarterTurns(), 0);
        QVERIFY(dialog.cropRect().isNull());
    } else {
        // Still the 50 × 50 crop of the turned picture: failure and cancelling leave the edits
        // alone.
        QCOMPARE(dialog.outputImage().size(), QSize(50, 50));
        QCOMPARE(dialog.quarterTurns(), 1);
    }
    // inputImage() goes on naming the picture that was handed in, also after another file was
    // chosen.
    QCOMPARE(dialog.inputImage(), input);
}

void TestImageWell::cameraButtonOnlyWithACamera()
{
    OWPictureDialog dialog;
    // Taken from Qt at run time, so the test holds on machines with and without a camera.
    const bool cameras = !QMediaDevices::videoInputs().isEmpty();
    QCOMPARE(dialog.hasCamera(), cameras);
    // Without a camera the button must be absent altogether, not merely disabled. The file button
    // is there in either case.
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("takePictureButton")) != nullptr,
             cameras);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("chooseFileButton")));
}

// The dialog starts in the Pictures folder; where there is none it starts at home, rather than
// typing "Pictures" into the file name box.
void TestImageWell::fileDialogStartsInAFolderThatExists()
{
    QTemporaryDir home;
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // The desktop's list of user folders is read from the configuration folder. Pointing it into
    // the empty home keeps the real user's setting for Pictures out of the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Runs on every way out, including the early return of a failed QCOMPARE, so later code does
    // not see a home folder that has been deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", previousHome);
        qputenv("XDG_CONFIG_HOME", previousConfig);
    });
    QCOMPARE(OWPictureDialog::pictureFolder(), QDir::homePath());
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Pictures")));
    // The same call now gives another answer, so the folder must be looked up each time and not
    // remembered from the first call.
    QCOMPARE(OWPictureDialog::pictureFolder(), home.filePath(QStringLiteral("Pictures")));
}

// Provides the QApplication that widgets and the clipboard need.
QTEST_MAIN(TestImageWell)
#include "tst_imagewell.moc"
