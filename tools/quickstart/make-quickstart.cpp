// make-quickstart: lays the Quick Start guide out as a PDF.
//
//     make-quickstart [--app-version X.Y.Z] <guide.html> <guide.pdf>
//
// The guide is written in the HTML subset that QTextDocument understands. The generator adds a
// title page, takes its texts from the guide's <title> and <meta> entries, draws every SVG
// picture the guide refers to as vector art (paths are relative to the guide's folder), and puts
// the guide's title and a page number in the footer of each page after the title page.
//
// The title page reads these <meta name="…" content="…"> entries:
//   subtitle     the line under the title
//   tagline      a sentence or two under the subtitle
//   cover-image  the large picture of the title page
//   cover-icons  a row of small pictures, separated by spaces
//   accent-color the colour of the title band and the footer rule (#rrggbb)
//
// A missing or unreadable picture is an error: the guide is never laid out with a hole in it.

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFormat>
#include <QTextObjectInterface>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// The writer, the paint rectangle and millimetres() all use this value and have to agree. If one
// of them had another resolution, the title page and footer would no longer fit the page.
constexpr int Resolution = 300; // dots per inch of the PDF's coordinate system
constexpr qreal CssPixelsPerInch = 96.0;
// UserObject and UserProperty are where Qt's ranges for application-defined ids begin. The three
// property ids must stay distinct, since they are stored side by side in one character format.
constexpr int SvgObjectType = QTextFormat::UserObject + 1;
constexpr int SvgPathProperty = QTextFormat::UserProperty + 1;
constexpr int SvgWidthProperty = QTextFormat::UserProperty + 2;
constexpr int SvgHeightProperty = QTextFormat::UserProperty + 3;

// Only prints the message. The caller still has to stop and see to it that main() returns a
// non-zero exit code.
void fail(const QString &message)
{
    std::fprintf(stderr, "make-quickstart: %s\n", qPrintable(message));
}

// Converts a length on paper to the PDF's units, 25.4 mm being one inch: 10 mm become about 118
// units at 300 dots per inch.
qreal millimetres(qreal mm)
{
    return mm / 25.4 * Resolution;
}

// The pictures of the guide, loaded once each.
class SvgLibrary
{
public:
    // Returns null when the file cannot be drawn as SVG. The library keeps ownership, and the
    // pointer stays valid as long as the library lives, whatever is loaded later. The path text is
    // the key, so callers pass it through resolve() first; two spellings of one file would be
    // loaded twice.
    QSvgRenderer *renderer(const QString &path)
    {
        auto found = m_renderers.find(path);
        if (found != m_renderers.end())
            return found->second.get();
        auto renderer = std::make_unique<QSvgRenderer>(path);
        // A failed load is not remembered, so asking again for the same path tries the file again.
        if (!renderer->isValid())
            return nullptr;
        return m_renderers.emplace(path, std::move(renderer)).first->second.get();
    }

private:
    std::map<QString, std::unique_ptr<QSvgRenderer>> m_renderers;
};

// Draws an SVG picture that stands in the text as one character, at the size the guide gives.
class SvgTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    // Only a reference is kept, so the library must outlive this object. In main() it is declared
    // first and therefore destroyed last.
    explicit SvgTextObject(SvgLibrary &library) : m_library(library) {}

    QSizeF intrinsicSize(QTextDocument *document, int, const QTextFormat &format) override
    {
        // The guide gives sizes in CSS pixels; the layout works in the PDF's device pixels.
        const QPaintDevice *device = document->documentLayout()->paintDevice();
        // A picture 96 CSS pixels wide takes 96 × 300 / 96 = 300 units, one inch on paper. This
        // works only once main() has set the writer as the layout's paint device; without a device
        // the size is used unscaled.
        const qreal scale = device ? device->logicalDpiX() / CssPixelsPerInch : 1.0;
        return QSizeF(format.doubleProperty(SvgWidthProperty),
                      format.doubleProperty(SvgHeightProperty)) *
               scale;
    }

    // The layout calls this with the rectangle it reserved from intrinsicSize(). The path was
    // already loaded by replaceImages(), so the renderer normally comes straight from the library.
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *, int,
                    const QTextFormat &format) override
    {
        if (QSvgRenderer *renderer = m_library.renderer(format.stringProperty(SvgPathProperty)))
            renderer->render(painter, rect);
    }

