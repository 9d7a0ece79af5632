// belvane-bench: builds a large inventory store through the object context and measures how
// the context copes with it: opening, an in-memory name search, a one-item save and peak
// memory, with a plain SQLite scan of the same file as a baseline.
//
// Usage: see kUsage below (belvane-bench --help prints it).
//
// Every figure is printed on a line of its own as `NAME VALUE UNIT`; comments start with '#'.
// The measuring runs in a process of its own so that the memory the build used does not count
// towards the peak.

#include "ClaimBench.h"
#include "PortabilityBench.h"
#include "ReportBench.h"
#include "WindowBench.h"
#include "content/OWFirstLaunchActions.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWPropertyList.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SqliteDatabase.h"
#include "model/StoreError.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <sqlite3.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

// With kRoomsPerBuilding this sets the default store's room count: 5 buildings of 200 rooms make
// 1,000 rooms. The option `--buildings` changes the first factor only.
constexpr int kBuildings = 5;
constexpr int kRoomsPerBuilding = 200;
// buildStore() indexes kTypeNames with this count and no modulo, so it must not exceed the number
// of names there, which is 20 as well.
constexpr int kTypes = 20;
constexpr int kTags = 200;
// Must stay at or below kTags: the tagging loop in buildStore() draws until it has this many
// different tags and would never end otherwise.
constexpr int kTagsPerItem = 3;
constexpr int kImageEvery = 10; // every tenth item has a photo
constexpr int kImageSize = 512;
constexpr int kPhotoPool = 256;   // distinct photos, shared out among the photographed items
// Counts items. Each batch also ends with the undo history being dropped, so this value bounds how
// many inserted photos and strings the history holds at once while building.
constexpr int kSaveEvery = 10000; // objects inserted between two saves
// An odd count makes the median a figure that was really measured: with 21 runs it is the eleventh
// smallest, not a mean of two.
constexpr int kRuns = 21;         // repetitions of the short measurements (median taken)
constexpr int kDefaultItems = 100000;
constexpr int kBigRoomItems = 1000;
constexpr int kReportItems = 10000;

// Three of the 60 nouns contain it ("lamp", "desk lamp", "lampshade") and no adjective does, so
// about 5 % of the items match, some 5,000 of 100,000. It is lower case like the nouns because the
// exact search, the predicate and SQLite's instr() all respect case. measure() also pastes it into
// SQL text between single quotes, so it must not contain one.
const QString kSearchWord = QStringLiteral("lamp");

const char kUsage[] =
    "Usage:\n"
    "  belvane-bench [STORE OPTIONS] [FOLDER]\n"
    "        build a store in FOLDER (default: a temporary folder), then measure it in fresh\n"
    "        processes: opening, search, saving, the window, a report, an import, backup and CSV\n"
    "  belvane-bench --build-only [STORE OPTIONS] FOLDER\n"
    "  belvane-bench --measure FOLDER         measure an existing store "
    "(FOLDER/bench-store.sqlite)\n"
    "  belvane-bench --report-only [--report-items N] [FOLDER]\n"
    "                                         only the report export (default 10,000 items)\n"
    "  belvane-bench --import-only [FOLDER]   only the import of a 10,000-item version-one folder\n"
    "  belvane-bench --claim-only [--claim-items N] [FOLDER]\n"
    "                                         only the claim report (default 1,000 items with\n"
    "                                         three 12-megapixel photos each) beside the ordinary\n"
    "                                         report, and the time to add one such photo\n"
    "  belvane-bench --measure-portability FOLDER\n"
    "                                         only backup, restore check and CSV, on a store that\n"
    "                                         --build-only made in FOLDER\n"
    "  belvane-bench --help                   print this and stop\n"
    "\n"
    "Store options:\n"
    "  --items N           items in the store (default 100000)\n"
    "  --buildings B       buildings they are spread over, 200 rooms each (default 5)\n"
    "  --photos FRACTION   share of the items with a photo, 0 to 1 (default 0.1)\n"
    "\n"
    "Every figure is printed on a line of its own as `NAME VALUE UNIT`; comments start with '#'.\n";

// What the built store holds.
struct StoreShape
{
    int items = kDefaultItems;
    int buildings = kBuildings;
    // A share from 0 to 1; storeShapeArguments() refuses other values. hasPhoto() depends on that
    // upper bound, since an item can hold one photo at most.
    double photos = 1.0 / kImageEvery;

    // The photographed items are spread evenly: item i has one when the running share of
    // photographed items reaches a new whole number there.
    bool hasPhoto(int i) const { return std::floor((i + 1) * photos) != std::floor(i * photos); }
    // The number of photographed items before item i, so it numbers them 0, 1, 2 and so on without
    // a counter. With photos = 0.25, item 3 has a photo because floor(1.0) differs from
    // floor(0.75), and its index is 0; item 7 is the next, with index 1.
    int photoIndex(int i) const { return int(std::floor(i * photos)); }
    // Equals the number of items for which hasPhoto() is true, because the running share starts at
    // 0 and each photographed item raises its whole part by one.
    int photographed() const { return int(std::floor(items * photos)); }
};

// Names are made of these words, so that a "contains" search finds a realistic share of items.
const char *const kAdjectives[] = {
    "Old",    "New",     "Antique", "Vintage", "Small", "Large",   "Brass",  "Oak",
    "Walnut", "Steel",   "Glass",   "Leather", "Wool",  "Ceramic", "Silver", "Black",
    "White",  "Red",     "Blue",    "Green",   "Grey",  "Folding", "Heavy",  "Portable",
    "Modern", "Classic", "Rustic",  "Spare",   "Kids'", "Garden",  "Travel", "Electric"};
const char *const kNouns[] = {
    "lamp",      "desk lamp",   "lampshade",    "chair",   "table",         "sofa",
    "bookcase",  "rug",         "mirror",       "clock",   "kettle",        "toaster",
    "blender",   "television",  "speaker",      "laptop",  "monitor",       "printer",
    "camera",    "guitar",      "piano stool",  "bicycle", "drill",         "saw",
    "ladder",    "vacuum",      "fan",          "heater",  "wardrobe",      "dresser",
    "bed frame", "mattress",    "nightstand",   "vase",    "painting",      "frame",
    "watch",     "necklace",    "ring",         "jacket",  "coat",          "boots",
    "suitcase",  "tent",        "grill",        "mower",   "hose",          "bench",
    "cabinet",   "microwave",   "fridge",       "freezer", "dishwasher",    "oven",
    "pan set",   "knife block", "coffee maker", "radio",   "record player", "headphones"};
