/*
 * Bounds a network reply using nothing but the reply itself: the size and deadline checks hang on
 * its own signals, and the first one to trip notes its text in a dynamic property and aborts it.
 * The finished handler then reads that text back through stopReason. A request has to be prepared
 * before it is sent, and its reply watched straight afterwards, before data arrives.
 */
#include "map/OWReplyGuard.h"

#include <QCoreApplication>
#include <QLocale>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace {

const char *const kStopReason = "owGuardStopReason";

// The reason is set before abort(), because abort() emits finished at once and the handler reads
// the reason there. The first reason stays, and a finished reply is left alone.
void stop(QNetworkReply *reply, const QString &why)
{
    if (!reply->property(kStopReason).toString().isEmpty() || reply->isFinished())
        return;
    reply->setProperty(kStopReason, why);
    reply->abort();
}

QString tooLarge(qint64 maximumBytes)
{
    return QCoreApplication::translate("OWReplyGuard",
                                       "The map service sent an answer larger than %1; it was "
                                       "not used. Check the service address in the preferences.")
        .arg(QLocale().formattedDataSize(maximumBytes));
}

} // namespace

void OWReplyGuard::prepare(QNetworkRequest &request)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
}

void OWReplyGuard::watch(QNetworkReply *reply, qint64 maximumBytes, int deadlineMs)
{
    const QPointer<QNetworkReply> guarded(reply);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guarded, maximumBytes] {
        bool known = false;
        const qint64 length =
            guarded->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && length > maximumBytes)
            stop(guarded, tooLarge(maximumBytes));
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [guarded, maximumBytes](qint64 received, qint64 total) {
                         // A total the server did not announce is -1 and passes, so the bytes
                         // received decide.
                         if (received > maximumBytes || total > maximumBytes)
                             stop(guarded, tooLarge(maximumBytes));
                     });
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [guarded, deadlineMs] {
        stop(guarded, QCoreApplication::translate(
                          "OWReplyGuard",
                          "The map service did not answer within %n second(s). Try again later.",
                          nullptr, deadlineMs / 1000));
    });
    deadline->start(deadlineMs);
}

QString OWReplyGuard::stopReason(const QNetworkReply *reply)
{
    // Qt refuses such a redirect itself, without going through stop(), so no property was set.
    if (reply->error() == QNetworkReply::InsecureRedirectError)
        return QCoreApplication::translate("OWReplyGuard",
                                           "The map service sent the request on to another "
                                           "server, which Belvane does not follow. Check the "
                                           "service address in the preferences.");
    return reply->property(kStopReason).toString();
}
