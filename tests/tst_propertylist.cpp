#include "Fixtures.h"
#include "model/OWPropertyList.h"
#include "model/OWPropertyListNesting.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using OWPropertyListNesting::maximumDepth;

// An XML property list: `arrays` arrays, each holding the next, the innermost holding `inner`.
QByteArray nestedXml(int arrays, const QByteArray &inner = "<string>x</string>")
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">";
    xml += QByteArray("<array>").repeated(arrays);
    xml += inner;
    xml += QByteArray("</array>").repeated(arrays);
    xml += "</plist>\n";
    return xml;
}

void appendBigEndian(QByteArray &bytes, quint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A binary property list of `arrays` arrays, object i holding object i + 1; with `cycle` the
// innermost holds the outermost instead of nothing.
QByteArray nestedBinary(int arrays, bool cycle = false)
{
    QByteArray bytes = "bplist00";
    QList<quint64> offsets;
    for (int i = 0; i < arrays; ++i) {
        offsets.append(quint64(bytes.size()));
        if (i + 1 < arrays || cycle) {
            bytes.append(char(0xA1)); // an array of one
            appendBigEndian(bytes, i + 1 < arrays ? quint64(i + 1) : 0, 4);
        } else {
            bytes.append(char(0xA0)); // an empty array
        }
    }
    const quint64 table = quint64(bytes.size());
    for (quint64 offset : offsets)
        appendBigEndian(bytes, offset, 4);
    bytes.append(QByteArray(6, '\0'));
    bytes.append(char(4)); // offset size
    bytes.append(char(4)); // reference size
    appendBigEndian(bytes, quint64(arrays), 8);
    appendBigEndian(bytes, 0, 8); // the top object
    appendBigEndian(bytes, table, 8);
    return bytes;
}

int depthOf(const QVariant &value)
{
    int depth = 0;
    for (QVariant v = value; v.typeId() == QMetaType::QVariantList; v = v.toList().value(0))
        ++depth;
    return depth;
}

} // namespace

class TestPropertyList : public QObject
{
    Q_OBJECT

private slots:
    void nestingIsLimited_data();
    void nestingIsLimited();
    void valuesTooDeepAreNotWritten();
};

void TestPropertyList::nestingIsLimited_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("arrays"); // the lists nested in what is read; -1: unreadable

    // In XML every element is a level: <plist>, the arrays and the innermost <string>.
    QTest::newRow("xml at the limit") << nestedXml(maximumDepth - 2) << maximumDepth - 2;
    QTest::newRow("xml one past the limit") << nestedXml(maximumDepth - 1) << -1;
    QTest::newRow("xml 200,000 deep") << nestedXml(200000) << -1;
    QTest::newRow("xml nesting inside a comment does not count")
        << nestedXml(2, "<!-- " + QByteArray("<array>").repeated(1000) + " -->") << 2;
    QTest::newRow("xml self-closing elements do not nest")
        << nestedXml(maximumDepth - 2, QByteArray("<array/>").repeated(1000)) << maximumDepth - 1;
    // In a binary list every object is a level, the innermost empty array included.
    QTest::newRow("binary at the limit") << nestedBinary(maximumDepth) << maximumDepth;
    QTest::newRow("binary one past the limit") << nestedBinary(maximumDepth + 1) << -1;
    QTest::newRow("binary 200,000 deep") << nestedBinary(200000) << -1;
    QTest::newRow("binary array that contains itself") << nestedBinary(3, true) << -1;
}

void TestPropertyList::nestingIsLimited()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, arrays);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Deep.plist"));
    QVERIFY(writeFile(path, bytes));
    const std::optional<QVariant> value = OWPropertyList::readFile(path);
    QCOMPARE(value.has_value(), arrays >= 0);
    if (arrays > 0)
        QCOMPARE(depthOf(*value), arrays);
}

void TestPropertyList::valuesTooDeepAreNotWritten()
{
    QVariant value = QStringLiteral("x");
    for (int i = 0; i < maximumDepth - 1; ++i)
        value = QVariantList{value};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Deep.plist"));
    QVERIFY(OWPropertyList::writeFile(path, value, OWPropertyList::Format::Binary));
    QCOMPARE(depthOf(OWPropertyList::readFile(path).value_or(QVariant())), maximumDepth - 1);
    value = QVariantList{value};
    value = QVariantList{value};
    QVERIFY(!OWPropertyList::writeFile(path, value, OWPropertyList::Format::Xml));
}

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
