// How the application behaves on a desktop: dates typed in the locale's numeric format, the
// keyboard reaching and leaving every control, colours readable in light and dark palettes, and
// windows that fit at the minimum size.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "app/OWTranslations.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWItemListModel.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListView.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditorPage.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "widgets/OWColors.h"
#include "widgets/OWDateField.h"
#include "widgets/OWFieldCheck.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

namespace {

// The catalogues of a language installed, as a launch in that locale installs them, for the
// life of the object.
class InLanguage
{
public:
    explicit InLanguage(const QString &locale)
    {
        // installTranslations is handed the application but no locale, so the default locale has
        // to be set first.
        QLocale::setDefault(QLocale(locale));
        installTranslations(*QCoreApplication::instance());
    }
    ~InLanguage()
    {
        // This relies on the translators being direct children of the application. The list is a
        // copy, so deleting the children inside the loop does not disturb it.
        const QList<QTranslator *> installed =
            QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
        for (QTranslator *translator : installed) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The default goes back to the system's locale, not to whatever held before, so two of
        // these objects should not be nested.
        QLocale::setDefault(QLocale::system());
    }
    // A copy would take the translators away when the first of the two objects is destroyed.
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;
};

// The letter after the single "&" of a menu title, lower-cased; none without one.
QChar mnemonic(const QString &text)
{
    // Stopping one short of the end keeps text[i + 1] in range. A lone "&" in last place counts as
    // no mnemonic, and an empty text skips the loop.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // "&&" is how Qt writes a literal ampersand, so both characters are passed over. In
            // "Save && E&xit" the pair at 5 and 6 is skipped and the "&" at 9 answers "x".
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toLower();
        }
    }
    return {};
}

// The entries of `menu` (the menu bar's menus, or one menu's commands) that share a mnemonic.
QStringList sharedMnemonics(const QList<QAction *> &actions)
{
    // Maps each letter to the first entry that claimed it. Later claimants are reported against
    // that one: A, B and C on the same letter give "A / B" and "A / C".
    QHash<QChar, QString> taken;
    QStringList shared;
    for (const QAction *action : actions) {
        // Separators and hidden entries cannot be chosen by a letter, so they cannot clash with
        // anything.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar letter = mnemonic(action->text());
        if (letter.isNull())
            continue;
        if (taken.contains(letter))
            shared << taken.value(letter) + QStringLiteral(" / ") + action->text();
        else
            taken.insert(letter, action->text());
    }
    return shared;
}

// A store with a building, a room and an item, made before the application opens it.
void makeStore(const QString &path)
{
    // init() points the data directory at a path that does not exist yet, so the folders are made
    // before the store is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    // The tests look these names up: "Kitchen" in the source list, "Kettle" as the selected item
    // and in the editor. Renaming them here breaks those lookups.
    Item::itemWithName({.itemWithName = "Kettle",
                        .inRoom = "Kitchen",
                        .withAttributes = {"", "", "", "", ""},
                        .inBuilding = home,
                        .inContext = context.get()});
}

// The control a focused widget belongs to (a combo box's own line edit stands for the box).
QWidget *controlOf(QWidget *widget)
{
    // The climb starts at the parent and goes through all ancestors, so an inner widget is matched
    // to its box at any depth. A null widget skips the loop and comes back as null.
    for (QWidget *up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (qobject_cast<QComboBox *>(up))
            return up;
    }
    return widget;
}

