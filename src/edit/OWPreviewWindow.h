#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QPdfDocument;

// A window that shows one file: an image scaled to fit, a PDF, plain text, or for any other
// kind of file its name and size with a button that opens it in the default application.
// Any key pressed while it is in front closes it.
class OWPreviewWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Kind
    {
        Image,
        Pdf,
        Text,
        Other
    };
    Q_ENUM(Kind)

    OWPreviewWindow(const QString &path, const QString &title, QWidget *parent = nullptr);
    ~OWPreviewWindow() override;

    // How a file is shown: by what its content and name say it is.
    static Kind kindForFile(const QString &path);
    // The kind of file in words ("PNG image", "Folder"); "File" when nothing more is known.
    static QString kindDescription(const QString &path);

    QString filePath() const { return m_path; }
    // The kind actually shown; a file that cannot be read as its kind is shown as Other.
    Kind kind() const { return m_kind; }

    // Whether a key press closes the preview: any key but a modifier on its own or a key
    // repeating while held.
    static bool closesOnKey(const QKeyEvent *event);

    // True (the default) for the preview of an attachment, which any key closes; false for a
    // document the user reads and pages through, which Escape closes.
    bool closesOnAnyKey = true;

    // Opens a file in the user's default application; tests replace it.
    std::function<bool(const QUrl &)> openUrl;

public slots:
    void openWithDefaultApplication();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool closesFor(const QKeyEvent *event) const;
    QWidget *makeImageView();
    QWidget *makePdfView();
    QWidget *makeTextView();
    QWidget *makeOtherView(const QString &note);

    QString m_path;
    Kind m_kind = Kind::Other;
    QPdfDocument *m_document = nullptr;
};