const char *const kRoomNames[] = {"Kitchen", "Living Room", "Bedroom", "Bathroom", "Garage",
                                  "Attic",   "Basement",    "Office",  "Hallway",  "Dining Room",
                                  "Study",   "Laundry",     "Nursery", "Shed",     "Guest Room"};
const char *const kRoomIcons[] = {"kitchen", "living_room", "bedroom",  "bathroom",
                                  "garage",  "attic",       "basement", "office",
                                  "hallway", "dining_room", "box_front"};
const char *const kTypeNames[] = {
    "Appliance",    "Furniture", "Electronics", "Jewelry",     "Clothing", "Tools",        "Art",
    "Books",        "Music",     "Sports",      "Kitchenware", "Lighting", "Toys",         "Garden",
    "Collectibles", "Office",    "Bedding",     "Decor",       "Outdoor",  "Miscellaneous"};
const char *const kColors[] = {"red", "orange", "yellow", "green", "blue", "purple", "gray"};
const char *const kProviders[] = {"Acme Care", "HomeShield", "Maker Direct", "StoreCover",
                                  "SafeHome"};

// Takes the array by reference so that its length comes from the type. A plain pointer does not
// compile here, which keeps a decayed array from giving a wrong length.
template <class T, size_t N> constexpr int count(T (&)[N])
{
    return int(N);
}

// Picks one entry with equal chance. The distribution includes both ends, hence size - 1, and
// `size` must be at least 1. Each call advances `rng`, so adding or removing a call changes the
// data generated after it.
QString word(const char *const *list, int size, std::mt19937 &rng)
{
    return QString::fromLatin1(list[std::uniform_int_distribution<int>(0, size - 1)(rng)]);
}

// Goes through nanoseconds because QElapsedTimer::elapsed() gives whole milliseconds, too coarse
// for steps that take only a few of them.
double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy, so the caller's samples keep their order. {9, 1, 4} gives 4; {9, 1, 4, 2}
// gives (2 + 4) / 2 = 3. There must be at least one sample, since an empty vector has no middle to
// read.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Flushes each line at once because the child processes write to the same output. Text still
// buffered here would otherwise appear after theirs when the output goes to a file or a pipe.
void printFigure(const char *name, double value, const char *unit, int decimals = 2)
{
    std::printf("%s %.*f %s\n", name, decimals, value, unit);
    std::fflush(stdout);
}

// Does not return, so the code after a failed check may rely on the condition that was checked. A
// child that ends here exits with code 1, which the parent reads as a failed phase; wrong usage
// gives 2 instead.
void fail(const QString &message)
{
    std::fprintf(stderr, "belvane-bench: %s\n", qPrintable(message));
    std::exit(1);
}

// Peak resident memory of this process, in kB, as the kernel counts it.
qint64 peakResidentKb()
{
    // Files under /proc report no size, so read them whole rather than up to "the end".
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The kernel's line looks like "VmHWM:   123456 kB". Dropping the six characters of the
        // label, trimming and taking the first word leaves 123456. The value is a high-water mark:
        // it never falls when memory is released, so the moment of reading matters.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A photo-like picture: two crossing colour gradients, a few soft blobs and a little sensor
// noise. Flat fills would compress to almost nothing and make the store unrealistically small.
QImage makePhoto(quint32 seed)
{
    // The generator is local and seeded by the argument, so a picture depends on its seed alone
    // and calls on several threads do not disturb each other.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> channel(0, 255);
    std::uniform_int_distribution<int> noise(-4, 4);
    QImage image(kImageSize, kImageSize, QImage::Format_RGB32);
    // Two random end colours for the gradients. The draws below continue from the same generator,
    // so changing their order changes every picture.
    const int r0 = channel(rng), g0 = channel(rng), b0 = channel(rng);
    const int r1 = channel(rng), g1 = channel(rng), b1 = channel(rng);
    struct Blob
    {
        double x, y, radius;
        int r, g, b;
    };
    std::vector<Blob> blobs;
    std::uniform_real_distribution<double> position(0, kImageSize);
    std::uniform_real_distribution<double> radius(30, 140);
    // Blob centres lie within the picture, while radii from 30 to 140 pixels let a blob spread
    // over its edge.
    for (int i = 0; i < 5; ++i)
        blobs.push_back(
            {position(rng), position(rng), radius(rng), channel(rng), channel(rng), channel(rng)});
    for (int y = 0; y < kImageSize; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, which is what makes this cast fit.
        // qRgb() below sets the top byte to 0xff, as that format expects.
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const double v = double(y) / kImageSize;
        for (int x = 0; x < kImageSize; ++x) {
            const double u = double(x) / kImageSize;
            // Red changes from left to right, green from top to bottom and blue with both. Blue
            // can leave the byte range before the noise is added: at the left edge near the
            // bottom, with b0 = b1 = 255, it comes close to 510. The clamp at the end of the loop
            // is therefore needed for more than the noise.
            double r = r0 * (1 - u) + r1 * u, g = g0 * (1 - v) + g1 * v,
                   b = (b0 * (1 - u) + b1 * v) / (1 + u * v);
            for (const Blob &blob : blobs) {
                const double dx = x - blob.x, dy = y - blob.y;
                // A Gaussian weight: 1 at the blob's centre and about 0.61 at a distance of one
                // radius. Blobs are mixed in one after another, so where two overlap the later one
                // covers the earlier.
                const double w = std::exp(-(dx * dx + dy * dy) / (2 * blob.radius * blob.radius));
                r = r * (1 - w) + blob.r * w;
                g = g * (1 - w) + blob.g * w;
                b = b * (1 - w) + blob.b * w;
            }
            // Noise is drawn separately for each channel, which is what keeps neighbouring pixels
            // different and the encoded file large. qRgb() keeps only the low eight bits of each
            // value, so without the clamp 257 would wrap to 1 and show as a dark speck.
            line[x] = qRgb(std::clamp(int(r) + noise(rng), 0, 255),
                           std::clamp(int(g) + noise(rng), 0, 255),
                           std::clamp(int(b) + noise(rng), 0, 255));
        }
    }
    return image;
}

// The store bytes of an item's photo: the same transformation Item::setImage applies.
QByteArray photoBytes(quint32 seed)
{
    // Runs on worker threads during buildStore(); the transformer and the picture are made anew in
    // each call, so the calls share neither.
    return ItemImageToDataTransformer().transformedValue(makePhoto(seed));
}

// The store lies where the application looks for it when XDG_DATA_HOME is `folder`, so that
// the window phase can open it through the application's own start-up.
QString storePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Belvane/org.belvane.Belvane/BelvaneData.sqlite"));
}

