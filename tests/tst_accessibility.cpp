// Screen-reader access: every control that a keyboard or screen-reader user reaches in the main
// window's pages, the item and building editors and the preferences window has a name that the
// accessibility tree reports.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWInterfaceActionsController.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/ObjectContext.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

// Fills the store file through a context of its own. The context is a local, so it is released on
// return, before init() launches the delegate on the same path.
void makeStore(const QString &path)
{
    // The store's folder may not exist yet: at this point the delegate has been constructed but
    // not launched.
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    Item::itemWithName({.itemWithName = "Kettle",
                        .inRoom = "Kitchen",
                        .withAttributes = {"", "", "", "", ""},
                        .inBuilding = home,
                        .inContext = context.get()});
}

// A widget counts as a control when it passes three filters: it can take focus and is not hidden
// inside its window, it is not a part of a larger control, and it belongs to one of the listed
// classes. A focusable widget of another class is passed over silently.
bool isControl(const QWidget *widget)
{
    if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(widget->window()))
        return false;
    // Parts of a compound control (a combo box's or spin box's text field, a view's scroll
    // bars and headers) are named through the control they belong to.
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        // The walk starts at the parent, so a combo box itself passes while the line edit inside
        // an editable one does not.
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return false;
    }
    // Has to come before the class list below: QHeaderView derives from QAbstractItemView and
    // would otherwise count as a control.
    if (qobject_cast<const QScrollBar *>(widget) || qobject_cast<const QHeaderView *>(widget))
        return false;
    return qobject_cast<const QAbstractButton *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// The controls under root that the accessibility tree leaves without a name.
QStringList unnamedControls(QWidget *root)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Unlike the test in isControl(), isVisible() also needs the window and every parent to be
        // shown. Controls on a stacked page that is not current are therefore skipped, and a test
        // must switch to a page before checking it.
        if (!isControl(widget) || !widget->isVisible())
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        // A control without an accessible interface counts as unnamed, and so does one whose name
        // is only spaces.
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << QStringLiteral("%1 \"%2\"")
                           .arg(QString::fromLatin1(widget->metaObject()->className()),
                                widget->objectName());
        }
    }
    return unnamed;
}

} // namespace

// Each test and each data row gets a delegate and a launch of its own, so an editor left open by
// one cannot affect the next.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The delegate is built first because it supplies the store's path, and launched last so
        // that it finds the building and the item.
        m_delegate = std::make_unique<OWAppDelegate>();
        makeStore(storePath(*m_delegate));
        m_delegate->applicationDidFinishLaunching();
        QVERIFY(QTest::qWaitFor([&] { return m_delegate->window()->isVisible(); }, 3000));
        QVERIFY(QTest::qWaitForWindowExposed(m_delegate->window()));
    }
    void cleanup() { m_delegate.reset(); }

    void mainWindowPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("overview") << 1;
        QTest::newRow("list and detail") << 2;
        QTest::newRow("photo grid") << 3;
    }
    void mainWindowPages()
    {
        QFETCH(int, page);
        // The whole window is searched, so the visible controls around the pages are checked again
        // in each row.
        m_delegate->tabView()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QStringList unnamed = unnamedControls(m_delegate->window());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void itemEditor()
    {
        m_delegate->interfaceActionController()->createNewItem();
        QCoreApplication::processEvents();
        // Confirms that the editor opened; without this, the names on some other page could pass
        // in its place.
        QCOMPARE(m_delegate->tabView()->currentIndex(), 4);
        const QStringList unnamed = unnamedControls(m_delegate->tabView()->currentWidget());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void buildingEditor()
    {
        m_delegate->interfaceActionController()->showEditBuildingScreen();
        QCoreApplication::processEvents();
        QCOMPARE(m_delegate->tabView()->currentIndex(), 5);
        const QStringList unnamed = unnamedControls(m_delegate->tabView()->currentWidget());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

    void preferencePanes_data()
    {
        QTest::addColumn<int>("pane");
        QTest::newRow("general") << 0;
        QTest::newRow("types") << 2;
        QTest::newRow("tags") << 3;
    }
    void preferencePanes()
    {
        QFETCH(int, pane);
        KTPreferencePanel *preferences = m_delegate->preferencePanelController();
        preferences->showWindow();
        preferences->changePanes(pane);
        QCoreApplication::processEvents();
        // The window is found as the active one, so the panel must be shown first. With no active
        // window the test fails instead of passing on an empty search.
        QWidget *window = QApplication::activeWindow();
        QVERIFY(window);
        const QStringList unnamed = unnamedControls(window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
    }

private:
    std::unique_ptr<OWAppDelegate> m_delegate;
};

int main(int argc, char *argv[])
{
    return runAppTest<TestAccessibility>(argc, argv);
}

#include "tst_accessibility.moc"
