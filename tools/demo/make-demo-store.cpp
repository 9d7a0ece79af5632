// Writes a small, realistic inventory for trying the application out and for screenshots:
// two buildings, rooms with icons, items with photos, tags, types, warranties, and one
// collection of every kind.
//
//   belvane-demo-store [STORE-FILE]
//
// Without an argument the store goes where the application looks for it. An existing store
// is never overwritten.

#include "content/OWFirstLaunchActions.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWDataLocations.h"
#include "model/OWFormatting.h"
#include "model/OWImageLibrary.h"
#include "model/OWItemPhotos.h"
#include "model/OWPhotoFiles.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Type.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <cstdio>
#include <optional>

namespace {

// A photo-like picture: a soft gradient backdrop with the icon drawn large on it.
QImage photo(const QString &iconName, QColor tint)
{
    // RGB32 has no transparency and a new QImage starts with undefined pixels, so the gradient
    // fill below has to cover the whole square before anything else is drawn.
    QImage image(512, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs straight down: lighter(160) makes the tint 1.6 times as bright at the top,
    // and darker(115) divides its brightness by 1.15 at the bottom.
    QLinearGradient backdrop(0, 0, 0, 512);
    backdrop.setColorAt(0, tint.lighter(160));
    backdrop.setColorAt(1, tint.darker(115));
    painter.fillRect(image.rect(), backdrop);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.setPen(Qt::NoPen);
    // The faint ellipse (alpha 40 of 255) acts as a ground shadow. It starts at y = 400, exactly
    // where the icon below ends (80 + 320), and shares its left edge and width, so move the two
    // together.
    painter.drawEllipse(QRectF(96, 400, 320, 60));
    // An icon 320 wide on a canvas of 512 leaves 96 on each side. The size asked of the library
    // equals the target size, so an icon delivered at 320 × 320 is drawn without scaling.
    painter.drawImage(QRect(96, 80, 320, 320), OWImageLibrary::image(iconName, 320));
    return image;
}

// A close-up of a rating plate as a phone takes it: 1,600 × 1,200 pixels, the brand, model and
// serial number large enough to read in a claim report.
QImage ratingPlate(const QString &name, const QStringList &details)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(QColor(70, 74, 80));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(226, 228, 224));
    painter.setPen(QPen(QColor(40, 40, 40), 6));
    // The plate spans x 160 to 1440 and y 200 to 1000. The text boxes below start at 220 and are
    // 1160 wide, which leaves 60 pixels free on both sides.
    painter.drawRoundedRect(QRectF(160, 200, 1280, 800), 30, 30);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(72);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(QRect(220, 250, 1160, 120), Qt::AlignLeft | Qt::AlignVCenter, name);
    font.setPixelSize(54);
    font.setBold(false);
    painter.setFont(font);
    // Detail lines start under the name, whose box ends at 370. Each takes 90 pixels and the next
    // begins 110 further down, so five lines end at 950, still on the plate, while a sixth would
    // run to 1060 and leave it.
    int y = 420;
    for (const QString &detail : details) {
        // An empty detail is skipped before y advances, so it leaves no gap: for the knife set,
        // whose third detail is empty, the fourth is drawn at 640, directly below the second.
        if (detail.isEmpty())
            continue;
        painter.drawText(QRect(220, y, 1160, 90), Qt::AlignLeft | Qt::AlignVCenter, detail);
        y += 110;
    }
    return image;
}

// The item as a phone photographs it: the picture at 1,600 × 1,200 with a label of what it shows.
QImage scene(const QImage &subject, const QString &what, QColor tint)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    // The subject comes in at 512 × 512 and is enlarged to 800 × 800, so without smooth scaling
    // its edges would turn blocky.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QLinearGradient backdrop(0, 0, 0, 1200);
    backdrop.setColorAt(0, tint.lighter(170));
    backdrop.setColorAt(1, tint.darker(130));
    painter.fillRect(image.rect(), backdrop);
    // The square is centred across the width ((1600 - 800) / 2 = 400) and ends at y = 950, which
    // keeps it clear of the label box that begins at 1000. The subject brings its own backdrop, so
    // it shows as a framed picture on this one.
    painter.drawImage(QRect(400, 150, 800, 800), subject);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(60);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 1000, 1600, 150), Qt::AlignCenter, what);
    return image;
}

// Encodes in memory, so that the photo code receives file bytes as it would from a camera instead
// of a decoded image. The 88 is the JPEG quality on Qt's scale of 0 to 100; a higher value makes
// every stored original larger.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 88);
    return bytes;
}