// Never returns null: a failed open ends the process. buildStore() and measureImport() use it to
// create a store at a path where there is none, measure() to open one that exists.
std::unique_ptr<ObjectContext> openStore(const QString &path)
{
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(path, &error);
    if (!context)
        fail(QStringLiteral("cannot open %1: %2").arg(path, error.toString()));
    return context;
}

void saveOrFail(ObjectContext &context)
{
    StoreError error;
    if (!context.save(&error))
        fail(QStringLiteral("save failed: %1").arg(error.toString()));
    // Close the undo step and drop the undo history: it holds every inserted value, photo
    // bytes included, and the application never keeps a hundred thousand insertions either.
    context.endUndoGrouping();
    context.undoManager()->clear();
}

// Builds the store through the object context, saving in batches.
void buildStore(const QString &path, const StoreShape &shape)
{
    const int itemCount = shape.items;
    // All three files must go. SQLite finds the -wal and -shm files by name alone, so leftovers
    // from the deleted database would be taken for the new one's. A file that is not there is no
    // error, so the results are not looked at.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    // SQLite creates the database file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    std::unique_ptr<ObjectContext> context = openStore(path);
    // The fixed seed makes repeated builds draw the same names, values and rooms, so figures from
    // two runs can be compared. The UIDs do not come from this generator. A draw added anywhere
    // changes all the data after it.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> percent(0, 99);

    std::vector<Building *> buildings;
    for (int b = 0; b < shape.buildings; ++b) {
        auto *building = context->insertNewObject<Building>();
        building->setName(QStringLiteral("Property %1").arg(b + 1));
        building->setAddress(QStringLiteral("%1 Elm Street, Springfield").arg(100 + 17 * b));
        building->setPropertyType(b % 3);
        building->setPurchaseDate(QDateTime(QDate(1995 + 4 * b, 3 + b, 12), QTime(9, 0), Qt::UTC));
        building->setPurchasePrice(185000.0 + 61250.5 * b);
        building->setSquareFootage(1200 + 350 * b);
        building->setYearBuilt(1950 + 11 * b);
        building->setUid(OWUIDMaker::makeUID());
        buildings.push_back(building);
    }
    std::vector<Room *> rooms;
    for (int b = 0; b < shape.buildings; ++b) {
        for (int r = 0; r < kRoomsPerBuilding; ++r) {
            auto *room = context->insertNewObject<Room>();
            // The names repeat with a number that rises on each round. For r = 17, 17 % 15 = 2
            // gives "Bedroom" and 17 / 15 + 1 = 2 gives "Bedroom 2". The icon list has 11 entries
            // and cycles on its own, so names and icons pair up only in the first round.
            room->setName(QStringLiteral("%1 %2")
                              .arg(QString::fromLatin1(kRoomNames[r % count(kRoomNames)]))
                              .arg(r / count(kRoomNames) + 1));
            room->setIcon(QString::fromLatin1(kRoomIcons[r % count(kRoomIcons)]));
            room->setUid(OWUIDMaker::makeUID());
            room->setInBuilding(buildings[size_t(b)]);
            // Building b's room r lands at index b * 200 + r, so rooms[0] is the first room of the
            // first building, the one that gets the big batch of items below.
            rooms.push_back(room);
        }
    }
    std::vector<Type *> types;
    for (int t = 0; t < kTypes; ++t) {
        auto *type = context->insertNewObject<Type>();
        type->setName(QString::fromLatin1(kTypeNames[t]));
        type->setAttributename(1, QStringLiteral("Brand"));
        type->setAttributename(2, QStringLiteral("Model"));
        type->setAttributename(3, QStringLiteral("Serial Number"));
        type->setAttributename(4, QStringLiteral("Color"));
        type->setAttributename(5, QStringLiteral("Size"));
        type->setColor(QStringLiteral("type_%1").arg(t));
        type->setUid(OWUIDMaker::makeUID());
        types.push_back(type);
    }
    std::vector<Tag *> tags;
    for (int t = 0; t < kTags; ++t) {
        auto *tag = context->insertNewObject<Tag>();
        // Pads the number to three digits, "tag 001" to "tag 200".
        tag->setName(QStringLiteral("tag %1").arg(t + 1, 3, 10, QLatin1Char('0')));
        tag->setColor(QString::fromLatin1(kColors[t % count(kColors)]));
        tags.push_back(tag);
    }
    // The items below are linked to these objects through the raw pointers kept in the vectors.
    // The pointers stay in use across this save and every batch save, until the context is closed.
    saveOrFail(*context);

    const QDateTime firstDate(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
    // 24 years of 365 days each, in seconds. Leap days are not counted, so the dates run from 1
    // January 2000 to 26 December 2023.
    std::uniform_int_distribution<qint64> seconds(0, qint64(24) * 365 * 24 * 3600);
    // Whole cents, divided by 100 below, give values from 0.99 to 4999.99.
    std::uniform_int_distribution<int> cents(99, 499999);
    // Starts at 1 to leave out rooms[0], which must hold the first kBigRoomItems items and no
    // others. One building already makes 200 rooms, so the range is never empty.
    std::uniform_int_distribution<int> anyOtherRoom(1, int(rooms.size()) - 1);
    std::uniform_int_distribution<int> anyType(0, kTypes - 1);
    std::uniform_int_distribution<int> anyTag(0, kTags - 1);

    // Deflating a 512 x 512 PNG costs about a tenth of a second, so the photos come from a pool
    // of distinct pictures encoded once on all cores; every photographed item still gets a row
    // of its own in the image table, so the file has its real size.
    std::vector<int> seeds;
    // Encodes no more pictures than there are photographed items: a store with three photos makes
    // three, the default store with 10,000 makes 256.
    for (int p = 0; p < std::min(kPhotoPool, shape.photographed()); ++p)
        seeds.push_back(p);
    // blockingMapped() returns the results in the order of `seeds`, whichever thread finishes
    // first, so the pool is the same in each run. The product wraps at 32 bits; because the factor
    // is odd, different p still give different seeds.
    const QList<QByteArray> photos = QtConcurrent::blockingMapped<QList<QByteArray>>(
        seeds, [](int p) { return photoBytes(quint32(p + 1) * 2654435761u); });

    for (int start = 0; start < itemCount; start += kSaveEvery) {
        // The last batch may be short: 25,000 items are saved as 10,000, 10,000 and 5,000.
        const int end = std::min(itemCount, start + kSaveEvery);
        for (int i = start; i < end; ++i) {
            auto *item = context->insertNewObject<Item>();
            item->setName(word(kAdjectives, count(kAdjectives), rng) + QLatin1Char(' ') +
                          word(kNouns, count(kNouns), rng));
            item->setDate(firstDate.addSecs(seconds(rng)));
            if (percent(rng) < 30)
                item->setNotes(QStringLiteral("Bought at the %1 sale; receipt in the blue folder.")
                                   .arg(word(kAdjectives, count(kAdjectives), rng)));
            item->setValue(cents(rng) / 100.0);
            // 0 to 4 with equal chance. Both warranty fields are 0 together: when this is 0 the
            // item has no warranty, and otherwise WarrantyA is 1 to 5 and a provider and contact
            // are set.
            const int warranty = percent(rng) % 5;
            item->setWarrantyA(warranty == 0 ? 0 : 1 + percent(rng) % 5);
            item->setWarrantyB(warranty);
            if (warranty != 0) {
                item->setWarrantyProvider(word(kProviders, count(kProviders), rng));
                // Two digits with a leading zero, so that a draw of 7 gives "+1 555 0107".
                item->setWarrantyContact(
                    QStringLiteral("+1 555 01%1").arg(percent(rng), 2, 10, QLatin1Char('0')));
            }
            item->setAttribute(1,
                               word(kAdjectives, count(kAdjectives), rng) + QStringLiteral(" Co."));
            item->setAttribute(2, QStringLiteral("M-%1").arg(i % 977));
            // Different for each item, unlike the model above, which repeats every 977 items. The
            // product is taken in 64 bits because an int would overflow from about item 271,000
            // on, and `--items` allows stores that large.
            item->setAttribute(3, QStringLiteral("SN%1").arg(quint64(i) * 7919 + 100003));
            item->setAttribute(4, QString::fromLatin1(kColors[i % count(kColors)]));
            item->setAttribute(5, QString());
            item->setUid(OWUIDMaker::makeUID());
            // The first room holds the first thousand items; the rest are spread out.
            item->setInRoom(i < kBigRoomItems ? rooms[0] : rooms[size_t(anyOtherRoom(rng))]);
            item->setIsType(types[size_t(anyType(rng))]);
            // `added` grows only when the tag is new to the item, so a tag drawn twice is drawn
            // again and each item ends with exactly kTagsPerItem different tags.
            for (int added = 0; added < kTagsPerItem;) {
                Tag *tag = tags[size_t(anyTag(rng))];
                if (item->containsTags().contains(tag))
                    continue;
                item->addTag(tag);
                ++added;
            }
            // The bytes are already in stored form, so they are set as a plain value and not
            // encoded again. Photographed item number 256 takes photo 0 again. With no
            // photographed items the pool is empty, but hasPhoto() is then false for each item and
            // the modulo is never reached.
            if (shape.hasPhoto(i))
                item->setValue(Item::Image, photos[shape.photoIndex(i) % photos.size()]);
        }
        saveOrFail(*context);
    }
    context->close();
}

// Saves wait for the disk (synchronous=FULL), so save_one_item_ms includes an fsync; on a
// memory file system that fsync costs nothing and the figure says little about a disk.
void describeDurability(const QString &path)
{
    struct statfs info = {};
    // Asks about the folder, since the commit baseline's scratch file is made there too. If statfs
    // fails, the type is not looked at and the line is printed without the warning.
    const bool inMemory = ::statfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   &info) == 0 &&
                          info.f_type == 0x01021994; // TMPFS_MAGIC
    std::printf("# saves run with synchronous=FULL: each commit waits for fsync%s\n",
                inMemory ? "; WARNING: the store is on tmpfs, where fsync is free, so "
                           "save_one_item_ms understates a disk"
                         : "");
}