private:
    SvgLibrary &m_library;
};

// The keys of meta are lower case. Asking for an entry the guide doesn't have yields an empty
// string, which the drawing code treats as not given.
struct GuideInfo
{
    QString title;
    QHash<QString, QString> meta;
};

// Searches the raw HTML with a pattern instead of parsing it. An entry is found only with name
// before content, nothing but white space between them, and both values in double quotes; upper
// and lower case don't matter. Character entities in the values are not decoded.
QHash<QString, QString> readMeta(const QString &html)
{
    QHash<QString, QString> meta;
    static const QRegularExpression tag(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"([^"]*)"\s+content\s*=\s*"([^"]*)"\s*/?>)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Names are lowered so that lookups don't depend on the guide's spelling, and runs of white
    // space in a value shrink to single spaces. If a name occurs twice, the later entry replaces
    // the earlier one.
    for (const auto &match : tag.globalMatch(html))
        meta.insert(match.captured(1).toLower(), match.captured(2).simplified());
    return meta;
}

// Gives one clean absolute path for each reference. With the guide in /guide, both "logo.svg" and
// "img/../logo.svg" become /guide/logo.svg and so share one renderer. A reference that is already
// absolute keeps its location.
QString resolve(const QDir &base, const QString &reference)
{
    QString path = reference;
    if (path.startsWith(QLatin1String("file:")))
        path = QUrl(path).toLocalFile();
    return QDir::cleanPath(base.absoluteFilePath(path));
}

