/*
 * Makes and reads label codes, and sorts scanned text into links, bare codes and foreign text.
 * Typed or scanned codes pass through normalized(), which returns the same printed form that
 * make() produces, so the two can be compared as plain strings. parse() tries a link first and
 * falls back to a bare code.
 */
#include "model/OWLabelCode.h"

#include <QRandomGenerator>

// 32 characters and the closing zero, at which codeCharacter() stops. A character's index is its
// five-bit value, 'A' being 10 and 'Z' 31.
const char OWLabelCode::alphabet[33] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

namespace {

constexpr int codeLength = 6;

// The alphabet character a typed character stands for, or 0.
char codeCharacter(QChar c)
{
    const char16_t u = c.toUpper().unicode();
    if (u == u'O')
        return '0';
    if (u == u'I' || u == u'L')
        return '1';
    for (const char *p = OWLabelCode::alphabet; *p; ++p) {
        if (u == char16_t(*p))
            return *p;
    }
    return 0;
}

QString printed(const char (&raw)[codeLength])
{
    QString code;
    code.reserve(codeLength + 1);
    for (int i = 0; i < codeLength; ++i) {
        if (i == codeLength / 2)
            code.append(QLatin1Char('-'));
        code.append(QLatin1Char(raw[i]));
    }
    return code;
}

bool isUid(QStringView text)
{
    if (text.size() != 32)
        return false;
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace

QString OWLabelCode::make(const std::function<bool(const QString &)> &taken)
{
    QRandomGenerator *random = QRandomGenerator::system();
    // Ends only when `taken` returns false for a code; without a `taken` function the first code
    // is returned.
    for (;;) {
        char raw[codeLength];
        const quint32 bits = random->generate();
        // Each character uses five bits, so six use the lower 30 of the 32 random bits.
        for (int i = 0; i < codeLength; ++i)
            raw[i] = alphabet[(bits >> (5 * i)) & 31];
        const QString code = printed(raw);
        if (!taken || !taken(code))
            return code;
    }
}

// "oil123" gives "011-123". A U, any other character outside the alphabet or a seventh character
// makes the whole text no code.
QString OWLabelCode::normalized(QStringView text)
{
    char raw[codeLength];
    int count = 0;
    for (QChar c : text) {
        if (c.isSpace() || c == u'-')
            continue;
        const char character = codeCharacter(c);
        if (!character || count == codeLength)
            return {};
        raw[count++] = character;
    }
    if (count != codeLength)
        return {};
    // A hyphen, when there is one, stands between the two halves.
    const qsizetype hyphen = text.indexOf(u'-');
    // The loop above skips hyphens wherever they stand, so their place is checked here: "B7K-2QX"
    // passes, "B7-K2QX" does not. Trimming keeps leading spaces from shifting the index.
    if (hyphen >= 0) {
        const QStringView trimmed = text.trimmed();
        if (trimmed.count(u'-') != 1 || trimmed.indexOf(u'-') != 3)
            return {};
    }
    return printed(raw);
}

QString OWScannedCode::linkText(Kind kind, const QString &uid, const QString &labelCode)
{
    // Any kind other than RoomLink is written as an item link.
    const QLatin1String what =
        kind == Kind::RoomLink ? QLatin1String("room") : QLatin1String("item");
    return QStringLiteral("belvane:%1/%2/%3").arg(what, uid, labelCode);
}

OWScannedCode OWScannedCode::parse(QStringView text)
{
    OWScannedCode code;
    code.text = text.trimmed().toString();
    if (code.text.isEmpty())
        return code;
    const QLatin1String scheme("belvane:");
    if (code.text.startsWith(scheme, Qt::CaseInsensitive)) {
        const QStringList parts = QStringView(code.text).mid(scheme.size()).toString().split(u'/');
        const QString what = parts.value(0).toLower();
        // isUid() accepts capital letters only, so this has to come first.
        const QString uid = parts.value(1).toUpper();
        // value() gives an empty text for a missing part, so a short link fails here without an
        // index error. A text that fails goes on below and ends as Foreign, as it is too long for
        // a code.
        if ((what == QLatin1String("item") || what == QLatin1String("room")) && isUid(uid) &&
            parts.size() <= 3) {
            code.kind = what == QLatin1String("room") ? Kind::RoomLink : Kind::ItemLink;
            code.uid = uid;
            // A missing or unreadable label code is left empty, and the link still counts by its
            // uid.
            code.labelCode = OWLabelCode::normalized(parts.value(2));
            return code;
        }
    }
    code.labelCode = OWLabelCode::normalized(code.text);
    // Six bare digits count as a label code: "123456" becomes "123-456".
    code.kind = code.labelCode.isEmpty() ? Kind::Foreign : Kind::LabelCode;
    return code;
}
