/*
 * Fills an SQLite store with items that each carry a photo, then times two ways of turning them
 * into a PDF, each in a child process. runReportBench builds the store and starts the children in
 * turn; measureReport is what each child runs, with "baseline" for plain text lines and anything
 * else for the full report. Both paths build the same report contents inside the timed span, so
 * their difference is the cost of layout, row views and photos. Parent and child find the same
 * store because both derive its path from the folder.
 */
#include "ReportBench.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "report/OWReportContents.h"
#include "report/OWReportPdfExport.h"
#include "report_gui/OWPrintableReportView.h"
#include "report_gui/OWReportViewDelegate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QtConcurrent/QtConcurrentMap>

#include <cstdio>
#include <random>

namespace {

constexpr int kRooms = 40;
constexpr int kPhotoPool = 64; // distinct pictures, each item stores its own copy
constexpr int kPhotoSide = 512;

// The flush matters because the children write to the same stdout as the parent: text left in a
// buffer would come out after theirs.
void figure(const char *name, double value, const char *unit)
{
    std::printf("%s %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

int failed(const QString &message)
{
    std::fprintf(stderr, "belvane-bench: %s\n", qPrintable(message));
    return 1;
}

// Returns the highest resident memory of this process so far, in kB, or -1 when it cannot be read.
// As a peak it includes what was used before the export, which is why measureReport also takes a
// reading up front.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A photo-like picture: a gradient, soft blobs and a little sensor noise.
QImage makePhoto(quint32 seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> noise(-3, 3);
    QImage image(kPhotoSide, kPhotoSide, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPhotoSide, kPhotoSide);
    gradient.setColorAt(0, QColor(channel(rng), channel(rng), channel(rng)));
    gradient.setColorAt(1, QColor(channel(rng), channel(rng), channel(rng)));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    std::uniform_int_distribution<int> position(0, kPhotoSide), radius(30, 160);
    for (int i = 0; i < 6; ++i) {
        painter.setBrush(QColor(channel(rng), channel(rng), channel(rng), 160));
        const int r = radius(rng);
        painter.drawEllipse(QPoint(position(rng), position(rng)), r, r);
    }
    // Painting has to end before the loop below writes to the pixels directly.
    painter.end();
    // Only every second row gets noise, 256 of the 512. The clamp keeps a channel in range: 254 +
    // 3 becomes 255, where qRgb alone would keep the low 8 bits and give 1.
    for (int y = 0; y < kPhotoSide; y += 2) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kPhotoSide; ++x) {
            const int n = noise(rng);
            line[x] =
                qRgb(std::clamp(qRed(line[x]) + n, 0, 255), std::clamp(qGreen(line[x]) + n, 0, 255),
                     std::clamp(qBlue(line[x]) + n, 0, 255));
        }
    }
    return image;
}

QString storeOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("report-store.sqlite"));
}

// Replaces any earlier store at this path. Returns false if the store cannot be opened or a save
// fails. Saving happens only inside the item loop, so itemCount must be at least 1.
bool buildStore(const QString &path, int itemCount)
{
    // The empty suffix stands for the database file; its write-ahead log and shared-memory files
    // must not outlive it and meet the new one.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(path, &error);
    if (!context)
        return false;
    auto *building = context->insertNewObject<Building>();
    building->setName(QStringLiteral("Report House"));
    building->setUid(OWUIDMaker::makeUID());
    std::vector<Room *> rooms;
    for (int r = 0; r < kRooms; ++r) {
        auto *room = context->insertNewObject<Room>();
        room->setName(QStringLiteral("Room %1").arg(r + 1, 2, 10, QLatin1Char('0')));
        room->setIcon(QStringLiteral("box_front"));
        room->setUid(OWUIDMaker::makeUID());
        room->setInBuilding(building);
        rooms.push_back(room);
    }
    std::vector<int> seeds;
    for (int p = 0; p < kPhotoPool; ++p)
        seeds.push_back(p + 1);
    const QList<QByteArray> photos =
        QtConcurrent::blockingMapped<QList<QByteArray>>(seeds, [](int seed) {
            // Each call makes its own transformer and picture, so the parallel calls share no
            // state. The pictures are encoded once here and then reused, which keeps image work
            // out of the item loop.
            return ItemImageToDataTransformer().transformedValue(makePhoto(quint32(seed) * 7919u));
        });
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> cents(99, 499999);
    // Dates advance one day per item, from 1 January 2005 to 1 March 2024, and start over after
    // 7000 items.
    const QDateTime first(QDate(2005, 1, 1), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < itemCount; ++i) {
        auto *item = context->insertNewObject<Item>();
        item->setName(QStringLiteral("Belonging %1").arg(i + 1, 5, 10, QLatin1Char('0')));
        item->setValue(cents(rng) / 100.0);
        item->setDate(first.addDays(i % 7000));
        item->setUid(OWUIDMaker::makeUID());
        item->setInRoom(rooms[size_t(i % kRooms)]);
        // Item 64 gets the same picture as item 0, as the index wraps at the size of the pool.
        item->setValue(Item::Image, photos[i % photos.size()]);
        // 10000 items make five saves; the second test covers a last batch of fewer than 2000. The
        // undo record is emptied after each save so that it does not grow with the store.
        if ((i + 1) % 2000 == 0 || i + 1 == itemCount) {
            if (!context->save(&error))
                return false;
            context->endUndoGrouping();
            context->undoManager()->clear();
        }
    }
    // Closed before returning, because the caller next reads the file's size and lets other
    // processes open it.
    context->close();
    return true;
}