// Presses Tab from `start` until the focus comes back to it, and answers the controls met on
// the way, in order; a control that keeps the focus or a loop that leaves `start` out ends
// the walk with a failure.
QStringList tabWalk(QWidget *start, QString *failure)
{
    // The focus is set on the widget itself, but the names and comparisons below go through
    // controlOf(), so that a combo box and its line edit count as one stop.
    start->setFocus(Qt::TabFocusReason);
    QStringList met{controlOf(start)->objectName()};
    QList<QWidget *> seen{controlOf(start)};
    // Each step that does not return adds a control not met before, so the limit is reached only
    // by a walk over more than 300 different controls.
    for (int step = 0; step < 300; ++step) {
        QWidget *before = QApplication::focusWidget();
        // Without a focused widget there is nothing to send the key to. This is also what happens
        // when the window is not active.
        if (!before) {
            *failure = QStringLiteral("nothing has the focus after %1").arg(met.join(", "));
            return met;
        }
        // The key goes to the widget that really has the focus, which may be the line edit inside
        // a combo box, as a real key press would.
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget *now = controlOf(QApplication::focusWidget());
        // Back at the start: the walk is complete, and `failure` stays as the caller passed it,
        // which is how success is told.
        if (now == controlOf(start))
            return met;
        // A control that uses Tab for itself, as a text editor can, ends up here.
        if (now == controlOf(before)) {
            *failure = QStringLiteral("%1 keeps the focus").arg(now->objectName());
            return met;
        }
        // Catches a loop that leaves the start out. With A as the start, A, B, C, B stops at the
        // second B, where it would otherwise go round until the step limit.
        if (seen.contains(now)) {
            *failure = QStringLiteral("the focus circles without reaching the start again: %1")
                           .arg(met.join(", "));
            return met;
        }
        seen << now;
        // A control without an object name is listed by its class, so that a failure message still
        // shows where the walk went.
        met << (now->objectName().isEmpty() ? QString::fromLatin1(now->metaObject()->className())
                                            : now->objectName());
    }
    *failure = QStringLiteral("the walk did not end");
    return met;
}

// Builds a dark theme from three colours; the text colours are the same for all themes. Just the
// Active and Inactive groups are filled, so Disabled keeps what the default palette holds.
QPalette darkPalette(const QColor &window, const QColor &base, const QColor &highlight)
{
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::Base, base);
        // lighter(115) raises the brightness by 15 percent, so a window grey of 53 gives an
        // alternate row of about 61.
        palette.setColor(group, QPalette::AlternateBase, window.lighter(115));
        palette.setColor(group, QPalette::Text, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::Button, window);
        palette.setColor(group, QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
        palette.setColor(group, QPalette::PlaceholderText, QColor(0x80, 0x80, 0x80));
        // darker(130) divides the brightness by 1.3, so a window grey of 53 gives about 41. The
        // theme test reads this role as the fill behind the sidebar's badges.
        palette.setColor(group, QPalette::Mid, window.darker(130));
    }
    return palette;
}

} // namespace

