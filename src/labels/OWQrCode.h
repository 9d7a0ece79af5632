#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

class QPainter;

// A QR code made by libqrencode: a square of modules, dark or light.
class OWQrCode
{
public:
    // Encodes `text` as UTF-8 with error correction level M; an empty code when it can't.
    static OWQrCode encode(const QString &text);

    bool isEmpty() const { return m_width == 0; }
    // Modules along one side, without the quiet zone.
    int width() const { return m_width; }
    bool isDark(int x, int y) const { return m_modules[y * m_width + x]; }
    // Paints the code into the square `area` (the quiet zone of four modules inside it),
    // dark modules in black on white.
    void paint(QPainter &painter, const QRectF &area) const;

    static constexpr int quietZone = 4;

private:
    int m_width = 0;
    QVector<bool> m_modules;
};