// The median of one-row durable commits in a scratch file beside the store at `path`, on the
// same disk and with the same journal and synchronous modes as the context's saves.
double durableCommitMs(const QString &path)
{
    const QString scratch = path + QStringLiteral(".commit-baseline");
    QFile::remove(scratch);
    std::vector<double> commitMs;
    {
        SqliteDatabase db;
        if (!db.open(scratch, SqliteDatabase::OpenMode::ReadWriteCreate) ||
            !db.exec(QStringLiteral("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; "
                                    "CREATE TABLE t (n INTEGER)")))
            fail(QStringLiteral("cannot make %1: %2").arg(scratch, db.lastError()));
        SqliteStatement insert = db.prepare(QStringLiteral("INSERT INTO t VALUES (?1)"));
        QElapsedTimer timer;
        for (int run = 0; run < kRuns; ++run) {
            timer.start();
            insert.bindInt64(1, run);
            // One explicit transaction for each row. In WAL mode with synchronous=FULL the fsync
            // happens at COMMIT, so the time must include it; putting all rows into one
            // transaction would share a single fsync among them.
            if (!db.exec(QStringLiteral("BEGIN IMMEDIATE")) || !insert.exec() ||
                !db.exec(QStringLiteral("COMMIT")))
                fail(QStringLiteral("the commit baseline failed: %1").arg(db.lastError()));
            commitMs.push_back(msSince(timer));
        }
    }
    QFile::remove(scratch);
    return median(commitMs);
}