// The same number of rows as plain text lines on PDF pages: what writing the pages costs
// without the report's layout, row views and photos.
bool writeTextPages(const QString &path, const QStringList &lines)
{
    QPdfWriter writer(path);
    // Resolution and page layout are the report's own, so that both PDFs have pages of the same
    // size. They are set before the painter begins, since the first page takes them from the
    // writer.
    writer.setResolution(OWReportPdfExport::kResolution);
    writer.setPageLayout(OWReportPdfExport::defaultPageLayout());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font = painter.font();
    font.setPointSize(10);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height();
    const int pageHeight = writer.pageLayout().paintRectPixels(writer.resolution()).height();
    // y is the baseline of the text, so the first line starts one line height down or it would be
    // cut off at the top. With a line height of 30 and a page of 100, baselines fall at 30, 60 and
    // 90, and 120 opens a new page.
    int y = lineHeight;
    for (const QString &line : lines) {
        if (y > pageHeight) {
            writer.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    // Ending the painter finishes the document, so a false result here is a failed write too.
    return painter.end();
}

} // namespace

int measureReport(int argc, char **argv, const QString &folder, const QString &what)
{
    // Set before QApplication is constructed, which is when Qt chooses its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storeOf(folder), &error);
    if (!context)
        return failed(QStringLiteral("cannot open the report store: %1").arg(error.toString()));
    Building *building = context->fetch<Building>().value().value(0);
    if (!building)
        return failed(QStringLiteral("the report store has no building"));
    // Read after the store is open and before any report work, so it shows how much of the final
    // peak was there already.
    const qint64 before = peakKb();
    QElapsedTimer timer;
    timer.start();
    const OWReportContents contents = OWReportContents::reportForBuilding(building, *context);
    const QString pdf = QDir(folder).filePath(what + QStringLiteral(".pdf"));
    if (what == QLatin1String("baseline")) {
        QStringList lines;
        for (const OWReportEntry &entry : contents.rows)
            lines.append(QStringLiteral("%1  %2").arg(entry.number).arg(entry.name()));
        if (!writeTextPages(pdf, lines))
            return failed(QStringLiteral("cannot write %1").arg(pdf));
        figure("baseline_text_pdf_10k_rows_s", double(timer.nsecsElapsed()) / 1e9, "s");
        figure("baseline_text_pdf_peak_rss_mb", peakKb() / 1024.0, "MB");
    } else {
        // The widgets belong to the holder, which must outlive the exporter working on the table;
        // the order of declaration ensures it.
        QWidget holder;
        auto *table = new OWPrintableReportView(&holder);
        auto *viewer = new OWReportViewDelegate(&holder);
        viewer->setReportTable(table);
        viewer->loadReportWithDataSource(contents.rows);
        OWReportPdfExport exporter(*table, {contents.buildingName, contents.title, {}}, pdf);
        QString message;
        qint64 pages = 0;
        double longestPageMs = 0;
        QElapsedTimer pageTimer;
        pageTimer.start();
        const bool written = exporter.run(&message, [&](qsizetype done, qsizetype) {
            // Measures the gap between progress calls. Calls at 40, 65 and 130 ms give gaps of 40,
            // 25 and 65, so 65 is kept. The first gap also holds the work done before the first
            // call, and whatever follows the last call is not counted.
            longestPageMs = std::max(longestPageMs, double(pageTimer.nsecsElapsed()) / 1e6);
            pageTimer.restart();
            pages = done;
            return true;
        });
        if (!written)
            return failed(QStringLiteral("the export failed: %1").arg(message));
        figure("report_pdf_10k_items_s", double(timer.nsecsElapsed()) / 1e9, "s");
        figure("report_pdf_peak_rss_mb", peakKb() / 1024.0, "MB");
        figure("report_pdf_longest_page_ms", longestPageMs, "ms");
        std::printf("# report: %lld rows, %lld pages, %.1f MB of PDF\n",
                    static_cast<long long>(contents.rows.size()), static_cast<long long>(pages),
                    QFileInfo(pdf).size() / (1024.0 * 1024.0));
    }
    std::printf("# %s: peak before the export %.1f MB\n", qPrintable(what), before / 1024.0);
    std::fflush(stdout);
    QFile::remove(pdf);
    return 0;
}

int runReportBench(const QString &program, const QString &folder, int items)
{
    QElapsedTimer timer;
    timer.start();
    if (!buildStore(storeOf(folder), items))
        return failed(QStringLiteral("cannot build the report store"));
    std::printf("# report store: %d items with photos, %.1f MB, built in %.1f s\n", items,
                QFileInfo(storeOf(folder)).size() / (1024.0 * 1024.0),
                double(timer.nsecsElapsed()) / 1e9);
    std::fflush(stdout);
    for (const QString &what : {QStringLiteral("baseline"), QStringLiteral("report")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {QStringLiteral("--measure-report"), folder, what});
        if (!child.waitForStarted())
            return failed(QStringLiteral("cannot start the report measurement"));
        // No time limit, and one child at a time, so that the measurements do not compete for the
        // processor and the disk.
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return failed(QStringLiteral("the report measurement failed"));
    }
    std::printf("# goals: report_pdf_10k_items_s <= 15 s, report_pdf_peak_rss_mb <= 400 MB\n");
    std::fflush(stdout);
    return 0;
}
