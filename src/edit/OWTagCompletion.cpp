#include "edit/OWTagCompletion.h"

namespace {

// Case-folded letters whose diacritic or ligature does not come apart under decomposition.
QStringView baseLetters(char32_t c)
{
    switch (c) {
    case U'ß':
        return u"ss";
    case U'æ':
        return u"ae";
    case U'œ':
        return u"oe";
    case U'ø':
        return u"o";
    case U'đ':
        return u"d";
    case U'ł':
        return u"l";
    case U'ħ':
        return u"h";
    case U'ŧ':
        return u"t";
    case U'ı':
        return u"i";
    default:
        return {};
    }
}

bool isDroppedMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
}

} // namespace

QString OWTagCompletion::foldedForMatching(const QString &text)
{
    // Decompose before folding, so that the folding sees base letters ("İ" → "I" + dot
    // above → "i"); folding turns "ẞ" into "ß", which the table then spells out.
    const QString folded = text.normalized(QString::NormalizationForm_D).toCaseFolded();
    QString result;
    result.reserve(folded.size());
    for (const char32_t c : folded.toUcs4()) {
        if (isDroppedMark(c))
            continue;
        const QStringView base = baseLetters(c);
        if (!base.isEmpty())
            result.append(base);
        else
            result.append(QString::fromUcs4(&c, 1));
    }
    return result;
}

QStringList OWTagCompletion::completionsForSubstring(const QStringList &names, const QString &typed)
{
    const QString prefix = foldedForMatching(typed);
    if (prefix.isEmpty())
        return names;
    QStringList completions;
    for (const QString &name : names) {
        if (foldedForMatching(name).startsWith(prefix))
            completions.append(name);
    }
    return completions;
}
