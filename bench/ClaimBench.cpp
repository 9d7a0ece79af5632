/*
 * Fills an SQLite store with one building of photographed items, then runs the program again as a
 * child process for each report kind to time its PDF export. runClaimBench is the parent side: it
 * sets the data folder, has buildStore write everything, and starts the children one after
 * another. measureClaim is the child side: it reopens the store, exports one PDF and prints its
 * figures. The two sides share only the folder on disk and the inherited environment, so the store
 * must be saved before a child starts.
 */
#include "ClaimBench.h"

#include "claim/OWClaimReport.h"
#include "claim/OWClaimScope.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWItemPhotos.h"
#include "model/OWPhotoFiles.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"
#include "model/Room.h"
#include "report/OWReportContents.h"
#include "report/OWReportPdfExport.h"
#include "report_gui/OWPrintableReportView.h"
#include "report_gui/OWReportViewDelegate.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

namespace {

constexpr int kRooms = 12;
constexpr int kPhotoPool = 9; // distinct 12-megapixel pictures the items share
// buildStore indexes its captions list by photo slot, so that list needs at least this many
// entries.
constexpr int kPhotosPerItem = 3;
constexpr QSize kPhotoSize(4000, 3000);

// The flush also pushes out remarks printed earlier, which keeps parent and child lines in order
// when stdout is a pipe and therefore fully buffered.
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

// Takes the kernel's high-water mark of resident memory, in kB, over the whole life of the
// process. It does not fall when memory is freed, so it has to be read in a process that exports
// one report only. Gives -1 when it cannot be read.
qint64 peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmHWM:  204800 kB", mid(6) drops the label and the first word of the rest gives
        // 204800, which callers print as 200 MB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QString storeOf(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("claim-store.sqlite"));
}

