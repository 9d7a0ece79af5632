/*
 * Gathers picture names from the icon types, the room icons, the default types of a fresh store
 * and a fixed list, and checks that each name gives a real drawing. The data function makes one
 * row per distinct name and the test function runs once for each row, so a missing picture fails
 * under its own name while the others are still checked.
 */
#include "TestSupport.h"
#include "content/OWFirstLaunchActions.h"
#include "model/OWIconTypeModel.h"
#include "model/OWImageLibrary.h"
#include "model/OWRoomDataSource.h"
#include "model/ObjectContext.h"
#include "model/Type.h"

#include <QSet>

// Every image name the application refers to must resolve to a real picture.
class TestArtwork : public QObject
{
    Q_OBJECT

private slots:
    void everyUsedNameHasAPicture_data();
    void everyUsedNameHasAPicture();
};

void TestArtwork::everyUsedNameHasAPicture_data()
{
    QTest::addColumn<QString>("name");

    QStringList names;
    for (const auto &entry : OWIconTypeModel::listOfIconTypes())
        names << entry->iconName;
    for (const auto &entry : OWRoomDataSource::roomIcons())
        names << entry.value(QStringLiteral("Icon"));
    {
        // A type's colour serves as a picture name too, and the types are read through a context,
        // so a temporary store is opened just for this block.
        TempStore store;
        auto context = store.open();
        QVERIFY(context);
        OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(*context);
        const auto types = context->fetch<Type>();
        QVERIFY(types && !types->isEmpty());
        for (const Type *type : *types)
            names << type->color();
    }
    // Names used by the factories, the sidebar, imported rooms, toolbars and the image view.
    names << QStringList{
        "General",  "room-general.png",   "room-unsorted",  "tag_red",
        "label",    "attributes_display", "blank",          "imageview_dropdown.png",
        "32-Cog-3", "Refresh-3",          "32-Sport-Shirt", "32-Tags-2"};

    // The sources may share names; only the first of each becomes a row, so no picture is tested
    // twice.
    QSet<QString> seen;
    for (const QString &name : names) {
        if (!seen.contains(name)) {
            seen.insert(name);
            QTest::newRow(qPrintable(name)) << name;
        }
    }
}

void TestArtwork::everyUsedNameHasAPicture()
{
    QFETCH(QString, name);

    QVERIFY2(OWImageLibrary::hasImage(name), "no picture ships under this name");
    const QImage picture = OWImageLibrary::image(name, 48);
    QVERIFY2(!picture.isNull(), "the picture does not load");
    QCOMPARE(picture.size(), QSize(48, 48));

    // Something is drawn, and it is more than a flat square of one colour.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    bool drawn = false;
    // Distinct pixel values, alpha included: a single entry means the same value everywhere.
    QSet<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb pixel = argb.pixel(x, y);
            drawn = drawn || qAlpha(pixel) > 0;
            colours.insert(pixel);
        }
    }
    QVERIFY2(drawn, "the picture is fully transparent");
    QVERIFY2(colours.size() > 1, "the picture is a flat fill");
    QVERIFY(!OWImageLibrary::icon(name).isNull());
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