// The photo, its original kept as a phone would have given it (a JPEG).
OWItemPhotos::Entry photoEntry(const QImage &image, const QString &caption)
{
    // The entry is returned even when preparing or keeping fails: the problem is printed and the
    // run goes on. keepOriginal() is called only for a valid prepared photo, because the || stops
    // at the first failure.
    OWItemPhotos::Entry entry;
    entry.prepared = OWPhotoFiles::prepare(jpeg(image));
    entry.caption = caption;
    QString error;
    if (!entry.prepared.isValid() || !OWPhotoFiles::keepOriginal(entry.prepared, &error))
        std::fprintf(stderr, "a photo could not be kept: %s\n", qPrintable(error));
    // Must come after keepOriginal(), which is handed the full JPEG bytes in this field. Dropping
    // them here keeps the list of entries from holding several full-size originals in memory.
    entry.prepared.original.clear();
    return entry;
}

// Dates are counted back from the moment of the run, so the inventory looks equally old whenever
// it is made. A larger number lies further in the past; a negative one would give a future date.
QDateTime daysAgo(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    // Set before storePath() is asked, because Qt's standard data locations can include the
    // application's name.
    QGuiApplication::setApplicationName(QStringLiteral("Belvane"));
    // Arguments arrive in the system's local encoding, hence fromLocal8Bit. An empty argument
    // counts as none and leads to the default location.
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = OWDataLocations::storePath();
    }
    // Checked before the folder is made and before the store is opened, so a refusal leaves the
    // disk untouched.
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s exists already; not touching it\n", qPrintable(path));
        return 1;
    }
    // The folder must exist before the store is opened in it. mkpath() makes all missing parents
    // and also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    if (!context) {
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    ObjectContext &c = *context;
    // Has to run before the items are made, since each row of the table finds its type by name
    // through the lambda below.
    OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(c);
    auto type = [&](const char *name) {
        return Type::existingTypeWithName(QString::fromLatin1(name), c);
    };

    // Designated initializers must follow the order in which the parameter struct declares its
    // fields, so keep that order when adding one. The purchase date is set at noon UTC so that it
    // stays on the same calendar day in zones less than twelve hours away.
    Building *home = Building::buildingWithDescription({
        .buildingWithDescription = QStringLiteral("Home"),
        .andAddress = QStringLiteral("14 Orchard Lane, Springfield"),
        .andPropertyType = 0,
        .andPurchaseDate = QDateTime(QDate(2016, 6, 3), QTime(12, 0), Qt::UTC),
        .andPurchasePrice = 389500.00,
        .andSquareFootage = 1850,
        .andYearBuilt = 1978,
        .forContext = &c,
    });
    Building *cabin = Building::buildingWithDescription({
        .buildingWithDescription = QStringLiteral("Lake Cabin"),
        .andAddress = QStringLiteral("Route 9, Pine Lake"),
        .andPropertyType = 1,
        .andPurchaseDate = QDateTime(QDate(2023, 4, 1), QTime(12, 0), Qt::UTC),
        .andPurchasePrice = 1450.00,
        .andSquareFootage = 640,
        .andYearBuilt = 1962,
        .forContext = &c,
    });
    // Only the first pair is spelled out: it fixes the element type of the list, and the bare
    // braces after it convert to that type. The room names are repeated in the item table,
    // including the lower-case attic, and have to match there.
    for (auto [name, icon] : {std::pair{"Kitchen", "cutlery"},
                              {"Living Room", "sofa"},
                              {"Bedroom", "bed"},
                              {"Garage", "car"},
                              {"Office", "fax"},
                              {"attic", "stairs"}})
        Room::roomWithName(QString::fromLatin1(name), QString::fromLatin1(icon), home, c);
    Room::roomWithName(QStringLiteral("Porch"), QStringLiteral("tree"), cabin, c);

    // One row of the item table. The rows are filled by position, so a new field has to be added
    // to each row at the same place.
    struct Demo
    {
        const char *name;
        const char *room;
        const char *type;
        // The recorded value of the item, which is also the amount printed on its receipt if it
        // has one.
        double value;
        // Days since the item was acquired, turned into a date by daysAgo().
        int age;
        // A unit from Item, or 0 for no warranty. The provider and contact are filled in only when
        // this is not 0.
        int unit;
        // How many units the warranty lasts, for example 18 with Item::Months. Lifetime rows carry
        // 0 here.
        int length;
        QStringList tags;
        // Values for the attributes of the row's type, matched by position. An unknown value stays
        // in the list as an empty string, so that those after it keep their places.
        QStringList details;
        const char *notes;
        // Name of the library icon that photo() draws, not the path of a file.
        const char *picture;
        QColor tint;
    };
    // The name ties a row to the other data: claimFacts is keyed by it, and the maintenance tasks
    // further down look for two of these names. Renaming an item here without changing those
    // places makes it silently lose its claim data or tasks.
    const QList<Demo> demos = {
        {"Espresso machine",
         "Kitchen",
         "Appliance",
         649.99,
         400,
         Item::Years,
         2,
         {"insured", "gift"},
         {"Rancilio", "Silvia", "SV-22871", "Chrome"},
         "Descale every two months.",
         "microwave",
         QColor(200, 120, 80)},
        {"Stand mixer",
         "Kitchen",
         "Appliance",
         429.00,
         1200,
         Item::Months,
         18,
         {"insured"},
         {"KitchenAid", "Artisan", "W10-4431", "Red"},
         "",
         "microwave",
         QColor(210, 70, 70)},
        {"Chef's knife set",
         "Kitchen",
         "General Item",
         189.50,
         900,
         0,
         0,
         {},
         {"Wüsthof", "Classic", "", "Six pieces"},
         "",
         "cutleries",
         QColor(120, 140, 160)},
        {"Sofa",
         "Living Room",
         "Furniture",
         1899.00,
         2100,
         Item::Years,
         5,
         {"insured"},
         {"West Elm", "Velvet", "Dusty blue", "Three seats"},
         "Bought in the spring sale.",
         "sofa",
         QColor(90, 120, 180)},
        {"Television",
         "Living Room",
         "Gadget",
         1299.95,
         700,
         Item::Years,
         3,
         {"insured", "electronics"},
         {"Sony", "Bravia 65", "K-65XR80", ""},
         "",
         "lcd_tv_off",
         QColor(60, 60, 80)},
        {"Acoustic guitar",
         "Living Room",
         "Instrument",
         2350.00,
         3000,
         Item::Lifetime,
         0,
         {"insured", "music"},
         {"Martin", "Acoustic", "Dreadnought", "D-28"},
         "",
         "acoustic_guitar",
         QColor(170, 110, 60)},
        {"Bed frame",
         "Bedroom",
         "Furniture",
         980.00,
         2500,
         0,
         0,
         {},
         {"IKEA", "Oak", "Natural", "Queen"},
         "",
         "bed",
         QColor(150, 120, 90)},
        {"Engagement ring",
         "Bedroom",
         "Jewelry",
         5400.00,
         4000,
         Item::Lifetime,
         0,
         {"insured", "gift"},
         {"Platinum", "1.2", "D", "Solitaire"},
         "Appraised in 2022.",
         "ring",
         QColor(200, 190, 220)},
        {"Laptop",
         "Office",
         "Computer",
         2199.00,
         300,
         Item::Years,
         3,
         {"electronics"},
         {"Apple", "MacBook Pro 14", "C02XK1", "macOS"},
         "Work laptop.",
         "laptop",
         QColor(140, 150, 160)},
        {"Camera",
         "Office",
         "Camera",
         1899.00,
         800,
         Item::Years,
         2,
         {"electronics", "insured"},
         {"Fujifilm", "X-T5", "9LA00812", "Silver"},
         "",
         "camera_black",
         QColor(80, 80, 90)},
        {"Bookshelf",
         "Office",
         "Furniture",
         240.00,
         3500,
         0,
         0,
         {},
         {"", "", "", ""},
         "",
         "bookshelf",
         QColor(160, 130, 100)},
        {"Road bike",
         "Garage",
         "Sporting Equipment",
         1750.00,
         1100,
         Item::Years,
         1,
         {"insured"},
         {"Cycling", "Carbon", "56 cm", "8.4 kg"},
         "",
         "sport",
         QColor(90, 160, 110)},
        {"Cordless drill",
         "Garage",
         "General Item",
         159.00,
         600,
         Item::Years,
         3,
         {"tools"},
         {"Makita", "DDF485", "", ""},
         "",
         "drill",
         QColor(60, 130, 150)},
        {"Winter coat",
         "attic",
         "Clothing",
         320.00,
         1500,
         0,
         0,
         {},
         {"Parka", "M", "Down", "Olive"},
         "",
         "jacket",
         QColor(110, 120, 80)},
        {"Kayak",
         "Porch",
         "Sporting Equipment",
         899.00,
         500,
         Item::Years,
         2,
         {"insured"},
         {"Paddling", "Polyethylene", "3.6 m", "22 kg"},
         "",
         "yacht",
         QColor(60, 140, 200)},
        {"Lantern",
         "Porch",
         "General Item",
         45.50,
         200,
         0,
         0,
         {"gift"},
         {"Coleman", "", "", "Battery"},
         "",
         "torchere",
         QColor(220, 180, 80)},
    };
    // What a claim asks beyond the value: how many, where bought, what one costs to replace
    // today and the condition.
    struct ClaimFacts
    {
        // The count belongs with the price of a single piece: six knives at 65.00 each make 390.00
        // to replace the set.
        qint64 quantity;
        const char *bought;
        double replacement; // 0: not known
        Item::ItemCondition condition;
        bool receipt; // a PDF receipt is attached
    };
    // Items that are missing here still get created, with quantity 1, no place of purchase, no
    // replacement value and no condition. They also get none of the claim photos and no receipt.
    const QHash<QString, ClaimFacts> claimFacts = {
        {QStringLiteral("Espresso machine"),
         {1, "Coffee Corner, 12 Market St.", 799.0, Item::Excellent, true}},
        {QStringLiteral("Stand mixer"), {1, "Kitchen Supply Co.", 449.0, Item::Good, false}},
        {QStringLiteral("Chef's knife set"), {6, "Kitchen Supply Co.", 65.0, Item::Good, false}},
        {QStringLiteral("Sofa"), {1, "West Elm", 2199.0, Item::Good, false}},
        {QStringLiteral("Television"), {1, "Best Electronics", 1499.99, Item::Excellent, true}},
        {QStringLiteral("Acoustic guitar"), {1, "Guitar Center", 3199.0, Item::Excellent, false}},
        {QStringLiteral("Laptop"), {1, "Apple Store", 1999.0, Item::Good, true}},
        {QStringLiteral("Camera"), {1, "Camera World", 1699.0, Item::New, false}},
        {QStringLiteral("Road bike"), {1, "City Cycles", 2800.0, Item::Fair, false}},
        {QStringLiteral("Cordless drill"), {2, "Hardware Depot", 149.0, Item::Fair, false}},
        {QStringLiteral("Winter coat"), {1, "Outdoor Outfitters", 320.0, Item::Poor, false}},
    };
    for (const Demo &d : demos) {
        // The porch is the only room of the cabin. A further cabin room has to be added to this
        // test, or its items are filed under the home.
        Building *building = QString::fromLatin1(d.room) == QLatin1String("Porch") ? cabin : home;
        QStringList details = d.details;
        // Adds an empty fifth value after the row's four. ratingPlate() receives the extended list
        // too, but skips empty entries.
        details << QString();
        const auto facts = claimFacts.constFind(QString::fromUtf8(d.name));
        const bool known = facts != claimFacts.cend();
        Item *item = Item::itemWithName({
            .itemWithName = QString::fromUtf8(d.name),
            .andAcquireDate = daysAgo(d.age),
            .andImage = photo(QString::fromLatin1(d.picture), d.tint),
            .andNotes = QString::fromUtf8(d.notes),
            .andValue = d.value,
            .andWarrantyA = d.length,
            .andWarrantyB = d.unit,
            .andWarrantyContact = d.unit ? QStringLiteral("support@example.com") : QString(),
            .andWarrantyProvider = d.unit ? QStringLiteral("Manufacturer") : QString(),
            .andTags = d.tags,
            .andQuantity = known ? facts->quantity : 1,
            .andPurchasePlace = known ? QString::fromUtf8(facts->bought) : QString(),
            .andReplacementValue =
                known && facts->replacement > 0 ? std::optional(facts->replacement) : std::nullopt,
            .andCondition = known ? facts->condition : Item::NoCondition,
            .inRoom = QString::fromLatin1(d.room),
            .ofType = type(d.type),
            .withAttributes = details,
            .inBuilding = building,
            .inContext = &c,
        });
        // Items a claim would turn on get the photos an adjuster asks for, full size.
        if (item && known) {
            // The same picture is built again to serve as the subject of the large scenes, so the
            // claim photos show what the item's own image shows.
            const QImage subject = photo(QString::fromLatin1(d.picture), d.tint);
            QList<OWItemPhotos::Entry> photos = {
                photoEntry(scene(subject, item->name(), d.tint), QString()),
                photoEntry(ratingPlate(item->name(), details), QStringLiteral("Serial label"))};
            // This compares the numeric order of ItemCondition: Fair and anything that ranks after
            // it gets a third photo. Reordering the enum would change which items show damage.
            if (facts->condition >= Item::Fair)
                photos.append(photoEntry(
                    scene(subject, QStringLiteral("Wear and scratches"), d.tint.darker(150)),
                    QStringLiteral("Damage")));
            // Handed over as one complete list after all photos are collected, in the order
            // overview, serial label, damage.
            OWItemPhotos::applyEntries(item, photos, c);
        }
        if (item && known && facts->receipt) {
            // A one-page receipt, as a shop would give it.
            const QString receipt =
                QDir(QFileInfo(path).absolutePath())
                    .filePath(QStringLiteral("Receipt %1.pdf").arg(QString::fromUtf8(d.name)));
            {
                // The inner block matters: its end destroys the painter and then the writer, which
                // finishes the PDF. Attaching the file before that would read an incomplete
                // document.
                QPdfWriter writer(receipt);
                // The page size has to be set before the painter starts, because a later change
                // would not apply to the page already begun.
                writer.setPageSize(QPageSize(QPageSize::A5));
                QPainter painter(&writer);
                QFont font = painter.font();
                font.setPointSize(16);
                painter.setFont(font);
                const QRect page = painter.viewport();
                // The viewport is measured in the writer's device units. At QPdfWriter's default
                // of 1200 dots per inch, the inset of 200 is about 4 mm.
                painter.drawText(page.adjusted(200, 200, -200, -200), Qt::AlignTop | Qt::AlignLeft,
                                 QStringLiteral("%1\n\nRECEIPT\n\n%2\n%3\n\nThank you!")
                                     .arg(QString::fromUtf8(facts->bought),
                                          QString::fromUtf8(d.name),
                                          OWFormatting::currency(d.value)));
            }
            // The PDF is deleted on the next line, so the attachment must have taken over its
            // contents by the time this call returns.
            Attachment::attachmentWithPath(receipt, item, c);
            QFile::remove(receipt);
        }
    }
    // Upkeep: the espresso machine is overdue for descaling and has been serviced before; the
    // kayak's check comes later.
    for (Item *item : c.fetch<Item>().value_or(QList<Item *>())) {
        // If the fetch fails, value_or() supplies an empty list: the loop does nothing and the
        // store is written without maintenance tasks.
        if (item->name() == QLatin1String("Espresso machine")) {
            MaintenanceTask *descale = MaintenanceTask::taskWithTitle(
                QStringLiteral("Descale"), 2, MaintenanceTask::Months, daysAgo(200), item, c);
            // Two months are at most 62 days, so with the last service 70 days ago the next one,
            // counted from it, was due at least eight days ago. Moving the date closer than about
            // two months would end the overdue state.
            descale->markAsDone(daysAgo(70), 12.5, QStringLiteral("Descaler tablets"), nullptr);
            MaintenanceTask::taskWithTitle(QStringLiteral("Replace the group gasket"), 1,
                                           MaintenanceTask::Years, daysAgo(300), item, c);
        } else if (item->name() == QLatin1String("Kayak")) {
            // Starting 30 days ago with an interval of six months puts the first check roughly
            // five months ahead.
            MaintenanceTask::taskWithTitle(QStringLiteral("Check the hull and the seals"), 6,
                                           MaintenanceTask::Months, daysAgo(30), item, c);
        }
    }
    // The criterion is passed as text for every kind of collection, even where it stands for a
    // number, as the 90 days do here.
    SmartCollection::collectionWithName(QStringLiteral("Warranty ends within 90 days"),
                                        ByWarrantyExpiry, QStringLiteral("90"), home, c);
    // The criterion repeats the name of the type used by the sofa, bed frame and bookshelf rows,
    // while the first argument is just the collection's title.
    SmartCollection::collectionWithName(QStringLiteral("Furniture"), ByType,
                                        QStringLiteral("Furniture"), home, c);
    SmartCollection::collectionWithName(QStringLiteral("Insured"), ByTag, QStringLiteral("insured"),
                                        home, c);
    SmartCollection::collectionWithName(QStringLiteral("Anything named lamp or lantern"), ByName,
                                        QStringLiteral("Lant"), home, c);
    // Oak appears in the table as the second detail of the bed frame, which gives this collection
    // something to find.
    SmartCollection::collectionWithName(QStringLiteral("Made of oak"), ByDetails,
                                        QStringLiteral("Oak"), home, c);
    // The one save this tool requests itself, after everything has been added. When it fails, the
    // reason goes to stderr and the exit code is 1.
    if (!c.save(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    // The path is the only thing this function prints to stdout, so a script can capture it;
    // errors go to stderr.
    std::printf("%s\n", qPrintable(path));
    return 0;
}