// Turns every <img> of the document into an SVG text object. Returns false, after saying why,
// when a picture is missing or is not an SVG file that can be drawn.
bool replaceImages(QTextDocument &document, const QDir &base, SvgLibrary &library)
{
    // Positions are collected first and the formats changed in a second pass, because changing a
    // format splits or merges fragments and would upset the iteration over them.
    struct Picture
    {
        int position;
        QTextImageFormat format;
    };
    QList<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (piece.charFormat().isImageFormat()) {
                // Each picture is one character in the document, and neighbours with an identical
                // format share a fragment. A fragment of length 3 therefore stands for three
                // pictures, each with its own position.
                for (int i = 0; i < piece.length(); ++i)
                    pictures.append({piece.position() + i, piece.charFormat().toImageFormat()});
            }
        }
    }

    bool ok = true;
    for (const Picture &picture : pictures) {
        const QString path = resolve(base, picture.format.name());
        QSvgRenderer *renderer = library.renderer(path);
        if (!renderer) {
            fail(
                QStringLiteral("cannot draw the picture %1 (%2)").arg(picture.format.name(), path));
            // The loop goes on after a failure, so that one run reports every picture that cannot
            // be drawn.
            ok = false;
            continue;
        }
        // A missing dimension follows the picture's own proportions.
        const QSizeF natural = renderer->viewBoxF().size();
        // A dimension the guide leaves out does not come back as a positive number, hence the
        // tests for <= 0. For a view box of 200 × 100 and a width of 60, the height becomes 60 ×
        // 100 / 200 = 30.
        qreal width = picture.format.width();
        qreal height = picture.format.height();
        if (width <= 0 && height <= 0) {
            // With no size given at all, the units of the view box are taken as CSS pixels.
            width = natural.width();
            height = natural.height();
        } else if (width <= 0) {
            width = height * natural.width() / natural.height();
        } else if (height <= 0) {
            height = width * natural.height() / natural.width();
        }
        QTextCharFormat format = picture.format;
        // The new object type sends the character to SvgTextObject instead of Qt's own image
        // handler. The size and path travel in the format, which is all the handler gets to see of
        // the picture.
        format.setObjectType(SvgObjectType);
        format.setProperty(SvgPathProperty, path);
        format.setProperty(SvgWidthProperty, width);
        format.setProperty(SvgHeightProperty, height);
        QTextCursor cursor(&document);
        cursor.setPosition(picture.position);
        // Selects exactly the picture's character. Only its format changes and no text is added or
        // removed, so the positions collected earlier stay valid.
        cursor.setPosition(picture.position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return ok;
}

// An absent entry and an unreadable colour both end in the built-in default. The title page and
// the footer both ask here, so they always match.
QColor accentColor(const GuideInfo &info)
{
    const QColor colour = QColor::fromString(info.meta.value(QStringLiteral("accent-color")));
    return colour.isValid() ? colour : QColor(0x2d, 0x6a, 0x8e);
}

// Sizes are in points, so text keeps its size on paper even if Resolution changes.
QFont font(qreal pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

// Fits the picture into the box without distorting it and centres it: a view box of 200 × 100 in a
// square box of 60 is drawn 60 × 30, with 15 free above and below. A picture that cannot be loaded
// draws nothing, which is why drawTitlePage() checks them all beforehand.
void drawPicture(QPainter &painter, SvgLibrary &library, const QDir &base, const QString &name,
                 const QRectF &box)
{
    if (QSvgRenderer *renderer = library.renderer(resolve(base, name))) {
        QSizeF size = renderer->viewBoxF().size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        renderer->render(&painter,
                         QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size));
    }
}

// The title page: a band in the accent colour with the cover picture, the title and subtitle,
// the tagline, a row of small pictures and the version.
bool drawTitlePage(QPainter &painter, const QRectF &page, const GuideInfo &info,
                   SvgLibrary &library, const QDir &base, const QString &version)
{
    const QColor accent = accentColor(info);
    const QString cover = info.meta.value(QStringLiteral("cover-image"));
    const QStringList icons =
        info.meta.value(QStringLiteral("cover-icons")).split(u' ', Qt::SkipEmptyParts);
    // The cover and the small pictures are checked together before the first stroke. An empty
    // cover name is allowed and simply leaves the disc blank.
    const QStringList pictures = QStringList(icons) << cover;
    for (const QString &name : pictures) {
        if (!name.isEmpty() && !library.renderer(resolve(base, name))) {
            fail(QStringLiteral("cannot draw the title page picture %1").arg(name));
            return false;
        }
    }

    // The lengths in this function are tuned to the page: 56 % of the 265 mm printable height
    // gives a band of about 148 mm. Inside it the disc ends at 92 mm, the title at 120 and the
    // subtitle at 132, so larger values soon push text out of the band.
    const QRectF band(page.left(), page.top(), page.width(), page.height() * 0.56);
    QPainterPath bandShape;
    bandShape.addRoundedRect(band, millimetres(6), millimetres(6));
    painter.fillPath(bandShape, accent);

    // A soft white disc behind the cover picture.
    const qreal disc = millimetres(70);
    const QRectF discRect(band.center().x() - disc / 2, band.top() + millimetres(22), disc, disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawEllipse(discRect);
    // An inset of 20 % on each side leaves a box of 42 mm in the 70 mm disc. Its diagonal is about
    // 59 mm, so even the corners of a square picture stay on the disc.
    if (!cover.isEmpty())
        drawPicture(painter, library, base, cover,
                    discRect.adjusted(disc * 0.2, disc * 0.2, -disc * 0.2, -disc * 0.2));

    // Text is drawn with the pen, which was switched off for the disc; without setting it again
    // the title would not appear.
    painter.setPen(Qt::white);
    painter.setFont(font(40, QFont::Bold));
    QRectF titleRect(band.left(), discRect.bottom() + millimetres(8), band.width(),
                     millimetres(20));
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, info.title);
    painter.setFont(font(18));
    painter.drawText(QRectF(band.left(), titleRect.bottom(), band.width(), millimetres(12)),
                     Qt::AlignHCenter | Qt::AlignTop, info.meta.value(QStringLiteral("subtitle")));

    const QString tagline = info.meta.value(QStringLiteral("tagline"));
    // The tagline wraps within this box. The row of pictures is placed from the bottom of the box,
    // not from the last line of text, so a short tagline doesn't pull it up.
    QRectF below(page.left() + millimetres(18), band.bottom() + millimetres(16),
                 page.width() - millimetres(36), millimetres(30));
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.setFont(font(13));
    painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, tagline);

    if (!icons.isEmpty()) {
        const qreal size = millimetres(16);
        const qreal gap = millimetres(9);
        // There is one gap fewer than there are pictures. Seven take 7 × 16 + 6 × 9 = 166 mm and
        // fit the 170 mm page width; eight would need 191 mm and stick out on both sides.
        const qreal rowWidth = icons.size() * size + (icons.size() - 1) * gap;
        qreal x = page.center().x() - rowWidth / 2;
        const qreal y = below.bottom() + millimetres(10);
        for (const QString &name : icons) {
            drawPicture(painter, library, base, name, QRectF(x, y, size, size));
            x += size + gap;
        }
    }

    painter.setPen(QColor(0x77, 0x77, 0x77));
    painter.setFont(font(10));
    const QString versionLine =
        version.isEmpty() ? info.title : QStringLiteral("%1 %2").arg(info.title, version);
    painter.drawText(
        QRectF(page.left(), page.bottom() - millimetres(10), page.width(), millimetres(10)),
        Qt::AlignHCenter | Qt::AlignBottom, versionLine);
    return true;
}