// The measuring phase, run in a fresh process against a store built earlier.
int measure(const QString &folder)
{
    const QString path = storePath(folder);
    if (!QFileInfo::exists(path))
        fail(QStringLiteral("no store at %1").arg(path));

    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<ObjectContext> context = openStore(path);
    const double openMs = msSince(timer);
    // Read here but printed after the saves. The high-water mark cannot fall, so a later reading
    // would include the searches and edits below and not just the open store.
    const qint64 peakAfterOpenKb = peakResidentKb();
    printFigure("open_store_ms", openMs, "ms");

    // The context's text-column search, which the item list's search uses.
    std::vector<double> fetchMs;
    // Kept as the reference result: the folded search must find at least this many and the
    // predicate fetch exactly this many.
    qsizetype matches = 0;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        const std::optional<QList<Item *>> found =
            context->fetchContaining<Item>({Item::Name}, kSearchWord);
        // The time is taken before the result is checked, here and in the loops below, so that the
        // checks do not count.
        fetchMs.push_back(msSince(timer));
        if (!found)
            fail(QStringLiteral("fetch failed"));
        matches = found->size();
    }
    printFigure("fetch_name_contains_ms", median(fetchMs), "ms");
    printFigure("fetch_name_contains_matches", double(matches), "items", 0);

    // The same search ignoring case and diacritics ("Match Case" off). Its first run folds
    // the column once; the runs after it read the folded copy.
    const QString shouted = kSearchWord.toUpper();
    timer.restart();
    // A failed first fetch counts as no matches here. The loop below overwrites the number and
    // ends the process if a fetch fails.
    qsizetype foldedMatches =
        context
            ->fetchContaining<Item>({Item::Name}, shouted, ObjectContext::Order::Store,
                                    ObjectContext::Matching::Folded)
            .value_or(QList<Item *>())
            .size();
    printFigure("fetch_name_contains_folded_first_ms", msSince(timer), "ms");
    std::vector<double> foldedMs;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        const std::optional<QList<Item *>> found = context->fetchContaining<Item>(
            {Item::Name}, shouted, ObjectContext::Order::Store, ObjectContext::Matching::Folded);
        foldedMs.push_back(msSince(timer));
        if (!found)
            fail(QStringLiteral("folded fetch failed"));
        foldedMatches = found->size();
    }
    printFigure("fetch_name_contains_folded_ms", median(foldedMs), "ms");
    // Whatever matches exactly also matches once case and diacritics are ignored, so a smaller
    // count means the folded search is missing items, and its time would mean nothing.
    if (foldedMatches < matches)
        fail(QStringLiteral("the folded search found fewer items than the exact one"));

    // Baseline: the same question as a predicate over every object.
    auto matchesWord = [](const Item *item) { return item->name().contains(kSearchWord); };
    std::vector<double> predicateMs;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        const std::optional<QList<Item *>> found = context->fetch<Item>(matchesWord);
        predicateMs.push_back(msSince(timer));
        // The two searches ask the same case-sensitive question, so any difference in number makes
        // the comparison of their times void.
        if (!found || found->size() != matches)
            fail(QStringLiteral("the predicate fetch disagrees with the column search"));
    }
    printFigure("baseline_predicate_fetch_ms", median(predicateMs), "ms");

    const QList<Item *> items = context->fetch<Item>().value();
    if (items.isEmpty())
        fail(QStringLiteral("the store has no items"));
    std::vector<double> saveMs;
    for (int run = 0; run < kRuns; ++run) {
        // Steps through the store so that the edits do not fall on neighbouring rows. With 100,000
        // items the 21 runs take items 0, 4,999, 9,998 and so on to 99,980. The modulo keeps small
        // stores in range, where an item may come up more than once.
        Item *item = items[(qsizetype(run) * 4999) % items.size()];
        const QString name = item->name() + QStringLiteral(" (edited %1)").arg(run);
        // Started after the new name is built, so that only the change and its save are timed.
        // saveOrFail() is not used here because its undo housekeeping would fall within the
        // measurement.
        timer.restart();
        item->setName(name);
        StoreError error;
        const bool saved = context->save(&error);
        saveMs.push_back(msSince(timer));
        if (!saved)
            fail(QStringLiteral("save failed: %1").arg(error.toString()));
        context->endUndoGrouping();
    }
    printFigure("save_one_item_ms", median(saveMs), "ms");
    printFigure("peak_rss_mb", peakAfterOpenKb / 1024.0, "MB", 1);
    // Closes the context before the baselines, so that the raw connections below do not share the
    // machine or the file with it.
    context.reset();
    describeDurability(path);
    // Baseline: the cheapest durable commit the same file allows, one row updated through a
    // raw connection with the same journal and synchronous modes as the context's saves.
    printFigure("baseline_durable_commit_ms", durableCommitMs(path), "ms");
    std::printf("# peak_rss_mb after all measurements: %.1f MB\n", peakResidentKb() / 1024.0);

    // Baseline: the same search as a plain scan of the file through a raw connection.
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly))
        fail(QStringLiteral("cannot open %1 read-only: %2").arg(path, db.lastError()));
    // instr() compares case-sensitively, like the exact search above. The scan reads every row of
    // the table, with no copy of the names held in memory.
    SqliteStatement scan = db.prepare(
        QStringLiteral("SELECT id, name FROM Item WHERE instr(name, '%1') > 0").arg(kSearchWord));
    if (!scan.isValid())
        fail(QStringLiteral("cannot prepare the scan: %1").arg(db.lastError()));
    std::vector<double> scanMs;
    qsizetype scanMatches = 0;
    for (int run = 0; run < kRuns; ++run) {
        timer.restart();
        // A finished statement must be rewound before it can be stepped from the first row again.
        // The rows are copied out, so the time includes fetching the values and not only finding
        // them.
        scan.reset();
        QList<QPair<qint64, QString>> rows;
        while (scan.step())
            rows.append({scan.int64(0), scan.text(1)});
        scanMs.push_back(msSince(timer));
        scanMatches = rows.size();
    }
    printFigure("baseline_sqlite_scan_ms", median(scanMs), "ms");
    std::printf("# baseline_sqlite_scan matched %lld rows (the saves above renamed a few items)\n",
                static_cast<long long>(scanMatches));
    std::fflush(stdout);
    return 0;
}

// --- The import of version-one data ------------------------------------------------------

constexpr int kImportRooms = 100;
// 100 rooms of 100 items make the 10,000 items that the figure import_10k_items_s is named for;
// measureImport() checks the imported number against the same two constants.
constexpr int kImportItemsPerRoom = 100;
constexpr int kImportPhotoEvery = 10; // 1,000 photos
constexpr int kImportDistinctPhotos = 25;
const QSize kImportPhotoSize(1600, 1200); // a small camera's picture, fitted to 512 × 384