// Qt Test calls init() before and cleanup() after each data row, not once per case. A slot whose
// name ends in _data supplies the rows for the slot of the same name and is not run as a test
// itself.
class TestDesktop : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case starts from no data and no preferences.
        static int run = 0;
        // The counter is static, so it goes on rising over all rows and cases: the first uses
        // <home>/1, the second <home>/2. No directory is used twice.
        const QString base = m_home.filePath(QString::number(++run));
        // These have to be set before a case asks for a store path or launches the application.
        // qputenv takes bytes, hence encodeName.
        qputenv("XDG_DATA_HOME", QFile::encodeName(base + QStringLiteral("/data")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + QStringLiteral("/config")));
        // The defaults object is shared by the whole process, so a value one case sets, such as
        // FirstLaunch, is cleared before the next begins.
        OWUserDefaults::standardUserDefaults().removeAllUserValues();
    }
    // Takes back the time that a case has fixed. Qt Test runs this after a failed check too, so a
    // case that returns early does not leave its clock to the next.
    void cleanup() { OWClock::setNowForTesting({}); }

    // An invalid QDate() in the last column means that the text must be refused.
    void datesAreReadInEachFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        const QDate march15(2021, 3, 15);
        QTest::newRow("US numeric") << "en_US"
                                    << "3/15/2021" << march15;
        QTest::newRow("US padded") << "en_US"
                                   << "03/15/2021" << march15;
        QTest::newRow("US two-digit year") << "en_US"
                                           << "3/15/21" << march15;
        // The case reads these against a today of 19 December 2026, so 85 has to mean 1985 and not
        // 2085, while 21 in the row above is 2021.
        QTest::newRow("US two-digit year of the last century") << "en_US"
                                                               << "3/15/85" << QDate(1985, 3, 15);
        QTest::newRow("ISO in the US") << "en_US"
                                       << "2021-03-15" << march15;
        // Covers two things at once: blanks around the text and a month without its leading zero.
        QTest::newRow("ISO with spaces") << "en_US"
                                         << " 2021-3-15 " << march15;
        QTest::newRow("US long") << "en_US"
                                 << "Monday, March 15, 2021" << march15;
        QTest::newRow("US long without weekday") << "en_US"
                                                 << "March 15, 2021" << march15;
        QTest::newRow("German numeric") << "de_DE"
                                        << "15.03.2021" << march15;
        QTest::newRow("German short") << "de_DE"
                                      << "15.3.21" << march15;
        QTest::newRow("German trailing dot") << "de_DE"
                                             << "15.3.2021." << march15;
        QTest::newRow("ISO in Germany") << "de_DE"
                                        << "2021-03-15" << march15;
        // The separators are the same as in the US rows, so the locale alone decides that the day
        // comes first.
        QTest::newRow("British") << "en_GB"
                                 << "15/03/2021" << march15;
        QTest::newRow("Japanese") << "ja_JP"
                                  << "2021/03/15" << march15;
        // The date must be refused, not rolled over to 2 March.
        QTest::newRow("a day that does not exist") << "en_US"
                                                   << "2/30/2021" << QDate();
        QTest::newRow("month 13") << "de_DE"
                                  << "15.13.2021" << QDate();
        // QDate::fromString fills in the fields a format lacks, with 1900 for the year and 1 for
        // the day, so a lone month could otherwise pass as 1 March 1900.
        QTest::newRow("a month name alone") << "en_US"
                                            << "Mar" << QDate();
        QTest::newRow("a day alone") << "en_US"
                                     << "15" << QDate();
        // Neither a short nor a full year, as when the last digit has not been typed yet.
        QTest::newRow("a three-digit year") << "en_US"
                                            << "3/15/202" << QDate();
        QTest::newRow("letters") << "en_US"
                                 << "soon" << QDate();
        QTest::newRow("nothing") << "en_US"
                                 << "" << QDate();
    }
    void datesAreReadInEachFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        // Today is passed in as a fixed date, so that the two-digit years give the same answer
        // whenever the test is run.
        const std::optional<QDate> read =
            OWDateField::parse(typed, QLocale(locale), QDate(2026, 12, 19));
        // value_or turns "no date read" into the invalid QDate that the refusing rows expect, so
        // one comparison serves both kinds of row.
        QCOMPARE(read.value_or(QDate()), expected);
    }

    void theEditFormatIsNumericWithAFourDigitYear()
    {
        // The order, separators and padding follow the locale: no leading zeros for the US, two
        // digits for day and month in Germany.
        QCOMPARE(OWDateField::editFormat(QLocale(QStringLiteral("en_US"))),
                 QStringLiteral("M/d/yyyy"));
        QCOMPARE(OWDateField::editFormat(QLocale(QStringLiteral("de_DE"))),
                 QStringLiteral("dd.MM.yyyy"));
    }

    void typingADateKeepsTheTimeOfDayAndOnlyWhatWasTyped()
    {
        OWClock::setNowForTesting(QDateTime(QDate(2026, 12, 19), QTime(10, 0), Qt::UTC));
        QWidget window;
        auto *field = new OWDateField(&window);
        // A second control that can take the focus; the typed text is read when the date field
        // loses it.
        auto *other = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The time of day matters here: 15:30 UTC must survive both a change of day and a
        // re-reading of the text, which shows no time at all.
        const QDateTime stored(QDate(2020, 1, 2), QTime(15, 30), Qt::UTC);
        field->setDateValue(stored);
        QCOMPARE(field->text(), QStringLiteral("1/2/2020"));
        QSignalSpy changed(field, &OWDateField::dateChanged);

        field->setFocus();
        // Selecting everything makes the typed characters replace the old date instead of being
        // added to it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("2021-03-15"));
        other->setFocus();
        // Ten characters were typed but one signal came, so the change is announced when the field
        // is left and not at each key.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(field->date(), QDate(2021, 3, 15));
        // The field's time is compared with the stored one in local time, because the day that the
        // user sees and edits is a local day.
        QCOMPARE(field->dateTime().time(), stored.toLocalTime().time());
        // The date was typed in ISO form; once accepted it is rewritten in the field's own edit
        // format.
        QCOMPARE(field->text(), QStringLiteral("3/15/2021"));

        // Text that is no date is marked, and the value stays the last one typed.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Mar"));
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(!field->isReadable());
        QVERIFY(OWFieldCheck::isMarkedRefused(field));
        // The refused text is left as it was typed, so the user can correct it. The value and the
        // signal count checked next have not moved.
        QCOMPARE(field->text(), QStringLiteral("Mar"));
        QCOMPARE(field->date(), QDate(2021, 3, 15));
        QCOMPARE(changed.count(), 1);

        // Re-reading the same day changes nothing.
        field->setDateValue(stored);
        // The text is now "1/2/2020" again, the stored day. commitText answers true because it can
        // be read.
        QVERIFY(field->commitText());
        // The whole value is compared, time included: building a new value from the text alone
        // would lose the 15:30.
        QCOMPARE(field->dateValue(), stored);
    }

    void theCalendarDropsDownFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void theCalendarDropsDownFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QWidget window;
        auto *field = new OWDateField(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The calendar has to open on the field's own day, so the field is given one that is not
        // today.
        field->setDate(QDate(2021, 3, 15));
        field->setFocus();
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCalendarWidget *calendar = field->calendar();
        // The popup appears through the event loop, so the check is repeated until it holds or
        // times out. The same goes for the closing below.
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), QDate(2021, 3, 15));

        // Escape closes it without picking; Return picks the day chosen with the arrows.
        QTest::keyClick(calendar, Qt::Key_Escape);
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(field->date(), QDate(2021, 3, 15));
        // Opening it a second time also shows that Escape left the field able to drop the calendar
        // down again.
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(calendar->isVisible());
        calendar->setSelectedDate(QDate(2021, 3, 16));
        // Selecting a day is not yet picking it. QCalendarWidget sends activated on Return or a
        // double click, and the test emits that signal itself in place of the key press.
        emit calendar->activated(calendar->selectedDate());
        QTRY_VERIFY(!calendar->isVisible());
        QCOMPARE(field->date(), QDate(2021, 3, 16));
        QCOMPARE(field->text(), QStringLiteral("3/16/2021"));
    }

    void theItemCountHasPluralForms_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("text");
        // Zero takes the plural in both languages, so the rows cover none, one and many.
        QTest::newRow("English, none") << "en_US" << 0 << "0 items";
        QTest::newRow("English, one") << "en_US" << 1 << "1 item";
        QTest::newRow("English, sixty") << "en_GB" << 60 << "60 items";
        QTest::newRow("German, none") << "de_DE" << 0 << "0 Gegenstände";
        QTest::newRow("German, one") << "de_DE" << 1 << "1 Gegenstand";
        // An Austrian locale has to reach the German texts too, just as en_GB above has to give
        // the English ones.
        QTest::newRow("German, sixty") << "de_AT" << 60 << "60 Gegenstände";
    }

    void theItemCountHasPluralForms()
    {
        QFETCH(QString, locale);
        QFETCH(int, items);
        QFETCH(QString, text);
        // Declared before the store and the controller, so the translators are installed when the
        // controls are made and are removed after those are gone.
        const InLanguage language(locale);
        TempStore store;
        auto context = store.open();
        QVERIFY(context);
        Building *home = addBuilding(*context, QStringLiteral("Home"));
        for (int i = 0; i < items; ++i)
            addItem(*context, home, QStringLiteral("Unsorted"), {.name = QString::number(i)});
        OWCollectionViewController list;
        list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Unsorted")), home, context.get());
        // The count is shown twice, on the list page and on the photo page, and both labels must
        // agree without the view being switched.
        QCOMPARE(list.itemCountField()->text(), text);
        QCOMPARE(list.gridPage()->findChild<QLabel *>("itemCountOnPhotoView")->text(), text);
    }

    void menusFollowTheLinuxConventions_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("expectedTitles");
        QTest::newRow("English") << "en_US" << QStringList({"&File", "&Edit", "&View", "&Help"});
        QTest::newRow("German") << "de_DE"
                                << QStringList({"&Datei", "&Bearbeiten", "&Ansicht", "&Hilfe"});
    }

    void menusFollowTheLinuxConventions()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, expectedTitles);
        const InLanguage language(locale);
        OWAppDelegate delegate;
        // This case leaves FirstLaunch unset and makes no store, unlike the later ones, so the
        // reply to the welcome window is arranged before the launch that would wait for it.
        answerWelcomeWindow(delegate);
        QVERIFY(launchUntilLoaded(delegate));
        OWMainWindow *window = delegate.window();
        QStringList titles;
        for (QAction *menu : window->menuBar()->actions())
            titles << menu->text();
        // No application menu in the manner of another system.
        QCOMPARE(titles, expectedTitles);

        const QList<QAction *> file = window->fileMenu()->actions();
        // Object names are not translated, so the same checks on position serve both languages:
        // Quit ends File, Preferences ends Edit and About ends Help.
        QCOMPARE(file.constLast()->objectName(), QStringLiteral("quitAction"));
        QCOMPARE(file.constLast()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        const QList<QAction *> edit = window->editMenu()->actions();
        QCOMPARE(edit.constLast()->objectName(), QStringLiteral("preferencesAction"));
        const auto find = std::find(edit.begin(), edit.end(), window->findAction());
        QVERIFY(find != edit.end());
        QCOMPARE(window->findAction()->shortcut(), QKeySequence(QKeySequence::Find));
        QCOMPARE(window->helpMenu()->actions().constLast()->objectName(),
                 QStringLiteral("aboutAction"));

        // One mnemonic per letter: among the menus, and among each menu's commands.
        QStringList shared = sharedMnemonics(window->menuBar()->actions());
        for (QMenu *menu :
             {window->fileMenu(), window->editMenu(), window->viewMenu(), window->helpMenu()})
            shared << sharedMnemonics(menu->actions());
        QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));

        // Find puts the keyboard in the search field.
        window->findAction()->trigger();
        QTRY_COMPARE(QApplication::focusWidget(), window->searchField());
    }

    void tabWalksThroughEachPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("inOrder"); // these, in this order, among the controls met
        QTest::newRow("list") << "list"
                              << "sourceList" << QStringList{"sourceList", "itemTable"};
        QTest::newRow("photo grid")
            << "grid"
            << "sourceList" << QStringList{"sourceList", "photoCollectionView"};
        // The lists need not be complete: other controls may come between these names, as long as
        // the names keep this order.
        QTest::newRow("item editor")
            << "item"
            << "itemName" << QStringList{"itemName",          "itemLocation",
                                         "dateAcquired",      "unknownDateCheckBox",
                                         "itemValue",         "itemDetailType",
                                         "itemWarrantyNotes", "cancelItemButton",
                                         "saveItemButton",    "photoWell"};
        QTest::newRow("building editor")
            << "building"
            << "buildingName"
            << QStringList{"buildingName",  "buildingAddress", "buildingOwnership", "purchaseDate",
                           "purchasePrice", "yearBuilt",       "squareFootage"};
    }
    void tabWalksThroughEachPage()
    {
        QFETCH(QString, page);
        QFETCH(QString, start);
        QFETCH(QStringList, inOrder);
        // Set before the launch, so that it counts as a later start and goes straight to the store
        // made below.
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
        OWAppDelegate delegate;
        makeStore(storePath(delegate));
        QVERIFY(launchUntilLoaded(delegate));
        OWMainWindow *window = delegate.window();
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // tabWalk() would then fail at its first step.
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (page == "list" || page == "grid") {
            delegate.sourceListController()->sourceList()->setFocus();
            if (page == "grid")
                delegate.setViewStylePhoto();
            else
                delegate.setViewStyleList();
            // The room sits below its building in the tree, so the match is recursive. It stops at
            // the first hit, and value(0) gives an invalid index when there is none.
            const QModelIndex kitchen =
                delegate.sourceListController()
                    ->sourceList()
                    ->model()
                    ->match(delegate.sourceListController()->sourceList()->model()->index(0, 0),
                            Qt::DisplayRole, QStringLiteral("Kitchen"), 1,
                            Qt::MatchRecursive | Qt::MatchExactly)
                    .value(0);
            QVERIFY(kitchen.isValid());
            delegate.sourceListController()->sourceList()->setCurrentIndex(kitchen);
        } else if (page == "item") {
            delegate.interfaceActionController()->createNewItem();
        } else {
            delegate.interfaceActionController()->showEditBuildingScreen();
        }
        // Lets the page switch and its layout take effect before the start control is tested for
        // visibility.
        QCoreApplication::processEvents();
        // For the editors the start is looked up in the current page alone. The source list lies
        // outside the pages, so the list and grid rows search the whole window.
        QWidget *within = page == "item" || page == "building" ? delegate.tabView()->currentWidget()
                                                               : static_cast<QWidget *>(window);
        auto *first = within->findChild<QWidget *>(start);
        QVERIFY(first);
        // A hidden widget does not take the focus, so this is checked before the walk; the message
        // names the page that was showing instead.
        QVERIFY2(first->isVisible(),
                 qPrintable(QString::number(delegate.tabView()->currentIndex())));
        QString failure;
        const QStringList met = tabWalk(first, &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Starts below the first index, so the start control at 0 passes. If the names are met at
        // 0 and 2, the checks are 0 > -1 and then 2 > 0; a name met at 1 after that would come too
        // early.
        qsizetype at = -1;
        for (const QString &name : inOrder) {
            const qsizetype found = met.indexOf(name);
            QVERIFY2(found >= 0, qPrintable(name + QStringLiteral(" is not reached: ") +
                                            met.join(QStringLiteral(", "))));
            QVERIFY2(found > at, qPrintable(name + QStringLiteral(" comes too early: ") +
                                            met.join(QStringLiteral(", "))));
            at = found;
        }
        // The search field is always within reach.
        QVERIFY2(met.contains(QStringLiteral("searchField")), qPrintable(met.join(", ")));
    }

    void theListAndTheEditorFitAtTheLeastWindowSize_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
    }

    void theListAndTheEditorFitAtTheLeastWindowSize()
    {
        QFETCH(QString, locale);
        const InLanguage language(locale);
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
        OWAppDelegate delegate;
        makeStore(storePath(delegate));
        QVERIFY(launchUntilLoaded(delegate));
        OWMainWindow *window = delegate.window();
        window->resize(OWMainWindow::minimumWindowSize);
        QAbstractItemView *sidebar = delegate.sourceListController()->sourceList();
        // The room's name is the user's data and is not translated, so the lookup works in the
        // German row too.
        const QModelIndex kitchen =
            sidebar->model()
                ->match(sidebar->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Kitchen"),
                        1, Qt::MatchRecursive | Qt::MatchExactly)
                .value(0);
        QVERIFY(kitchen.isValid());
        sidebar->setCurrentIndex(kitchen);
        // The item chosen in the list opens the detail pane beside it, narrowing the list.
        QTableView *table = delegate.collectionViewController()->itemTable();
        table->selectRow(0);
        // The pane has to be open before the columns are measured, since it takes its width from
        // the list.
        QTRY_VERIFY(delegate.collectionViewController()->collectionDetailView()->isVisible());
        QHeaderView *header = table->horizontalHeader();
        // The list makes room by hiding columns, not by scrolling sideways: Room goes, while name,
        // value and date stay.
        QTRY_VERIFY(header->isSectionHidden(OWItemListModel::RoomColumn));
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        for (int column : {int(OWItemListModel::NameColumn), int(OWItemListModel::ValueColumn),
                           int(OWItemListModel::DateColumn)})
            QVERIFY2(!header->isSectionHidden(column), qPrintable(QString::number(column)));
        // Retried because the widths settle after the columns are hidden. On failure the message
        // gives the name column's width and the room there was.
        QTRY_VERIFY2(header->sectionSize(OWItemListModel::NameColumn) >= 120,
                     qPrintable(QStringLiteral("%1 of %2")
                                    .arg(header->sectionSize(OWItemListModel::NameColumn))
                                    .arg(table->viewport()->width())));
        // Hiding columns and narrowing the list must not lose the selection; the editor below also
        // depends on it.
        QCOMPARE(delegate.collectionViewController()->selectedItem()->name(),
                 QStringLiteral("Kettle"));
        // A wider window brings the columns back.
        window->resize(1400, 900);
        QTRY_VERIFY(!header->isSectionHidden(OWItemListModel::RoomColumn));
        QVERIFY(!header->isSectionHidden(OWItemListModel::TypeColumn));

        // The item editor fits too: nothing is cut off on the right.
        window->resize(OWMainWindow::minimumWindowSize);
        // No item is passed, and the check on the name at the end shows that the editor opened on
        // the item selected in the list.
        delegate.interfaceActionController()->editItem(nullptr);
        OWItemEditorPage *page = delegate.interfaceActionController()->itemEditorPage();
        QTRY_VERIFY(page->isVisible());
        auto *scroll = page->findChild<QScrollArea *>();
        // A content widget wider than the viewport would have to be scrolled sideways to be seen
        // in full.
        QTRY_VERIFY(scroll->widget()->width() <= scroll->viewport()->width());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(page->itemName->text(), QStringLiteral("Kettle"));
    }

    void aNewItemEditorStartsAtItsTopWithTheName()
    {
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
        OWAppDelegate delegate;
        makeStore(storePath(delegate));
        QVERIFY(launchUntilLoaded(delegate));
        OWMainWindow *window = delegate.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        delegate.interfaceActionController()->createNewItem();
        OWItemEditorPage *page = delegate.interfaceActionController()->itemEditorPage();
        auto *scroll = page->findChild<QScrollArea *>();
        // Leaves the page scrolled to its end before it is cancelled. The same page object serves
        // the next new item, so an old scroll position would show up there.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        page->cancelButton->click();
        delegate.interfaceActionController()->createNewItem();
        QCOMPARE(scroll->verticalScrollBar()->value(), 0);
        QTRY_COMPARE(QApplication::focusWidget(), page->itemName);
        // Return in the name saves as Save does.
        QTest::keyClicks(page->itemName, QStringLiteral("Teapot"));
        QTest::keyClick(page->itemName, Qt::Key_Return);
        // Coming back to the list page shows that Return went through with the save instead of
        // staying in the editor.
        QTRY_COMPARE(delegate.tabView()->currentIndex(), int(OWMainWindow::ListPage));
        QVERIFY(delegate.collectionViewController()->dataSource().size() >= 1);
    }

    void contrastIsMeasuredAsWcagDoes()
    {
        // Black on white is (1 + 0.05) / (0 + 0.05) = 21. The ratio is scaled and rounded so that
        // a small floating-point error does not matter.
        QCOMPARE(qRound(OWColors::contrastRatio(Qt::black, Qt::white) * 100), 2100);
        QCOMPARE(OWColors::contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0);
        // #767676 on white is the lightest grey that passes AA.
        QVERIFY(OWColors::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) >= 4.5);
        // One step lighter falls just short: #767676 on white gives about 4.54, #777777 about
        // 4.48.
        QVERIFY(OWColors::contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white) < 4.5);
    }

    void handDrawnColoursReadInLightAndDarkThemes_data()
    {
        QTest::addColumn<QPalette>("palette");
        // QStyleFactory::create leaves the new style to its caller, so the pointer deletes it when
        // this function ends. The palette is returned by value and outlives it.
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QTest::newRow("Fusion light") << fusion->standardPalette();
        QTest::newRow("Fusion dark") << darkPalette(
            QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x2a, 0x2a), QColor(0x2a, 0x82, 0xda));
        QTest::newRow("Adwaita dark") << darkPalette(
            QColor(0x24, 0x24, 0x24), QColor(0x1e, 0x1e, 0x1e), QColor(0x35, 0x84, 0xe4));
        QTest::newRow("Breeze dark") << darkPalette(
            QColor(0x20, 0x23, 0x26), QColor(0x14, 0x16, 0x17), QColor(0x3d, 0xae, 0xe9));
    }
    void handDrawnColoursReadInLightAndDarkThemes()
    {
        QFETCH(QPalette, palette);
        const auto readable = [](const QColor &text, const QColor &background) {
            return OWColors::contrastRatio(text, background) >= OWColors::minimumTextContrast;
        };
        // The chip's colours depend on the group, so an inactive window is checked as well as the
        // active one.
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const OWColors::Chip chip = OWColors::chip(palette, group);
            QVERIFY2(readable(chip.text, chip.fill),
                     qPrintable(chip.text.name() + " on " + chip.fill.name()));
        }
        // Counts, notes and the sidebar's group titles.
        QVERIFY(readable(OWColors::faintText(palette), palette.color(QPalette::Window)));
        // The same faint text on a list's background, which has its own colour and so needs its
        // own check.
        QVERIFY(readable(OWColors::faintText(palette, QPalette::Base, QPalette::Text),
                         palette.color(QPalette::Base)));
        // The chosen view style and the Match Case toggle, on the highlight colour.
        const QColor highlight = palette.color(QPalette::Highlight);
        // The highlighted-text colour is only the preferred one. White on the Breeze dark
        // highlight reaches about 2.5 to 1, far below the 4.5 of AA, so it cannot simply be handed
        // back there.
        QVERIFY(readable(OWColors::readableOn(highlight, palette.color(QPalette::HighlightedText)),
                         highlight));
        // The sidebar's badges.
        const QColor mid = palette.color(QPalette::Mid);
        QVERIFY(readable(OWColors::readableOn(mid, palette.color(QPalette::HighlightedText)), mid));
        // A refused field's tint.
        QWidget window;
        // The palette is set before the field is marked, so the field already has the theme's
        // colours when it is tinted. The check then reads the field's own palette, not the
        // window's.
        window.setPalette(palette);
        auto *field = new QLineEdit(&window);
        OWFieldCheck::markRefused(field, QStringLiteral("no"));
        QVERIFY(readable(field->palette().color(QPalette::Text),
                         field->palette().color(QPalette::Base)));

        // The view-style switch shows which style is chosen.
        OWAppDelegate delegate;
        // The application is not launched here; its window and controllers are there once the
        // delegate is made, which is enough to colour the switch.
        delegate.window()->setPalette(palette);
        QWidget *styleSwitch = delegate.collectionViewController()->viewStyleSwitch();
        auto *list = styleSwitch->findChild<QToolButton *>(QStringLiteral("listStyleButton"));
        auto *photos = styleSwitch->findChild<QToolButton *>(QStringLiteral("photoStyleButton"));
        photos->click();
        QVERIFY(photos->isChecked());
        QCOMPARE(photos->palette().color(QPalette::Button), highlight);
        QVERIFY(readable(photos->palette().color(QPalette::ButtonText), highlight));
        // The other button must not carry the highlight too, or the switch would not tell the two
        // styles apart.
        QVERIFY(list->palette().color(QPalette::Button) != highlight);
    }

    void theArrowsStepADay()
    {
        QWidget window;
        auto *field = new OWDateField(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 2021 is not a leap year, so one step up from 28 February crosses into March. Two steps
        // down then lead back over 28 to 27 February.
        field->setDate(QDate(2021, 2, 28));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Up);
        QCOMPARE(field->date(), QDate(2021, 3, 1));
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Down);
        QCOMPARE(field->date(), QDate(2021, 2, 27));
    }

private:
    // Holds the directories of all runs. It belongs to the test object, so they are deleted
    // together when that object goes, not after each case.
    QTemporaryDir m_home;
};

// The test class is declared in this .cpp, so moc's code for it is included below; without that
// include its meta-object would be undefined at link time.
int main(int argc, char *argv[])
{
    return runAppTest<TestDesktop>(argc, argv);
}

#include "tst_desktop.moc"
