#pragma once

#include <QString>
#include <QStringList>

// The completions the tags field offers while a tag name is typed.
namespace OWTagCompletion {

// The names, in their given order, that begin with `typed` when case and diacritics are
// ignored (prefix only: "be" offers "Bedroom", "BEST" and "Bébé", never "Cube"). An empty
// `typed` offers every name.
QStringList completionsForSubstring(const QStringList &names, const QString &typed);

// The form in which two texts are compared for completion:
// - canonical decomposition (NFD), so "é" becomes "e" followed by a combining acute accent;
// - every non-spacing and enclosing mark is dropped (the accents). Spacing marks are kept:
//   in Indic scripts they are vowel signs, not decorations;
// - Unicode's simple case folding, locale-independent ("Σ" and "ς" both give "σ"; "İ" has
//   already come apart into "I" and a dot above, so it gives "i" like "I" does);
// - letters that carry their diacritic inside the letter itself and so do not decompose are
//   reduced to their base letters: "ø" → "o", "đ" → "d", "ł" → "l", "ħ" → "h", "ŧ" → "t",
//   "ı" → "i"; the ligatures "æ" and "œ" become "ae" and "oe", and "ß" (also capital "ẞ")
//   becomes "ss" (simple folding keeps "ß" whole), so "Straße" is offered for "strasse"
//   and "Strasse" for "straß".
// Other letters, such as "ð", "þ" or "ŋ", are letters of their own and stay as they are.
QString foldedForMatching(const QString &text);

} // namespace OWTagCompletion