// A camera-sized JPEG: gradients, shapes and sensor noise, so that it compresses as a photo
// does (some 2 to 4 MB).
QByteArray makeCameraPhoto(quint32 seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    QImage image(kPhotoSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kPhotoSize.width(), kPhotoSize.height());
    gradient.setColorAt(0, QColor(channel(rng), channel(rng), channel(rng)));
    gradient.setColorAt(1, QColor(channel(rng), channel(rng), channel(rng)));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    std::uniform_int_distribution<int> x(0, kPhotoSize.width()), y(0, kPhotoSize.height()),
        radius(100, 900);
    for (int i = 0; i < 14; ++i) {
        painter.setBrush(QColor(channel(rng), channel(rng), channel(rng), 170));
        const int r = radius(rng);
        painter.drawEllipse(QPoint(x(rng), y(rng)), r, r);
    }
    QFont font;
    font.setPixelSize(160);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(200, 200, 3600, 400), Qt::AlignLeft,
                     QStringLiteral("S/N %1").arg(seed * 7919u, 10, 10, QLatin1Char('0')));
    painter.end();
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int row = 0; row < image.height(); ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            // One n for all three channels shifts the brightness rather than the colour. The clamp
            // matters because qRgb keeps only the low 8 bits: 253 + 5 = 258 would wrap to 2
            // instead of stopping at 255.
            const int n = noise(rng);
            const QRgb p = line[column];
            line[column] = qRgb(std::clamp(qRed(p) + n, 0, 255), std::clamp(qGreen(p) + n, 0, 255),
                                std::clamp(qBlue(p) + n, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// The painter is declared after the writer and so is destroyed first, which ends the document
// while the writer still exists. The PDF is therefore complete only once this function has
// returned.
bool writeReceipt(const QString &path)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    QFont font = painter.font();
    font.setPointSize(16);
    painter.setFont(font);
    painter.drawText(painter.viewport().adjusted(200, 200, -200, -200), Qt::AlignTop,
                     QStringLiteral("RECEIPT\n\nOne belonging\n$ 499.00\n\nThank you!"));
    return true;
}

// Returns false at the first step that fails and leaves behind what was written so far. itemCount
// must be at least 1, because the store is saved only inside the item loop.
bool buildStore(const QString &folder, int itemCount, double *addPhotoSeconds)
{
    const QString path = storeOf(folder);
    // The empty suffix is the database itself. SQLite's side files go with it, since a leftover
    // write-ahead log does not belong to the new database.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(path, &error);
    if (!context)
        return false;
    auto *building = context->insertNewObject<Building>();
    building->setName(QStringLiteral("Claim House"));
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

    // One more picture than the pool: the one whose adding is timed.
    std::vector<int> seeds;
    for (int p = 0; p <= kPhotoPool; ++p)
        seeds.push_back(p + 1);
    // The results keep the order of the seeds: pictures[0] to pictures[8] fill the pool, and
    // pictures.last(), from seed 10, is the timed one. Each call has its own generator and image,
    // so the calls can run in parallel without a lock.
    const QList<QByteArray> pictures = QtConcurrent::blockingMapped<QList<QByteArray>>(
        seeds, [](int seed) { return makeCameraPhoto(quint32(seed)); });
    std::printf(
        "# claim store: %d distinct %dx%d JPEG photos of %.1f MB on average\n", kPhotoPool,
        kPhotoSize.width(), kPhotoSize.height(),
        double(std::accumulate(pictures.cbegin(), pictures.cend(), qint64(0),
                               [](qint64 sum, const QByteArray &b) { return sum + b.size(); })) /
            pictures.size() / (1024.0 * 1024.0));

    // Adding one photo as the editor does: read the file, hash it, copy it, make the display
    // image, and give it to the item.
    const QString chosen = QDir(folder).filePath(QStringLiteral("chosen.jpg"));
    {
        QFile file(chosen);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(pictures.last()) != pictures.last().size())
            return false;
    }
    // The timed span includes inserting the item but not saving the store, which happens later in
    // the item loop.
    QElapsedTimer timer;
    timer.start();
    OWPhotoFiles::Prepared timed = OWPhotoFiles::prepareFile(chosen);
    if (!timed.isValid() || !OWPhotoFiles::keepOriginal(timed))
        return false;
    auto *first = context->insertNewObject<Item>();
    first->setName(QStringLiteral("Belonging 0000"));
    first->setInRoom(rooms.front());
    OWItemPhotos::addPhoto(first, timed, QStringLiteral("Serial label"), *context);
    *addPhotoSeconds = double(timer.nsecsElapsed()) / 1e9;
    QFile::remove(chosen);

    QList<OWPhotoFiles::Prepared> pool;
    for (int p = 0; p < kPhotoPool; ++p) {
        pool.append(OWPhotoFiles::prepare(pictures[p]));
        if (!pool.last().isValid() || !OWPhotoFiles::keepOriginal(pool.last()))
            return false;
        // The bytes may go only after keepOriginal has returned; the item loop then hands these
        // entries to addPhoto with the field empty.
        pool.last().original.clear();
    }
    const QString receipt =
        QDir(OWDataLocations::attachmentsFolder()).filePath(QStringLiteral("receipt.pdf"));
    QDir().mkpath(QFileInfo(receipt).absolutePath());
    if (!writeReceipt(receipt))
        return false;

    const QStringList captions = {QString(), QStringLiteral("Serial label"),
                                  QStringLiteral("Receipt")};
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> cents(999, 299999);
    const QDateTime acquired(QDate(2015, 6, 1), QTime(12, 0), Qt::UTC);
    for (int i = 0; i < itemCount; ++i) {
        // Item 0 is the one made for the timing; its placeholder name becomes "Belonging 0001"
        // here.
        Item *item = i == 0 ? first : context->insertNewObject<Item>();
        item->setName(QStringLiteral("Belonging %1").arg(i + 1, 4, 10, QLatin1Char('0')));
        item->setValue(cents(rng) / 100.0);
        item->setReplacementValue(cents(rng) / 90.0);
        item->setQuantity(1 + i % 3);
        item->setPurchasePlace(QStringLiteral("Shop %1").arg(i % 17));
        item->setCondition(Item::ItemCondition(1 + i % 5));
        item->setDate(acquired.addDays(i % 3000));
        item->setUid(OWUIDMaker::makeUID());
        item->setInRoom(rooms[size_t(i % kRooms)]);
        // Item 0 already has the timed photo and so starts at p = 1. The others take three
        // neighbours from the pool: item 1 gets 3, 4 and 5, item 2 gets 6, 7 and 8, and item 3
        // wraps round to 0, 1 and 2.
        for (int p = item->containsPhotos().size(); p < kPhotosPerItem; ++p)
            OWItemPhotos::addPhoto(item, pool[(i * kPhotosPerItem + p) % kPhotoPool], captions[p],
                                   *context);
        auto *attachment = context->insertNewObject<Attachment>();
        attachment->setName(QStringLiteral("receipt.pdf"));
        attachment->setPath(receipt);
        attachment->setUid(OWUIDMaker::makeUID());
        attachment->setForItem(item);
        // With 600 items this saves after items 250, 500 and 600; the second test catches the
        // last, shorter batch. Clearing the undo record after each save keeps it from growing with
        // the item count.
        if ((i + 1) % 250 == 0 || i + 1 == itemCount) {
            if (!context->save(&error))
                return false;
            context->endUndoGrouping();
            context->undoManager()->clear();
        }
    }
    return true;
}

} // namespace

