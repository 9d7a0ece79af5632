// Writes a small, realistic inventory for trying the application out and for screenshots:
// two buildings, rooms with icons, items with photos, tags, types, warranties, and one
// collection of every kind.
//
//   belvane-demo-store [STORE-FILE]
//
// Without an argument the store goes where the application looks for it. An existing store
// is never overwritten.

#include "content/OWFirstLaunchActions.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWImageLibrary.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Type.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>

namespace {

// A photo-like picture: a soft gradient backdrop with the icon drawn large on it.
QImage photo(const QString &iconName, QColor tint)
{
    QImage image(512, 512, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient backdrop(0, 0, 0, 512);
    backdrop.setColorAt(0, tint.lighter(160));
    backdrop.setColorAt(1, tint.darker(115));
    painter.fillRect(image.rect(), backdrop);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(96, 400, 320, 60));
    painter.drawImage(QRect(96, 80, 320, 320), OWImageLibrary::image(iconName, 320));
    return image;
}

QDateTime daysAgo(int days)
{
    return QDateTime::currentDateTimeUtc().addDays(-days);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Belvane"));
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = OWDataLocations::storePath();
    }
    if (QFileInfo::exists(path)) {
        std::fprintf(stderr, "%s exists already; not touching it\n", qPrintable(path));
        return 1;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    if (!context) {
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    ObjectContext &c = *context;
    OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(c);
    auto type = [&](const char *name) {
        return Type::existingTypeWithName(QString::fromLatin1(name), c);
    };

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
    for (auto [name, icon] : {std::pair{"Kitchen", "cutlery"},
                              {"Living Room", "sofa"},
                              {"Bedroom", "bed"},
                              {"Garage", "car"},
                              {"Office", "fax"},
                              {"attic", "stairs"}})
        Room::roomWithName(QString::fromLatin1(name), QString::fromLatin1(icon), home, c);
    Room::roomWithName(QStringLiteral("Porch"), QStringLiteral("tree"), cabin, c);

    struct Demo
    {
        const char *name;
        const char *room;
        const char *type;
        double value;
        int age;
        int unit;
        int length;
        QStringList tags;
        QStringList details;
        const char *notes;
        const char *picture;
        QColor tint;
    };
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
    for (const Demo &d : demos) {
        Building *building = QString::fromLatin1(d.room) == QLatin1String("Porch") ? cabin : home;
        QStringList details = d.details;
        details << QString();
        Item::itemWithName({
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
            .inRoom = QString::fromLatin1(d.room),
            .ofType = type(d.type),
            .withAttributes = details,
            .inBuilding = building,
            .inContext = &c,
        });
    }
    SmartCollection::collectionWithName(QStringLiteral("Furniture"), ByType,
                                        QStringLiteral("Furniture"), home, c);
    SmartCollection::collectionWithName(QStringLiteral("Insured"), ByTag, QStringLiteral("insured"),
                                        home, c);
    SmartCollection::collectionWithName(QStringLiteral("Anything named lamp or lantern"), ByName,
                                        QStringLiteral("Lant"), home, c);
    SmartCollection::collectionWithName(QStringLiteral("Made of oak"), ByDetails,
                                        QStringLiteral("Oak"), home, c);
    if (!c.save(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