// Writes a version-one folder: 100 room files (every other one binary) of 100 items each,
// every tenth item with a photo, and a few collection files.
void writeVersionOneFolder(const QString &root)
{
    QDir().mkpath(QDir(root).filePath(QStringLiteral("Data")));
    QDir().mkpath(QDir(root).filePath(QStringLiteral("Images")));
    QDir().mkpath(QDir(root).filePath(QStringLiteral("Collections")));
    std::vector<int> seeds(kImportDistinctPhotos);
    std::iota(seeds.begin(), seeds.end(), 0);
    // Encodes each distinct picture once, in parallel. The 1,000 photo files written below take
    // turns with these 25, so an importer still has 1,000 files to decode.
    const QList<QByteArray> jpegs =
        QtConcurrent::blockingMapped<QList<QByteArray>>(seeds, [](int seed) {
            const QImage photo =
                makePhoto(quint32(seed + 7) * 2246822519u)
                    .scaled(kImportPhotoSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            photo.save(&buffer, "JPG", 90);
            return bytes;
        });
    std::mt19937 rng(1999);
    std::uniform_int_distribution<int> percent(0, 99);
    // Runs on across the rooms and is not reset. It ends every item's name, as in "Oak chair
    // 4207", and so makes the names unique. That matters because each record is stored in the
    // room's map under its name, where an equal name would replace the earlier record.
    int item = 0;
    for (int r = 0; r < kImportRooms; ++r) {
        QVariantMap room;
        // Each third room, beginning with the first, is a "Closet" and the others are a "Room".
        room.insert(QStringLiteral("locationType"), QString::fromLatin1(r % 3 ? "Room" : "Closet"));
        QVariantList names;
        for (int i = 0; i < kImportItemsPerRoom; ++i, ++item) {
            const QString name =
                QStringLiteral("%1 %2").arg(word(kAdjectives, count(kAdjectives), rng) +
                                                QLatin1Char(' ') + word(kNouns, count(kNouns), rng),
                                            QString::number(item));
            names.append(name);
            QVariantMap record;
            record.insert(
                QStringLiteral("Date"),
                QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC).addDays(percent(rng) * 70));
            // The amount is text with a dollar sign and grouped thousands: draws of 99 and 5 give
            // 99 * 137 = 13,563 and 05, so "$13,563.05".
            record.insert(QStringLiteral("Value"),
                          QStringLiteral("$%1.%2")
                              .arg(QLocale(QLocale::English).toString(percent(rng) * 137))
                              .arg(percent(rng), 2, 10, QLatin1Char('0')));
            record.insert(QStringLiteral("Notes"), QStringLiteral("Bought in town."));
            record.insert(QStringLiteral("Warranty"),
                          QVariantList{percent(rng) % 5 + 1, QStringLiteral("Years")});
            record.insert(QStringLiteral("Tags"),
                          QVariantList{QStringLiteral("tag %1").arg(percent(rng) % 50),
                                       QStringLiteral("tag %1").arg(percent(rng) % 50)});
            record.insert(QStringLiteral("Type"),
                          QString::fromLatin1(kTypeNames[item % count(kTypeNames)]));
            record.insert(QStringLiteral("TypeImage"), QStringLiteral("star"));
            record.insert(QStringLiteral("Model"), QStringLiteral("M-%1").arg(item));
            record.insert(QStringLiteral("Serial"), QStringLiteral("SN%1").arg(item * 7919));
            // Item 260 is photographed and takes picture 26 % 25 = 1. Its record holds a
            // colon-separated path ending in the file name, while the file itself is written to
            // the Images folder under that name.
            if (item % kImportPhotoEvery == 0) {
                const QString file = QStringLiteral("photo-%1.jpg").arg(item);
                record.insert(QStringLiteral("Image"),
                              QStringLiteral("Macintosh HD:Users:me:Pictures:") + file);
                QFile photo(QDir(root).filePath(QStringLiteral("Images/") + file));
                if (!photo.open(QIODevice::WriteOnly) ||
                    photo.write(jpegs[(item / kImportPhotoEvery) % jpegs.size()]) < 0)
                    fail(QStringLiteral("cannot write %1").arg(photo.fileName()));
            } else {
                record.insert(QStringLiteral("Image"), QStringLiteral("blank"));
            }
            record.insert(QStringLiteral("Attachment"), QStringLiteral("Attach a File"));
            room.insert(name, record);
        }
        // The list keeps the items in the order they were made. The map itself cannot, because
        // QVariantMap sorts by key.
        room.insert(QStringLiteral("items"), names);
        const QString file = QDir(root).filePath(QStringLiteral("Data/Room %1.plist").arg(r + 1));
        if (!OWPropertyList::writeFile(
                file, room, r % 2 ? OWPropertyList::Format::Binary : OWPropertyList::Format::Xml))
            fail(QStringLiteral("cannot write %1").arg(file));
    }
    for (int c = 0; c < 10; ++c) {
        const QString file =
            QDir(root).filePath(QStringLiteral("Collections/Collection %1.plist").arg(c + 1));
        if (!OWPropertyList::writeFile(
                file,
                QVariantMap{{QStringLiteral("searchType"), c % 3},
                            {QStringLiteral("searchString"), QStringLiteral("tag %1").arg(c)}},
                OWPropertyList::Format::Xml))
            fail(QStringLiteral("cannot write %1").arg(file));
    }
}