int measureClaim(int argc, char **argv, const QString &folder, const QString &what)
{
    // Must come before QApplication, whose constructor picks the platform plugin; offscreen lets
    // widgets work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storeOf(folder), &error);
    if (!context)
        return failed(QStringLiteral("cannot open the claim store: %1").arg(error.toString()));
    Building *building = context->fetch<Building>().value().value(0);
    if (!building)
        return failed(QStringLiteral("the claim store has no building"));
    const QString pdf = QDir(folder).filePath(what + QStringLiteral(".pdf"));
    QElapsedTimer timer;
    timer.start();
    QString message;
    if (what == QLatin1String("claim")) {
        OWClaimDetails details;
        details.policyholder = QStringLiteral("Alex Example");
        details.policyNumber = QStringLiteral("HO-123456");
        OWClaimReport report(OWClaimScope::forBuilding(building, *context), details);
        if (!report.writePdf(pdf, &message))
            return failed(QStringLiteral("the claim report failed: %1").arg(message));
        figure("claim_pdf_1k_items_s", double(timer.nsecsElapsed()) / 1e9, "s");
        figure("claim_pdf_peak_rss_mb", peakKb() / 1024.0, "MB");
        std::printf("# claim report: %d pages, %.1f MB of PDF\n", report.pageCount(),
                    QFileInfo(pdf).size() / (1024.0 * 1024.0));
    } else {
        const OWReportContents contents = OWReportContents::reportForBuilding(building, *context);
        // The holder owns both widgets and is never shown. The exporter is given the table itself
        // and, being declared later, is destroyed before the holder deletes it.
        QWidget holder;
        auto *table = new OWPrintableReportView(&holder);
        auto *viewer = new OWReportViewDelegate(&holder);
        viewer->setReportTable(table);
        viewer->loadReportWithDataSource(contents.rows);
        OWReportPdfExport exporter(*table, {contents.buildingName, contents.title, {}}, pdf);
        if (!exporter.run(&message, [](qsizetype, qsizetype) { return true; }))
            return failed(QStringLiteral("the ordinary report failed: %1").arg(message));
        figure("ordinary_report_pdf_1k_items_s", double(timer.nsecsElapsed()) / 1e9, "s");
        figure("ordinary_report_pdf_peak_rss_mb", peakKb() / 1024.0, "MB");
    }
    QFile::remove(pdf);
    return 0;
}

// The data folder has to be set before buildStore asks for the attachments folder, and the
// children inherit it through the environment.
int runClaimBench(const QString &program, const QString &folder, int items)
{
    // The originals go into the bench's own data folder, never the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(QDir(folder).filePath(QStringLiteral("data"))));
    QElapsedTimer timer;
    timer.start();
    double addPhotoSeconds = 0;
    if (!buildStore(folder, items, &addPhotoSeconds))
        return failed(QStringLiteral("cannot build the claim store"));
    std::printf("# claim store: %d items, %d photos each, built in %.1f s\n", items, kPhotosPerItem,
                double(timer.nsecsElapsed()) / 1e9);
    figure("add_photo_12mp_s", addPhotoSeconds, "s");
    for (const QString &what : {QStringLiteral("ordinary"), QStringLiteral("claim")}) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(program, {QStringLiteral("--measure-claim"), folder, what});
        if (!child.waitForStarted())
            return failed(QStringLiteral("cannot start the claim measurement"));
        // -1 waits without a limit, where the default gives up after 30 seconds. Waiting here also
        // keeps the two children from running at once and disturbing each other's times.
        child.waitForFinished(-1);
        // The exit code means nothing after a crash, so the way the child ended is tested as well.
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return failed(QStringLiteral("the claim measurement failed"));
    }
    // The goals are printed for the reader only: missing one does not change the exit code.
    std::printf("# goals: claim_pdf_1k_items_s <= 30 s, claim_pdf_peak_rss_mb <= 500 MB, "
                "add_photo_12mp_s <= 0.3 s\n");
    std::fflush(stdout);
    return 0;
}
