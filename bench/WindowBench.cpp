#include "WindowBench.h"

#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemListModel.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include "model/SqliteDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRuns = 11;
const QString kWord = QStringLiteral("Walnut"); // six letters; names begin with it

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const QString &name, double value, const char *unit)
{
    std::printf("%s %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

// How long this process has existed, from the kernel's record of its start (to a clock tick):
// loading the program and its libraries count, as they do for a user who starts it.
double processAgeMs()
{
    // /proc files tell no size, so they are read as a stream.
    std::FILE *file = std::fopen("/proc/self/stat", "r");
    if (!file)
        return -1;
    char buffer[1024] = {};
    const size_t length = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    const QByteArray line(buffer, qsizetype(length));
    // The fields after the command name (which is in parentheses and may hold spaces); the
    // start time is the 22nd field of the line, the 20th after the name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startSeconds = fields[19].toDouble() / double(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - startSeconds) * 1000.0;
}

// Counts the paint events a widget receives, so that a measurement can end once the frame
// after an input is painted rather than when the model has changed.
class PaintProbe : public QObject
{
public:
    explicit PaintProbe(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int paints() const { return m_paints; }

    // Runs the event loop until the widget has painted again (the paint done, since the loop
    // returns after handling the event); false when nothing is painted within the time limit.
    bool waitForPaint(int previous, int timeoutMs = 10000) const
    {
        QElapsedTimer limit;
        limit.start();
        while (m_paints == previous) {
            if (limit.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            5);
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_paints = 0;
};

// Types one key into a field and times it to the painted frame of the list after it. A
// keystroke that changes nothing on screen paints nothing: it ends when the events it caused
// have been handled.
double keystrokeToPaintMs(QLineEdit *field, QChar key, const PaintProbe &probe)
{
    const int before = probe.paints();
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(field, key.toLatin1());
    QCoreApplication::processEvents();
    const double handledMs = double(timer.nsecsElapsed()) / 1e6;
    if (probe.paints() == before && !probe.waitForPaint(before, 1000))
        return handledMs;
    return double(timer.nsecsElapsed()) / 1e6;
}

// The plain baseline: a window with a line edit and a table over the same names held in
// memory, filtered as the user types by Qt's own proxy model, timed from key to painted frame.
void measurePlainWindow(const QStringList &names)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *table = new QTableView(&window);
    layout->addWidget(field);
    layout->addWidget(table);
    auto *source = new QStringListModel(names, &window);
    auto *filter = new QSortFilterProxyModel(&window);
    filter->setSourceModel(source);
    filter->sort(0);
    table->setModel(filter);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(field, &QLineEdit::textChanged, filter,
                     [filter](const QString &text) { filter->setFilterFixedString(text); });
    window.resize(1000, 700);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return;
    PaintProbe probe(table->viewport());
    std::vector<std::vector<double>> perKeystroke(size_t(kWord.size()));
    for (int run = 0; run < kRuns; ++run) {
        field->clear();
        probe.waitForPaint(probe.paints(), 200);
        for (int length = 1; length <= kWord.size(); ++length)
            perKeystroke[size_t(length - 1)].push_back(
                keystrokeToPaintMs(field, kWord[length - 1], probe));
    }
    double worst = 0;
    for (const std::vector<double> &runs : perKeystroke)
        worst = std::max(worst, medianOf(runs));
    print(QStringLiteral("baseline_plain_window_keystroke_painted_first_ms"),
          medianOf(perKeystroke.front()), "ms");
    print(QStringLiteral("baseline_plain_window_keystroke_painted_worst_ms"), worst, "ms");
}

// The on-disk baseline: the same names in an FTS5 index with the trigram tokenizer (built here,
// in memory, from the store's names), asked for each prefix of the typed word; a word shorter
// than a trigram is a plain scan of the names, as an index cannot answer it.
void measureFts5(const QString &storePath)
{
    SqliteDatabase db;
    if (!db.open(storePath, SqliteDatabase::OpenMode::ReadOnly))
        return;
    QElapsedTimer timer;
    timer.start();
    // The index lives in the connection's temporary schema: the store itself is not touched.
    if (!db.exec(QStringLiteral("CREATE VIRTUAL TABLE temp.names USING "
                                "fts5(name, tokenize = 'trigram case_sensitive 1')")) ||
        !db.exec(QStringLiteral("INSERT INTO temp.names(rowid, name) SELECT id, name FROM Item"))) {
        std::printf("# the FTS5 baseline is not available here: %s\n", qPrintable(db.lastError()));
        return;
    }
    print(QStringLiteral("baseline_fts5_index_build_ms"), double(timer.nsecsElapsed()) / 1e6, "ms");
    double worst = 0;
    for (int length = 1; length <= kWord.size(); ++length) {
        const QString prefix = kWord.left(length);
        SqliteStatement query = db.prepare(
            length >= 3 ? QStringLiteral("SELECT name FROM names WHERE names MATCH ?1 "
                                         "ORDER BY name COLLATE BINARY")
                        : QStringLiteral("SELECT name FROM Item WHERE instr(name, ?1) > 0 "
                                         "ORDER BY name COLLATE BINARY"));
        std::vector<double> runs;
        qint64 rows = 0;
        for (int run = 0; run < kRuns; ++run) {
            timer.restart();
            query.reset();
            query.bindText(1, length >= 3 ? QLatin1Char('"') + prefix + QLatin1Char('"') : prefix);
            rows = 0;
            if (!query.forEachRow([&] { ++rows; }))
                rows = -1;
            runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        worst = std::max(worst, medianOf(runs));
        std::printf("# fts5 \"%s\": %lld names\n", qPrintable(prefix),
                    static_cast<long long>(rows));
    }
    print(QStringLiteral("baseline_fts5_query_worst_ms"), worst, "ms");
}

// Search as you type: the field's text grows by one letter per keystroke; each keystroke is
// timed from the text change to the list's model holding the results.
void measureTyping(OWAppDelegate &delegate, bool allDetails, bool matchCase = true)
{
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchAllDetails, allDetails);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchMatchCase, matchCase);
    QLineEdit *field = delegate.searchField();
    OWItemListModel *model = delegate.collectionViewController()->model();
    std::vector<std::vector<double>> perKeystroke(size_t(kWord.size()));
    std::vector<int> rows(size_t(kWord.size()));
    for (int run = 0; run < kRuns; ++run) {
        field->clear();
        QApplication::processEvents();
        for (int length = 1; length <= kWord.size(); ++length) {
            QElapsedTimer timer;
            timer.start();
            field->setText(kWord.left(length));
            perKeystroke[size_t(length - 1)].push_back(double(timer.nsecsElapsed()) / 1e6);
            rows[size_t(length - 1)] = model->rowCount();
            QApplication::processEvents(); // let the views paint, as between real keystrokes
        }
    }
    // With "Match Case" off the same typing ignores case and diacritics.
    const char *mode = allDetails ? (matchCase ? "all_details" : "all_details_folded")
                                  : (matchCase ? "names_only" : "names_only_folded");
    double worst = 0;
    for (int length = 1; length <= kWord.size(); ++length) {
        const double ms = medianOf(perKeystroke[size_t(length - 1)]);
        worst = std::max(worst, ms);
        print(
            QStringLiteral("search_keystroke_%1_%2_ms").arg(QString::fromLatin1(mode)).arg(length),
            ms, "ms");
        std::printf("# \"%s\" listed %d items\n", qPrintable(kWord.left(length)),
                    rows[size_t(length - 1)]);
    }
    print(QStringLiteral("search_keystroke_%1_worst_ms").arg(QString::fromLatin1(mode)), worst,
          "ms");
}

// The same first keystroke answered by predicate fetches over every item, for comparison.
void measureBaseline(OWAppDelegate &delegate)
{
    ObjectContext *context = delegate.managedObjectContext();
    Building *building = delegate.currentBuilding();
    const QString text = kWord.left(1);
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QList<Item *> found =
            context
                ->fetch<Item>([&](const Item *item) {
                    if (!item->inRoom() || item->inRoom()->inBuilding() != building)
                        return false;
                    for (const QString &field :
                         {item->name(), item->attribute(1), item->attribute(2), item->attribute(3),
                          item->attribute(4), item->notes(), item->warrantyProvider()}) {
                        if (field.contains(text))
                            return true;
                    }
                    return false;
                })
                .value();
        std::stable_sort(found.begin(), found.end(), [](const Item *a, const Item *b) {
            return QString::compare(a->name(), b->name()) < 0;
        });
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    print(QStringLiteral("baseline_predicate_search_first_keystroke_ms"), medianOf(runs), "ms");
}

// Selecting the biggest room in the sidebar, timed to the list's model holding its items.
void measureRoom(OWAppDelegate &delegate)
{
    OWSourceListController *sidebar = delegate.sourceListController();
    OWItemListModel *model = delegate.collectionViewController()->model();
    const QList<Room *> rooms = delegate.currentBuilding()->containsRooms();
    Room *biggest = *std::max_element(rooms.begin(), rooms.end(), [](Room *a, Room *b) {
        return a->containsItems().size() < b->containsItems().size();
    });
    Room *other = rooms.first() == biggest ? rooms.last() : rooms.first();
    auto select = [&](Room *room) {
        const QModelIndex index = sidebar->model()->indexForObject(room);
        sidebar->sourceList()->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect);
    };
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        select(other);
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        select(biggest);
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
        QApplication::processEvents();
    }
    std::printf("# the room \"%s\" holds %lld items\n", qPrintable(biggest->name()),
                static_cast<long long>(model->rowCount()));
    print(QStringLiteral("room_select_ms"), medianOf(runs), "ms");
}

} // namespace