// Imports the folder at the default place under XDG_DATA_HOME into a new store's building,
// in a process of its own, with the parsing of the same property lists as the baseline.
int measureImport(const QString &home)
{
    QCoreApplication::setApplicationName(QStringLiteral("Belvane"));
    // Set before the store is opened and the import begins, and in step with `root`, which is
    // built from the same folder. Both settings apply to the whole process and last until this
    // child ends.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    const QString root = QDir(home).filePath(QStringLiteral("Belvane/Belvane"));

    QElapsedTimer timer;
    timer.start();
    qsizetype records = 0;
    for (const QString &folder : {QStringLiteral("Data"), QStringLiteral("Collections")}) {
        const QDir dir(QDir(root).filePath(folder));
        for (const QString &file : dir.entryList(QDir::Files, QDir::Unsorted)) {
            const std::optional<QVariant> value = OWPropertyList::readFile(dir.filePath(file));
            if (!value)
                fail(QStringLiteral("cannot parse %1").arg(file));
            // Adds up the top-level keys of the files. A room file has 100 items plus
            // "locationType" and "items", and a collection file has 2 keys, so the folder gives
            // 100 * 102 + 10 * 2 = 10,220.
            records += value->toMap().size();
        }
    }
    const double parseS = msSince(timer) / 1000;

    const QString path = QDir(home).filePath(QStringLiteral("import-store.sqlite"));
    std::unique_ptr<ObjectContext> context = openStore(path);
    Building *building = Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
    // Restarted after the store and its building exist, so that the figure covers the import
    // alone.
    timer.restart();
    const OWImportResult result =
        OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(building, root, nullptr);
    const double importS = msSince(timer) / 1000;
    // An import that stopped early would look fast, so no figure is printed unless all 10,000
    // items arrived and were saved without an error.
    if (result.saveError || result.counts.itemsDone != kImportRooms * kImportItemsPerRoom)
        fail(QStringLiteral("the import made %1 items").arg(result.counts.itemsDone));
    const auto photographed =
        context->fetch<Item>([](const Item *item) { return item->hasImage(); });
    printFigure("import_10k_items_s", importS, "s");
    printFigure("baseline_parse_plists_s", parseS, "s", 3);
    std::printf("# import: %d rooms, %d items (%lld with photos), %lld records parsed; "
                "store %.1f MB; peak RSS %.1f MB\n",
                result.counts.roomsDone, result.counts.itemsDone,
                static_cast<long long>(photographed ? photographed->size() : 0),
                static_cast<long long>(records), QFileInfo(path).size() / (1024.0 * 1024.0),
                peakResidentKb() / 1024.0);
    std::fflush(stdout);
    return 0;
}

// Writes the version-one folder under `folder` and measures its import in a fresh process.
void runImportPhase(const QString &folder)
{
    const QString home = QDir(folder).filePath(QStringLiteral("import-home"));
    // Starts from nothing: files left by an interrupted run would be imported too, and the child
    // expects to create its store afresh inside this folder.
    QDir(home).removeRecursively();
    QElapsedTimer timer;
    timer.start();
    writeVersionOneFolder(QDir(home).filePath(QStringLiteral("Belvane/Belvane")));
    std::printf("# version-one folder written in %.1f s\n", msSince(timer) / 1000);
    std::fflush(stdout);
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    // The child's own error messages go the same way, so a failure shows only as the message
    // below. Running `--measure-import` directly on such a folder shows them.
    child.setStandardErrorFile(QProcess::nullDevice()); // the import's log lines
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure-import"), home});
    if (!child.waitForStarted())
        fail(QStringLiteral("cannot start the import process"));
    // -1 waits without a limit; the default would give up after 30 seconds.
    child.waitForFinished(-1);
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail(QStringLiteral("the import process failed"));
    QDir(home).removeRecursively();
}

int usageError(const QString &message)
{
    std::fprintf(stderr, "belvane-bench: %s\n\n%s", qPrintable(message), kUsage);
    return 2;
}

// The options that take a value, and those that stand alone; anything else starting with "--"
// is refused, so that a mistyped option never starts a long run with the defaults.
const QStringList kValueOptions = {
    QStringLiteral("--items"),          QStringLiteral("--buildings"),
    QStringLiteral("--photos"),         QStringLiteral("--report-items"),
    QStringLiteral("--measure"),        QStringLiteral("--measure-portability"),
    QStringLiteral("--measure-import"), QStringLiteral("--claim-items")};
// The two lists must name every option that gets past the start of main(), the switches for child
// processes included. unknownOption() refuses anything missing from both, and folderArgument()
// would take the value of an option missing from kValueOptions for the folder.
const QStringList kFlagOptions = {QStringLiteral("--build-only"), QStringLiteral("--report-only"),
                                  QStringLiteral("--claim-only"), QStringLiteral("--import-only"),
                                  QStringLiteral("--help")};

// Skips the word after a value option, so in `--items --foo` the second word counts as the value.
// It is not reported here but refused later, when it does not parse as a number.
QString unknownOption(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (kValueOptions.contains(args[i]))
            ++i;
        else if (args[i].startsWith(QLatin1String("--")) && !kFlagOptions.contains(args[i]))
            return args[i];
    }
    return {};
}

// Reads the store options; an empty error means they are usable.
StoreShape storeShapeArguments(const QStringList &args, QString *error)
{
    StoreShape shape;
    bool ok = true;
    if (const qsizetype index = args.indexOf(QStringLiteral("--items")); index >= 0) {
        // QStringList::value() returns an empty string past the end, so an option given last
        // without its value fails to parse and gets the same message as a bad number.
        shape.items = args.value(index + 1).toInt(&ok);
        if (!ok || shape.items <= 0)
            *error = QStringLiteral("--items needs a positive number");
    }
    if (const qsizetype index = args.indexOf(QStringLiteral("--buildings")); index >= 0) {
        shape.buildings = args.value(index + 1).toInt(&ok);
        if (!ok || shape.buildings <= 0 || shape.buildings > 1000)
            *error = QStringLiteral("--buildings needs a number from 1 to 1000");
    }
    if (const qsizetype index = args.indexOf(QStringLiteral("--photos")); index >= 0) {
        shape.photos = args.value(index + 1).toDouble(&ok);
        if (!ok || !(shape.photos >= 0.0 && shape.photos <= 1.0))
            *error = QStringLiteral("--photos needs a fraction from 0 to 1");
    }
    return shape;
}

