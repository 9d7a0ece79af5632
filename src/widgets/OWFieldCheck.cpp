/*
 * Marks refused input on the field itself and tells the user why, and keeps names within their
 * length limit. refuse builds on markRefused and then raises an alert through OWAlerts. The mark
 * is a dynamic property of the widget, which the other functions read through isMarkedRefused, so
 * no list of fields is kept.
 */
#include "widgets/OWFieldCheck.h"

#include "model/OWInputLimits.h"
#include "widgets/OWAlerts.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>
#include <QToolTip>
#include <QVariant>

namespace {

const char *const kRefusedProperty = "owRefused";

QPalette refusedPalette(const QWidget *field)
{
    QPalette palette = field->palette();
    // A light tint of red behind the text, dark red text: readable in light and dark themes.
    const QColor base = palette.color(QPalette::Base);
    // Three parts of the base to one of this red: white becomes about (243, 199, 199), and a dark
    // base of (32, 32, 32) becomes (76, 32, 32).
    const QColor red(0xd0, 0x20, 0x20);
    QColor tint;
    tint.setRgbF(base.redF() * 0.75 + red.redF() * 0.25, base.greenF() * 0.75 + red.greenF() * 0.25,
                 base.blueF() * 0.75 + red.blueF() * 0.25);
    palette.setColor(QPalette::Base, tint);
    return palette;
}

} // namespace

void OWFieldCheck::markRefused(QWidget *field, const QString &reason)
{
    if (!field)
        return;
    // A second refusal only replaces the reason; repeating the rest would tint the tint and add
    // another connection.
    if (!isMarkedRefused(field)) {
        field->setProperty(kRefusedProperty, true);
        field->setPalette(refusedPalette(field));
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            // textEdited reports the user's changes but not setText, so code that replaces the
            // text has to call clearRefused itself.
            QObject::connect(
                line, &QLineEdit::textEdited, line, [line] { clearRefused(line); },
                Qt::SingleShotConnection);
        }
    }
    field->setToolTip(reason);
}

void OWFieldCheck::clearRefused(QWidget *field)
{
    if (!field || !isMarkedRefused(field))
        return;
    field->setProperty(kRefusedProperty, false);
    // An empty palette sets no colours of its own, so the field takes up the inherited ones again.
    field->setPalette(QPalette());
    field->setToolTip(QString());
}

bool OWFieldCheck::isMarkedRefused(const QWidget *field)
{
    return field && field->property(kRefusedProperty).toBool();
}

void OWFieldCheck::refuse(QWidget *field, const QString &message)
{
    // A null field is accepted: nothing is marked or focused, but the alert still runs.
    markRefused(field, message);
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
    }
    OWAlerts::current().runAlert(
        {message,
         QCoreApplication::translate("OWFieldCheck", "Nothing was saved; correct the "
                                                     "marked field and save again."),
         {QCoreApplication::translate("OWFieldCheck", "OK")},
         true});
}

QString OWFieldCheck::nameLimitText()
{
    return QCoreApplication::translate("OWFieldCheck", "A name can be at most %1 characters long.")
        .arg(OWInputLimits::kMaximumNameLength);
}

void OWFieldCheck::limitNameLength(QLineEdit *field)
{
    field->setMaxLength(OWInputLimits::kMaximumNameLength);
    // The tip is remembered as it is now, so it has to be set before this call to come back later.
    const QString normalTip = field->toolTip();
    QObject::connect(field, &QLineEdit::textChanged, field,
                     [field, normalTip](const QString &text) {
                         // The reason of a refusal stays in the tooltip, even when the text
                         // reaches the limit.
                         if (isMarkedRefused(field))
                             return;
                         if (text.size() >= field->maxLength()) {
                             field->setToolTip(nameLimitText());
                             if (field->isVisible())
                                 QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())),
                                                    nameLimitText(), field);
                         } else if (field->toolTip() == nameLimitText()) {
                             // Put back only where the limit text is still showing, so a tooltip
                             // set by others in the meantime survives.
                             field->setToolTip(normalTip);
                             QToolTip::hideText();
                         }
                     });
}