int measureWindow(int argc, char **argv, const QString &folder)
{
    QTemporaryDir config;
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Belvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchAsYouType, true);

    OWAppDelegate delegate;
    QElapsedTimer launch;
    launch.start();
    delegate.applicationDidFinishLaunching();
    if (!QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 60000)) {
        std::fprintf(stderr, "belvane-bench: the main window did not open\n");
        return 1;
    }
    print(QStringLiteral("window_launch_ms"), double(launch.nsecsElapsed()) / 1e6, "ms");
    if (const Building *shown = delegate.currentBuilding())
        std::printf("# the window shows the building \"%s\"\n", qPrintable(shown->name()));
    // The window opens on the building's overview: the launch ends when its first frame has
    // been painted, which is when the event loop is idle again after the window became exposed.
    if (!QTest::qWaitForWindowExposed(delegate.window(), 60000)) {
        std::fprintf(stderr, "belvane-bench: the main window was not shown\n");
        return 1;
    }
    QCoreApplication::processEvents();
    print(QStringLiteral("process_start_to_window_painted_ms"), processAgeMs(), "ms");
    QTableView *list = delegate.collectionViewController()->itemTable();
    PaintProbe probe(list->viewport());
    // The first keystroke after launch, on its own: whatever is made on first use is in it.
    {
        QLineEdit *field = delegate.searchField();
        field->setFocus();
        print(QStringLiteral("first_keystroke_painted_ms"),
              keystrokeToPaintMs(field, kWord[0], probe), "ms");
        std::vector<double> later;
        for (int length = 2; length <= kWord.size(); ++length)
            later.push_back(keystrokeToPaintMs(field, kWord[length - 1], probe));
        print(QStringLiteral("later_keystrokes_painted_worst_ms"),
              *std::max_element(later.begin(), later.end()), "ms");
        field->clear();
        probe.waitForPaint(probe.paints(), 2000);
    }
    measureTyping(delegate, true);
    measureTyping(delegate, false);
    measureTyping(delegate, true, false);
    measureTyping(delegate, false, false);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchMatchCase, true);
    measureBaseline(delegate);
    measureRoom(delegate);

    QStringList names;
    const QList<Item *> items =
        delegate.managedObjectContext()->fetch<Item>().value_or(QList<Item *>());
    names.reserve(items.size());
    for (const Item *item : items)
        names.append(item->name());
    measurePlainWindow(names);
    measureFts5(delegate.managedObjectContext()->storePath());
    return 0;
}