// Returns the first word that is neither an option nor an option's value; further ones are
// ignored. An empty result means that no folder was given.
QString folderArgument(const QStringList &args)
{
    for (int i = 1; i < args.size(); ++i) {
        if (kValueOptions.contains(args[i])) {
            ++i;
            continue;
        }
        if (!args[i].startsWith(QLatin1String("--")))
            return args[i];
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    // Qt allows one application object in a process, and these three functions are handed argc and
    // argv themselves, so they must be chosen before `app` is made. A switch with too few words
    // after it matches nothing here and is then refused as an unknown option.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--measure-window")
            return measureWindow(argc, argv, QString::fromLocal8Bit(argv[i + 1]));
        if (QByteArray(argv[i]) == "--measure-claim" && i + 2 < argc)
            return measureClaim(argc, argv, QString::fromLocal8Bit(argv[i + 1]),
                                QString::fromLocal8Bit(argv[i + 2]));
        if (QByteArray(argv[i]) == "--measure-report" && i + 2 < argc)
            return measureReport(argc, argv, QString::fromLocal8Bit(argv[i + 1]),
                                 QString::fromLocal8Bit(argv[i + 2]));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("%s", kUsage);
        return 0;
    }
    // Checked before any mode is chosen, so a mistyped word stops the children's modes as well as
    // a full run.
    if (const QString unknown = unknownOption(args); !unknown.isEmpty())
        return usageError(QStringLiteral("unknown option %1").arg(unknown));
    QString shapeError;
    const StoreShape shape = storeShapeArguments(args, &shapeError);
    if (!shapeError.isEmpty())
        return usageError(shapeError);

    const int portabilityIndex = args.indexOf(QStringLiteral("--measure-portability"));
    if (portabilityIndex >= 0)
        return measurePortability(args.value(portabilityIndex + 1));

    const int importIndex = args.indexOf(QStringLiteral("--measure-import"));
    if (importIndex >= 0)
        return measureImport(args.value(importIndex + 1));

    // indexOf() compares whole words, so "--measure" does not match the longer switches that begin
    // the same way.
    const int measureIndex = args.indexOf(QStringLiteral("--measure"));
    if (measureIndex >= 0) {
        const QString folder = args.value(measureIndex + 1);
        if (folder.isEmpty())
            fail(QStringLiteral("--measure needs a folder"));
        return measure(folder);
    }

    QElapsedTimer total;
    total.start();
    const bool buildOnly = args.contains(QStringLiteral("--build-only"));
    QString folder = folderArgument(args);
    // Deletes its folder when main() returns, so it must be declared at this level: the child
    // processes work in that folder until the end.
    QTemporaryDir temporary;
    if (folder.isEmpty()) {
        if (buildOnly)
            fail(QStringLiteral("--build-only needs a folder"));
        if (!temporary.isValid())
            fail(QStringLiteral("cannot make a temporary folder"));
        folder = temporary.path();
    }
    if (!QDir().mkpath(folder))
        fail(QStringLiteral("cannot make the folder %1").arg(folder));

    int reportItems = kReportItems;
    if (const qsizetype index = args.indexOf(QStringLiteral("--report-items")); index >= 0) {
        // toInt() gives 0 for text that is not a number, so one test covers a missing, malformed,
        // zero or negative value.
        reportItems = args.value(index + 1).toInt();
        if (reportItems <= 0)
            fail(QStringLiteral("--report-items needs a positive number"));
    }
    int claimItems = 1000;
    if (const qsizetype index = args.indexOf(QStringLiteral("--claim-items")); index >= 0) {
        claimItems = args.value(index + 1).toInt();
        if (claimItems <= 0)
            fail(QStringLiteral("--claim-items needs a positive number"));
    }
    // The modes below return before the store is built. If several are given, the first one tested
    // here wins.
    if (args.contains(QStringLiteral("--claim-only")))
        return runClaimBench(QCoreApplication::applicationFilePath(),
                             QDir(folder).filePath(QStringLiteral("claim")), claimItems);
    if (args.contains(QStringLiteral("--report-only")))
        return runReportBench(QCoreApplication::applicationFilePath(), folder, reportItems);
    if (args.contains(QStringLiteral("--import-only"))) {
        runImportPhase(folder);
        std::printf("# goal: import_10k_items_s <= 10 s\n");
        return 0;
    }

    const QString path = storePath(folder);
    std::printf("# store: %s, %d items in %d buildings, %.0f %% with a photo\n", qPrintable(path),
                shape.items, shape.buildings, shape.photos * 100.0);
    // Sends the line out before the long build, so that a reader can see what is being made.
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    buildStore(path, shape);
    printFigure("build_store", msSince(timer), "ms", 0);
    std::printf("# store size: %.1f MB\n", QFileInfo(path).size() / (1024.0 * 1024.0));
    std::fflush(stdout);
    if (buildOnly)
        return 0;

    // Measure in a fresh process, so that the build's memory does not inflate the peak.
    QProcess child;
    // The child writes its figures straight to this process's output; nothing is read or parsed
    // here. Its exit code is all that comes back.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), folder});
    if (!child.waitForStarted())
        fail(QStringLiteral("cannot start the measuring process"));
    child.waitForFinished(-1);
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        fail(QStringLiteral("the measuring process failed"));

    // The window phase: search as you type and showing a room, through the real main window.
    QProcess window;
    // Opens the store that the measuring child has just used, with its edited names. The children
    // run one after another, so that they do not compete for the processor and the disk.
    window.setProcessChannelMode(QProcess::ForwardedChannels);
    window.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--measure-window"), folder});
    if (!window.waitForStarted())
        fail(QStringLiteral("cannot start the window process"));
    window.waitForFinished(-1);
    if (window.exitStatus() != QProcess::NormalExit || window.exitCode() != 0)
        fail(QStringLiteral("the window process failed"));

    // The report phase: a building's report with a photo on every item, exported as a PDF.
    if (runReportBench(QCoreApplication::applicationFilePath(), folder, reportItems) != 0)
        fail(QStringLiteral("the report phase failed"));
    // The claim phase: photos at full size in a claim report, beside the ordinary report.
    if (runClaimBench(QCoreApplication::applicationFilePath(),
                      QDir(folder).filePath(QStringLiteral("claim")), claimItems) != 0)
        fail(QStringLiteral("the claim phase failed"));
    // The import of a large version-one folder.
    runImportPhase(folder);

    // Backup, restore check and CSV exchange, next to a plain copy of the store.
    QProcess portability;
    // Works on the store built at the start; the import phase before it used a folder of its own
    // and left this one as it was.
    portability.setProcessChannelMode(QProcess::ForwardedChannels);
    portability.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--measure-portability"), folder});
    if (!portability.waitForStarted())
        fail(QStringLiteral("cannot start the portability process"));
    portability.waitForFinished(-1);
    if (portability.exitStatus() != QProcess::NormalExit || portability.exitCode() != 0)
        fail(QStringLiteral("the portability process failed"));

    // Covers the build and all the phases, the starting of the child processes included.
    printFigure("bench_total_ms", msSince(total), "ms", 0);
    // The goals are printed for a reader to compare. Nothing here tests the figures against them,
    // so the exit code is 0 even when one is missed.
    std::printf("# goals: open <= 1000 ms, fetch <= 10 ms, save <= 5 ms, peak <= 300 MB, "
                "every keystroke <= 16 ms, a room shown <= 16 ms, import_10k_items_s <= 10 s, "
                "backup_s and restore_verify_s <= 2 x baseline_file_copy_s, export_csv_s <= 3 s, "
                "import_csv_s <= 10 s\n");
    return 0;
}
