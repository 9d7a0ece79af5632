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

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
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
    measureTyping(delegate, true);
    measureTyping(delegate, false);
    measureTyping(delegate, true, false);
    measureTyping(delegate, false, false);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchMatchCase, true);
    measureBaseline(delegate);
    measureRoom(delegate);
    return 0;
}