// Expects page coordinates with the origin at the top left of the printable area, so the caller
// must have undone the shift used for the body text. The page and pages values are printed as
// given, with the title page already counted in.
void drawFooter(QPainter &painter, const QRectF &footer, const GuideInfo &info, int page, int pages)
{
    QPen rule(accentColor(info));
    rule.setWidthF(millimetres(0.3));
    painter.setPen(rule);
    painter.drawLine(QLineF(footer.left(), footer.top(), footer.right(), footer.top()));
    painter.setPen(QColor(0x66, 0x66, 0x66));
    painter.setFont(font(8.5));
    // Title and page number share this rectangle and are kept apart only by their alignment.
    const QRectF text = footer.adjusted(0, millimetres(2), 0, 0);
    const QString subtitle = info.meta.value(QStringLiteral("subtitle"));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                     subtitle.isEmpty() ? info.title
                                        : QStringLiteral("%1 %2").arg(info.title, subtitle));
    painter.drawText(text, Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("Page %1 of %2").arg(page).arg(pages));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("make-quickstart"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lays the Quick Start guide out as a PDF."));
    parser.addHelpOption();
    const QCommandLineOption versionOption(QStringLiteral("app-version"),
                                           QStringLiteral("Version printed on the title page."),
                                           QStringLiteral("version"));
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("guide"), QStringLiteral("The guide's HTML."));
    parser.addPositionalArgument(QStringLiteral("pdf"), QStringLiteral("The PDF to write."));
    parser.process(application);
    // showHelp() prints the usage and ends the program with code 2, so the two lookups below
    // always find their arguments.
    if (parser.positionalArguments().size() != 2)
        parser.showHelp(2);
    const QString source = parser.positionalArguments().at(0);
    const QString target = parser.positionalArguments().at(1);

    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read %1: %2").arg(source, file.errorString()));
        return 1;
    }
    const QString html = QString::fromUtf8(file.readAll());
    // Pictures are found relative to the guide itself, so the tool can be started from any folder.
    const QDir base = QFileInfo(source).absoluteDir();

    QPdfWriter writer(target);
    writer.setResolution(Resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));
    // The painter's origin already lies at the corner of the margins, so only the size is taken
    // from the layout. It comes to 170 × 265 mm, about 2008 × 3130 units.
    const QRectF paintRect(QPointF(0, 0), writer.pageLayout().paintRectPixels(Resolution).size());
    const qreal footerHeight = millimetres(10);

    SvgLibrary library;
    // The order of these declarations matters: the document goes first on exit, then the handler
    // its layout refers to, then the library the handler uses.
    SvgTextObject svgObjects(library);
    QTextDocument document;
    // Makes the layout measure fonts and pictures at the PDF's resolution instead of the screen's,
    // so line breaks and page breaks match what is drawn later.
    document.documentLayout()->setPaintDevice(&writer);
    document.documentLayout()->registerHandler(SvgObjectType, &svgObjects);
    document.setDefaultFont(font(10));
    // The writer's page layout already provides the margins, so the document must not add its own.
    document.setDocumentMargin(0);
    document.setHtml(html);
    // Runs before the painter begins, so a missing picture ends the run before any page is drawn.
    if (!replaceImages(document, base, library))
        return 1;
    // The body gives up 10 mm at the bottom of each page for the footer. Page breaks follow from
    // this height, so it has to be set before the pages are counted.
    document.setPageSize(QSizeF(paintRect.width(), paintRect.height() - footerHeight));

    GuideInfo info;
    info.title = document.metaInformation(QTextDocument::DocumentTitle);
    if (info.title.isEmpty())
        info.title = QStringLiteral("Quick Start");
    info.meta = readMeta(html);
    writer.setTitle(
        QStringLiteral("%1 %2").arg(info.title, info.meta.value(QStringLiteral("subtitle"))));
    writer.setCreator(QStringLiteral("make-quickstart"));

    QPainter painter;
    if (!painter.begin(&writer)) {
        fail(QStringLiteral("cannot write %1").arg(target));
        return 1;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    if (!drawTitlePage(painter, paintRect, info, library, base, parser.value(versionOption))) {
        // The painter must let go of the PDF before the file is removed, so that no half-made
        // guide is left behind.
        painter.end();
        QFile::remove(target);
        return 1;
    }

    // Counting lays the whole document out. Three body pages give 4 pages in all: the title page
    // counts as page 1 without showing a number, and the body is labelled 2 to 4.
    const int bodyPages = document.pageCount();
    const int pages = bodyPages + 1;
    const qreal bodyHeight = document.pageSize().height();
    for (int index = 0; index < bodyPages; ++index) {
        // Called before drawing rather than after it, because the title page occupies the writer's
        // first page. This also avoids an empty page at the end.
        writer.newPage();
        painter.save();
        // The document is one tall strip of pages. For index 2 and a body height of about 3012
        // units, the strip moves up by 6024, which brings the third page to the top of the paper.
        painter.translate(0, -index * bodyHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        // The clip in the context tells the layout which part to draw, while the painter's clip
        // cuts off whatever still reaches over the edge. Otherwise parts of the next page could
        // show in the footer area.
        context.clip = QRectF(0, index * bodyHeight, paintRect.width(), bodyHeight);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        // Removes both the shift and the clip. The footer lies below the clipped body area and
        // would otherwise not be visible.
        painter.restore();
        drawFooter(painter,
                   QRectF(0, paintRect.height() - footerHeight + millimetres(3), paintRect.width(),
                          footerHeight - millimetres(3)),
                   info, index + 2, pages);
    }
    // The last data is written when the painter ends, so success is reported only after this has
    // worked.
    if (!painter.end()) {
        fail(QStringLiteral("cannot finish %1").arg(target));
        return 1;
    }
    std::printf("make-quickstart: wrote %s (%d pages)\n", qPrintable(target), pages);
    return 0;
}

#include "make-quickstart.moc"
